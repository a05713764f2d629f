#pragma once
// MainForm: the table window's controls. It owns the table picture box Pic1 with every table
// control, the skinned frame's controls, the timers and the socket. There is one per process,
// reached through Main(); the subsystems read and write its controls directly, as the window's
// design has it. The window's events are wired by the table window's own code (mainwindow/),
// which installs its wiring with SetMainFormWiring at start-up.

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "platform/webbrowser.h"

#include <memory>

namespace dorv {

class MainForm : public platform::Form {
public:
  MainForm();
  ~MainForm() override;

  // ---- The table ----
  platform::PictureBox Pic1; // the 1024 x 768 table, in pixels
  platform::PictureBox Pic2; // hidden holder of the 800 x 600 backdrop of the reduced table

  // Seats and buttons.
  platform::Image Kesh;     // the wild-tile panel
  platform::Image KS_Image; // the wild tile's face inside the panel
  platform::ControlArray<platform::Image> Tou;
  platform::ControlArray<platform::Image> AnNiu;
  platform::ControlArray<platform::Label> Nid;
  platform::ControlArray<platform::Label> Cash;
  platform::ControlArray<platform::Label> Level;
  platform::ControlArray<platform::Image> OK;
  platform::Image Bank;
  platform::ControlArray<platform::Image> Speak;

  // Props: the treasure boxes (member 0 from the design, hidden) and the prop notice.
  platform::ControlArray<platform::Image> ImgProp;
  platform::Label LbProp;

  // Play area.
  platform::Image ZhiNan;   // the compass
  platform::Image Time_Img; // the turn clock
  platform::Label Number;   // its seconds
  platform::ControlArray<platform::Image> Operation;
  platform::ControlArray<platform::Image> Chi;  // the chi choices, 0-5
  platform::ControlArray<platform::Image> Gang; // the kong choices, 0-4
  platform::ControlArray<platform::Image> imgTing;   // the ready-hand marks of the seats, 0-3
  platform::ControlArray<platform::Image> Sai_Image; // the two rolling dice
  platform::ControlArray<platform::Image> MJ_Image;
  platform::ControlArray<platform::ListBox> Sysmsg;
  platform::TextBox Chat;
  platform::Label Lbchat;
  platform::Image Bird;
  platform::WebBrowser WebBrowser1; // the advert page over Bird
  platform::WebBrowser WebBrowser2; // the seat-change page
  platform::Image imgBeishu;
  platform::Label lblDifen;
  platform::Image Imgwealth;
  platform::Label lbwealth;
  platform::ControlArray<platform::Image> imgsezi;
  platform::ControlArray<platform::Label> lbfont;
  platform::Image Host;   // the dealer mark
  platform::Label Zhuang; // the dealer's wind

  // Location bar.
  platform::Label Location;
  platform::Image imgLocation;
  platform::Image imgword1;
  platform::Image imgword2;

  // Seat-change display.
  platform::Image ImgShuffle;
  platform::Label LblShuffle;

  // ---- On the window itself, under Pic1 ----
  platform::ControlArray<platform::Image> SZ_Image; // the dice pictures the animation copies from

  // ---- The skinned frame (in twips of the window) ----
  platform::Image Skin;
  platform::Image ImgIcon;
  platform::Label lcaption;
  platform::Label LbMove;
  platform::ControlArray<platform::Image> ImgClose;
  platform::ControlArray<platform::Image> ImgMin;

  // -1 while both frame buttons show their normal pictures, 0 once one has taken its hover picture.
  int FrameButtonsNormal = -1;
  // The skinned frame (mainwindow/frame.cpp): painted into the window's background for its current
  // size with the title bar placed, and the title bar's buttons and dragging wired.
  void DrawSkinFrame();
  void WireFrame();

  // ---- Timers ----
  platform::Timer TimerBong;    // the 50 ms scheduler
  platform::Timer TimerShuffle; // the seat-change caption
  platform::Timer TimerChat;      // ends the chat rate limit, 800 ms
  platform::Timer TimerKeepAlive; // the keep-alive while waiting for a seating, 5000 ms
  platform::Timer TimerProp;      // paces the prop notice and the treasure-box reveal, 50 ms, off

private:
  void Design();
};

// The table window of this process, created on first use.
MainForm& Main();
bool MainExists();
// Destroys the table window (tests start from a fresh one).
void ResetMainForm();
// What connects a newly created table window's controls to their event handlers; Main() runs it
// on the window it creates.
void SetMainFormWiring(void (*wire)(MainForm &form));

} // namespace dorv
