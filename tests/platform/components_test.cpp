// Late-bound components: registration in the store, creation by name, member calls by name with
// arguments by value and by reference, and the clean failures.

#include "platform/components.h"
#include "platform/errors.h"
#include "platform/registry.h"

#include <QFile>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>

namespace dorv::platform {
namespace {

// Each test has a registry of its own in a temporary directory, so a component registered by one
// test is unknown to the next.
class Components : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setenv("DORV_REGISTRY_DIR", dir_.path().toLocal8Bit().constData(), 1);
  }
  // Left set, this would make a later test start the registration program chosen by an earlier
  // one.
  void TearDown() override { unsetenv("DORV_REGSVR"); }
  QTemporaryDir dir_;
};

// Gives the number of the run-time error that f raises, or 0 when it returns normally. An
// exception of another type is not caught here and fails the test.
int ErrorOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const RuntimeError &e) {
    return e.Number();
  }
  return 0;
}

TEST_F(Components, NothingRegisteredIsError429) {
  EXPECT_EQ(RegisteredLibrary("PropClient.PropDll"), "");
  // 429 is Visual Basic's number for a component that cannot be created. A name that is not
  // registered and a library that cannot be loaded both end in it.
  EXPECT_EQ(ErrorOf([] { CreateObject("PropClient.PropDll"); }), 429);
}

TEST_F(Components, ALibraryThatIsNoComponentIsNotRegistered) {
  QString notALibrary = dir_.filePath("plain.dll");
  QFile f(notALibrary);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Two bytes make a file that exists but cannot be loaded as a library, which is a different
  // failure from the missing path tried below.
  f.write("MZ");
  f.close();
  EXPECT_FALSE(RegisterComponentLibrary(notALibrary.toStdString()));
  EXPECT_FALSE(RegisterComponentLibrary(dir_.filePath("missing.dll").toStdString()));
  // Neither failed attempt may leave an entry behind that CreateObject could find.
  EXPECT_EQ(ErrorOf([] { CreateObject("PropClient.PropDll"); }), 429);
}

TEST_F(Components, ARegisteredNameWhoseLibraryIsGoneIsError429) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  // The real library is registered first and only its path is then replaced. The name is still
  // found, so the failure comes from loading the library.
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "PropClient.PropDll\\InprocServer32", &key), ERROR_SUCCESS);
  const char gone[] = "/nonexistent/PropDll.so";
  // sizeof counts the closing zero of the string, which the size of REG_SZ data has to include.
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const uint8_t *>(gone), sizeof gone);
  RegCloseKey(key);
  EXPECT_EQ(ErrorOf([] { CreateObject("PropClient.PropDll"); }), 429);
}

TEST_F(Components, MembersAreCalledByNameWithValuesAndReferences) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  EXPECT_NE(RegisteredLibrary("propclient.propdll"), "") << "names compare without regard to case";
  auto prop = CreateObject("PropClient.PropDll");
  // Members with a leading underscore steer the test component itself: they script its outputs and
  // results and read back its record of calls.
  prop->Call("_Reset");

  EXPECT_TRUE(prop->Call("initdll",
                         {Variant("user"), Variant("ticket"), Variant("DLL"), Variant(int32_t(7)),
                          Variant("newksp"), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(),
                          Variant(), Variant(), Variant(int16_t(1)), Variant(int16_t(0))})
                  .ToBool());
  // 438 is the number for a member the object does not have.
  EXPECT_EQ(ErrorOf([&] { prop->Call("NoSuchMember"); }), 438);

  // A scripted output comes back through the by-reference arguments only.
  prop->Call("_QueueOutput", {Variant(int16_t(2)), Variant("text"), Variant(ByteArray(272, 9)),
                              Variant(VariantArray{int32_t(1), int32_t(2)}), Variant(VariantArray{})});
  EXPECT_EQ(prop->Call("CheckSendBuff").ToInteger(), 1);
  // kind starts at -1, a value no output has, so the 2 read below must have been written through
  // the reference. params is the one argument passed by value and has to stay empty.
  Variant picture, text, packet, kind(int16_t(-1)), geometry, params;
  prop->Call("GetSendBuff",
             {ByRef(picture), ByRef(text), ByRef(packet), ByRef(kind), ByRef(geometry), params});
  EXPECT_EQ(kind.ToInteger(), 2);
  EXPECT_EQ(text.ToString(), "text");
  EXPECT_EQ(packet.ToBytes(), ByteArray(272, 9));
  EXPECT_EQ(geometry.ToArray().size(), 2u);
  EXPECT_TRUE(params.IsEmpty()) << "a by-value argument is not written back";
  // GetSendBuff took the only waiting output, so the count falls from 1 to 0.
  EXPECT_EQ(prop->Call("CheckSendBuff").ToInteger(), 0);

  // Calls are recorded with their arguments as they arrived.
  Variant calls = prop->Call("_Calls");
  // The four are initdll, CheckSendBuff, GetSendBuff and CheckSendBuff again. Neither the
  // underscore members nor the failed NoSuchMember are counted.
  ASSERT_EQ(calls.ToArray().size(), 4u);
  // The record shows the component's own spelling, although the call was made as "initdll".
  EXPECT_EQ(calls.ToArray()[0].ToString(), "Initdll");
  // Call 2 is GetSendBuff and its argument 3 is kind. The record keeps the -1 it came in with, not
  // the 2 written to it afterwards.
  EXPECT_EQ(prop->Call("_CallArgs", {Variant(int32_t(2))}).ToArray().at(3).ToInteger(), -1);
}

