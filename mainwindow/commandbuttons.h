#pragma once
// The nine command buttons under the table (AnNiu 0-8): send the chat line, chat history, start /
// ready, sound settings, minimise, hand result, all-hands board, rules, exit. A click does the
// button's work; the first move over a button shows its hover picture, every move its tooltip.

#include "table/gifresource.h"

#include <string>

namespace dorv {

class MainForm;

inline constexpr int kCommandButtonCount = 9;

const std::string& CommandButtonToolTip(int index);

void AnNiu_Click(int index);
void AnNiu_MouseMove(int index, int button, int shift, double x, double y);

void WireCommandButtons(MainForm& form);

} // namespace dorv
