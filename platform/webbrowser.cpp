#include "platform/webbrowser.h"

#include "platform/webview.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

namespace dorv::platform {

namespace {

bool g_pagesClosed = false;
bool g_engineLoaded = false;

// The module's places: the program folder, where an installation keeps it beside the program,
// then where this build put it (the tests and tools run from folders of their own).
QStringList WebEngineModulePaths() {
  QStringList paths{QCoreApplication::applicationDirPath() + "/" + kWebEngineModuleName};
#ifdef DORV_WEBENGINE_MODULE
  paths << QStringLiteral(DORV_WEBENGINE_MODULE);
#endif
  return paths;
}

// Loads the module once; null when it cannot be loaded (then no panel ever shows a page).
CreateWebViewFunction WebEngine() {
  static CreateWebViewFunction create = [] {
    for (const QString& path : WebEngineModulePaths()) {
      QLibrary module(path);
      if (auto f = reinterpret_cast<CreateWebViewFunction>(module.resolve(kCreateWebViewSymbol))) {
        g_engineLoaded = true;
        return f;
      }
    }
    qWarning("web panels: the web engine module %s cannot be loaded", kWebEngineModuleName);
    return static_cast<CreateWebViewFunction>(nullptr);
  }();
  return create;
}

} // namespace

std::string ChromiumFlags(const std::string& existing, bool root) {
  QByteArray flags = QByteArray::fromStdString(existing).trimmed();
  // The sandbox needs an unprivileged user; only root goes without it.
  if (root && !flags.split(' ').contains("--no-sandbox"))
    flags += flags.isEmpty() ? "--no-sandbox" : " --no-sandbox";
  return flags.toStdString();
}

void PrepareWebEngine(int /*argc*/, char** /*argv*/) {
  // No shared OpenGL context is asked for here: it would load the OpenGL driver at every start.
  // The engine, loaded from its module once the application exists, makes its own.
  std::string existing = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
  std::string flags = ChromiumFlags(existing, geteuid() == 0);
  if (flags != existing)
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
}

bool IsWebAddress(const std::string& url) {
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  QString scheme = u.scheme().toLower();
  return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !u.host().isEmpty();
}

void KeepWebPagesClosed() { g_pagesClosed = true; }

bool WebEngineLoaded() { return g_engineLoaded; }

WebBrowser::WebBrowser(Container* parent, std::string name) : Control(parent, std::move(name), true) {
  // Until its page view exists the panel is the white area an empty page shows.
  host_ = new QWidget(parent ? parent->ClientWidget() : nullptr);
  host_->setAutoFillBackground(true);
  QPalette palette = host_->palette();
  palette.setColor(QPalette::Window, Qt::white);
  host_->setPalette(palette);
  host_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* layout = new QVBoxLayout(host_);
  layout->setContentsMargins(0, 0, 0, 0);
  SetWidget(host_);
}

// The page view goes before the host widget that holds it.
WebBrowser::~WebBrowser() { view_.reset(); }

bool WebBrowser::MakePageView() {
  if (view_)
    return true;
  CreateWebViewFunction create = WebEngine();
  if (!create)
    return false;
  view_.reset(create(host_));
  view_->Started = [this] { Raise(LoadStarted); };
  view_->Finished = [this](WebView::Outcome outcome) {
    if (outcome == WebView::Outcome::Loaded)
      Raise(DocumentComplete);
    else if (outcome == WebView::Outcome::Failed)
      Raise(NavigateError);
    Raise(DownloadComplete);
  };
  host_->layout()->addWidget(view_->Widget());
  return true;
}

void WebBrowser::Navigate(const std::string& url) {
  location_ = url;
  bool web = IsWebAddress(url);
  if (web && g_pagesClosed)
    return;
  if (!web || !MakePageView()) {
    QTimer::singleShot(0, host_, [this] { Raise(NavigateError); });
    return;
  }
  view_->Load(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool WebBrowser::ContextMenuEnabled() const { return view_ && view_->ContextMenuEnabled(); }

std::string WebBrowser::PageURL() const { return view_ ? view_->Url().toString().toStdString() : std::string(); }

void WebBrowser::Raise(const std::function<void()>& event) {
  if (event)
    event();
}

} // namespace dorv::platform
