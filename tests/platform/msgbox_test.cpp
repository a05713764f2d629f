// The message-box log of the test builds: a box named in DORV_MSGBOX_LOG is answered without being
// shown and leaves one line in the file, which is never opened through a symbolic link.

#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace dorv::platform;

class MsgBoxLog : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  void TearDown() override { unsetenv("DORV_MSGBOX_LOG"); }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(MsgBoxLog, TheDebugBuildHasIt) { EXPECT_TRUE(MsgBoxLogBuilt()); }

TEST_F(MsgBoxLog, BoxesAreAnsweredWithTheirFirstButtonAndLogged) {
  const QString log = dir.filePath("boxes.txt");
  setenv("DORV_MSGBOX_LOG", log.toLocal8Bit().constData(), 1);
  const struct {
    int buttons;
    int answer;
  } cases[] = {{vbOKOnly, vbOK},       {vbOKCancel | vbQuestion, vbOK}, {vbYesNo, vbYes},
               {vbYesNoCancel, vbYes}, {vbRetryCancel, vbRetry},        {vbAbortRetryIgnore, vbAbort}};
  for (const auto& c : cases)
    EXPECT_EQ(MsgBox("提示", c.buttons, "标题"), c.answer) << c.buttons;
  QByteArray expected;
  for (size_t i = 0; i < std::size(cases); ++i)
    expected += QString::fromUtf8("标题\t提示\n").toUtf8();
  EXPECT_EQ(Read(log), expected);
}

TEST_F(MsgBoxLog, ALinkInPlaceOfTheLogIsNotFollowed) {
  const QString target = dir.filePath("elsewhere");
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("kept\n");
  f.close();
  const QString link = dir.filePath("boxes.txt");
  ASSERT_TRUE(QFile::link(target, link));
  setenv("DORV_MSGBOX_LOG", link.toLocal8Bit().constData(), 1);
  EXPECT_EQ(MsgBox("text", vbYesNo), vbYes); // still answered, never shown
  EXPECT_EQ(Read(target), QByteArray("kept\n"));
}

} // namespace
