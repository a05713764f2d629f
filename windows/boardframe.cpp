/*
 * Switches the close picture, drags a board by its background and turns avatar numbers into GIF
 * ids.
 */
#include "windows/boardframe.h"

#include "platform/desktop.h"
#include "table/gifresource.h"

#include <cstdlib>

namespace dorv {

using namespace platform;

namespace {
constexpr int kCloseGif = 935;
constexpr int kCloseHoverGif = 936;
} // namespace

void ShowClosePicture(Image &close, bool hover) {
  // An empty tag reads as 0, the normal picture.
  const int shown = std::atoi(close.Tag().c_str());
  if (shown == (hover ? 1 : 0))
    return;
  close.SetTag(hover ? "1" : "0");
  LoadGifResource(hover ? kCloseHoverGif : kCloseGif, "GIF", close);
}

void ResetClosePicture(Image &close) {
  close.SetTag("0");
  LoadGifResource(kCloseGif, "GIF", close);
}

void DragBoard(Form &board) {
  // The pressed button has given the window the mouse capture, which must be let go before Windows
  // runs its own caption drag.
  ReleaseCapture();
  SendMessageA(board.hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

int AvatarGifIdOf(const std::string &avatarNumber) {
  if (avatarNumber.empty() || avatarNumber.size() > 2)
    return -1;
  int n = 0;
  for (char c : avatarNumber) {
    if (c < '0' || c > '9')
      return -1;
    n = n * 10 + (c - '0');
  }
  // "07" passes as 7, while "20" gives -1.
  if (n > 19)
    return -1;
  return std::atoi(AvatarGifIds[n].c_str());
}

} // namespace dorv
