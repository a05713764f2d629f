/*
 * Drives forms, controls, control arrays and timers through a running Qt application, comparing
 * what a control reports with what its Qt widget does. A typical test builds a form, changes
 * properties through the toolkit's setters, then reads the widget's geometry, cursor, stacking or
 * drawn pixels, or sends it clicks and keys. Event handlers append strings to a local vector, so
 * one comparison covers which events ran, their arguments and their order. Clicks and keys are
 * sent after the form is shown. The timer and wait tests spend real time, so they check bounds or
 * an unchanged count instead of an exact number of ticks.
 */
#include "platform/controlarray.h"
#include "platform/controls.h"
#include "platform/timing.h"

#include <QApplication>
#include <QImage>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dorv::platform;

// A picture of a single colour. The red default gives the drawing test a known colour to look for
// in a grabbed pixel.
Picture Solid(int w, int h, QColor c = Qt::red) {
  QPixmap p(w, h);
  p.fill(c);
  return Picture(p, "solid");
}

// A form of 400 by 300 pixels with a text box on it and a picture box that holds a label and an
// image. The order of the members matters: Pic1 is built before lbl and img, which take its
// address as their container, and it is destroyed after them.
class TestForm : public Form {
public:
  TestForm() : Form("TestForm"), Pic1(this, "Pic1"), lbl(&Pic1, "lbl"), img(&Pic1, "img"), txt(this, "txt") {
    // With pixel scale set, Pic1.Move below is read in pixels. The form's own Move stays in twips,
    // hence the factor there.
    SetScaleMode(vbPixels);
    Move(0, 0, 400 * kTwipsPerPixel, 300 * kTwipsPerPixel);
    Pic1.Move(10, 20, 300, 200);
  }
  PictureBox Pic1;
  Label lbl;
  Image img;
  TextBox txt;
};

TEST(Controls, GeometryIsInTheContainersUnits) {
  Form twips("F");
  twips.Move(0, 0, 600 * kTwipsPerPixel, 400 * kTwipsPerPixel);
  Label inTwips(&twips, "l");
  // The form's default unit is the twip, 15 to a pixel: 150 / 15 = 10, 300 / 15 = 20, 1500 / 15 =
  // 100 and 450 / 15 = 30.
  inTwips.Move(150, 300, 1500, 450);
  EXPECT_EQ(inTwips.Widget()->geometry(), QRect(10, 20, 100, 30));

  PictureBox box(&twips, "box");
  // The box is placed in its form's twips but measures its own inside in pixels: 3000 / 15 = 200
  // wide and 1500 / 15 = 100 high. The image on it is therefore placed in pixels.
  box.Move(15, 15, 3000, 1500);
  Image inPixels(&box, "i");
  inPixels.SetStretch(true);
  // Halves do not all go up: 37.5 becomes 38 while 10.5 becomes 10, the even neighbour both times.
  inPixels.Move(37.5, 2.25, 10.5, 20);
  // Fractional values are kept for the reader; the widget gets whole pixels.
  EXPECT_DOUBLE_EQ(inPixels.Left(), 37.5);
  EXPECT_DOUBLE_EQ(inPixels.Top(), 2.25);
  EXPECT_EQ(inPixels.Widget()->geometry(), QRect(38, 2, 10, 20));
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 200);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 100);

  // The form's inside is as wide as the form itself, with no border taken off. In pixels it is
  // 9000 / 15 = 600 by 6000 / 15 = 400.
  twips.Move(30, 45, 9000, 6000);
  EXPECT_DOUBLE_EQ(twips.Width(), 9000);
  EXPECT_DOUBLE_EQ(twips.ScaleWidth(), 9000);
  EXPECT_EQ(twips.Window()->size(), QSize(600, 400));
}

TEST(Controls, ImageTakesItsPictureSizeUnlessStretched) {
  TestForm f;
  // Stretch is off in a new image, so setting the picture replaces the 100 by 100 given here with
  // 34 by 37.
  f.img.Move(5, 5, 100, 100);
  f.img.SetPicture(Solid(34, 37));
  EXPECT_EQ(f.img.Width(), 34);
  EXPECT_EQ(f.img.Height(), 37);

  // Stretch has to be on before the picture is set, or the control would shrink back to 34 by 37.
  // Pixel (67, 73) is the last one of the 68 by 74 shot and is red only if the picture was scaled
  // up.
  f.img.SetStretch(true);
  f.img.Move(5, 5, 68, 74);
  f.img.SetPicture(Solid(34, 37));
  EXPECT_EQ(f.img.Width(), 68);
  QImage shot = f.img.Widget()->grab().toImage();
  EXPECT_EQ(shot.size(), QSize(68, 74));
  EXPECT_EQ(shot.pixelColor(67, 73), QColor(Qt::red)); // the picture fills the stretched control
}

