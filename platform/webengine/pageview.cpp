// The web engine module: the page view of the web panels over QWebEngineView. Only this module
// links the web engine; the platform layer loads it on a panel's first navigation.

#include "platform/webview.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

// The engine's own set-up of the OpenGL context its views share. Loaded after the application was
// made, the engine does not run it by itself (it only warns that it was loaded late), so the first
// view runs it; it then warns once more, that the sharing attribute came late, and sets it anyway.
// The engine's library exports it; no public header declares it.
namespace QtWebEngineCore {
void initialize();
}

namespace {

using dorv::platform::WebView;

constexpr int kAborted = -3; // the network stack's "aborted" code

// Keeps every frame on http and https even when a page tries to lead elsewhere.
class WebPage : public QWebEnginePage {
public:
  using QWebEnginePage::QWebEnginePage;

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return dorv::platform::AcceptsNavigation(url, isMainFrame);
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

class PageView : public WebView {
public:
  explicit PageView(QWidget* parent) : view_(new QWebEngineView(parent)) {
    view_->setPage(new WebPage(view_));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, view_,
                     [this](const QWebEngineLoadingInfo& info) { OnLoading(info); });
  }
  ~PageView() override { delete view_.data(); }

  QWidget* Widget() const override { return view_; }
  void Load(const QUrl& url) override { view_->load(url); }
  QUrl Url() const override { return view_ ? view_->url() : QUrl(); }
  bool ContextMenuEnabled() const override { return view_ && view_->contextMenuPolicy() != Qt::NoContextMenu; }

private:
  void OnLoading(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: Tell(Started); break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: Tell(Outcome::Loaded); break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // A load cut short by the next navigation is no error of the page; HTTP error statuses
      // (404, 500 ...) arrive here too, as they fail a navigation.
      Tell(info.errorCode() == kAborted && info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain
               ? Outcome::Cancelled
               : Outcome::Failed);
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus: Tell(Outcome::Cancelled); break;
    }
  }
  void Tell(const std::function<void()>& event) {
    if (event)
      event();
  }
  void Tell(Outcome outcome) {
    if (Finished)
      Finished(outcome);
  }

  QPointer<QWebEngineView> view_;
};

} // namespace

extern "C" Q_DECL_EXPORT WebView* dorv_create_web_view(QWidget* parent) {
  static bool initialized = [] {
    QtWebEngineCore::initialize();
    return true;
  }();
  (void)initialized;
  return new PageView(parent);
}
