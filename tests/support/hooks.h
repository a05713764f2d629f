#pragma once
// Test hooks for the program's ends and message boxes.

#include "platform/errors.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

namespace dorv::test {

// Records EndProgram (which then throws platform::ProgramEnded) and message boxes for one test.
class ProgramHooks : public ::testing::Test {
protected:
  void SetUp() override {
    platform::SetEndProgramHook(nullptr);
    platform::SetMsgBoxRecorder(platform::vbOK);
  }
  void TearDown() override {
    platform::ClearEndProgramHook();
    platform::ClearMsgBoxRecorder();
  }
  static int Ends() { return platform::EndProgramCount(); }
  static const std::vector<platform::RecordedMsgBox>& Boxes() { return platform::RecordedMsgBoxes(); }
};

} // namespace dorv::test
