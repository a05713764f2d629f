#pragma once
// The table window's keys: F1 the boss key (the table and the lobby go down, the turns time out at
// once), F1 to F6 for the prop component, Esc for the exit dialog, Alt then C for the chat history;
// and the click on the bare table, which puts the secondary windows away. With key preview the
// window's own handler sees each key before the table's or the chat box's.

namespace dorv {

class MainForm;

void MainForm_KeyDown(int& keyCode, int shift);
void Chat_KeyDown(int& keyCode, int shift);
void Pic1_KeyDown(int& keyCode, int shift);
void Pic2_KeyDown(int& keyCode, int shift);
void Pic1_Click();
void Pic2_Click();

void WireHotKeys(MainForm& form);

} // namespace dorv
