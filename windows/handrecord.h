#pragma once
// The hand history file info.ks in the program folder: one INI section per hand ("juNum:" and the
// hand number) holding the hand board's names, avatars, lines and list colours, so any earlier
// hand of the table can be shown again. It is deleted when the table is left.

#include <string>

namespace dorv {

std::string HandRecordPath();

// Section and keys of the file.
std::string HandRecordSection(int hand);
std::string NameKey(int seat);
std::string AvatarKey(int seat);
std::string CountKey(int list);
std::string LineKey(int list, int line);
std::string ColourKey(int list);

// Lists longer than this in the file are taken at this length: no board has that many lines.
inline constexpr int kMaxRecordLines = 500;

// Writes the hand board as it stands into the section of `hand`.
void SaveHandRecord(int hand);
// Fills the hand board from the section of `hand`; hand 0 (no hand finished yet) changes nothing.
void LoadHandRecord(int hand);
// The same for any hand number, 0 included (the all-hands board's line of a hand joined in
// progress before any hand started).
void FillScoreFromRecord(int hand);

} // namespace dorv
