/*
 * Drives the browser control against a local page server and checks the rules for the addresses it
 * may open. The address and flag tests call plain functions and need no page. The others build a
 * Panel, navigate, and run the event loop through WaitFor until the counters of the control's
 * events move. A load ends in either a completion or an error, and the tests check that the other
 * counter stays at 0.
 */
#include "platform/controls.h"
#include "platform/webbrowser.h"
#include "platform/webview.h"
#include "tests/support/pageserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace dorv::platform;
using dorv::test::ClosedPort;
using dorv::test::PageServer;

namespace {

// Pages load only while events are processed, so this loop runs them in slices of up to 20 ms. The
// condition is asked once more at the end, so one that came true in the last slice still counts
// after the time is up.
bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"http://ad.example.com/page.html", true},
      {"https://127.0.0.1:8443/x?y=1", true},
      {"HTTP://EXAMPLE.COM/", true},
      {"http://ad.example.com/page.html.gamead", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"about:blank", false},
      {"data:text/html,hi", false},
      {"ftp://example.com/", false},
      {"www.example.com", false},
      {"http://", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWebAddress(c.url), c.opened) << c.url;
}

// A page's own navigations, of its main frame and of its sub-frames alike, stay on http and https.
TEST(WebAddress, EveryFrameOfAPageStaysOnTheWeb) {
  // A qrc address reaches the resources built into the program, so a page is kept from it just as
  // from file addresses.
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://ad.example.com/frame.html", true}, {"https://ad.example.com/", true},
      {"file:///etc/passwd", false},              {"javascript:alert(1)", false},
      {"data:text/html,hi", false},               {"qrc:/design/Pic1.png", false},
      {"ftp://example.com/", false},
  };
  for (const Case& c : cases)
    for (const bool mainFrame : {true, false})
      EXPECT_EQ(AcceptsNavigation(QUrl(c.url), mainFrame), c.accepted) << c.url << " main frame " << mainFrame;
}

// For root the flag is appended after a space to whatever is already set, and not a second time
// when it is there; for other users the text comes back unchanged.
TEST(WebEngineFlags, NoSandboxOnlyForRoot) {
  EXPECT_EQ(ChromiumFlags("", false), "");
  EXPECT_EQ(ChromiumFlags("--disable-gpu", false), "--disable-gpu");
  EXPECT_EQ(ChromiumFlags("", true), "--no-sandbox");
  EXPECT_EQ(ChromiumFlags("--disable-gpu", true), "--disable-gpu --no-sandbox");
  EXPECT_EQ(ChromiumFlags("--no-sandbox --disable-gpu", true), "--no-sandbox --disable-gpu");
}

// The form is declared before the browser because the browser is built with its address and must
// be destroyed first. The handlers capture this, so a Panel has to stay where it was built.
struct Panel {
  Panel() : form("WebHost"), browser(&form, "WebBrowser1") {
    form.Show();
    browser.Move(0, 0, 200 * 15, 100 * 15);
    browser.DocumentComplete = [this] { ++completed; };
    browser.DownloadComplete = [this] { ++downloaded; };
    browser.NavigateError = [this] { ++errors; };
  }
  Form form;
  WebBrowser browser;
  int completed = 0, downloaded = 0, errors = 0;
};

TEST(WebBrowser, APageThatLoadsCompletes) {
  PageServer server;
  Panel panel;
  panel.browser.Navigate(server.Url("/"));
  // Waiting for either outcome lets a failed load show up in the checks below at once instead of
  // after the full 30 seconds.
  ASSERT_TRUE(WaitFor([&] { return panel.completed > 0 || panel.errors > 0; }));
  EXPECT_EQ(panel.completed, 1);
  EXPECT_EQ(panel.errors, 0);
  EXPECT_GE(panel.downloaded, 1);
  EXPECT_EQ(panel.browser.LocationURL(), server.Url("/"));
  EXPECT_TRUE(panel.browser.HasPageView());
  EXPECT_TRUE(WebEngineLoaded());
  // The engine made the shared OpenGL context it draws with when it was loaded.
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
  EXPECT_FALSE(panel.browser.ContextMenuEnabled());
}

TEST(WebBrowser, FailedLoadsRaiseNavigateError) {
  PageServer server;
  const std::string failing[] = {
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", // connection refused
      "http://127.0.0.1:1/",                                    // a port the engine never opens
      server.Url("/missing"),                                   // an HTTP error status
  };
  for (const std::string& url : failing) {
    // A new panel for each address starts the counters at 0, so exactly one error belongs to each
    // load.
    Panel panel;
    panel.browser.Navigate(url);
    ASSERT_TRUE(WaitFor([&] { return panel.errors > 0 || panel.completed > 0; })) << url;
    EXPECT_EQ(panel.errors, 1) << url;
    EXPECT_EQ(panel.completed, 0) << url;
  }
}

TEST(WebBrowser, OtherAddressesAreRefusedWithoutLoading) {
  Panel panel;
  bool started = false;
  panel.browser.LoadStarted = [&] { started = true; };
  panel.browser.Navigate("file:///etc/hostname");
  EXPECT_EQ(panel.errors, 0) << "the error comes from the event loop, as a failed load's does";
  ASSERT_TRUE(WaitFor([&] { return panel.errors > 0; }, 5000));
  // One more round of events gives a second error or a late completion the chance to arrive before
  // the counts are checked.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(panel.errors, 1);
  EXPECT_EQ(panel.completed, 0);
  EXPECT_FALSE(started);
  EXPECT_FALSE(panel.browser.HasPageView()) << "no page view is made for an address it never opens";
  EXPECT_EQ(panel.browser.LocationURL(), "file:///etc/hostname");
}

} // namespace
