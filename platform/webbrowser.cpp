#include "platform/webbrowser.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace dorv::platform {

namespace {

constexpr int kAborted = -3; // the network stack's "aborted" code

bool IsWebScheme(const QUrl& url) {
  QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Keeps the main frame on http and https even when a page tries to lead elsewhere.
class WebPage : public QWebEnginePage {
public:
  using QWebEnginePage::QWebEnginePage;

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return !isMainFrame || IsWebScheme(url);
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

} // namespace

std::string ChromiumFlags(const std::string& existing, bool root) {
  QByteArray flags = QByteArray::fromStdString(existing).trimmed();
  // The sandbox needs an unprivileged user; only root goes without it.
  if (root && !flags.split(' ').contains("--no-sandbox"))
    flags += flags.isEmpty() ? "--no-sandbox" : " --no-sandbox";
  return flags.toStdString();
}

void PrepareWebEngine(int /*argc*/, char** /*argv*/) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  std::string existing = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
  std::string flags = ChromiumFlags(existing, geteuid() == 0);
  if (flags != existing)
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
}

bool IsWebAddress(const std::string& url) {
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  return u.isValid() && IsWebScheme(u) && !u.host().isEmpty();
}

WebBrowser::WebBrowser(Container* parent, std::string name) : Control(parent, std::move(name), true) {
  view_ = new QWebEngineView(parent ? parent->ClientWidget() : nullptr);
  view_->setPage(new WebPage(view_));
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, view_,
                   [this](const QWebEngineLoadingInfo& info) {
                     switch (info.status()) {
                     case QWebEngineLoadingInfo::LoadSucceededStatus:
                       Raise(DocumentComplete);
                       Raise(DownloadComplete);
                       break;
                     case QWebEngineLoadingInfo::LoadFailedStatus:
                       // A load cut short by the next Navigate is no error of the page.
                       if (info.errorCode() == kAborted &&
                           info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                         Raise(DownloadComplete);
                         break;
                       }
                       // HTTP error statuses (404, 500 ...) arrive here too, as they fail a navigation.
                       Raise(NavigateError);
                       Raise(DownloadComplete);
                       break;
                     case QWebEngineLoadingInfo::LoadStoppedStatus: Raise(DownloadComplete); break;
                     default: break;
                     }
                   });
  SetWidget(view_);
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const std::string& url) {
  location_ = url;
  if (!IsWebAddress(url)) {
    QTimer::singleShot(0, view_, [this] { Raise(NavigateError); });
    return;
  }
  view_->load(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool WebBrowser::ContextMenuEnabled() const { return view_->contextMenuPolicy() != Qt::NoContextMenu; }

void WebBrowser::Raise(const std::function<void()>& event) {
  if (event)
    event();
}

} // namespace dorv::platform
