#include "mainwindow/webpanels.h"

#include "table/mainform.h"

namespace dorv {

int AdLoadFailed = 0;

void WireWebPanels(MainForm& m) {
  // A page may complete several documents; each shows the panel again unless it once failed.
  m.WebBrowser1.DocumentComplete = [&m] {
    if (AdLoadFailed != 0)
      return;
    m.WebBrowser1.Move(m.Bird.Left() + 2, m.Bird.Top() + 2);
    m.WebBrowser1.ZOrder(0);
    m.WebBrowser1.SetVisible(true);
  };
  m.WebBrowser1.NavigateError = [&m] {
    m.WebBrowser1.SetVisible(false);
    AdLoadFailed = -1;
  };
  // The seat-change page is only hidden: its next navigation may show it again.
  m.WebBrowser2.NavigateError = [&m] { m.WebBrowser2.SetVisible(false); };
}

} // namespace dorv
