#pragma once
// The embedded web panel: a page view that opens only http and https addresses, reports its
// loads as the client's browser events, and never shows a context menu. The browser engine is
// started by the first navigation to a web address of any panel; until then a panel is an empty
// white area and the engine's libraries are not even loaded.

#include "platform/controls.h"

#include <functional>
#include <memory>
#include <string>

namespace dorv::platform {

class WebView;

// Call from main() before the QApplication exists: only when running as root (where the
// browser's sandbox cannot start), adds --no-sandbox to QTWEBENGINE_CHROMIUM_FLAGS. Flags the
// user set are kept.
void PrepareWebEngine(int argc, char** argv);
// The browser flags PrepareWebEngine sets, from the ones already set and whether we are root.
std::string ChromiumFlags(const std::string& existing, bool root);

// Whether Navigate would open `url`: an absolute http or https address with a host.
bool IsWebAddress(const std::string& url);

// From now on no page is loaded in this process: Navigate only records the address, as for a
// page that never answers. For runs that must not reach the network (fuzzing).
void KeepWebPagesClosed();
// Whether the browser engine was loaded into this process.
bool WebEngineLoaded();

class WebBrowser : public Control {
public:
  WebBrowser(Container* parent, std::string name);
  ~WebBrowser() override;

  // Starts loading `url`. Any other kind of address raises NavigateError (from the event loop,
  // like a failed load) and loads nothing; so does a web address when the engine cannot be loaded.
  void Navigate(const std::string& url);
  // The address last given to Navigate.
  const std::string& LocationURL() const { return location_; }
  // Whether the page view offers a context menu (never: the client's pages have none).
  bool ContextMenuEnabled() const;
  // Whether this panel has its page view, made by its first navigation to a web address.
  bool HasPageView() const { return view_ != nullptr; }
  // The address the page view shows (empty without a view).
  std::string PageURL() const;

  // A page finished loading.
  std::function<void()> DocumentComplete;
  // A navigation ended, whether it loaded or failed.
  std::function<void()> DownloadComplete;
  // A navigation failed: no connection, an HTTP error status, or an address that is not opened.
  std::function<void()> NavigateError;
  // A page began to load (tests).
  std::function<void()> LoadStarted;

private:
  bool MakePageView();
  void Raise(const std::function<void()>& event);
  QWidget* host_;
  std::unique_ptr<WebView> view_;
  std::string location_;
};

} // namespace dorv::platform
