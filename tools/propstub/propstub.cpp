// propstub: a stand-in for the prop component "PropClient.PropDll" for tests and practice runs.
//
// It has every member the client calls, records each call with its arguments and plays scripted
// outputs. Tests script it through extra members whose names start with "_":
//   _Reset()                         forget calls, results, outputs and failures
//   _Calls()                         the names of the recorded calls, in order (array of strings)
//   _CallArgs(i)                     the arguments of call i as they arrived (array)
//   _SetResult(member, value)        what the member returns from now on
//   _FailNext(member, number)        the member's next call raises run-time error `number`
//   _QueueOutput(kind, text, packet, geometry, params)
//                                    one output for GetSendBuff; CheckSendBuff counts them
//   _SetScoreInfo(texts, coins, boxes)
//                                    what GetScoreInfo writes into its three arguments
//   _SetBaoInfo(a0, ..., a8)         what GetBaoInfo writes into its nine arguments
// Other processes (end-to-end runs) script it with a file named by $PROPSTUB_SCRIPT, read when an
// object is created, one command a line: "result <member> <integer>" or "output <kind> <text>".
// With $PROPSTUB_LOG set, every call is appended to that file as one line.

#include "platform/componentabi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using dorv::platform::ByteArray;
using dorv::platform::ComponentObject;
using dorv::platform::Variant;
using dorv::platform::VariantArray;

constexpr int kNoMember = 438;
constexpr int kBadArgs = 450; // wrong number of arguments

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

struct Output {
  Variant kind, text, packet, geometry, params;
};

struct Call {
  std::string member;
  VariantArray args;
};

// One script and one record for the whole library, so a test can read what the client's object did.
struct Stub {
  std::vector<Call> calls;
  std::map<std::string, Variant> results; // lower-case member -> result
  std::map<std::string, int> failNext;    // lower-case member -> error number
  std::deque<Output> outputs;
  bool scoreSet = false;
  Variant scoreTexts, scoreCoins, scoreBoxes;
  VariantArray baoInfo;
};
Stub g_stub;

// The members the client may call, with the number of arguments each takes.
const std::map<std::string, std::pair<std::string, int>> &Members() {
  static const std::map<std::string, std::pair<std::string, int>> members = [] {
    std::map<std::string, std::pair<std::string, int>> m;
    for (auto [name, argc] : std::initializer_list<std::pair<const char *, int>>{{"Initdll", 9},
                                                                                 {"GetBaoInfo", 9},
                                                                                 {"CheckSendBuff", 0},
                                                                                 {"GetSendBuff", 6},
                                                                                 {"GetScoreInfo", 3},
                                                                                 {"Rec_MSG", 1},
                                                                                 {"SetUserinfo", 8},
                                                                                 {"rec_state", -1},
                                                                                 {"ClearUser", 1},
                                                                                 {"Ainit", 1},
                                                                                 {"InitShowEnd", 0},
                                                                                 {"InitShowNext", 1},
                                                                                 {"ShowGif", 2},
                                                                                 {"SetKeyDown", 1},
                                                                                 {"setbankstate", 1},
                                                                                 {"UpdataMyProp", 1},
                                                                                 {"InitExit", 1},
                                                                                 {"FixBuffPos", 0}})
      m[Lower(name)] = {name, argc};
    return m;
  }();
  return members;
}

std::string Render(const Variant &v) {
  if (v.IsEmpty())
    return "Empty";
  if (auto *b = v.Get<bool>())
    return *b ? "True" : "False";
  if (auto *i = v.Get<int16_t>())
    return std::to_string(*i);
  if (auto *i = v.Get<int32_t>())
    return std::to_string(*i);
  if (auto *i = v.Get<int64_t>())
    return std::to_string(*i);
  if (auto *d = v.Get<double>())
    return std::to_string(*d);
  if (auto *s = v.Get<std::string>())
    return '"' + *s + '"';
  if (auto *bytes = v.Get<ByteArray>()) {
    std::string out = "bytes[" + std::to_string(bytes->size()) + "]";
    if (bytes->size() > 3)
      out += " cmd " + std::to_string((*bytes)[3]);
    return out;
  }
  if (auto *a = v.Get<VariantArray>()) {
    std::string out = "(";
    for (size_t i = 0; i < a->size(); ++i)
      out += (i ? ", " : "") + Render((*a)[i]);
    return out + ")";
  }
  return "Picture";
}

void Log(const Call &call) {
  const char *path = std::getenv("PROPSTUB_LOG");
  if (!path || !*path)
    return;
  std::ofstream out(path, std::ios::app);
  out << call.member << '(';
  for (size_t i = 0; i < call.args.size(); ++i)
    out << (i ? ", " : "") << Render(call.args[i]);
  out << ")\n";
}

void ReadScriptFile() {
  const char *path = std::getenv("PROPSTUB_SCRIPT");
  if (!path || !*path)
    return;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "result") {
      std::string member;
      long long value = 0;
      if (words >> member >> value)
        g_stub.results[Lower(member)] = Variant(static_cast<int32_t>(value));
    } else if (verb == "output") {
      int kind = 0;
      std::string text;
      if (!(words >> kind))
        continue;
      std::getline(words, text);
      if (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
      g_stub.outputs.push_back({Variant(int16_t(kind)), Variant(text), Variant(ByteArray(272, 0)),
                                Variant(VariantArray{}), Variant(VariantArray{})});
    }
  }
}

