#include "platform/msgbox.h"

#include <QMessageBox>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace dorv::platform {

namespace {

#ifdef DORV_MSGBOX_LOG_BUILT
// The box's line goes to the log; the answer is the first button, whether the log could be written
// or not, so a test run never waits on a box nobody sees.
int AnswerFromLog(const char* path, const std::string& caption, const std::string& text, int buttons) {
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string line = caption + "\t" + text + "\n";
    [[maybe_unused]] ssize_t written = write(fd, line.data(), line.size());
    close(fd);
  }
  switch (buttons & 0x0F) {
  case vbAbortRetryIgnore: return vbAbort;
  case vbYesNoCancel:
  case vbYesNo: return vbYes;
  case vbRetryCancel: return vbRetry;
  default: return vbOK;
  }
}
#endif

bool g_recording = false;
int g_answer = vbOK;
std::function<void()> g_whileShown;
std::vector<RecordedMsgBox> g_boxes;
} // namespace

int MsgBox(const std::string& text, int buttons, const std::string& title) {
  const std::string caption = title.empty() ? kProgramTitle : title;
  if (g_recording) {
    g_boxes.push_back({text, buttons, caption});
    if (g_whileShown)
      g_whileShown();
    return g_answer;
  }
#ifdef DORV_MSGBOX_LOG_BUILT
  // Whole-program tests read the boxes from a file and have them answered with the first button.
  if (const char* log = std::getenv("DORV_MSGBOX_LOG"); log && *log)
    return AnswerFromLog(log, caption, text, buttons);
#endif
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  switch (buttons & 0x70) {
  case vbCritical: box.setIcon(QMessageBox::Critical); break;
  case vbQuestion: box.setIcon(QMessageBox::Question); break;
  case vbExclamation: box.setIcon(QMessageBox::Warning); break;
  case vbInformation: box.setIcon(QMessageBox::Information); break;
  default: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int result;
  };
  std::vector<Choice> choices;
  switch (buttons & 0x0F) {
  case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
  case vbAbortRetryIgnore:
    choices = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    break;
  case vbYesNoCancel:
    choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    break;
  case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
  case vbRetryCancel: choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
  default: choices = {{QMessageBox::Ok, vbOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const auto& c : choices)
    set |= c.button;
  box.setStandardButtons(set);
  const int pressed = box.exec();
  for (const auto& c : choices)
    if (pressed == c.button)
      return c.result;
  return choices.back().result;
}

bool MsgBoxLogBuilt() {
#ifdef DORV_MSGBOX_LOG_BUILT
  return true;
#else
  return false;
#endif
}

void SetMsgBoxRecorder(int answer, std::function<void()> whileShown) {
  g_recording = true;
  g_answer = answer;
  g_whileShown = std::move(whileShown);
  g_boxes.clear();
}

void ClearMsgBoxRecorder() {
  g_recording = false;
  g_whileShown = nullptr;
  g_boxes.clear();
}

const std::vector<RecordedMsgBox>& RecordedMsgBoxes() { return g_boxes; }
void ClearRecordedMsgBoxes() { g_boxes.clear(); }

} // namespace dorv::platform
