#pragma once
// The scheduler's step after its slots while the prop component is polled: every output the
// component has pending is carried out, a hand result held for the prop scores is shown once they
// are in (or passes through the treasure-box round), and the box choice is counted down.

#include "windows/propvalues.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dorv {


// At most this many outputs a tick, whatever count the component reports.
inline constexpr int kPropOutputsPerTick = 64;

// The number a seat or key output's text stands for (leading blanks, a sign, digits and a
// fraction, rounded halves to even); none when the text starts with no number or the value does
// not fit 16 bits. A text with no digits at all reads 0.
std::optional<int> OutputNumber(const std::string &text);

void PropPollingStep();

// The program's prop glue: the table's services and this step after the scheduler's slots.
void InstallPropGlue();


} // namespace dorv