TEST(Controls, PropertiesReachTheWidget) {
  TestForm f;
  // Markup and non-Latin characters must come back from Caption() unchanged.
  f.lbl.SetCaption("<b>东风</b>");
  f.lbl.SetToolTipText("<i>tip</i>");
  f.lbl.SetTag("7");
  f.lbl.SetVisible(false);
  f.lbl.SetEnabled(false);
  EXPECT_EQ(f.lbl.Caption(), "<b>东风</b>");
  EXPECT_EQ(f.lbl.Tag(), "7");
  // The form is never shown here, so isVisible() would be false anyway. isVisibleTo() asks whether
  // the label would appear if the form did.
  EXPECT_FALSE(f.lbl.Widget()->isVisibleTo(f.Window()));
  EXPECT_FALSE(f.lbl.Widget()->isEnabled());
  // Tool tips from the network are shown as text, not markup.
  EXPECT_EQ(f.lbl.Widget()->toolTip(), "&lt;i&gt;tip&lt;/i&gt;");

  Picture cursor = Solid(32, 32);
  f.img.SetMouseIcon(cursor);
  f.img.SetMousePointer(vbCustom);
  EXPECT_EQ(f.img.Widget()->cursor().pixmap().size(), QSize(32, 32));
  // Going back to the default pointer removes the widget's own cursor altogether, so that the
  // container's cursor applies again.
  f.img.SetMousePointer(vbDefault);
  EXPECT_FALSE(f.img.Widget()->testAttribute(Qt::WA_SetCursor));
}

TEST(Controls, ZOrderAmongSiblingsKeepsWindowedControlsOnTop) {
  TestForm f;
  Image a(&f.Pic1, "a"), b(&f.Pic1, "b");
  PictureBox box(&f.Pic1, "box");
  Image c(&f.Pic1, "c"); // created after the box, still below it
  EXPECT_GT(box.ZIndex(), c.ZIndex());
  EXPECT_GT(c.ZIndex(), b.ZIndex());

  // ZOrder(0) brings a control to the front and ZOrder(1) sends it to the back, but within its own
  // group. The image a passes c yet stays under the box, and the box sent to the back still lies
  // above c.
  a.ZOrder(0);
  EXPECT_GT(a.ZIndex(), c.ZIndex());
  EXPECT_LT(a.ZIndex(), box.ZIndex());
  a.ZOrder(1);
  EXPECT_EQ(a.ZIndex(), 0);
  box.ZOrder(1);
  EXPECT_GT(box.ZIndex(), c.ZIndex());

  // Qt's stacking follows the same order.
  const QObjectList& kids = f.Pic1.ClientWidget()->children();
  // Qt keeps sibling widgets in stacking order, bottom first, so a smaller index in children()
  // means drawn further below.
  auto at = [&](const Control& ctl) { return kids.indexOf(ctl.Widget()); };
  EXPECT_LT(at(a), at(b));
  EXPECT_LT(at(c), at(box));
}

