/*
 * Writes the program's path and client file name to the registry when the window loads, and again
 * at each button press. WriteRegistry leaves its failure count in errorCount_ and ShowResult reads
 * it, so the write has to come first. A nonzero count keeps the window open for another try.
 */
#include "regtool/form1.h"

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/picture.h"
#include "platform/registry.h"

#include <string>

namespace dorv::regtool {

using namespace platform;

namespace {

// A REG_SZ value: the text and its terminating NUL.
bool SetText(HKEY key, const char* name, const std::string& text) {
  // The size counts the NUL, so "dorv" is stored as 5 bytes.
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const uint8_t*>(text.c_str()),
                        static_cast<uint32_t>(text.size() + 1)) == ERROR_SUCCESS;
}

} // namespace

Form1::Form1() : Form("Form1"), lMessage(this, "lMessage"), cmdReg(this, "cmdReg") {
  SetScaleMode(vbPixels);
  SetCaption("Register");
  SetBorderStyle(3);
  SetIcon(DesignPicture("dorv.ico"));
  Move(0, 0, 302 * kTwipsPerPixel, 83 * kTwipsPerPixel);
  Window()->setFixedSize(302, 83);

  lMessage.Move(16, 8, 273, 25);
  lMessage.SetAlignment(2);
  lMessage.SetBackStyle(0);
  lMessage.SetFont({"宋体", 12});
  cmdReg.Move(72, 48, 153, 25);
  cmdReg.SetCaption("导入注册表");

  OnLoad = [this] {
    lMessage.SetCaption(std::string("dorv") + "注册表导入程序");
    WriteRegistry();
  };
  OnActivate = [this] { ShowResult(); };
  cmdReg.Click = [this] {
    WriteRegistry();
    ShowResult();
  };
}

void Form1::WriteRegistry() {
  // Cleared on each call, so an earlier failure does not block a successful retry.
  errorCount_ = 0;
  HKEY key = 0;
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kProductKey, &key) != ERROR_SUCCESS) {
    ++errorCount_;
    return;
  }
  // A failure here does not stop the second value from being written.
  if (!SetText(key, "pathname", AppPath()))
    ++errorCount_;
  if (!SetText(key, "exec", kClientFileName))
    ++errorCount_;
  RegCloseKey(key);
}

void Form1::ShowResult() {
  if (errorCount_ != 0)
    return;
  Unload();
  MsgBox(std::string("dorv") + "导入注册表成功", vbOKOnly, "安装程序");
  EndProgram();
}

} // namespace dorv::regtool
