#pragma once
// The two web panels of the table window: the advert page over the Bird picture and the
// seat-change page. A panel whose page fails is hidden; the advert panel then stays off for good.

namespace dorv {

class MainForm;

// -1 once the advert page failed to load in this run.
extern int AdLoadFailed;

// Connects the panels' load events (called once the window exists).
void WireWebPanels(MainForm& m);

} // namespace dorv
