/*
 * Runs the registry import window against a registry kept in a temporary folder and reads back
 * what it wrote. The fixture sets the folder and the program path before a form exists, because
 * showing the form already does the import. Success ends the program, which arrives here as a
 * ProgramEnded exception and a count; failure leaves the window open so its button can try again.
 * The last test drives the registry calls directly, without the form.
 */
#include "platform/app.h"
#include "platform/registry.h"
#include "regtool/form1.h"
#include "tests/support/hooks.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace dorv;
using namespace dorv::platform;

class RegistryTool : public test::ProgramHooks {
protected:
  QTemporaryDir dir;
  void SetUp() override {
    ProgramHooks::SetUp();
    store = dir.filePath("registry").toStdString();
    setenv("DORV_REGISTRY_DIR", store.c_str(), 1);
    SetAppPath("/opt/games/dorv");
  }
  void TearDown() override {
    SetAppPath("");
    unsetenv("DORV_REGISTRY_DIR");
    ProgramHooks::TearDown();
  }
  // Uses EXPECT and an early return, since ASSERT cannot stand in a function that returns a value.
  // The closing NUL is cut off: "dorv" is stored as 5 bytes and comes back as 4.
  std::string Value(const char* name) {
    auto v = RegistryStoreRead(HKEY_LOCAL_MACHINE, regtool::kProductKey, name);
    EXPECT_TRUE(v.has_value()) << name;
    if (!v)
      return {};
    EXPECT_EQ(v->type, REG_SZ);
    EXPECT_EQ(v->data.back(), '\0'); // the length counts the terminating NUL
    return v->data.substr(0, v->data.size() - 1);
  }
  std::string store;
};

TEST_F(RegistryTool, WritesBothValuesShowsSuccessAndEnds) {
  regtool::Form1 form;
  EXPECT_THROW(form.Show(), ProgramEnded);
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(Value("pathname"), "/opt/games/dorv");
  EXPECT_EQ(Value("exec"), "dorv");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "dorv导入注册表成功");
  EXPECT_EQ(Boxes()[0].title, "安装程序");
  EXPECT_EQ(Boxes()[0].buttons, vbOKOnly);
  EXPECT_FALSE(form.Loaded());
}

TEST_F(RegistryTool, FailedWriteKeepsTheWindowAndTheButtonWritesAgain) {
  // A file where the store's folder should be: no user, root included, can write there.
  std::string blocker = dir.filePath("blocked").toStdString();
  std::ofstream(blocker) << "x";
  setenv("DORV_REGISTRY_DIR", (blocker + "/registry").c_str(), 1);

  regtool::Form1 form;
  form.Show();
  EXPECT_EQ(Ends(), 0);
  EXPECT_TRUE(form.Visible());
  EXPECT_GE(form.ErrorCount(), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form.lMessage.Caption(), "dorv注册表导入程序");
  EXPECT_EQ(form.cmdReg.Caption(), "导入注册表");

  form.cmdReg.Click(); // still failing: nothing happens
  EXPECT_EQ(Ends(), 0);

  std::remove(blocker.c_str());
  // With the file gone the folder can be made, so the same window now succeeds. The error count is
  // back at 0, and the single box shows that the two failed tries raised none.
  EXPECT_THROW(form.cmdReg.Click(), ProgramEnded);
  EXPECT_EQ(form.ErrorCount(), 0);
  EXPECT_EQ(Value("exec"), "dorv");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "dorv导入注册表成功");
}

TEST_F(RegistryTool, LongFolderIsKeptWholeAndRunningAgainOverwrites) {
  // 5 + 250 + 18 bytes in UTF-8 make 273, more than a 260-byte path buffer would hold.
  std::string longPath = "/srv/" + std::string(250, 'd') + "/东南西北/dorv";
  SetAppPath(longPath);
  {
    regtool::Form1 form;
    EXPECT_THROW(form.Show(), ProgramEnded);
  }
  EXPECT_EQ(Value("pathname"), longPath);

  // Shorter than the first path, so any tail left over from the old value would show.
  SetAppPath("/home/p/dorv");
  regtool::Form1 again;
  EXPECT_THROW(again.Show(), ProgramEnded);
  EXPECT_EQ(Value("pathname"), "/home/p/dorv");
  EXPECT_EQ(Value("exec"), "dorv");
}

TEST(RegistryStore, KeysAndValuesRoundTripThroughTheFile) {
  QTemporaryDir dir;
  setenv("DORV_REGISTRY_DIR", dir.path().toStdString().c_str(), 1);
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B", &key), ERROR_SUCCESS);
  // 13 characters, among them a quote, a backslash, a newline and a control byte, plus a NUL make
  // the 14 bytes passed below.
  const std::string odd = std::string("q\"uo\\te\nline\x01", 13) + '\0';
  ASSERT_EQ(RegSetValueExA(key, "odd", 0, REG_SZ, reinterpret_cast<const uint8_t*>(odd.data()), 14), ERROR_SUCCESS);
  const uint8_t dword[4] = {1, 2, 3, 4};
  ASSERT_EQ(RegSetValueExA(key, "n", 0, REG_DWORD, dword, 4), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_NE(RegSetValueExA(key, "late", 0, REG_SZ, dword, 1), ERROR_SUCCESS);

  auto v = RegistryStoreRead(HKEY_LOCAL_MACHINE, "software\\a\\b", "ODD"); // no regard to case
  ASSERT_TRUE(v);
  EXPECT_EQ(v->data, odd);
  auto n = RegistryStoreRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B", "n");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->type, REG_DWORD);
  EXPECT_EQ(n->data, std::string("\x01\x02\x03\x04", 4));
  EXPECT_TRUE(RegistryStoreRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "odd") == std::nullopt);
  unsetenv("DORV_REGISTRY_DIR");
}

} // namespace