TEST_F(Components, ScriptedResultsAndFailures) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  auto prop = CreateObject("PropClient.PropDll");
  prop->Call("_Reset");
  prop->Call("_SetResult", {Variant("GetBaoInfo"), Variant(true)});
  prop->Call("_FailNext", {Variant("Rec_MSG"), Variant(int32_t(91))});
  // Sized once and not grown afterwards: the ByRef arguments refer to these elements, and growing
  // the vector could move them.
  std::vector<Variant> nine(9);
  EXPECT_TRUE(prop->Call("GetBaoInfo",
                         {ByRef(nine[0]), ByRef(nine[1]), ByRef(nine[2]), ByRef(nine[3]), ByRef(nine[4]),
                          ByRef(nine[5]), ByRef(nine[6]), ByRef(nine[7]), ByRef(nine[8])})
                  .ToBool());
  Variant bytes(ByteArray(272, 0));
  EXPECT_EQ(ErrorOf([&] { prop->Call("Rec_MSG", {ByRef(bytes)}); }), 91);
  EXPECT_NO_THROW(prop->Call("Rec_MSG", {ByRef(bytes)})) << "a failure is played once";
  // ClearUser takes one argument. 450 tells a wrong count apart from an unknown member, which
  // gives 438.
  EXPECT_EQ(ErrorOf([&] { prop->Call("ClearUser"); }), 450) << "wrong number of arguments";
}

TEST_F(Components, EveryMemberThePropGlueCallsExists) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  auto prop = CreateObject("PropClient.PropDll");
  // The number beside each name is its argument count. A result of 0 below therefore confirms both
  // the name and the count, since a wrong name gives 438 and a wrong count 450.
  const std::pair<const char *, int> members[] = {
      {"Initdll", 15},     {"GetBaoInfo", 9},   {"CheckSendBuff", 0}, {"GetSendBuff", 6}, {"GetScoreInfo", 3},
      {"Rec_MSG", 1},      {"SetUserinfo", 8},  {"rec_state", 3},     {"ClearUser", 1},   {"Ainit", 1},
      {"InitShowEnd", 0},  {"InitShowNext", 1}, {"ShowGif", 2},       {"SetKeyDown", 1},  {"setbankstate", 1},
      {"UpdataMyProp", 1}, {"InitExit", 1},     {"FixBuffPos", 0}};
  for (auto [name, argc] : members) {
    std::vector<Variant> args(argc, Variant(int16_t(0)));
    std::vector<Arg> refs;
    int rc = ErrorOf([&] {
      // The arguments are passed as a braced list whose length is fixed in the source, so each
      // count needs a case of its own. A count without a case makes no call and still yields 0, so
      // a member with a new count has to get one here.
      switch (argc) {
      case 0: prop->Call(name); break;
      case 1: prop->Call(name, {ByRef(args[0])}); break;
      case 2: prop->Call(name, {ByRef(args[0]), args[1]}); break;
      case 3: prop->Call(name, {ByRef(args[0]), ByRef(args[1]), ByRef(args[2])}); break;
      case 6:
        prop->Call(name, {ByRef(args[0]), ByRef(args[1]), ByRef(args[2]), ByRef(args[3]), ByRef(args[4]),
                          ByRef(args[5])});
        break;
      case 8:
        // Here all eight go by value, while other cases pass some or all by reference; the mix is
        // part of what is being checked.
        prop->Call(name, {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]});
        break;
      case 9:
        prop->Call(name, {ByRef(args[0]), ByRef(args[1]), ByRef(args[2]), ByRef(args[3]), ByRef(args[4]),
                          ByRef(args[5]), ByRef(args[6]), ByRef(args[7]), ByRef(args[8])});
        break;
      case 15:
        prop->Call(name, {ByRef(args[0]), ByRef(args[1]), args[2], args[3], args[4], ByRef(args[5]), args[6],
                          args[7], args[8], args[9], args[10], args[11], args[12], args[13], ByRef(args[14])});
        break;
      }
    });
    EXPECT_EQ(rc, 0) << name;
  }
}

