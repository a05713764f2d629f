// propstub: a stand-in for the prop component "PropClient.PropDll" for tests and practice runs.
//
// It has every member the client calls, records each call with its arguments and plays scripted
// outputs. Tests script it through extra members whose names start with "_":
//   _Reset()                         forget calls, results, outputs, scores, boxes and triggers
//   _Calls()                         the names of the recorded calls, in order (array of strings)
//   _CallArgs(i)                     the arguments of call i as they arrived (array)
//   _SetResult(member, value)        what the member returns from now on
//   _FailNext(member, number)        the member's next call raises run-time error `number`
//   _QueueOutput(kind, text, packet, geometry, params)
//                                    one output for GetSendBuff; CheckSendBuff counts them
//   _SetScoreInfo(texts, coins, boxes)
//                                    what GetScoreInfo writes into its three arguments; it then
//                                    returns 1 until the next InitShowNext
//   _SetBaoInfo(a0, ..., a8)         what GetBaoInfo writes into its nine arguments
//   _Script(lines)                   applies script lines (below), separated by line breaks
// Other processes (end-to-end and practice runs) script it with a file named by $PROPSTUB_SCRIPT,
// read when an object is created, one line a command ("#" starts a comment):
//   result <member> <integer>        what the member returns from now on
//   output <kind> <text>             an output of kind 0 (a text line), 3 (private chat to the
//                                    relative seat in the text), 4 (the key code in the text) or 5
//                                    (the player card of the seat in the text)
//   notice <width> <height> <left> <top> <interval> <repeats> <size> <colour> <alignment> <text>
//                                    an output of kind 1, a notice placed in screen pixels of the
//                                    full table (scaled down when Initdll named the reduced one),
//                                    shown <repeats> times <interval> ms (0: until cleared)
//   packet <size> [<byte> ...]       an output of kind 2, a packet of <size> bytes starting with
//                                    the bytes given (decimal or 0x..), the rest 0
//   score <seat> <coins> <bonus>;<box label>;<box items>
//                                    the prop scores of a relative seat; GetScoreInfo returns 1
//                                    from then on until the next InitShowNext. <bonus> is lines
//                                    separated by "|", each ending in 8 digits of colour; <box
//                                    items> are separated by "|"; parts may be empty
//   boxes                            GetBaoInfo returns True, with fifteen boxes laid out for the
//                                    table size Initdll was given and pictures of a closed and an
//                                    opened box
//   on <member> <command>            the command runs every time the member is called
// With $PROPSTUB_LOG set, every call but the polls (CheckSendBuff) is appended to that file as a line.

#include "platform/componentabi.h"
#include "platform/picture.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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
using dorv::platform::Picture;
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
  bool fullTable = false; // the geometry is for the full table, scaled as Initdll says when played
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
  std::multimap<std::string, std::string> triggers; // lower-case member -> script command
  int tableScale = 1;                               // Initdll's: 1 the full table, 2 the reduced one
  bool defaultBoxes = false;                        // GetBaoInfo lays the boxes out for tableScale
};
Stub g_stub;

