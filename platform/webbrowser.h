#pragma once
// The embedded web panel: a page view that opens only http and https addresses, reports its
// loads as the client's browser events, and never shows a context menu.

#include "platform/controls.h"

#include <functional>
#include <string>

class QWebEngineView;

namespace dorv::platform {

// Call from main() before the QApplication exists: shares the OpenGL contexts the page view
// needs and, only when running as root (where the browser's sandbox cannot start), adds
// --no-sandbox to QTWEBENGINE_CHROMIUM_FLAGS. Flags the user set are kept.
void PrepareWebEngine(int argc, char** argv);
// The browser flags PrepareWebEngine sets, from the ones already set and whether we are root.
std::string ChromiumFlags(const std::string& existing, bool root);

// Whether Navigate would open `url`: an absolute http or https address with a host.
bool IsWebAddress(const std::string& url);

class WebBrowser : public Control {
public:
  WebBrowser(Container* parent, std::string name);
  ~WebBrowser() override;

  // Starts loading `url`. Any other kind of address raises NavigateError (from the event loop,
  // like a failed load) and loads nothing.
  void Navigate(const std::string& url);
  // The address last given to Navigate.
  const std::string& LocationURL() const { return location_; }
  // Whether the page view offers a context menu (never: the client's pages have none).
  bool ContextMenuEnabled() const;
  QWebEngineView* View() const { return view_; }

  // A page finished loading.
  std::function<void()> DocumentComplete;
  // A navigation ended, whether it loaded or failed.
  std::function<void()> DownloadComplete;
  // A navigation failed: no connection, an HTTP error status, or an address that is not opened.
  std::function<void()> NavigateError;

private:
  void Raise(const std::function<void()>& event);
  QWebEngineView* view_;
  std::string location_;
};

} // namespace dorv::platform