TEST_F(Components, TheRegistrationProgramRunsWithoutBeingWaitedFor) {
  setenv("DORV_REGSVR", DORV_REGSVR_PATH, 1);
  ASSERT_TRUE(StartRegistration(DORV_PROPSTUB_PATH));
  QElapsedTimer t;
  t.start();
  // StartRegistration returns once the program is started, so the entry may appear later. The loop
  // looks every 20 ms and gives up after 20 seconds, leaving the check below to report it.
  while (RegisteredLibrary("PropClient.PropDll").empty() && t.elapsed() < 20000)
    QThread::msleep(20);
  EXPECT_NE(RegisteredLibrary("PropClient.PropDll"), "");
  EXPECT_NO_THROW(CreateObject("PropClient.PropDll"));
}

TEST_F(Components, StartingAMissingRegistrationProgramFails) {
  setenv("DORV_REGSVR", "/nonexistent/dorv-regsvr", 1);
  // Only a failure to start can be reported by this call, since it does not wait for the outcome.
  EXPECT_FALSE(StartRegistration(DORV_PROPSTUB_PATH));
}

TEST_F(Components, ARegistrationTheCallerWaitsForIsDoneWhenItReturns) {
  setenv("DORV_REGSVR", DORV_REGSVR_PATH, 1);
  ASSERT_TRUE(RegisterAndWait(DORV_PROPSTUB_PATH, 20000));
  EXPECT_NE(RegisteredLibrary("PropClient.PropDll"), "") << "no polling needed after the wait";
  // The program itself runs here, but the library does not exist: the caller must learn of the
  // failed registration and not merely that the program ended.
  EXPECT_FALSE(RegisterAndWait(dir_.filePath("missing.dll").toStdString(), 20000))
      << "a failed registration is reported";
  setenv("DORV_REGSVR", "/nonexistent/dorv-regsvr", 1);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(RegisterAndWait(DORV_PROPSTUB_PATH, 20000));
  // Half the permitted wait of 20000 ms: a call that sat out the whole timeout would also return
  // false, but would fail this check.
  EXPECT_LT(t.elapsed(), 10000) << "a program that does not start is not waited for";
}

// The test component's script: every output kind, the prop scores, the boxes and the triggers.
class PropStubScript : public Components {
protected:
  void SetUp() override {
    // Must come first, because registering needs the test's own registry directory to be in place.
    Components::SetUp();
    ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
    prop = CreateObject("PropClient.PropDll");
    prop->Call("_Reset");
  }
  struct Output {
    int kind;
    std::string text;
    Variant packet, geometry, params;
  };
  // Takes the next waiting output. The variants are new on each call, so nothing carries over from
  // the previous output, and a kind still at -1 means that none was waiting. The picture is
  // fetched but not kept.
  Output Take() {
    Variant picture, text, packet, kind(int16_t(-1)), geometry, params;
    prop->Call("GetSendBuff",
               {ByRef(picture), ByRef(text), ByRef(packet), ByRef(kind), ByRef(geometry), ByRef(params)});
    // Text is converted only when the variant really holds a string; otherwise it comes out empty.
    return {static_cast<int>(kind.ToInteger()), text.Is<std::string>() ? text.ToString() : "", packet, geometry,
            params};
  }
  // Returns 1 when there are scores to show and 0 when there are none; the details come back
  // through the three references.
  int ScoreInfo(Variant &texts, Variant &coins, Variant &boxes) {
    return static_cast<int>(prop->Call("GetScoreInfo", {ByRef(texts), ByRef(coins), ByRef(boxes)}).ToInteger());
  }
  std::shared_ptr<Object> prop;
};

