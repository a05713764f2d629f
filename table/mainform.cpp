/*
 * Creates the one table window of the process and gives its controls the look they have before
 * start-up moves them. The constructor creates the controls, lets Design() set sizes, colours,
 * pictures and visibility, and then passes the tile pictures to AttachMJImages; the destructor
 * passes null there. Main() builds the window on first use and hands it to the installed wiring
 * function, which connects the events.
 */
#include "table/mainform.h"

#include "platform/picture.h"
#include "table/tablecontrols.h"

namespace dorv {

using namespace platform;

namespace {

std::unique_ptr<MainForm> g_main;
// While this is null, Main() creates windows without event handlers. ResetMainForm leaves it
// alone, so the next window is wired by the same function.
void (*g_wiring)(MainForm &) = nullptr;

const Color kLightCyan = RGB(128, 255, 255);
const Color kGreen = RGB(0, 255, 0);
const Color kYellow = RGB(255, 255, 0);

// With stretch on, the picture fills the given size instead of the image taking the picture's
// size. Moving the image to its own Left and Top changes only the size, so the position is left to
// the caller.
void StretchedImage(Image& image, const char* picture, double width, double height, bool visible) {
  image.SetStretch(true);
  image.SetPicture(DesignPicture(picture));
  image.Move(image.Left(), image.Top(), width, height);
  image.SetVisible(visible);
}

// Back style 0 lets the background show through. Position and visibility are not touched, but the
// font is replaced, so a different font has to be set after this call.
void TransparentLabel(Label& label, Color color, FontSpec font, double width, double height) {
  label.SetBackStyle(0);
  label.SetForeColor(color);
  label.SetFont(font);
  label.Move(label.Left(), label.Top(), width, height);
}

// Both settings are needed: the icon is used only while the pointer type is vbCustom.
void Clickable(Control& control) {
  control.SetMouseIcon(DesignPicture("hand.png"));
  control.SetMousePointer(vbCustom);
}

} // namespace

// Controls created on Pic1 are measured in its pixels, those created on the window itself in
// twips. C++ constructs members in the order the header declares them, whatever the order of this
// list, so Pic1 has to stay declared before the controls that take it as their parent.
MainForm::MainForm()
    : Form("MainForm"), Pic1(this, "Pic1"), Pic2(this, "Pic2"), Kesh(&Pic1, "Kesh"), KS_Image(&Pic1, "KS_Image"),
      Tou(&Pic1, "Tou"), AnNiu(&Pic1, "AnNiu"), Nid(&Pic1, "Nid"), Cash(&Pic1, "Cash"), Level(&Pic1, "Level"),
      OK(&Pic1, "OK"), Bank(&Pic1, "Bank"), Speak(&Pic1, "Speak"),
      ImgProp(&Pic1, "ImgProp"), LbProp(&Pic1, "LbProp"), ZhiNan(&Pic1, "ZhiNan"),
      Time_Img(&Pic1, "Time_Img"), Number(&Pic1, "Number"), Operation(&Pic1, "Operation"),
      Chi(&Pic1, "Chi"), Gang(&Pic1, "Gang"), imgTing(&Pic1, "imgTing"), Sai_Image(&Pic1, "Sai_Image"),
      MJ_Image(&Pic1, "MJ_Image"), Sysmsg(&Pic1, "Sysmsg"), Chat(&Pic1, "Chat"), Lbchat(&Pic1, "Lbchat"),
      Bird(&Pic1, "Bird"), WebBrowser1(&Pic1, "WebBrowser1"), WebBrowser2(&Pic1, "WebBrowser2"), imgBeishu(&Pic1, "imgBeishu"), lblDifen(&Pic1, "lblDifen"),
      Imgwealth(&Pic1, "Imgwealth"), lbwealth(&Pic1, "lbwealth"), imgsezi(&Pic1, "imgsezi"),
      lbfont(&Pic1, "lbfont"), Host(&Pic1, "Host"), Zhuang(&Pic1, "Zhuang"), Location(&Pic1, "Location"),
      imgLocation(&Pic1, "imgLocation"), imgword1(&Pic1, "imgword1"), imgword2(&Pic1, "imgword2"),
      ImgShuffle(&Pic1, "ImgShuffle"), LblShuffle(&Pic1, "LblShuffle"), SZ_Image(this, "SZ_Image"),
      Skin(this, "Skin"), ImgIcon(this, "ImgIcon"), lcaption(this, "lcaption"), LbMove(this, "LbMove"),
      ImgClose(this, "ImgClose"), ImgMin(this, "ImgMin"), TimerBong("TimerBong"), TimerShuffle("TimerShuffle"),
      TimerChat("TimerChat"), TimerKeepAlive("TimerKeepAlive"), TimerProp("TimerProp") {
  Design();
  AttachMJImages(&MJ_Image);
}

// A destructor's body runs before the members are destroyed, so the pointer is withdrawn while
// MJ_Image still exists.
MainForm::~MainForm() { AttachMJImages(nullptr); }

// The window as its design leaves it, before start-up moves anything.
void MainForm::Design() {
  SetCaption("Dorvan");
  SetBorderStyle(0);
  // Lets the window see key events before the control that has the focus.
  SetKeyPreview(true);
  SetBackColor(RGB(0, 0, 0));
  SetIcon(DesignPicture("dorv.ico"));
  // The window and Pic1 are placed in twips, although positions inside Pic1 are pixels.
  Move(0, 0, 1024 * kTwipsPerPixel, 768 * kTwipsPerPixel);

  Pic1.SetScaleMode(vbPixels);
  Pic1.SetBorderStyle(0);
  Pic1.SetBackColor(RGB(0, 64, 0));
  Pic1.SetPicture(DesignPicture("Pic1.jpg"));
  Pic1.Move(0, 0, 1024 * kTwipsPerPixel, 768 * kTwipsPerPixel);
  Pic2.SetScaleMode(vbPixels);
  // The holder takes its size from the picture, so no size is given for it.
  Pic2.SetAutoSize(true);
  Pic2.SetPicture(DesignPicture("Pic2.jpg"));
  Pic2.SetVisible(false);

  // Seats and buttons.
  StretchedImage(Kesh, "Kesh.gif", 74, 130, true);
  StretchedImage(KS_Image, "KS_Image.gif", 36, 56, false);
  Tou[0].SetStretch(true);
  Tou[0].Move(0, 0, 70, 62);
  AnNiu[0].SetStretch(true);
  AnNiu[0].Move(0, 0, 49, 25);
  Clickable(AnNiu[0]);
  for (auto* labels : {&Nid, &Cash, &Level})
    TransparentLabel((*labels)[0], kLightCyan, {"宋体", 9}, 161, labels == &Nid ? 25 : 17);
  // Has to come after the loop, which gives this label the 9-point font too.
  Level[0].SetFont({"宋体", 10.5});
  StretchedImage(OK[0], "OK.gif", 45, 61, false);
  StretchedImage(Bank, "Bank.gif", 54, 29, true);
  Clickable(Bank);
  Bank.SetToolTipText("单击打开您的道具仓库");
  for (int i = 1; i < 4; ++i)
    Speak.Load(i);
  // The boxes take the component's sizes; the notice its geometry, font size, colour and alignment.
  ImgProp[0].SetStretch(true);
  ImgProp[0].SetVisible(false);
  ImgProp[0].SetEnabled(false);
  Clickable(ImgProp[0]);
  TransparentLabel(LbProp, kYellow, {"宋体", 14.25, true}, 300, 50);
  LbProp.SetAlignment(2);
  LbProp.SetVisible(false);
  // All four start on the same spot; InitSeatControls later moves members 1 to 3 to their places.
  for (int i = 0; i < 4; ++i) {
    Speak[i].SetStretch(true);
    Speak[i].Move(680, 136, 41, 41);
    Speak[i].SetVisible(true);
  }

  // Play area.
  ZhiNan.Move(24, 100); // on the felt at the left, clear of the seats and the wall
  StretchedImage(ZhiNan, "ZhiNan.gif", 80, 79, false);
  StretchedImage(Time_Img, "Time_Img.gif", 80, 37, false);
  Number.SetCaption("9");
  TransparentLabel(Number, kGreen, {"宋体", 18}, 24, 24);
  Number.SetVisible(false); // shown with the turn clock
  Operation[0].SetStretch(true);
  Clickable(Operation[0]);
  StretchedImage(MJ_Image[0], "MJ_Image.gif", 41, 57, false);
  for (auto* choices : {&Chi, &Gang}) {
    (*choices)[0].SetStretch(true);
    (*choices)[0].SetVisible(false);
    Clickable((*choices)[0]);
    // This makes six chi choices, 0 to 5, and five kong choices, 0 to 4. InitWall hides exactly
    // these ranges, so its loops have to change together with these counts.
    for (int i = 1; i < (choices == &Chi ? 6 : 5); ++i)
      choices->Load(i);
  }
  // The seats' ready-hand marks; without their picture a declaration would show nothing.
  StretchedImage(imgTing[0], "imgTing.gif", 40, 40, false);
  for (int i = 1; i < 4; ++i)
    imgTing.Load(i);
  Sai_Image[0].SetStretch(true);
  Sai_Image[0].Move(0, 0, 30, 30);
  Sai_Image[0].SetVisible(false);
  Sai_Image.Load(1);
  Sysmsg.Load(1);
  for (int i = 0; i < 2; ++i) {
    // Provisional places at 696 and 712. InitTableControls sets the final ones, which at full
    // scale are 696 and 709.
    Sysmsg[i].Move(312, 696 + 16 * i, 281, 14);
    Sysmsg[i].SetBackColor(RGB(0, 0, 0));
    Sysmsg[i].SetForeColor(RGB(255, 255, 0));
    Sysmsg[i].SetVisible(true);
  }
  Chat.SetBackColor(RGB(255, 255, 255));
  Lbchat.SetBackStyle(0);
  Lbchat.Move(594, 694, 25, 33);
  Clickable(Lbchat);
  StretchedImage(Bird, "Bird.gif", 82, 80, true);
  WebBrowser1.SetVisible(false);
  WebBrowser2.SetVisible(false);
  StretchedImage(imgBeishu, "imgBeishu.gif", 80, 29, false);
  lblDifen.SetCaption("1");
  TransparentLabel(lblDifen, kGreen, {"宋体", 18}, 40, 24);
  StretchedImage(Imgwealth, "Imgwealth.gif", 80, 29, false);
  lbwealth.SetCaption("10");
  TransparentLabel(lbwealth, kGreen, {"宋体", 18}, 40, 24);
  imgsezi.Load(1);
  for (int i = 0; i < 2; ++i) {
    imgsezi[i].SetPicture(DesignPicture("imgsezi.gif"));
    imgsezi[i].SetVisible(false);
  }
  static const char* kRuleNotices[3] = {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
  lbfont.Load(1);
  lbfont.Load(2);
  // Only text and look are set here; InitTableControls gives the three notices their places.
  for (int i = 0; i < 3; ++i) {
    lbfont[i].SetCaption(kRuleNotices[i]);
    TransparentLabel(lbfont[i], kYellow, {"宋体", 14.25, true}, 179, 27);
    lbfont[i].SetVisible(false);
  }
  // The dealer mark and its wind stand on the felt below the compass; the reduced table moves them
  // to the same place on its own backdrop.
  Host.SetPicture(DesignPicture("Host.gif"));
  Host.Move(6, 192);
  Host.SetVisible(false);
  TransparentLabel(Zhuang, RGB(255, 255, 0), {"宋体", 10.5, true}, 40, 17);
  Zhuang.Move(45, 192);
  Zhuang.SetVisible(false);

  // Location bar.
  TransparentLabel(Location, kGreen, {"宋体", 12}, 161, 25);
  imgLocation.SetPicture(DesignPicture("imgLocation.gif"));
  Clickable(imgword1);
  Clickable(imgword2);
  // The bar is created after its text; the text stands in front of it.
  Location.ZOrder(0);

  // Seat-change display.
  ImgShuffle.SetPicture(DesignPicture("ImgShuffle.gif"));
  ImgShuffle.SetVisible(false);
  TransparentLabel(LblShuffle, RGB(255, 255, 0), {"宋体", 12, true}, 200, 20);
  LblShuffle.SetVisible(false);

  // Dice store, never seen.
  SZ_Image[0].SetStretch(true);
  // The parent is the window and not Pic1, hence the conversion to twips.
  SZ_Image[0].Move(0, 0, 30 * kTwipsPerPixel, 30 * kTwipsPerPixel);
  SZ_Image[0].SetVisible(false);

  // The skinned frame's controls, covered by Pic1 until the frame is drawn.
  Skin.SetPicture(DesignPicture("Skin.bmp"));
  Skin.SetVisible(false);
  ImgIcon.Move(0, 0, 25 * kTwipsPerPixel, 17 * kTwipsPerPixel);
  lcaption.SetCaption("Dorvan");
  TransparentLabel(lcaption, RGB(255, 0, 0), {"宋体", 10.5, true}, 60 * kTwipsPerPixel, 14 * kTwipsPerPixel);
  LbMove.SetBackStyle(0);
  // The first index picks the button, close or minimise, and the second the picture. Column i - 1
  // goes into member i of the array.
  static const char* kFrameButtonPictures[2][3] = {{"ImgClose1.gif", "ImgClose2.gif", "ImgClose3.gif"},
                                                   {"ImgMin1.gif", "ImgMin2.gif", "ImgMin3.gif"}};
  ControlArray<Image>* frameButtons[2] = {&ImgClose, &ImgMin};
  for (int b = 0; b < 2; ++b) {
    auto& buttons = *frameButtons[b];
    buttons[0].Move(0, 0, 16 * kTwipsPerPixel, 16 * kTwipsPerPixel);
    buttons[0].SetToolTipText(b == 0 ? "关闭" : "最小化");
    Clickable(buttons[0]);
    // Member 0 is the button on the title bar. Members 1 to 3 stay hidden and only hold its
    // pictures, so they get the default pointer instead of the hand.
    for (int i = 1; i <= 3; ++i) {
      Image& holder = buttons.Load(i);
      holder.SetPicture(DesignPicture(kFrameButtonPictures[b][i - 1]));
      holder.SetMousePointer(vbDefault);
      holder.SetVisible(false);
    }
  }
  // Pic1 covers the frame controls until the frame is drawn.
  Pic1.ZOrder(0);
}

// g_main is set only after the constructor has returned. Code run by the constructor must
// therefore not call Main(), which would still find null and start a second window. The wiring
// runs after the assignment, so it may call Main() and gets this same window. There is no locking
// against a second thread.
MainForm& Main() {
  if (!g_main) {
    g_main = std::make_unique<MainForm>();
    if (g_wiring)
      g_wiring(*g_main);
  }
  return *g_main;
}

// Lets a caller test for the window without creating it, which Main() would do.
bool MainExists() { return g_main != nullptr; }

// The pointer becomes null before the window is destroyed, so MainExists() is already false while
// the destructor runs. References obtained from Main() earlier are invalid afterwards.
void ResetMainForm() { g_main.reset(); }

// Takes effect at the next creation. A window that already exists is not wired by this call.
void SetMainFormWiring(void (*wire)(MainForm &form)) { g_wiring = wire; }

} // namespace dorv
