#pragma once
// Message boxes with the toolkit's button and result numbers.

#include <functional>
#include <string>
#include <vector>

namespace dorv::platform {

enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The caption a box shows when the caller gives none.
inline constexpr const char* kProgramTitle = "Dorvan";

// Shows a modal message box (UTF-8 texts) and returns the button pressed. In builds with the
// message-box log (the DORV_MSGBOX_LOG build option, on in Debug builds only), DORV_MSGBOX_LOG
// naming a file keeps the box from being shown: its caption and text are appended to that file as
// one line (the file is not opened through a symbolic link) and the first button is the answer
// (whole-program tests).
int MsgBox(const std::string& text, int buttons = vbOKOnly, const std::string& title = kProgramTitle);

// Whether this build has the message-box log.
bool MsgBoxLogBuilt();

struct RecordedMsgBox {
  std::string text;
  int buttons;
  std::string title;
};

// Tests: boxes are recorded instead of shown, and answered with `answer`. `whileShown` runs where a
// shown box would wait for its answer (a test lets events run there, as a modal box does).
void SetMsgBoxRecorder(int answer = vbOK, std::function<void()> whileShown = nullptr);
void ClearMsgBoxRecorder();
const std::vector<RecordedMsgBox>& RecordedMsgBoxes();
void ClearRecordedMsgBoxes();

} // namespace dorv::platform
