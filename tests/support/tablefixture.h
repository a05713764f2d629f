#pragma once
// A laid-out table window at a chosen scale, with instant waits, a fixed random seed and no
// neighbour services installed, for tests of the table sequence and the table-setup commands.

#include "platform/picture.h"
#include "platform/timing.h"
#include "table/gifresource.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "table/random.h"
#include "table/services.h"
#include "table/sound.h"
#include "table/state.h"
#include "tests/support/hooks.h"

#include <gtest/gtest.h>

namespace dorv::test {

inline void SetUpTable(float scale) {
  ResetMainForm();
  ResetTableState();
  ResetPropState();
  ResetServices();
  ResetSoundState();
  SoundOn = 0;
  ScaleX = ScaleY = scale;
  platform::SetClockFactor(0);
  SetFixedRandomSeed(12345);
  InitGifTables();
  InitSeatControls();
  InitTableControls();
}

// Whether the program's GIF resources are built in. They are part of every build, so their
// absence fails the test that asks, rather than letting its picture checks pass unseen.
inline bool HaveGifResources() {
  try {
    platform::LoadResourcePicture(201);
    return true;
  } catch (const platform::RuntimeError &) {
    ADD_FAILURE() << "the GIF resources are missing from the build";
    return false;
  }
}

inline void TearDownTable() {
  ResetMainForm();
  ResetServices();
  SetFixedRandomSeed(std::nullopt);
  platform::SetClockFactor(1);
}

} // namespace dorv::test
