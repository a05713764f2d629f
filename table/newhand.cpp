/*
 * Returns the table and the hand records to their state before a deal. The 136 tile pictures form
 * four sides of 17 stacks with two tiles each: picture 34 * side + 2 * stack is the upper tile and
 * the next number the lower one. ClearTable and InitWall work on the window's controls, so
 * InitTableControls must have loaded them before. ResetHandState changes only variables and needs
 * no window.
 */
#include "table/newhand.h"

#include "table/mainform.h"
#include "table/propstate.h"
#include "table/rounding.h"
#include "table/services.h"
#include "table/state.h"

namespace dorv {

using platform::Image;

uint32_t WallLayoutCount = 0;

namespace {

bool Reduced() { return ScaleX < 1.0f; }

// Design sizes of a tile picture per view.
constexpr int kTileDesign[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
// Left and top of stack 0 on each side, before scaling. The other 16 stacks are reached step by
// step from here.
constexpr double kFirstStack[4][2] = {{809, 476}, {164, 476}, {236, 192}, {748, 192}};
constexpr int kLowerOffset[4] = {22, 20, 16, 20};

// The upper tile of stack k on side s from the one before it, as the wall runs on that side.
void PlaceNextStack(MainForm &m, int side, int stack) {
  Image &previous = m.MJ_Image[34 * side + 2 * (stack - 1)];
  Image &upper = m.MJ_Image[34 * side + 2 * stack];
  switch (side) {
  case 0: upper.Move(previous.Left() - previous.Width(), previous.Top()); break;
  case 1: upper.Move(previous.Left() + 4 * ScaleX, previous.Top() - 15 * ScaleY); break;
  case 2: upper.Move(previous.Left() + previous.Width(), previous.Top()); break;
  default: upper.Move(previous.Left() + 4 * ScaleX, previous.Top() + 15 * ScaleY); break;
  }
}

void PlaceLowerTile(MainForm &m, int side, int stack) {
  Image &upper = m.MJ_Image[34 * side + 2 * stack];
  m.MJ_Image[34 * side + 2 * stack + 1].Move(upper.Left(), upper.Top() + kLowerOffset[side] * ScaleY);
}

// A lower tile overlaps its upper tile, for instance by 28 of 50 pixels on side 0. Placing alone
// is therefore not enough, and the stacking order has to be set as well.
void LayOutWall(MainForm &m) {
  for (int side = 0; side < 4; ++side) {
    m.MJ_Image[34 * side].Move(kFirstStack[side][0] * ScaleX, kFirstStack[side][1] * ScaleY);
    PlaceLowerTile(m, side, 0);
  }
  auto front = [&m](int picture) { m.MJ_Image[picture].ZOrder(0); };
  auto back = [&m](int picture) { m.MJ_Image[picture].ZOrder(1); };
  front(102);
  for (int k = 1; k <= 16; ++k) {
    for (int side = 0; side < 4; ++side) {
      PlaceNextStack(m, side, k);
      PlaceLowerTile(m, side, k);
    }
    front(2 * k);
    back(2 * k + 1);
    front(68 + 2 * k);
    back(69 + 2 * k);
    // This side runs down the screen. Raising the lower tile and then the upper one of each new
    // stack makes it cover the stack placed before it.
    front(103 + 2 * k);
    front(102 + 2 * k);
  }
  front(0);
  front(2);
  // The left wall from its far stack to the near one, so nearer stacks cover those behind them.
  for (int k = 0; k <= 16; ++k) {
    front(67 - 2 * k);
    front(66 - 2 * k);
  }
  back(69);
  back(71);
}

void SetHandOrigins() {
  static const int kOrigins[4][4] = {
      {19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}};
  for (int s = 0; s < 4; ++s) {
    PlayerHandRecord &hand = PlayerHand[s];
    hand.HandX = Scaled(kOrigins[s][0], ScaleX);
    hand.HandY = Scaled(kOrigins[s][1], ScaleY);
    hand.RiverX = Scaled(kOrigins[s][2], ScaleX);
    hand.RiverY = Scaled(kOrigins[s][3], ScaleY);
    // The current river row begins at the river's origin.
    hand.RiverRowX = hand.RiverX;
    hand.RiverRowY = hand.RiverY;
  }
}

} // namespace

void SetTileSizes() {
  for (int view = 0; view < 4; ++view) {
    TileW[view] = Scaled(kTileDesign[view][0], ScaleX);
    TileH[view] = Scaled(kTileDesign[view][1], ScaleY);
  }
}

// Repeats the steps of PlaceNextStack without touching a control, so both have to change together.
// It reads TileW, which SetTileSizes must have filled. At full scale side 1, stack 2 gives left
// 164 + 8 = 172 and top 476 - 30 = 446.
WallPlace UpperTilePlace(int side, int stack) {
  double left = kFirstStack[side][0] * ScaleX, top = kFirstStack[side][1] * ScaleY;
  for (int k = 1; k <= stack; ++k) {
    switch (side) {
    case 0: left -= TileW[0]; break;
    case 1: left += 4 * ScaleX, top -= 15 * ScaleY; break;
    case 2: left += TileW[2]; break;
    default: left += 4 * ScaleX, top += 15 * ScaleY; break;
    }
  }
  return {left, top};
}

// The mask keeps the index within the table: side 5 reads entry 1.
int LowerTileOffset(int side) { return kLowerOffset[side & 3]; }

void ClearTable() {
  MainForm &m = Main();
  // Picture numbers start at 0, so -1 stands for no picture.
  LastDiscardImage = -1;
  LaidAsideImage = -1;
  BlinkImage = -1;
  SetTileSizes();
  for (int i = 0; i <= 135; ++i) {
    m.MJ_Image[i].SetVisible(false);
    m.MJ_Image[i].SetPicture({});
  }
  for (auto &hand : PlayerHand)
    for (auto &entry : hand.Entry)
      entry.Tile = 0;

  const double tingMarks[4][2] = {{440, 550}, {Reduced() ? 70.0 : 95.0, 300}, {460, 175}, {770, 300}};
  for (int r = 0; r < 4; ++r) {
    m.imgTing[r].Move(tingMarks[r][0] * ScaleX, tingMarks[r][1] * ScaleY);
    m.imgTing[r].SetVisible(false);
  }
  for (int i = 0; i <= 5; ++i) {
    m.Operation[i].SetEnabled(false);
    m.Operation[i].SetVisible(false);
  }

  for (auto &tile : KongTiles)
    tile = 0;
  for (auto &kinds : KongKinds)
    for (auto &kind : kinds)
      kind = 0;
  for (auto &seat : ConcealedCopy)
    for (auto &tile : seat)
      tile = 0;
  KongCount = 0;
  TingChoosing = false;
  for (auto &tile : TingDiscardTiles)
    tile = 0;
  TingDeclaration = 0;
  TingDeclared = 0;
  for (auto &name : SeatNames)
    name.clear();

  m.KS_Image.SetVisible(false);
  // While watching, the dealer's wind keeps its caption.
  if (!WatchMode)
    m.Zhuang.SetCaption("");
}

void InitWall() {
  MainForm &m = Main();
  // Unsigned, so it wraps to 0 after its largest value. Compare it for equality, not for size.
  ++WallLayoutCount;
  for (int i = 0; i <= 135; ++i)
    m.MJ_Image[i].SetVisible(false);
  for (Image *c : {&m.Time_Img, &m.ZhiNan})
    c->SetVisible(false);
  m.Number.SetVisible(false);
  m.Host.SetVisible(false);
  m.Zhuang.SetVisible(false);
  for (int i = 0; i <= 5; ++i)
    m.Operation[i].SetVisible(false);
  for (int i = 0; i <= 3; ++i)
    m.Speak[i].SetVisible(false);
  for (int i = 0; i <= 5; ++i)
    m.Chi[i].SetVisible(false);
  for (int i = 0; i <= 4; ++i)
    m.Gang[i].SetVisible(false);
  // The service is optional and is called only if it has been set.
  if (Services().HideTalk)
    Services().HideTalk();

  SetTileSizes();
  for (int i = 0; i <= 135; ++i) {
    // i / 34 is the side, which is also the view: picture 40 belongs to side 1. The sizes must be
    // set before LayOutWall, which steps by picture width.
    m.MJ_Image[i].SetWidth(TileW[i / 34]);
    m.MJ_Image[i].SetHeight(TileH[i / 34]);
  }
  LayOutWall(m);
  SetHandOrigins();

  m.lblDifen.SetCaption("1");
  m.lblDifen.SetVisible(false);
  m.imgsezi[0].SetVisible(false);
  m.imgsezi[1].SetVisible(false);
  m.imgBeishu.SetVisible(false);
  for (int i = 0; i <= 2; ++i)
    m.lbfont[i].SetVisible(false);
  // With a rate other than 0 the indicator keeps its caption and visibility.
  if (WealthRate == 0) {
    m.lbwealth.SetCaption("1");
    m.lbwealth.SetVisible(false);
    m.Imgwealth.SetVisible(false);
  }

  PropExitDeferred = 0;
  ResultPhase = 0;
  DrawnHandPending = 0;
  PropBoxesShown = 0;

  m.Bank.SetVisible(true);
  // LayOutWall has just raised many tiles, so the button has to be brought to the front again.
  m.Bank.ZOrder(0);
}

void ResetHandState() {
  for (int s = 0; s < 4; ++s) {
    PlayerHandRecord &hand = PlayerHand[s];
    hand.HandTotal = 0;
    hand.IsDealer = 0;
    for (auto &entry : hand.Entry) {
      entry.State = 0;
      // 0 would be a real tile picture, so an empty entry holds -1. The entry's Tile is cleared by
      // ClearTable, not here.
      entry.Image = -1;
    }
    hand.FirstConcealed = 4;
    hand.ConcealedCount = 0;
    hand.WildCount = 0;
    hand.StackCountA = 0;
    hand.StackCountB = 0;
    // Seat 0 starts one lower than the other seats.
    hand.MeldCursor = s == 0 ? 3 : 4;
    HandResult[s][16] = 0;
    HandScore[s] = 0;
    SeatNames[s].clear();
  }
  WildTile = -1;
  DrawFromHead = -1;
  DiscardAllowed = 0;
  BatchCount = 0;
  for (auto &seat : RevealedTiles)
    for (auto &tile : seat)
      tile = 0;
  WatchedRevealed = 0;
  for (auto &image : RiverImages)
    image = 0;
  RiverCount = 0;
  for (auto &seat : StackOrder)
    for (auto &image : seat)
      image = 0;
  // Seat 0 is a valid winner, so -1 means none.
  WinnerSeat = -1;
  ScoreBatch = 0;
  InGame = 0;
}

} // namespace dorv
