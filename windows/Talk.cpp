/*
 * Keeps the chat history in one list and hides the window by its strip or by a key pair. The
 * functions that add text reach the list through TalkWindow, so lines also gather while the window
 * is hidden, and each addition scrolls to the newest line.
 */
#include "windows/Talk.h"

#include "platform/picture.h"
#include "table/text.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

int AltKeyState[2] = {0, 0};
WindowSlot<Talk> TalkWindow;

namespace {

constexpr int kHistoryColumns = 46;

void ScrollToLast(ListBox &list) {
  if (list.ListCount() > 0)
    list.SetTopIndex(list.ListCount() - 1);
}

} // namespace

Talk::Talk() : Form("Talk"), Text1(this, "Text1"), Label1(this, "Label1") {
  SetCaption("聊天");
  SetFormDesign(*this, "Talk.png", 317, 170);
  Text1.Move(12 * kTwipsPerPixel, 21 * kTwipsPerPixel, 293 * kTwipsPerPixel, 136 * kTwipsPerPixel);
  Text1.SetBackColor(RGB(158, 121, 81));
  Text1.SetFont(FontSpec{"宋体", 12});
  Label1.SetBackStyle(0);
  Label1.Move(8 * kTwipsPerPixel, 0, 305 * kTwipsPerPixel, 17 * kTwipsPerPixel);
  UseHandCursor(Label1);
  Label1.Click = [this] { Hide(); };
  Text1.KeyDown = [this](int &keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
}

void Talk::Text1_KeyDown(int &keyCode, int) {
  if (AltThenC(keyCode))
    Hide();
}

// The flags last between calls, so the two keys count in either order and need not be held
// together. Any other key clears both: Alt, X, C leaves only the C flag set and returns false.
bool AltThenC(int keyCode) {
  if (keyCode == vbKeyMenu)
    AltKeyState[0] = 1;
  else if (keyCode == 'C')
    AltKeyState[1] = 1;
  else
    AltKeyState[0] = AltKeyState[1] = 0;
  if (AltKeyState[0] == 1 && AltKeyState[1] == 1) {
    AltKeyState[0] = AltKeyState[1] = 0;
    return true;
  }
  return false;
}

void AddChatHistoryLine(const std::string &line) { AddChatHistoryText(line, kHistoryColumns); }

void AddChatHistoryText(const std::string &text, int columns) {
  ListBox &list = TalkWindow.Get().Text1;
  AddWrappedText(list, text, columns);
  ScrollToLast(list);
}

void AddChatHistoryNotice(const std::string &line) {
  ListBox &list = TalkWindow.Get().Text1;
  list.AddItem(line);
  ScrollToLast(list);
}

} // namespace dorv
