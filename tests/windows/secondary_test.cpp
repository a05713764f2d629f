#include "tests/windows/windowsfixture.h"

#include "table/services.h"

namespace dorv::test {
namespace {

using Secondary = WindowsTest;

TEST_F(Secondary, EveryInstalledWindowIsCreatedHiddenAndUnloadsCleanly) {
  for (SecondaryWindow which :
       {SecondaryWindow::frmExit, SecondaryWindow::frmOtherExit, SecondaryWindow::frmTing,
        SecondaryWindow::huifu, SecondaryWindow::Information, SecondaryWindow::Talk, SecondaryWindow::VosSet,
        SecondaryWindow::rule}) {
    platform::Form *form = SecondaryForm(which);
    ASSERT_NE(form, nullptr) << static_cast<int>(which);
    EXPECT_TRUE(form->Loaded());
    EXPECT_FALSE(form->Visible());
  }
  EXPECT_EQ(SecondaryForm(SecondaryWindow::Score), nullptr) << "the result code installs the boards";
  UnloadSecondaryWindows();
  HideSecondary(SecondaryWindow::Score);
}

} // namespace
} // namespace dorv::test
