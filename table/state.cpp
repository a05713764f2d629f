/*
 * Defines the table's global variables with their start values and the two functions that put them
 * back. Variables without an initialiser start at zero because they have static storage;
 * LastDiscardImage, LaidAsideImage, BlinkImage and WinnerSeat start at -1 for none, since 0 is a
 * real picture or seat. ResetTableState assigns each value by hand, so a changed start value must
 * be repeated there for the variables it covers. ResetSeatBatches clears just the packet counters
 * and the pending seat draw.
 */
#include "table/state.h"

#include <cstddef>

namespace dorv {

float ScaleX = 1.0f;
float ScaleY = 1.0f;
int TileW[4];
int TileH[4];

PlayerHandRecord PlayerHand[4];
SeatProfileRecord SeatProfile[4];

std::string SeatNames[4];
int BatchCount;
int SeatBatch = 0;
int ProfileBatch = 0;
double StartCoins[4];
int DiceDoubling = 0;
int32_t WealthFactor = 0;
int HandSinceLogin = 0;
int SeatChangePending = 0;
int SeatChangeRunning = 0;
int BossKeyActive = 0;
int ChatHasFocus = 0;
int StackOrder[4][8];
int SeatDrawPending;
int32_t WealthRate;
int32_t SeatWealthRates[4];

int HeadWallPos;
int TailWallPos;
int DrawFromHead;
int KongPending;
int Dice[2];
int SetAsideCounts[4];
int SetAsideMax;
int SetAsideMin;
int SetAsideTaken;

int WildTile;
int IndicatorTile;
int IndicatorWallPos;

int LastDiscardTile;
// "None" from the start: the start-up would set these to -1 before anything reads them.
int LastDiscardImage = -1;
uint8_t LastDiscarder;
// Equal to LastDiscardImage at the start, as both are -1, so equality alone does not prove that a
// snapshot laid a tile.
int LaidAsideImage = -1;
int DiscardAllowed;
int RiverImages[24];
int RiverCount;
double RiverDropX;
int RiverDropY;
int BlinkImage = -1;
int TileBlinkCount;

int KongCount;
int KongKinds[16][4];
int KongTiles[16];
int KongChoices[10];
int ChiChoices[6];
int HiddenKongImages[16];
int HiddenKongTiles[16];
uint8_t HiddenKongViews[16];
uint8_t HiddenKongCount;

bool TingChoosing;
int TingDeclared;
int TingDiscardTiles[14];
int TingDeclaration;
int TingModeChoice;
int OpenHandShown[4];
int ConcealedCopy[4][14];
int OpenedFlag;

int ActionFlags;
int OperationState[6];
int ActionState;
int ClaimSent;
int ChoiceCountdown;
int OwnTurnCountdown;
int OperateTimeLimit;
int MaxMissedTurns;
int MissedTurns;

int WinnerSeat = -1;
// The local player has no row: relative seat 3 is kept in row 2.
int RevealedTiles[3][18];
int WatchedRevealed;
int WallPeekTiles[5];
int WallPeekImages[5];
uint8_t WallPeekCount;
int HandResult[4][48];
std::string WinText;
int CapReached[4];
double HandScore[4];
int ScoreBatch;
int ResultBatch;

int InGame;
int HandInProgress;
int HandStarted;
int TableCleared;
int HandNumber;
int WatchMode;
int WatchLive;
int LoggedIn;
int BetweenHands;
int SessionOver;

int ButtonPressed[9];
int ButtonHovered[9];
int ReadyPressed;
int BankHovered = 0;

namespace {

// Must stay above the array overload: the recursion ends here, and for int elements a later
// declaration would not be found.
template <typename T, typename V> void Fill(T &target, const V &value) { target = value; }

// Overload resolution prefers this one for arrays, and it recurses once per dimension: StackOrder
// goes through 4 rows of 8 before single ints are assigned.
template <typename T, std::size_t N, typename V> void Fill(T (&target)[N], const V &value) {
  for (auto &element : target)
    Fill(element, value);
}

} // namespace

void ResetSeatBatches() {
  SeatBatch = 0;
  ProfileBatch = 0;
  // A draw still pending from a seating cut short must not be run by later profiles.
  SeatDrawPending = 0;
  BatchCount = 0;
  ScoreBatch = 0;
  ResultBatch = 0;
}

// SeatBatch, ProfileBatch, StartCoins, DiceDoubling, WealthFactor, HandSinceLogin, the seat-change
// flags, BossKeyActive and ChatHasFocus keep their values through this call.
void ResetTableState() {
  // The scale returns to 1 and the tile sizes to 0, so the sizes must be set again before tiles
  // are laid out.
  ScaleX = 1.0f;
  ScaleY = 1.0f;
  Fill(TileW, 0);
  Fill(TileH, 0);

  // A fresh record takes the member defaults of the struct, its 18 entries included.
  Fill(PlayerHand, PlayerHandRecord{});
  Fill(SeatProfile, SeatProfileRecord{});

  Fill(SeatNames, std::string());
  BatchCount = 0;
  Fill(StackOrder, 0);
  SeatDrawPending = 0;
  WealthRate = 0;
  Fill(SeatWealthRates, 0);

  HeadWallPos = 0;
  TailWallPos = 0;
  DrawFromHead = 0;
  KongPending = 0;
  Fill(Dice, 0);
  Fill(SetAsideCounts, 0);
  SetAsideMax = 0;
  SetAsideMin = 0;
  SetAsideTaken = 0;

  WildTile = 0;
  IndicatorTile = 0;
  IndicatorWallPos = 0;

  LastDiscardTile = 0;
  LastDiscardImage = -1;
  LastDiscarder = 0;
  LaidAsideImage = -1;
  DiscardAllowed = 0;
  Fill(RiverImages, 0);
  RiverCount = 0;
  RiverDropX = 0;
  RiverDropY = 0;
  BlinkImage = -1;
  TileBlinkCount = 0;

  KongCount = 0;
  Fill(KongKinds, 0);
  Fill(KongTiles, 0);
  Fill(KongChoices, 0);
  Fill(ChiChoices, 0);
  Fill(HiddenKongImages, 0);
  Fill(HiddenKongTiles, 0);
  Fill(HiddenKongViews, 0);
  HiddenKongCount = 0;

  TingChoosing = false;
  TingDeclared = 0;
  Fill(TingDiscardTiles, 0);
  TingDeclaration = 0;
  TingModeChoice = 0;
  Fill(OpenHandShown, 0);
  Fill(ConcealedCopy, 0);
  OpenedFlag = 0;

  ActionFlags = 0;
  Fill(OperationState, 0);
  ActionState = 0;
  ClaimSent = 0;
  ChoiceCountdown = 0;
  OwnTurnCountdown = 0;
  OperateTimeLimit = 0;
  MaxMissedTurns = 0;
  MissedTurns = 0;

  WinnerSeat = -1;
  Fill(RevealedTiles, 0);
  WatchedRevealed = 0;
  Fill(WallPeekTiles, 0);
  Fill(WallPeekImages, 0);
  WallPeekCount = 0;
  Fill(HandResult, 0);
  WinText.clear();
  Fill(CapReached, 0);
  Fill(HandScore, 0.0);
  ScoreBatch = 0;
  ResultBatch = 0;

  InGame = 0;
  HandInProgress = 0;
  HandStarted = 0;
  TableCleared = 0;
  HandNumber = 0;
  WatchMode = 0;
  WatchLive = 0;
  LoggedIn = 0;
  BetweenHands = 0;
  SessionOver = 0;

  Fill(ButtonPressed, 0);
  ReadyPressed = 0;
  Fill(ButtonHovered, 0);
  BankHovered = 0;
}

} // namespace dorv
