/*
 * Raises the browser controls' events by hand on a reset main form and checks which panel shows,
 * with AdLoadFailed carrying an advert's failure over to its later documents.
 */
#include "mainwindow/webpanels.h"
#include "table/mainform.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;

class WebPanels : public ::testing::Test {
protected:
  void SetUp() override {
    ResetMainForm();
    AdLoadFailed = 0;
    Main().Bird.Move(936, 680, 82, 80);
  }
  void TearDown() override { ResetMainForm(); }
};

TEST_F(WebPanels, AdvertShownOnLoadAndHiddenForGoodAfterAFailure) {
  MainForm& m = Main();
  m.WebBrowser1.Move(0, 0, 82, 80);
  m.WebBrowser1.DocumentComplete();
  EXPECT_TRUE(m.WebBrowser1.Visible());
  // The advert is placed 2 right of and 2 below Bird's corner: 936 + 2 and 680 + 2.
  EXPECT_DOUBLE_EQ(m.WebBrowser1.Left(), 938);
  EXPECT_DOUBLE_EQ(m.WebBrowser1.Top(), 682);
  EXPECT_DOUBLE_EQ(m.WebBrowser1.Width(), 82);

  m.WebBrowser1.NavigateError();
  EXPECT_FALSE(m.WebBrowser1.Visible());
  EXPECT_EQ(AdLoadFailed, -1);
  m.WebBrowser1.DocumentComplete(); // a later document of the failed page
  EXPECT_FALSE(m.WebBrowser1.Visible());
}

TEST_F(WebPanels, SeatChangePageIsOnlyHidden) {
  MainForm& m = Main();
  m.WebBrowser2.SetVisible(true);
  m.WebBrowser2.NavigateError();
  EXPECT_FALSE(m.WebBrowser2.Visible());
  // A failure in the seat-change browser must not set the flag, or it would keep the advert hidden
  // too.
  EXPECT_EQ(AdLoadFailed, 0);
  EXPECT_FALSE(m.WebBrowser1.ContextMenuEnabled());
  EXPECT_FALSE(m.WebBrowser2.ContextMenuEnabled());
}

} // namespace
