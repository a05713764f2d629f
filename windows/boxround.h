#pragma once
// The treasure-box round: when the prop scores of a hand come with box prizes, each taking seat
// opens one of five boxes before the hand's result is shown. The choice is counted down by the
// scheduler; the opening flies the chosen boxes to the middle, counts the rewards up in the prop
// notice (paced by TimerProp) and flies the opened boxes to their seats; then the result shows.

#include "platform/controls.h"

#include <string>

namespace dorv {

extern int BoxChoice[4]; // the box each relative seat opens, -1 none
extern int BoxChosen;    // -1 once the player clicked a box
extern int BoxCountdownActive;
extern int BoxTickCount;   // 50 ms ticks, 20 to the second
extern int BoxSecondsLeft; // starts at 5
// Each seat's label in the rewards list.
extern std::string PropResultTexts[4];
// -1 from the boxes' laying out until the hand's result is shown.
extern int BoxRoundOpen;

// A seat takes part when it won prop coins or has a box label or box items: one rule for laying
// out the boxes and for the countdown's text and time-out.
bool SeatTakesPart(int seat);

// Lays out the boxes of the taking seats and starts the 5-second choice; with nobody taking part
// the result is shown at once. A run-time error ends the round and shows the result.
void StartBoxRound();
// The scheduler's countdown step while BoxCountdownActive.
void BoxCountdownStep();
void ImgProp_Click(int index);
// Opens the box (the own choice) or, with -1, the boxes the other seats chose.
void OpenBox(int box);
void MoveBox(int box, bool opening, int seat);
// Five steps from (x0, y0) to (x1, y1), 37 ms apart, events running.
void AnimateMove(double x0, double y0, double x1, double y1, int box);
void WaitMs(int ms);
// -1 lays the rewards list out, a tick below the limit counts the amounts up, the limit shows the
// final rewards (also in the chat history and the status lines).
void ShowBoxRewards(int step);
// TimerProp's step while the reveal runs; at its end the opened boxes fly to their seats and the
// hand's result is shown.
void BoxRevealTick();

// Called when the component stops: a round in its flights stops touching the boxes.
void AbortBoxRound();
void ResetBoxRound();

} // namespace dorv
