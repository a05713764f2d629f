#pragma once
// The page view behind a web panel. It lives in a module of its own (platform/webengine/), loaded
// by the panel's first navigation, so a client that never shows a page never loads the browser
// engine, its libraries or its helper processes.

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace dorv::platform {

class WebView {
public:
  // How a navigation ended: the page loaded, it failed (no connection, an HTTP error status), or
  // it was cut short by the next navigation or a stop.
  enum class Outcome { Loaded, Failed, Cancelled };

  virtual ~WebView() = default;
  // The view's widget, a child of the widget the view was made in.
  virtual QWidget* Widget() const = 0;
  // Starts loading `url` (the caller passes only http and https addresses); a page cannot lead
  // any of its frames to any other kind of address (AcceptsNavigation), nor open windows.
  virtual void Load(const QUrl& url) = 0;
  virtual QUrl Url() const = 0;
  virtual bool ContextMenuEnabled() const = 0;

  std::function<void()> Started;
  std::function<void(Outcome)> Finished;
};

// Whether a page may go to `url`, in its main frame or in a sub-frame: only http and https
// addresses, whichever frame asks, so an embedded frame cannot reach local files or scripts.
inline bool AcceptsNavigation(const QUrl& url, bool /*isMainFrame*/) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The module's one entry point, by this name: a new view inside `parent`, which owns its widget.
using CreateWebViewFunction = WebView* (*)(QWidget* parent);
inline constexpr char kCreateWebViewSymbol[] = "dorv_create_web_view";
// The module's file name, looked for in the program folder.
inline constexpr char kWebEngineModuleName[] = "dorv-webengine.so";

} // namespace dorv::platform
