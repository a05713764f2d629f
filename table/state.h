#pragma once
// The shared table state: every subsystem reads and writes these on the user-interface thread.
//
// Types follow the values the variables carry: a 16-bit "Integer" of the table's design is an `int`
// here (wider, so no arithmetic on it can overflow), a 32-bit amount an `int32_t`, a byte an
// `uint8_t`. Per-seat arrays are indexed by relative seat (0 the local player, 1 left, 2 top,
// 3 right) unless their comment says otherwise.

#include <cstdint>
#include <string>

namespace dorv {

// ---- Scale and tile sizes ----

// Scale of every position and size designed for the 1024 x 768 table: 0.78125 on a smaller
// screen, else 1. Set once at start-up.
extern float ScaleX;
extern float ScaleY;
// Current width and height of a tile picture in views 0-3, already scaled.
extern int TileW[4];
extern int TileH[4];

// ---- Hand records ----

// Entry states written by table play.
enum HandEntryState : int {
  EntryEmpty = 0,
  EntryConcealed = 1,
  EntryChi = 2,
  EntryPeng = 3,
  EntryExposedKong = 4,
  EntryConcealedKong = 5,
  EntryAddedKong = 6,
};

struct HandEntry {
  int State = 0;
  int Tile = 0;  // tile code, below 256
  int Image = 0; // MJ_Image number 0-135, -1 for none
};

struct PlayerHandRecord {
  std::string Name;
  int64_t HandTotal = 0; // the seat's signed amount of the last hand, in coins, as the score report carries it
  uint8_t SeatMask = 0;  // 1, 2, 4 or 8; record 0's goes into byte 6 of every packet sent
  int IsDealer = 0;
  int RiverX = 0, RiverY = 0;       // where the next discard goes
  int RiverRowX = 0, RiverRowY = 0; // origin of the river row being filled
  int HandX = 0, HandY = 0;         // origin of the hand and melds
  HandEntry Entry[18];              // melds first, then the concealed tiles
  int MeldCursor = 0;               // entry of the next meld
  int FirstConcealed = 0;
  int ConcealedCount = 0; // a discard is due when (ConcealedCount - 2) Mod 3 = 0
  int WildCount = 0;      // wild tiles the wild-first sort moved to the front
  int StackCountA = 0;    // laid-aside red dragons shown in the seat's red-dragon stack
  int StackCountB = 0;    // laid-aside wild tiles shown in the seat's wild-tile stack
};
extern PlayerHandRecord PlayerHand[4];

struct SeatProfileRecord {
  std::string Nickname;     // the name shown on the result boards
  std::string AvatarNumber; // "0" to "19"
};
extern SeatProfileRecord SeatProfile[4];

// ---- Seats ----

extern std::string SeatNames[4]; // by absolute seat (BitIndex of the mask)
extern int BatchCount;           // the four per-seat packets of seating, profile and snapshot
extern int StackOrder[4][8];     // pictures of laid-aside red dragons (0-3) and wild tiles (4-7)
extern int SeatDrawPending;      // -1 after a seating: the profiles that follow run the seat draw
extern int32_t WealthRate;       // wealth-doubling multiplier; 0 while that rule is off
extern int32_t SeatWealthRates[4];
// The seating's and the profiles' own batch counts: seat packets of the seating under way, and
// profiles since the last seating (the fourth runs the seat draw).
extern int SeatBatch;
extern int ProfileBatch;
extern double StartCoins[4]; // the coins before the hand, for the result window
extern int DiceDoubling;
extern int32_t WealthFactor;
extern int HandSinceLogin; // -1 once a hand started since the last login reply
// The per-seat batches under way (seating, profiles, snapshots, scores, results) start afresh, so
// a batch cut short by a leave or a new connection never counts into the next one.
void ResetSeatBatches();

// ---- Wall and dice ----

extern int HeadWallPos; // wall position of the next normal draw
extern int TailWallPos; // wall position of the next kong replacement draw
extern int DrawFromHead;
extern int KongPending;
extern int Dice[2];
extern int SetAsideCounts[4];
extern int SetAsideMax;
extern int SetAsideMin;
extern int SetAsideTaken;

// ---- Wild tile and indicator ----

extern int WildTile;         // -1 while none is known
extern int IndicatorTile;    // the turned-up tile that names the wild tile
extern int IndicatorWallPos; // picture on which the indicator is shown

// ---- Discards and rivers ----

extern int LastDiscardTile;
extern int LastDiscardImage;  // -1 none
extern uint8_t LastDiscarder; // relative seat
// The river tile a seat snapshot laid last (-1 none). While it is LastDiscardImage no discard has
// come since the snapshot: that picture lies in its river already, and a claim takes it from there.
extern int LaidAsideImage;
extern int DiscardAllowed;
extern int RiverImages[24];
extern int RiverCount;
extern double RiverDropX; // kept unrounded, as computed
extern int RiverDropY;
extern int BlinkImage; // -1 none
extern int TileBlinkCount;

// ---- Kongs and claim choices ----

extern int KongCount;        // at most 16 a hand
extern int KongKinds[16][4]; // [kong][relative seat]: 1 exposed, 2 added, 3 concealed
extern int KongTiles[16];
extern int KongChoices[10];
extern int ChiChoices[6];
extern int HiddenKongImages[16];
extern int HiddenKongTiles[16];
extern uint8_t HiddenKongViews[16];
extern uint8_t HiddenKongCount;

// ---- Ready hand ----

extern bool TingChoosing;
extern int TingDeclared;
extern int TingDiscardTiles[14];
extern int TingDeclaration; // 0 none, 2 or 3
extern int TingModeChoice;
extern int OpenHandShown[4];
extern int ConcealedCopy[4][14];
extern int OpenedFlag; // -1 once the local player has an exposed meld

// ---- Offer, answer and countdown ----

extern int ActionFlags;
extern int OperationState[6];
extern int ActionState;
extern int ClaimSent;
extern int ChoiceCountdown;
extern int OwnTurnCountdown;
extern int OperateTimeLimit;
extern int MaxMissedTurns;
extern int MissedTurns;

// ---- Hand end ----

extern int WinnerSeat;           // -1 none
extern int RevealedTiles[3][18]; // [relative seat - 1][entry]
extern int WatchedRevealed;      // watch mode: tiles of the watched hand the reveal has named
extern int WallPeekTiles[5];
extern int WallPeekImages[5];
extern uint8_t WallPeekCount;
// The result report of each seat: field 0 the base stake, 1 the coin unit (signed words), 2-47
// the result bytes (0-255).
extern int HandResult[4][48];
extern std::string WinText; // shown beside each winner's amount; the last result report's
extern int CapReached[4];   // the seat reached the cap under wealth doubling
extern double HandScore[4];
extern int ScoreBatch;
extern int ResultBatch;

// ---- Hand flags and counters ----

extern int InGame;
extern int HandInProgress;
extern int HandStarted;
extern int TableCleared;
extern int HandNumber;
extern int WatchMode;
extern int WatchLive;
extern int LoggedIn;
extern int BetweenHands; // -1 until the first next-hand notice after a dealer-wind notice prepares it
extern int SessionOver;  // -1 once the table is over for this client: no next-hand countdown

// ---- Command buttons ----

extern int ButtonPressed[9]; // -1 once pressed for the coming hand (entry 2 is the start button)
extern int ButtonHovered[9]; // -1 while the button shows its hover picture
extern int ReadyPressed;     // cleared when a hand's result is shown
extern int BankHovered;      // -1 while the bank button shows its hover picture
extern int ChatHasFocus;     // -1 while the chat box has the focus (reset with the chat box's state)

// ---- Between hands ----

extern int SeatChangePending; // -1: the next start press may run the seat-change display
extern int SeatChangeRunning;
extern int BossKeyActive;

// Puts the whole table state back to its values at process start (tests start from it). The
// seating's, the profiles' and the table status's values above are reset with their handlers'
// state (ResetSeatingState, ResetProfileState, ResetTableStatusState).
void ResetTableState();

} // namespace dorv