Variant DefaultResult(const std::string &member) {
  if (member == "initdll" || member == "setuserinfo")
    return Variant(true);
  if (member == "getbaoinfo")
    return Variant(false);
  if (member == "checksendbuff")
    return Variant(static_cast<int32_t>(g_stub.outputs.size()));
  if (member == "getscoreinfo")
    return Variant(static_cast<int32_t>(g_stub.scoreSet ? 1 : 0));
  return {};
}

// The test-only members.
int InvokeScript(const std::string &member, Variant *args, size_t count, Variant *result) {
  auto arg = [&](size_t i) -> Variant & {
    static Variant empty;
    return i < count ? args[i] : (empty = Variant());
  };
  if (member == "_reset") {
    g_stub = Stub{};
  } else if (member == "_calls") {
    VariantArray names;
    for (const Call &c : g_stub.calls)
      names.emplace_back(c.member);
    *result = Variant(std::move(names));
  } else if (member == "_callargs") {
    auto *i = arg(0).Get<int32_t>();
    if (!i || *i < 0 || static_cast<size_t>(*i) >= g_stub.calls.size())
      return 9;
    *result = Variant(g_stub.calls[*i].args);
  } else if (member == "_setresult") {
    auto *name = arg(0).Get<std::string>();
    if (!name)
      return 13;
    g_stub.results[Lower(*name)] = arg(1);
  } else if (member == "_failnext") {
    auto *name = arg(0).Get<std::string>();
    auto *number = arg(1).Get<int32_t>();
    if (!name || !number)
      return 13;
    g_stub.failNext[Lower(*name)] = *number;
  } else if (member == "_queueoutput") {
    g_stub.outputs.push_back({arg(0), arg(1), arg(2), arg(3), arg(4)});
  } else if (member == "_setscoreinfo") {
    g_stub.scoreSet = true;
    g_stub.scoreTexts = arg(0);
    g_stub.scoreCoins = arg(1);
    g_stub.scoreBoxes = arg(2);
  } else if (member == "_setbaoinfo") {
    g_stub.baoInfo.assign(args, args + count);
  } else {
    return kNoMember;
  }
  return 0;
}

class PropStub : public ComponentObject {
public:
  PropStub() { ReadScriptFile(); }

  int Invoke(const char *memberName, Variant *args, size_t count, Variant *result) override {
    std::string member = Lower(memberName ? memberName : "");
    if (!member.empty() && member.front() == '_')
      return InvokeScript(member, args, count, result);
    auto it = Members().find(member);
    if (it == Members().end())
      return kNoMember;
    const auto &[spelling, argc] = it->second;
    Call call{spelling, VariantArray(args, args + count)};
    g_stub.calls.push_back(call);
    Log(call);
    if (argc >= 0 && static_cast<size_t>(argc) != count)
      return kBadArgs;
    if (auto fail = g_stub.failNext.find(member); fail != g_stub.failNext.end()) {
      int number = fail->second;
      g_stub.failNext.erase(fail);
      return number;
    }
    if (member == "getsendbuff")
      PlayOutput(args);
    else if (member == "getscoreinfo" && g_stub.scoreSet) {
      args[0] = g_stub.scoreTexts;
      args[1] = g_stub.scoreCoins;
      args[2] = g_stub.scoreBoxes;
    } else if (member == "getbaoinfo") {
      for (size_t i = 0; i < count && i < g_stub.baoInfo.size(); ++i)
        args[i] = g_stub.baoInfo[i];
    }
    auto scripted = g_stub.results.find(member);
    *result = scripted != g_stub.results.end() ? scripted->second : DefaultResult(member);
    return 0;
  }

private:
  // GetSendBuff(picture, text, packet, kind, geometry, params): the oldest output, or kind -1.
  static void PlayOutput(Variant *args) {
    if (g_stub.outputs.empty())
      return;
    Output out = std::move(g_stub.outputs.front());
    g_stub.outputs.pop_front();
    args[1] = out.text;
    args[2] = out.packet;
    args[3] = out.kind;
    args[4] = out.geometry;
    args[5] = out.params;
  }
};

const char *const kProgIds[] = {"PropClient.PropDll", nullptr};

} // namespace

extern "C" {
__attribute__((visibility("default"))) int DorvComponentAbiVersion() {
  return dorv::platform::kComponentAbiVersion;
}
__attribute__((visibility("default"))) const char *const *DorvComponentProgIds() { return kProgIds; }
__attribute__((visibility("default"))) ComponentObject *DorvComponentCreate(const char *progId) {
  if (!progId || Lower(progId) != Lower(kProgIds[0]))
    return nullptr;
  return new PropStub();
}
__attribute__((visibility("default"))) void DorvComponentDestroy(ComponentObject *object) { delete object; }
}
