#pragma once
// The table window's keys: F1 the boss key (the table and the lobby go down, the turns time out at
// once), F1 to F6 for the prop component, Esc for the exit dialog, Alt then C for the chat history;
// and the click on the bare table, which puts the secondary windows away. With key preview the
// window's own handler sees each key before the table's or the chat box's.

namespace dorv {

class MainForm;

// Entry 0 is 1 once Alt was pressed, entry 1 once C was; the chat history's list shares them.
extern int AltKeyState[2];

void MainForm_KeyDown(int& keyCode, int shift);
void Chat_KeyDown(int& keyCode, int shift);
void Pic1_KeyDown(int& keyCode, int shift);
void Pic2_KeyDown(int& keyCode, int shift);
void Pic1_Click();
void Pic2_Click();

// The exit dialog toggled: hidden when it shows, else centred over the table window with the
// picture for a hand in progress or not, and shown (kept over `owner` when one is given).
void ToggleExitDialog(MainForm* owner);

void WireHotKeys(MainForm& form);
void ResetHotKeyState();

} // namespace dorv
