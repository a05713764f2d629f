#pragma once
// ShowHandResult: a won hand's result on the hand board Score, with every seat's amount, lines,
// coins and level, the all-hands board's line and totals, and the table between hands. Also the
// steps that every hand end shares (won, drawn, with or without props).

namespace dorv {

// Appends the multiplier lines of the hand to the upper lists of the hand board.
void AddScoreItemRows();

// The won hand's result from HandResult, HandTotal, WinText and the seat records.
void ShowHandResult();
// A drawn hand's board once the prop component's scores are in: the drawn line and each seat's
// prop bonus, its only amount.
void ShowDrawnHandResult();

// The status lines between hands; the start button may be pressed again.
void ShowBetweenHandsStatus();
// The 15-second countdown to the next hand in scheduler slot 7, shown on the table's clock.
void StartNextHandCountdown();
// The hand board over the table, shown unless `hidden`.
void PlaceHandBoard(bool hidden);

} // namespace dorv