TEST_F(PropStubScript, EveryOutputKindCanBeScripted) {
  // One command a line, played back in the order written. The comment line yields nothing and the
  // last notice is too short, which leaves six outputs: three kinds of text line, a notice, a
  // packet and one more text line.
  prop->Call("_Script", {Variant("# a comment\n"
                                 "output 0 道具消息 one\n"
                                 "notice 300 40 100 200 500 6 12 255 2 小喇叭\n"
                                 "packet 272 0 0 0 45 1 0x0f\n"
                                 "output 3 2\n"
                                 "output 4 113\n"
                                 "output 5 1\n"
                                 "notice 1 2 3\n")});
  EXPECT_EQ(prop->Call("CheckSendBuff").ToInteger(), 6) << "a notice without its numbers is no output";
  Output text = Take();
  EXPECT_EQ(text.kind, 0);
  EXPECT_EQ(text.text, "道具消息 one");
  Output notice = Take();
  EXPECT_EQ(notice.kind, 1);
  EXPECT_EQ(notice.text, "小喇叭");
  ASSERT_EQ(notice.geometry.ToArray().size(), 4u);
  // A notice's first four numbers are its geometry (300 40 100 200), the next five its parameters
  // (500 6 12 255 2), and the rest is its text. Geometry entry 2 is therefore 100 and parameter 3
  // is 255.
  EXPECT_EQ(notice.geometry.ToArray()[2].ToInteger(), 100);
  ASSERT_EQ(notice.params.ToArray().size(), 5u);
  EXPECT_EQ(notice.params.ToArray()[0].ToInteger(), 500);
  EXPECT_EQ(notice.params.ToArray()[3].ToInteger(), 255);
  Output packet = Take();
  EXPECT_EQ(packet.kind, 2);
  ASSERT_EQ(packet.packet.ToBytes().size(), 272u);
  // The first number, 272, is the packet's size and the bytes follow from index 0: 0 0 0 45 1
  // 0x0f. Index 3 is thus 45 and index 5 is 15, while the bytes not listed stay 0.
  EXPECT_EQ(packet.packet.ToBytes()[3], 45);
  EXPECT_EQ(packet.packet.ToBytes()[5], 15);
  EXPECT_EQ(packet.packet.ToBytes()[6], 0);
  for (auto [kind, value] : {std::pair{3, "2"}, {4, "113"}, {5, "1"}}) {
    Output out = Take();
    EXPECT_EQ(out.kind, kind);
    EXPECT_EQ(out.text, value);
  }
  EXPECT_EQ(Take().kind, -1) << "nothing left: the kind stays -1";
}

