/*
 * Connects the hand board and the all-hands board to the table's service slots and updates them
 * together. InstallResultWindows must run before the table reaches the boards through those slots.
 */
#include "windows/resultwindows.h"

#include "table/gifresource.h"
#include "table/services.h"
#include "windows/Hero.h"
#include "windows/Score.h"
#include "windows/boardframe.h"
#include "windows/handrecord.h"

namespace dorv {

void InstallResultWindows() {
  TableServices &s = Services();
  s.ShowBoardSeat = ShowBoardSeat;
  s.LoadHandRecord = LoadHandRecord;
  s.ClearBoards = ClearBoards;
  const int score = static_cast<int>(SecondaryWindow::Score);
  const int hero = static_cast<int>(SecondaryWindow::Hero);
  // The lambda asks for the window on each call and keeps no reference, as an unloaded board may
  // be replaced by a new one.
  s.Window[score] = []() -> platform::Form & { return ScoreWindow(); };
  s.UnloadWindow[score] = [] { HandBoardWindow.Unload(); };
  s.Window[hero] = []() -> platform::Form & { return HeroWindow(); };
  s.UnloadWindow[hero] = [] { AllHandsBoardWindow.Unload(); };
}

void ShowBoardSeat(int seat, const std::string &name, int avatarNumber) {
  Score &board = ScoreWindow();
  Hero &hero = HeroWindow();
  const std::string number = std::to_string(avatarNumber);
  board.Tou[seat].SetTag(number);
  board.ID[seat].SetCaption(name);
  hero.ID[seat].SetCaption(name);
  // An avatar number without a picture leaves the old pictures in place, though the names and the
  // tag have already changed.
  const int gif = AvatarGifIdOf(number);
  if (gif < 0)
    return;
  LoadGifResource(gif, "GIF", board.Tou[seat]);
  LoadGifResource(gif, "GIF", hero.Tou[seat]);
}

void ClearBoards() {
  Hero &hero = HeroWindow();
  Score &board = ScoreWindow();
  hero.ClearBoard();
  hero.Hide();
  for (int i = 0; i < 4; ++i) {
    board.Tou[i].SetPicture(platform::Picture());
    board.ID[i].SetCaption("");
    // Each seat has two State entries, at i and i + 4.
    board.State[i].Clear();
    board.State[i + 4].Clear();
  }
  board.Hide();
}

void ResetResultWindows() {
  AllHandsBoardWindow.Reset();
  HandBoardWindow.Reset();
}

} // namespace dorv
