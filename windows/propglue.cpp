/*
 * Creates the outside prop component, calls its methods by name, and keeps bounded copies of the
 * box tables it returns. PropState steers the rest: -1 means no usable component, 0 stopped or
 * refused, 1 working, 2 working with treasure boxes, and the calls made after loading need a value
 * above 0. A hand result that was held back goes through ShowHeldHandResult, either when the
 * component finishes with it or when the component is stopped.
 */
#include "windows/propglue.h"

#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/app.h"
#include "platform/components.h"
#include "platform/errors.h"
#include "platform/winsock.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "table/random.h"
#include "table/services.h"
#include "table/state.h"
#include "windows/boxround.h"
#include "windows/handresult.h"
#include "windows/propnotices.h"
#include "windows/propvalues.h"

#include <algorithm>
#include <filesystem>

namespace dorv {

using namespace platform;

int32_t BoxPlaces[2 * kBoxCount] = {};
int32_t BoxRevealPoint[2] = {};
int32_t BoxSeatTargets[8] = {};
int32_t BoxNoticePoint[2] = {};
int16_t BoxRevealTiming[2] = {};
int32_t BoxClosedSize[2] = {};
int32_t BoxOpenedSize[2] = {};
Picture BoxClosedPicture;
Picture BoxOpenedPicture;

namespace {

constexpr int kBankHoverPicture = 451;
constexpr int kOmittedInitArguments = 7;

// The error_code overload turns a failed lookup into "not there". The throwing one would raise a
// filesystem error, which the RuntimeError handler in LoadPropComponent does not catch.
bool FileExists(const std::string &path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

template <size_t N> void ReadPositions(int32_t (&table)[N], const Variant &from) {
  for (size_t i = 0; i < N; ++i)
    table[i] = BoundedEntry(from, i, -kPropMaxPosition, kPropMaxPosition);
}

template <size_t N> void ReadSizes(int32_t (&table)[N], const Variant &from) {
  for (size_t i = 0; i < N; ++i)
    table[i] = BoundedEntry(from, i, 0, kPropMaxSize);
}

Picture PictureOf(const Variant &value) {
  const Picture *picture = value.Get<Picture>();
  return picture ? *picture : Picture();
}

// GetBaoInfo: the box tables and pictures; true when the component works with treasure boxes.
bool ReadBoxTables() {
  // The component writes into these variants by reference. The global tables are filled only after
  // the call returns, so an error raised by it leaves them as they were.
  Variant places = Int32Array(2 * kBoxCount), reveal = Int32Array(2), targets = Int32Array(8),
          notice = Int32Array(2), timing = Int16Array(2), closed{Picture()}, closedSize = Int32Array(2),
          opened{Picture()}, openedSize = Int32Array(2);
  const Variant inUse = PropObject().Call(
      "GetBaoInfo", {ByRef(places), ByRef(reveal), ByRef(targets), ByRef(notice), ByRef(timing),
                     ByRef(closed), ByRef(closedSize), ByRef(opened), ByRef(openedSize)});
  ReadPositions(BoxPlaces, places);
  ReadPositions(BoxRevealPoint, reveal);
  ReadPositions(BoxSeatTargets, targets);
  ReadPositions(BoxNoticePoint, notice);
  BoxRevealTiming[0] = static_cast<int16_t>(BoundedEntry(timing, 0, 1, kRevealIntervalMax));
  BoxRevealTiming[1] = static_cast<int16_t>(BoundedEntry(timing, 1, 1, kRevealTicksMax));
  ReadSizes(BoxClosedSize, closedSize);
  ReadSizes(BoxOpenedSize, openedSize);
  BoxClosedPicture = PictureOf(closed);
  BoxOpenedPicture = PictureOf(opened);
  return inUse.ToBool();
}

bool InitialiseComponent() {
  MainForm &m = Main();
  Variant user(PropUserName), ticket(LoginTicket), self, param{static_cast<int16_t>(PropParam)};
  // The component variable itself cannot travel in a Variant; Empty stands for it.
  Variant dll("DLL"), window(int32_t(m.hWnd())), name("newksp");
  // Arguments go by position: six come first, these seven empty ones fill places 7 to 13, and
  // scale and param must land at 14 and 15.
  Variant omitted[kOmittedInitArguments];
  // Any ScaleY other than exactly 1 is reported as 2, so 1.25 gives 2.
  Variant scale(int16_t(ScaleY == 1.0f ? 1 : 2));
  return PropObject()
      .Call("Initdll", {ByRef(user), ByRef(ticket), dll, window, name, ByRef(self), omitted[0], omitted[1],
                        omitted[2], omitted[3], omitted[4], omitted[5], omitted[6], scale, ByRef(param)})
      .ToBool();
}

// The component's own library is registered before it is created, and the creation waits for that
// registration: on a first run the name is not known until it completes.
void CreateComponent(const std::string &library) {
  RegisterAndWait(library, kPropRegistrationWait);
  PropComponent = CreateObject(kPropProgId);
  for (const char *helper : kPropHelperLibraries)
    if (const std::string path = PropPluginFile(helper); FileExists(path))
      StartRegistration(path);
}

void PrepareBoxPictures() {
  MainForm &m = Main();
  m.ImgProp[0].SetVisible(false);
  m.ImgProp[0].SetEnabled(false);
  for (int i = 1; i < kBoxCount; ++i) {
    Image &box = m.ImgProp.Ensure(i);
    box.SetVisible(false);
    box.SetEnabled(false);
  }
}

void ClearNotice() {
  MainForm &m = Main();
  m.LbProp.SetCaption("");
  m.LbProp.SetVisible(false);
}

void StopComponent(int flag) {
  MainForm &m = Main();
  Variant exitFlag{static_cast<int16_t>(flag)};
  PropObject().Call("InitExit", {ByRef(exitFlag)});
  PropState = 0;
  PropPollEnabled = 0;
  m.TimerProp.SetEnabled(false);
  BoxCountdownActive = 0;
  PropEffectBusy = 0;
  AbortBoxRound();
  // Picture 0 is the element the array starts from and is only hidden; PrepareBoxPictures adds 1
  // to 14 again with Ensure. The Exists test allows for gaps in the indexes.
  for (int i = m.ImgProp.UBound(); i >= 1; --i)
    if (m.ImgProp.Exists(i))
      m.ImgProp.Unload(i);
  m.ImgProp[0].SetVisible(false);
  m.ImgProp[0].SetEnabled(false);
  ClearNotice();
}

} // namespace

std::string PropPluginFile(const std::string &name) {
  return (std::filesystem::path(AppPath()) / "plugin" / "tools" / name).string();
}

void LoadPropComponent() {
  MainForm &m = Main();
  try {
    // The bank button appears before anything here can fail, so it stays visible without a
    // component; Bank_Click then does nothing.
    m.Bank.SetVisible(true);
    m.Bank.ZOrder(0);
    m.SetKeyPreview(true);
    RandomizeFromClock();
    for (std::string &text : PropResultTexts)
      text.clear();
    if (!PropComponent) {
      // The program folder's plugins only: a folder the program happens to be started from is
      // nobody's to load code from.
      const std::string library = PropPluginFile(kPropLibrary);
      if (LoggedIn == 0 || !FileExists(library)) {
        PropState = -1;
        return;
      }
      CreateComponent(library);
    }
    // A component kept from an earlier login skips the block above together with its login test,
    // so the login is tested again here.
    if (!PropComponent || LoggedIn == 0) {
      PropState = -1;
      return;
    }
    // Set before the calls into the component, so that an error in Initdll or GetBaoInfo leaves
    // the state at -1 and not at an older active value.
    PropState = -1;
    if (!InitialiseComponent()) {
      PropPollEnabled = 0;
      PropState = 0;
      // A component that refused the login is released, so the next load creates it anew.
      PropComponent.reset();
      return;
    }
    PropState = ReadBoxTables() ? 2 : 1;
    PrepareBoxPictures();
    // Polling is switched on last, once the state is set and the box pictures exist.
    PropPollEnabled = -1;
  } catch (const RuntimeError &) {
  }
}

void StopProps(int flag) {
  if (PropState < 1)
    return;
  // Read before StopComponent, which aborts the box round on its way.
  const bool resultHeld = BoxRoundOpen != 0 || ResultPending != 0;
  StopComponent(flag);
  // A result that waited for the stopped component would wait for ever: it is shown now, unless
  // the table is being left (its connection gone) or the window unloads.
  if (resultHeld && flag == 0 && Winsock1().State() == sckConnected)
    ShowHeldHandResult();
}

void HidePropBoxes() {
  MainForm &m = Main();
  // Despite its name, the flag means the boxes were already put away: the first call sets it to
  // -1, and further calls return here until it is 0 again.
  if (PropBoxesShown != 0)
    return;
  PropBoxesShown = -1;
  for (int i = 0; i <= m.ImgProp.UBound(); ++i) {
    if (!m.ImgProp.Exists(i))
      continue;
    Image &box = m.ImgProp[i];
    if (box.Visible() || box.Enabled()) {
      box.SetVisible(false);
      box.SetEnabled(false);
    }
  }
  if (m.LbProp.Visible())
    ClearNotice();
  if (PropState > 0)
    PropObject().Call("InitShowNext", {Variant(true)});
  ErasePropResults();
}

void Bank_Click() {
  if (PropState >= 1)
    PropObject().Call("setbankstate", {Variant(int16_t(0))});
}

void Bank_MouseMove() {
  // Mouse moves arrive in a stream; the flag keeps the hover picture from being loaded again for
  // each one.
  if (BankHovered != 0)
    return;
  LoadGifResource(kBankHoverPicture, "GIF", Main().Bank);
  BankHovered = -1;
}

void ShowHeldHandResult() {
  // Both flags are cleared before the board is shown. The board's last steps may stop the
  // component through EndPropPhase, and StopProps would otherwise still find a held result and
  // show it a second time.
  BoxRoundOpen = 0;
  ResultPending = 0;
  if (DrawnHandPending != 0)
    ShowDrawnHandResult();
  else
    ShowHandResult();
}

void FinishHeldHandResult() {
  ShowHeldHandResult();
  // Tested after the result is shown, because showing it may have stopped the component and set
  // PropState to 0; InitShowNext is then not sent.
  if (PropState > 0)
    PropObject().Call("InitShowNext", {Variant(false)});
}

void WirePropControls(MainForm &form) {
  form.Bank.Click = [] { EndOnUnhandledError(Bank_Click); };
  form.Bank.MouseMove = [](int, int, double, double) { EndOnUnhandledError(Bank_MouseMove); };
  form.ImgProp.Click = [](int index) { EndOnUnhandledError([=] { ImgProp_Click(index); }); };
  // The timer stays off until a notice or a reveal needs it.
  form.TimerProp.SetEnabled(false);
  form.TimerProp.SetInterval(kSchedulerInterval);
  form.TimerProp.OnTimer = [] { EndOnUnhandledError(TimerProp_Timer); };
}

// Clears the tables and the round, notice and polling state, but leaves PropComponent and
// PropState alone.
void ResetPropGlue() {
  std::fill(std::begin(BoxPlaces), std::end(BoxPlaces), 0);
  std::fill(std::begin(BoxRevealPoint), std::end(BoxRevealPoint), 0);
  std::fill(std::begin(BoxSeatTargets), std::end(BoxSeatTargets), 0);
  std::fill(std::begin(BoxNoticePoint), std::end(BoxNoticePoint), 0);
  BoxRevealTiming[0] = BoxRevealTiming[1] = 0;
  BoxClosedSize[0] = BoxClosedSize[1] = 0;
  BoxOpenedSize[0] = BoxOpenedSize[1] = 0;
  BoxClosedPicture = Picture();
  BoxOpenedPicture = Picture();
  ResetBoxRound();
  ResetPropNotices();
  ResetPropPolling();
}

} // namespace dorv