TEST_F(PropStubScript, ScoresComeOnTheirTriggerAndGoWithTheNextHand) {
  // After the trigger come an index, the coins and three fields parted by semicolons: the texts
  // and the two rows of boxes. A bar does not split a field. The second line leaves its first two
  // fields empty, so index 2 gets only an entry in the second row.
  prop->Call("_Script", {Variant("on InitShowEnd score 0 300 幸运奖励00FF0000|再来一次00FF0000;宝箱：;金币+300|喇叭x1\n"
                                 "on InitShowEnd score 2 0 ;;道具卡\n")});
  Variant texts, coins, boxes;
  EXPECT_EQ(ScoreInfo(texts, coins, boxes), 0) << "no scores before the hand's end";
  prop->Call("InitShowEnd");
  ASSERT_EQ(ScoreInfo(texts, coins, boxes), 1);
  EXPECT_EQ(texts.ToArray().at(0).ToString(), "幸运奖励00FF0000|再来一次00FF0000");
  EXPECT_EQ(coins.ToArray().at(0).ToDouble(), 300);
  // boxes is addressed by row first and then by index, so at(1).at(2) is the third field of the
  // line for index 2.
  EXPECT_EQ(boxes.ToArray().at(0).ToArray().at(0).ToString(), "宝箱：");
  EXPECT_EQ(boxes.ToArray().at(1).ToArray().at(0).ToString(), "金币+300|喇叭x1");
  EXPECT_EQ(boxes.ToArray().at(1).ToArray().at(2).ToString(), "道具卡");
  // Index 1 was never scripted, yet it has an empty entry, because index 2 needs the list to reach
  // that far.
  EXPECT_EQ(texts.ToArray().at(1).ToString(), "");
  // This clears the scores but not the script, so the next InitShowEnd brings them back.
  prop->Call("InitShowNext", {Variant(false)});
  EXPECT_EQ(ScoreInfo(texts, coins, boxes), 0);
  prop->Call("InitShowEnd");
  EXPECT_EQ(ScoreInfo(texts, coins, boxes), 1) << "every hand's end brings them again";
}

TEST_F(PropStubScript, BoxesAreLaidOutForTheTableSizeInitdllNamed) {
  for (int scale : {1, 2}) {
    prop->Call("_Reset");
    std::vector<Variant> init(15);
    // Argument 13 names the table size: 1 puts the middle at 512, 2 at 400. The other fourteen
    // arguments stay empty.
    init[13] = Variant(int16_t(scale));
    prop->Call("Initdll", {init[0], init[1], init[2], init[3], init[4], init[5], init[6], init[7], init[8], init[9],
                           init[10], init[11], init[12], init[13], init[14]});
    prop->Call("_Script", {Variant("boxes")});
    std::vector<Variant> nine(9);
    EXPECT_TRUE(prop->Call("GetBaoInfo",
                           {ByRef(nine[0]), ByRef(nine[1]), ByRef(nine[2]), ByRef(nine[3]), ByRef(nine[4]),
                            ByRef(nine[5]), ByRef(nine[6]), ByRef(nine[7]), ByRef(nine[8])})
                    .ToBool());
    ASSERT_EQ(nine[0].ToArray().size(), 30u);
    const int middle = static_cast<int>(nine[1].ToArray().at(0).ToInteger());
    EXPECT_EQ(middle, scale == 1 ? 512 : 400) << "the middle of the table";
    ASSERT_TRUE(nine[5].Is<Picture>());
    // The picture and the size reported beside it must agree: here the width with entry 0, below
    // the height with entry 1.
    EXPECT_EQ(nine[5].Get<Picture>()->Width(), nine[6].ToArray().at(0).ToInteger());
    ASSERT_TRUE(nine[7].Is<Picture>());
    EXPECT_EQ(nine[7].Get<Picture>()->Height(), nine[8].ToArray().at(1).ToInteger());
    EXPECT_GE(nine[4].ToArray().at(1).ToInteger(), 1);
  }
}

TEST(Variant, ConversionsAsLateBindingMakesThem) {
  // True converts to -1, as in Visual Basic.
  EXPECT_EQ(Variant(true).ToInteger(), -1);
  EXPECT_EQ(Variant(int16_t(-5)).ToInteger(), -5);
  // Halves go to the even neighbour, so 2.5 gives 2 and not 3.
  EXPECT_EQ(Variant(2.5).ToInteger(), 2); // to even
  EXPECT_EQ(Variant().ToInteger(), 0);
  EXPECT_TRUE(Variant(int32_t(3)).ToBool());
  EXPECT_EQ(Variant(int64_t(12)).ToString(), "12");
  // 13 is the type mismatch: text that is no number, and below a number asked for as bytes.
  EXPECT_EQ(ErrorOf([] { Variant("x").ToInteger(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(int32_t(1)).ToBytes(); }), 13);
  // 1e300 is a proper number but fits no integer type, so the error is 6, overflow, and not 13.
  EXPECT_EQ(ErrorOf([] { Variant(1e300).ToInteger(); }), 6);
}

} // namespace
} // namespace dorv::platform