// The members the client may call, with the number of arguments each takes.
const std::map<std::string, std::pair<std::string, int>> &Members() {
  static const std::map<std::string, std::pair<std::string, int>> members = [] {
    std::map<std::string, std::pair<std::string, int>> m;
    for (auto [name, argc] : std::initializer_list<std::pair<const char *, int>>{{"Initdll", 15},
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
  // The client asks CheckSendBuff 20 times a second; the file keeps the calls that say something.
  if (!path || !*path || call.member == "CheckSendBuff")
    return;
  std::ofstream out(path, std::ios::app);
  out << call.member << '(';
  for (size_t i = 0; i < call.args.size(); ++i)
    out << (i ? ", " : "") << Render(call.args[i]);
  out << ")\n";
}

std::string Rest(std::istringstream &words) {
  std::string rest;
  std::getline(words, rest);
  if (!rest.empty() && rest.front() == ' ')
    rest.erase(rest.begin());
  return rest;
}

void QueueOutput(int kind, std::string text, ByteArray packet, VariantArray geometry, VariantArray params) {
  g_stub.outputs.push_back({Variant(int16_t(kind)), Variant(std::move(text)), Variant(std::move(packet)),
                            Variant(std::move(geometry)), Variant(std::move(params))});
}

// The score arrays as GetScoreInfo hands them back, made up of four seats (two rows of boxes).
void EnsureScoreArrays() {
  if (!g_stub.scoreTexts.Is<VariantArray>())
    g_stub.scoreTexts = Variant(VariantArray(4, Variant(std::string())));
  if (!g_stub.scoreCoins.Is<VariantArray>())
    g_stub.scoreCoins = Variant(VariantArray(4, Variant(0.0)));
  if (!g_stub.scoreBoxes.Is<VariantArray>())
    g_stub.scoreBoxes = Variant(VariantArray(2, Variant(VariantArray(4, Variant(std::string())))));
}

void SetSeatScore(int seat, double coins, const std::string &parts) {
  if (seat < 0 || seat > 3)
    return;
  EnsureScoreArrays();
  std::array<std::string, 3> part;
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t semicolon = i < 2 ? parts.find(';', from) : std::string::npos;
    part[i] = parts.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
    if (semicolon == std::string::npos)
      break;
    from = semicolon + 1;
  }
  auto set = [](Variant &array, int index, Variant value) {
    if (auto *items = array.Get<VariantArray>(); items && index < static_cast<int>(items->size()))
      (*items)[index] = std::move(value);
  };
  set(g_stub.scoreTexts, seat, Variant(part[0]));
  set(g_stub.scoreCoins, seat, Variant(coins));
  auto *rows = g_stub.scoreBoxes.Get<VariantArray>();
  if (rows && rows->size() >= 2) {
    set((*rows)[0], seat, Variant(part[1]));
    set((*rows)[1], seat, Variant(part[2]));
  }
  g_stub.scoreSet = true;
}

// A closed chest and an opened one with its coins showing.
Picture BoxPicture(bool opened, int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor wood(139, 69, 19), dark(90, 40, 10), gold(255, 200, 40);
  const int lid = height * 2 / 5;
  p.setPen(QPen(dark, 2));
  p.setBrush(wood);
  p.drawRect(QRectF(2, lid, width - 4, height - lid - 2));
  if (opened) {
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QRectF(6, lid - height / 6.0, width - 12, height / 3.0));
    p.setBrush(wood);
    p.drawRect(QRectF(2, 2, width - 4, lid / 2.0));
  } else {
    p.drawRoundedRect(QRectF(2, 2, width - 4, lid), 6, 6);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawRect(QRectF(width / 2.0 - 4, opened ? 2 : lid - 6, 8, opened ? lid / 2.0 : 14));
  p.drawRect(QRectF(2, lid + (height - lid) / 3.0, width - 4, 4));
  p.end();
  return Picture(pixmap, opened ? "propstub:opened" : "propstub:closed");
}

Variant Int32s(std::initializer_list<double> values, double scale) {
  VariantArray out;
  for (double v : values)
    out.emplace_back(static_cast<int32_t>(std::lround(v * scale)));
  return Variant(std::move(out));
}

double TableScale() { return g_stub.tableScale == 1 ? 1.0 : 0.78125; }

// Fifteen boxes in three rows of five inside the wall, in screen pixels of the table size Initdll
// named; the notice above them, the reveal in the middle, each seat's box beside its place.
void LayOutDefaultBoxes() {
  const double scale = TableScale();
  std::vector<double> places(30);
  for (int k = 0; k < 15; ++k) {
    places[k] = 322 + (k % 5) * 80;
    places[k + 15] = 306 + (k / 5) * 60;
  }
  VariantArray placeArray;
  for (double v : places)
    placeArray.emplace_back(static_cast<int32_t>(std::lround(v * scale)));
  const int closedW = static_cast<int>(60 * scale + 0.5), closedH = static_cast<int>(52 * scale + 0.5);
  const int openedW = static_cast<int>(72 * scale + 0.5), openedH = static_cast<int>(62 * scale + 0.5);
  g_stub.baoInfo = {Variant(std::move(placeArray)),
                    Int32s({512, 400}, scale),
                    Int32s({130, 90, 770, 850, 575, 210, 100, 190}, scale),
                    Int32s({512, 252}, scale),
                    Variant(VariantArray{Variant(int16_t(50)), Variant(int16_t(40))}),
                    Variant(BoxPicture(false, closedW, closedH)),
                    Int32s({double(closedW), double(closedH)}, 1),
                    Variant(BoxPicture(true, openedW, openedH)),
                    Int32s({double(openedW), double(openedH)}, 1)};
}

uint8_t ByteOf(const std::string &word) { return static_cast<uint8_t>(std::stoul(word, nullptr, 0) & 0xFF); }

void ApplyScriptLine(const std::string &line) {
  std::istringstream words(line);
  std::string verb;
  if (!(words >> verb) || verb.front() == '#')
    return;
  try {
    if (verb == "result") {
      std::string member;
      long long value = 0;
      if (words >> member >> value)
        g_stub.results[Lower(member)] = Variant(static_cast<int32_t>(value));
    } else if (verb == "output") {
      int kind = 0;
      if (words >> kind)
        QueueOutput(kind, Rest(words), ByteArray(272, 0), {}, {});
    } else if (verb == "notice") {
      long long v[9];
      for (long long &value : v)
        if (!(words >> value))
          return;
      VariantArray geometry, params;
      for (int i = 0; i < 4; ++i)
        geometry.emplace_back(static_cast<int32_t>(v[i]));
      for (int i = 4; i < 9; ++i)
        params.emplace_back(static_cast<int32_t>(v[i]));
      QueueOutput(1, Rest(words), {}, std::move(geometry), std::move(params));
      g_stub.outputs.back().fullTable = true;
    } else if (verb == "packet") {
      size_t size = 0;
      if (!(words >> size) || size > 4096)
        return;
      ByteArray packet(size, 0);
      std::string word;
      for (size_t i = 0; i < size && words >> word; ++i)
        packet[i] = ByteOf(word);
      QueueOutput(2, "", std::move(packet), {}, {});
    } else if (verb == "score") {
      int seat = 0;
      double coins = 0;
      if (words >> seat >> coins)
        SetSeatScore(seat, coins, Rest(words));
    } else if (verb == "boxes") {
      g_stub.defaultBoxes = true;
      g_stub.results["getbaoinfo"] = Variant(true);
    } else if (verb == "on") {
      std::string member;
      if (words >> member)
        g_stub.triggers.emplace(Lower(member), Rest(words));
    }
  } catch (const std::exception &) {
    // A line the stub cannot read does nothing.
  }
}

void ApplyScript(const std::string &text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    ApplyScriptLine(line);
}

void ReadScriptFile() {
  const char *path = std::getenv("PROPSTUB_SCRIPT");
  if (!path || !*path)
    return;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    ApplyScriptLine(line);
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
    g_stub.defaultBoxes = false;
    g_stub.baoInfo.assign(args, args + count);
  } else if (member == "_script") {
    auto *text = arg(0).Get<std::string>();
    if (!text)
      return 13;
    ApplyScript(*text);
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
    if (member == "initdll" && count > 13)
      g_stub.tableScale = args[13].Is<int16_t>() && *args[13].Get<int16_t>() == 2 ? 2 : 1;
    if (member == "initshownext") {
      // The component moves on to the next hand: its scores are gone.
      g_stub.scoreSet = false;
      g_stub.scoreTexts = g_stub.scoreCoins = g_stub.scoreBoxes = Variant();
    }
    std::vector<std::string> triggered;
    for (auto [it, last] = g_stub.triggers.equal_range(member); it != last; ++it)
      triggered.push_back(it->second);
    for (const std::string &command : triggered)
      ApplyScriptLine(command);
    if (member == "getsendbuff")
      PlayOutput(args);
    else if (member == "getscoreinfo" && g_stub.scoreSet) {
      args[0] = g_stub.scoreTexts;
      args[1] = g_stub.scoreCoins;
      args[2] = g_stub.scoreBoxes;
    } else if (member == "getbaoinfo") {
      if (g_stub.defaultBoxes)
        LayOutDefaultBoxes();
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
    if (auto *geometry = out.geometry.Get<VariantArray>(); geometry && out.fullTable)
      for (Variant &v : *geometry)
        if (auto *value = v.Get<int32_t>())
          *value = static_cast<int32_t>(std::lround(*value * TableScale()));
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
