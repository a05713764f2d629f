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

class Components : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setenv("DORV_REGISTRY_DIR", dir_.path().toLocal8Bit().constData(), 1);
  }
  void TearDown() override { unsetenv("DORV_REGSVR"); }
  QTemporaryDir dir_;
};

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
  EXPECT_EQ(ErrorOf([] { CreateObject("PropClient.PropDll"); }), 429);
}

TEST_F(Components, ALibraryThatIsNoComponentIsNotRegistered) {
  QString notALibrary = dir_.filePath("plain.dll");
  QFile f(notALibrary);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("MZ");
  f.close();
  EXPECT_FALSE(RegisterComponentLibrary(notALibrary.toStdString()));
  EXPECT_FALSE(RegisterComponentLibrary(dir_.filePath("missing.dll").toStdString()));
  EXPECT_EQ(ErrorOf([] { CreateObject("PropClient.PropDll"); }), 429);
}

TEST_F(Components, ARegisteredNameWhoseLibraryIsGoneIsError429) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "PropClient.PropDll\\InprocServer32", &key), ERROR_SUCCESS);
  const char gone[] = "/nonexistent/PropDll.so";
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const uint8_t *>(gone), sizeof gone);
  RegCloseKey(key);
  EXPECT_EQ(ErrorOf([] { CreateObject("PropClient.PropDll"); }), 429);
}

TEST_F(Components, MembersAreCalledByNameWithValuesAndReferences) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  EXPECT_NE(RegisteredLibrary("propclient.propdll"), "") << "names compare without regard to case";
  auto prop = CreateObject("PropClient.PropDll");
  prop->Call("_Reset");

  EXPECT_TRUE(prop->Call("initdll",
                         {Variant("user"), Variant("ticket"), Variant("DLL"), Variant(int32_t(7)),
                          Variant("newksp"), Variant(), Variant(), Variant(int16_t(1)), Variant(int16_t(0))})
                  .ToBool());
  EXPECT_EQ(ErrorOf([&] { prop->Call("NoSuchMember"); }), 438);

  // A scripted output comes back through the by-reference arguments only.
  prop->Call("_QueueOutput", {Variant(int16_t(2)), Variant("text"), Variant(ByteArray(272, 9)),
                              Variant(VariantArray{int32_t(1), int32_t(2)}), Variant(VariantArray{})});
  EXPECT_EQ(prop->Call("CheckSendBuff").ToInteger(), 1);
  Variant picture, text, packet, kind(int16_t(-1)), geometry, params;
  prop->Call("GetSendBuff",
             {ByRef(picture), ByRef(text), ByRef(packet), ByRef(kind), ByRef(geometry), params});
  EXPECT_EQ(kind.ToInteger(), 2);
  EXPECT_EQ(text.ToString(), "text");
  EXPECT_EQ(packet.ToBytes(), ByteArray(272, 9));
  EXPECT_EQ(geometry.ToArray().size(), 2u);
  EXPECT_TRUE(params.IsEmpty()) << "a by-value argument is not written back";
  EXPECT_EQ(prop->Call("CheckSendBuff").ToInteger(), 0);

  // Calls are recorded with their arguments as they arrived.
  Variant calls = prop->Call("_Calls");
  ASSERT_EQ(calls.ToArray().size(), 4u);
  EXPECT_EQ(calls.ToArray()[0].ToString(), "Initdll");
  EXPECT_EQ(prop->Call("_CallArgs", {Variant(int32_t(2))}).ToArray().at(3).ToInteger(), -1);
}

TEST_F(Components, ScriptedResultsAndFailures) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  auto prop = CreateObject("PropClient.PropDll");
  prop->Call("_Reset");
  prop->Call("_SetResult", {Variant("GetBaoInfo"), Variant(true)});
  prop->Call("_FailNext", {Variant("Rec_MSG"), Variant(int32_t(91))});
  std::vector<Variant> nine(9);
  EXPECT_TRUE(prop->Call("GetBaoInfo",
                         {ByRef(nine[0]), ByRef(nine[1]), ByRef(nine[2]), ByRef(nine[3]), ByRef(nine[4]),
                          ByRef(nine[5]), ByRef(nine[6]), ByRef(nine[7]), ByRef(nine[8])})
                  .ToBool());
  Variant bytes(ByteArray(272, 0));
  EXPECT_EQ(ErrorOf([&] { prop->Call("Rec_MSG", {ByRef(bytes)}); }), 91);
  EXPECT_NO_THROW(prop->Call("Rec_MSG", {ByRef(bytes)})) << "a failure is played once";
  EXPECT_EQ(ErrorOf([&] { prop->Call("ClearUser"); }), 450) << "wrong number of arguments";
}

TEST_F(Components, EveryMemberThePropGlueCallsExists) {
  ASSERT_TRUE(RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  auto prop = CreateObject("PropClient.PropDll");
  const std::pair<const char *, int> members[] = {
      {"Initdll", 9},      {"GetBaoInfo", 9},   {"CheckSendBuff", 0}, {"GetSendBuff", 6}, {"GetScoreInfo", 3},
      {"Rec_MSG", 1},      {"SetUserinfo", 8},  {"rec_state", 3},     {"ClearUser", 1},   {"Ainit", 1},
      {"InitShowEnd", 0},  {"InitShowNext", 1}, {"ShowGif", 2},       {"SetKeyDown", 1},  {"setbankstate", 1},
      {"UpdataMyProp", 1}, {"InitExit", 1},     {"FixBuffPos", 0}};
  for (auto [name, argc] : members) {
    std::vector<Variant> args(argc, Variant(int16_t(0)));
    std::vector<Arg> refs;
    int rc = ErrorOf([&] {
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
        prop->Call(name, {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]});
        break;
      case 9:
        prop->Call(name, {ByRef(args[0]), ByRef(args[1]), ByRef(args[2]), ByRef(args[3]), ByRef(args[4]),
                          ByRef(args[5]), ByRef(args[6]), ByRef(args[7]), ByRef(args[8])});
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
  while (RegisteredLibrary("PropClient.PropDll").empty() && t.elapsed() < 20000)
    QThread::msleep(20);
  EXPECT_NE(RegisteredLibrary("PropClient.PropDll"), "");
  EXPECT_NO_THROW(CreateObject("PropClient.PropDll"));
}

TEST_F(Components, StartingAMissingRegistrationProgramFails) {
  setenv("DORV_REGSVR", "/nonexistent/dorv-regsvr", 1);
  EXPECT_FALSE(StartRegistration(DORV_PROPSTUB_PATH));
}

TEST(Variant, ConversionsAsLateBindingMakesThem) {
  EXPECT_EQ(Variant(true).ToInteger(), -1);
  EXPECT_EQ(Variant(int16_t(-5)).ToInteger(), -5);
  EXPECT_EQ(Variant(2.5).ToInteger(), 2); // to even
  EXPECT_EQ(Variant().ToInteger(), 0);
  EXPECT_TRUE(Variant(int32_t(3)).ToBool());
  EXPECT_EQ(Variant(int64_t(12)).ToString(), "12");
  EXPECT_EQ(ErrorOf([] { Variant("x").ToInteger(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(int32_t(1)).ToBytes(); }), 13);
  EXPECT_EQ(ErrorOf([] { Variant(1e300).ToInteger(); }), 6);
}

} // namespace
} // namespace dorv::platform