// A one-line list kept to its design height shows its line whole, one pixel in from the frame;
// the font property stays what the design set. A taller list draws in its font's own size.
TEST(Controls, ListLineFitsItsRow) {
  TestForm f;
  struct Case {
    // Set where the height leaves room for one line: the row's font must then fit inside the
    // frame. Otherwise it keeps the pixel size of the list's own font.
    double height, points;
    bool fitted;
  } cases[] = {{13, 9, true}, {12.15625, 8, true}, {100, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ListBox list(&f.Pic1, "list");
    list.SetFont({"宋体", c.points});
    list.Move(0, 0, 281, c.height);
    // Yellow on black lets the scan below tell text from background: red and green above 128 with
    // blue under 100.
    list.SetBackColor(RGB(0, 0, 0));
    list.SetForeColor(RGB(255, 255, 0));
    list.AddItem("欢迎进入Dorvan www.dorvan.example");
    EXPECT_EQ(list.Font().size, c.points);
    auto* widget = static_cast<QListWidget*>(list.Widget());
    const int inner = widget->height() - 2 * widget->frameWidth();
    const QFont font = list.RowFont();
    if (c.fitted) {
      EXPECT_LE(QFontMetricsF(font).height(), inner);
    } else {
      EXPECT_EQ(font.pixelSize(), ToQFont(list.Font()).pixelSize());
    }
    EXPECT_EQ(widget->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // No text pixel on the frame or in the first column inside it.
    f.Window()->show();
    QImage shot = widget->grab().toImage();
    // Starts one past the last column and keeps that value if no text pixel is found, which the
    // first check after the scan catches.
    int leftmost = shot.width();
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        QColor px = shot.pixelColor(x, y);
        if (px.red() > 128 && px.green() > 128 && px.blue() < 100)
          leftmost = std::min(leftmost, x);
      }
    EXPECT_LT(leftmost, shot.width()) << "the line is drawn";
    EXPECT_GE(leftmost, widget->frameWidth() + 1);
  }
}

TEST(Controls, MouseEventsUseTheToolkitsNumbers) {
  TestForm f;
  f.Show();
  f.img.SetStretch(true);
  f.img.Move(10, 10, 40, 40);
  std::vector<std::string> seen;
  // Builds a handler that notes its name and arguments. The name is captured by value because
  // record's parameter is gone by the time an event arrives.
  auto record = [&](const char* what) {
    return [&seen, what](int button, int shift, double x, double y) {
      seen.push_back(std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                     std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
  };
  f.img.MouseDown = record("down");
  f.img.MouseUp = record("up");
  f.img.Click = [&] { seen.push_back("click"); };
  QTest::mouseClick(f.img.Widget(), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
  QTest::mouseClick(f.img.Widget(), Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
  QTest::mouseClick(f.img.Widget(), Qt::MiddleButton, Qt::AltModifier, QPoint(1, 1));
  // Buttons count as 1 left, 2 right and 4 middle; modifiers as 1 Shift, 2 Ctrl and 4 Alt. Click
  // follows the release of the left button and does not run for the other two.
  std::vector<std::string> want = {"down 1 1 3,4", "up 1 1 3,4", "click",       "down 2 2 5,6",
                                   "up 2 2 5,6",   "down 4 4 1,1", "up 4 4 1,1"};
  EXPECT_EQ(seen, want);

  // A disabled control takes no mouse events.
  seen.clear();
  f.img.SetEnabled(false);
  QTest::mouseClick(f.img.Widget(), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_TRUE(seen.empty());
}

TEST(Controls, TheControlUnderTheMouseKeepsItsEventsFromItsContainer) {
  TestForm f;
  f.Show();
  f.img.SetStretch(true);
  f.img.Move(10, 10, 40, 40);
  f.lbl.Move(100, 10, 40, 20);
  std::vector<std::string> seen;
  // Neither the image's right click nor the label's click may turn up as "Pic1 down", although
  // those two have no handler for it. The point (250, 150) lies clear of both, so that click is
  // Pic1's own, and the form does not hear of it either.
  f.Pic1.MouseDown = [&](int, int, double, double) { seen.push_back("Pic1 down"); };
  f.Pic1.Click = [&] { seen.push_back("Pic1 click"); };
  f.MouseDown = [&](int, int, double, double) { seen.push_back("form down"); };
  f.img.Click = [&] { seen.push_back("img click"); };
  QTest::mouseClick(f.img.Widget(), Qt::LeftButton, {}, QPoint(3, 4));
  QTest::mouseClick(f.img.Widget(), Qt::RightButton, {}, QPoint(3, 4));
  QTest::mouseClick(f.lbl.Widget(), Qt::LeftButton, {}, QPoint(3, 4)); // a label without handlers too
  QTest::mouseClick(f.Pic1.Widget(), Qt::LeftButton, {}, QPoint(250, 150));
  EXPECT_EQ(seen, (std::vector<std::string>{"img click", "Pic1 down", "Pic1 click"}));
}

TEST(Controls, KeyPreviewRunsTheFormFirstAndCanSwallowTheKey) {
  TestForm f;
  f.Show();
  f.SetKeyPreview(true);
  std::vector<std::string> seen;
  // The code is passed by reference, and setting it to 0 swallows the key: the text box sees no F1
  // at all. KeyPress works alike with the character code, so zeroing 13 drops Enter. Key A has
  // code 65 but arrives in KeyPress as 97, a lower-case "a".
  f.KeyDown = [&](int& code, int shift) {
    seen.push_back("form " + std::to_string(code) + " " + std::to_string(shift));
    if (code == vbKeyF1)
      code = 0;
  };
  f.txt.KeyDown = [&](int& code, int) { seen.push_back("text " + std::to_string(code)); };
  f.txt.KeyPress = [&](int& ascii) {
    seen.push_back("press " + std::to_string(ascii));
    if (ascii == 13)
      ascii = 0;
  };
  QTest::keyClick(f.txt.Widget(), Qt::Key_F1);
  QTest::keyClick(f.txt.Widget(), Qt::Key_A, Qt::ShiftModifier);
  QTest::keyClick(f.txt.Widget(), Qt::Key_Return);
  // The shift key itself arrives first, as key code 16.
  std::vector<std::string> want = {"form 112 0", "form 16 1", "text 16",   "form 65 1", "text 65",
                                   "press 97",   "form 13 0", "text 13",   "press 13"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(f.txt.Text(), "a"); // F1 and Enter were swallowed
}

TEST(Controls, AKeyReachesTheFocusedControlOnlyNotItsContainer) {
  TestForm f;
  f.Show();
  f.SetKeyPreview(true);
  TextBox chat(&f.Pic1, "chat");
  chat.Move(10, 150, 100, 20);
  std::vector<std::string> seen;
  f.KeyDown = [&](int& code, int) { seen.push_back("form " + std::to_string(code)); };
  f.Pic1.KeyDown = [&](int& code, int) { seen.push_back("Pic1 " + std::to_string(code)); };
  chat.KeyDown = [&](int& code, int) { seen.push_back("chat " + std::to_string(code)); };
  // Keys the text box has no use for (F2, Esc) stop there too; the ones it uses still type.
  QTest::keyClick(chat.Widget(), Qt::Key_F2);
  QTest::keyClick(chat.Widget(), Qt::Key_Escape);
  QTest::keyClick(chat.Widget(), Qt::Key_B);
  // Sent to the picture box itself, the key runs the form's preview and then Pic1's handler, while
  // the text box inside hears nothing.
  QTest::keyClick(f.Pic1.Widget(), Qt::Key_F2);
  EXPECT_EQ(seen, (std::vector<std::string>{"form 113", "chat 113", "form 27", "chat 27", "form 66", "chat 66",
                                            "form 113", "Pic1 113"}));
  EXPECT_EQ(chat.Text(), "b");
  // A click on the picture box (or on a picture on it) gives it the focus and its keys.
  QTest::mouseClick(f.img.Widget(), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(f.Window()->focusWidget(), f.Pic1.Widget());
}

TEST(Controls, TimerWithIntervalZeroIsOff) {
  Timer t;
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  EXPECT_FALSE(t.Running()); // enabled, but interval 0
  t.SetInterval(5);
  EXPECT_TRUE(t.Running());
  // About sixteen periods of 5 ms, but a busy machine may deliver fewer, so one tick is enough.
  WaitSeconds(0.08);
  EXPECT_GT(ticks, 0);
  t.SetInterval(0);
  int before = ticks;
  WaitSeconds(0.05);
  EXPECT_EQ(ticks, before);
  t.SetInterval(5);
  // Disabled before the event loop runs again, so the interval just set cannot produce a tick in
  // between.
  t.SetEnabled(false);
  WaitSeconds(0.05);
  EXPECT_EQ(ticks, before);
}

TEST(Controls, ControlArrayLoadCopiesMemberZero) {
  TestForm f;
  // Member 0 exists from the start and serves as the pattern for Load.
  ControlArray<Image> tiles(&f.Pic1, "MJ_Image");
  tiles[0].SetStretch(true);
  tiles[0].Move(1, 2, 30, 40);
  tiles[0].SetToolTipText("tile");
  tiles[0].SetMousePointer(vbCustom);
  tiles[0].SetPicture(Solid(8, 8));

  // Indexes may have gaps: 5 is loaded while 1 to 4 stay missing, and 1 is among the bad ones
  // tried below.
  Image& t5 = tiles.Load(5);
  EXPECT_EQ(t5.Index(), 5);
  EXPECT_TRUE(t5.Stretch());
  EXPECT_DOUBLE_EQ(t5.Width(), 30);
  EXPECT_DOUBLE_EQ(t5.Top(), 2);
  EXPECT_EQ(t5.ToolTipText(), "tile");
  EXPECT_EQ(t5.MousePointer(), vbCustom);
  EXPECT_EQ(t5.GetPicture(), tiles[0].GetPicture());
  EXPECT_FALSE(t5.Visible()); // loaded members start hidden

  EXPECT_THROW(tiles.Load(5), RuntimeError);
  // 1LL << 40 cut down to 32 bits would be 0 and wrongly find member 0, so the index has to be
  // checked at full width.
  for (long long bad : {1LL, -1LL, 136LL, 1LL << 40}) {
    try {
      tiles[bad];
      ADD_FAILURE() << bad;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), ErrControlArrayElementMissing);
    }
  }

  int clicked = -1;
  // One handler serves the whole array and is told the member's index. It is set after Load(5) and
  // must still reach that member.
  tiles.Click = [&](int i) { clicked = i; };
  f.Show();
  t5.SetVisible(true);
  QTest::mouseClick(t5.Widget(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(clicked, 5);
  tiles.Unload(5);
  EXPECT_FALSE(tiles.Exists(5));
  EXPECT_EQ(tiles.UBound(), 0);
}

TEST(Controls, FormLoadShowActivateAndUnload) {
  Form f("F");
  std::vector<std::string> seen;
  f.OnLoad = [&] { seen.push_back("load"); };
  f.OnActivate = [&] { seen.push_back("activate"); };
  f.OnQueryUnload = [&](int& cancel, int mode) {
    seen.push_back("query " + std::to_string(mode));
    // At the first query seen holds load, activate and this query, 3 < 4, so the unload is
    // cancelled. At the second it holds four entries, so cancel is 0 and OnUnload runs.
    cancel = seen.size() < 4;
  };
  f.OnUnload = [&](int&) { seen.push_back("unload"); };
  f.Show();
  f.Show(); // already loaded and active: nothing runs again
  EXPECT_FALSE(f.Unload()); // the first query cancels
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.Unload());
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.Loaded());
  std::vector<std::string> want = {"load", "activate", "query 1", "query 1", "unload"};
  EXPECT_EQ(seen, want);
}

// An owned window stays above its owner, and each keeps its own window: either may go first.
TEST(Controls, AnOwnedFormOutlivesOrPrecedesItsOwner) {
  for (bool ownerFirst : {true, false}) {
    auto owner = std::make_unique<TestForm>();
    auto owned = std::make_unique<TestForm>();
    owner->Show();
    owned->Show(0, owner.get());
    // Qt creates the native window handle when a window is first shown, so both forms must be
    // shown before their handles are compared.
    ASSERT_NE(owned->Window()->windowHandle(), nullptr);
    EXPECT_EQ(owned->Window()->windowHandle()->transientParent(), owner->Window()->windowHandle());
    owned->Show(0, owner.get()); // shown again: nothing changes
    EXPECT_TRUE(owned->Visible());
    if (ownerFirst) {
      // A Qt parent would delete its children with it. The owned form must survive this with its
      // text box still working.
      owner.reset();
      owned->txt.SetText("still here");
      EXPECT_EQ(owned->txt.Text(), "still here");
      owned.reset();
    } else {
      owned.reset();
      EXPECT_TRUE(owner->Visible());
      owner.reset();
    }
  }
}

TEST(Waits, WaitRunsPostedEventsSleepDoesNot) {
  int ran = 0;
  // The queued connection puts the call in the event queue even though it comes from the same
  // thread, so it runs once events are processed.
  QMetaObject::invokeMethod(qApp, [&] { ++ran; }, Qt::QueuedConnection);
  SleepSeconds(0.01);
  EXPECT_EQ(ran, 0);
  WaitSeconds(0.01);
  EXPECT_EQ(ran, 1);
  uint32_t t0 = GetTickCount();
  SleepSeconds(0.03);
  // The unsigned difference stays right if the tick counter wraps. 25 instead of 30 leaves room
  // for a coarse clock.
  EXPECT_GE(GetTickCount() - t0, 25u);
}

} // namespace

namespace {

TEST(Controls, AListTakingTheFocusChoosesNoLine) {
  Form form("F");
  form.Move(0, 0, 300 * kTwipsPerPixel, 200 * kTwipsPerPixel);
  ListBox list(&form, "list");
  list.Move(150, 150, 1500, 1500);
  list.AddItem("first");
  list.AddItem("second");
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  form.Show();
  list.SetFocus();
  QApplication::processEvents();
  // SetFocus may bring no focus event if the window is not active, so one is sent by hand. On
  // focus Qt's item views make the first row current when none is; the list must keep -1 and run
  // no Click.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(list.Widget(), &focus);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(clicks, 0);
  // Choosing a line from code runs Click as well, unlike taking the focus.
  list.SetListIndex(1);
  EXPECT_EQ(clicks, 1);
}

} // namespace
