#pragma once
// The link to the game lobby: its window is found by title, restored or minimised and sent
// numbered messages; the lobby's messages to the table window go through LobbyWindowProc.

#include "platform/desktop.h"

#include <string>

namespace dorv {

enum LobbyMessage : platform::UINT {
  LobbyLogin = 22,
  LobbySeatCheck = 771,
  LobbyLeft = 1024,
  LobbyPlaying = 1125,
  LobbyLoggingIn = 1126,
  LobbyHandStart = 1127,
};

// The lobby window's title ("Keshvale" unless a custom lobby names another); the handle the last
// lookup stored (0: not found); the table window's procedure before LobbyWindowProc.
extern std::string LobbyTitle;
extern platform::HWND LobbyWindow;
extern platform::WNDPROC OldWndProc;

// Restore / minimise the lobby window. A blank title does nothing; a title no window has ends the
// program at once.
void RestoreLobby();
void MinimizeLobby();
// Posts the message (wParam and lParam 0) when the lobby window is found; never ends the program.
void PostToLobby(platform::UINT message);
// Looks the lobby window up and keeps the handle in LobbyWindow.
platform::HWND FindLobby();

// The table window's procedure while the client runs.
platform::LRESULT LobbyWindowProc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                  platform::LPARAM lParam);
// Installs LobbyWindowProc on the table window (keeping the old one), and puts the old one back.
void InstallLobbyWindowProc();
void RemoveLobbyWindowProc();

// The lobby's log-in request (message 22).
void LobbyLogInAgain();

// Plugs RestoreLobby into the link's fatal exit.
void InstallLobbyLink();
void ResetLobbyLink();

} // namespace dorv
