#pragma once
// Leaving the table: the leave packet, stopping the periodic work, closing the socket and wiping
// the table; the process stays, minimised, for the lobby's next log-in request.

namespace dorv {

struct PlayerInfoRecord;

// The hand history file in the program folder, deleted when the table is left.
inline constexpr const char* kHandRecordFile = "info.ks";

// Sends the leave packet straight to the socket when it is connected, stops the scheduler's
// work and waits briefly.
void SendLeaveTable();
// Closes the socket (waiting a bounded time for it to go) and clears the table, boards and seats;
// minimises the table window.
void ResetTableAfterLeave();

// What a seat's profile loses when its player goes: names and texts, sex, amounts and counts; the
// account, title, voice fields, watch permission and user id stay until the next profile.
void ClearSeatProfile(PlayerInfoRecord& info);

// After a leave: TableCleared back to 0, ResetTableAfterLeave, the hand state and the wall reset.
void ClearTableAfterLeave();
// Minimises the table window and restores the lobby window; without a lobby window the program
// ends at once.
void HandBackToLobby();

} // namespace dorv
