#pragma once
// rule: the rules page, the text of rule.ini in the program folder as it is stored, read once when
// the window is first loaded. A click on it or on its close button hides it.

#include "platform/controls.h"
#include "windows/windowslot.h"

#include <string>

namespace dorv {

class rule : public platform::Form {
public:
  rule();

  platform::Label LblInfo;
  platform::Image close;

private:
  void Form_Load();
  void close_Click();
  void close_MouseMove();
};

extern WindowSlot<rule> RulesWindow;

// The whole of a GBK text file as the page shows it (line ends as line breaks); empty when the
// file is missing or unreadable.
std::string ReadRulesText(const std::string &path);

} // namespace dorv
