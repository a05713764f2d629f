/*
 * Takes the secondary windows through creation, showing, unloading and creation again, using the
 * forms that SecondaryForm hands out. The form pointers are read again after the unload, so the
 * form objects must outlive their widgets.
 */
#include "tests/windows/windowsfixture.h"

#include "table/services.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace dorv::test {
namespace {

using Secondary = WindowsTest;

TEST_F(Secondary, EveryInstalledWindowIsCreatedHiddenAndUnloadsCleanly) {
  std::vector<platform::Form *> forms;
  // QPointer turns null when its widget is destroyed, so it can be tested after the unload where a
  // raw pointer would dangle.
  std::vector<QPointer<QWidget>> widgets;
  for (SecondaryWindow which :
       {SecondaryWindow::frmExit, SecondaryWindow::frmOtherExit, SecondaryWindow::frmTing,
        SecondaryWindow::huifu, SecondaryWindow::Information, SecondaryWindow::Talk, SecondaryWindow::VosSet,
        SecondaryWindow::rule}) {
    platform::Form *form = SecondaryForm(which);
    ASSERT_NE(form, nullptr) << static_cast<int>(which);
    EXPECT_TRUE(form->Loaded());
    EXPECT_FALSE(form->Visible());
    // Shown first, so that the later check for invisibility proves the unload hid it.
    form->Show();
    forms.push_back(form);
    widgets.emplace_back(form->Window());
  }
  EXPECT_EQ(SecondaryForm(SecondaryWindow::Score), nullptr) << "the result code installs the boards";
  UnloadSecondaryWindows();
  for (size_t i = 0; i < forms.size(); ++i) {
    EXPECT_FALSE(forms[i]->Loaded()) << i;
    EXPECT_FALSE(forms[i]->Visible()) << i;
  }
  // No form was installed for this window, so hiding it must simply do nothing.
  HideSecondary(SecondaryWindow::Score);
  // Each window goes once its unload has returned; none is left on the desktop.
  QCoreApplication::processEvents();
  for (size_t i = 0; i < widgets.size(); ++i)
    EXPECT_TRUE(widgets[i].isNull()) << i;
  // The next use creates a window afresh, hidden.
  platform::Form *again = SecondaryForm(SecondaryWindow::Talk);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Loaded());
  EXPECT_FALSE(again->Visible());
}

} // namespace
} // namespace dorv::test
