#pragma once
// Run-time errors and ending the program, as the client's procedures expect them.

#include <functional>
#include <stdexcept>
#include <string>

namespace dorv::platform {

// Error numbers the client meets.
enum ErrorNumber : int {
  ErrOverflow = 6,
  ErrOutOfMemory = 7,
  ErrSubscriptOutOfRange = 9,
  ErrDivisionByZero = 11,
  ErrTypeMismatch = 13,
  ErrFileNotFound = 53,
  ErrPathNotFound = 76,
  ErrControlArrayElementMissing = 340,
  ErrObjectAlreadyLoaded = 360,
  ErrInvalidPicture = 481,
  ErrObjectRequired = 424,
  ErrCannotCreateObject = 429,
  ErrObjectNoMember = 438,
  ErrInvalidProcedureCall = 5,
  ErrInternal = 51,
};

// A run-time error carrying its number; procedures catch it according to their own error policy.
class RuntimeError : public std::runtime_error {
public:
  explicit RuntimeError(int number, const std::string& description = {});
  int Number() const { return number_; }

private:
  int number_;
};

// The run-time error any exception stands for, so that every error takes the path of its procedure's
// policy: a RuntimeError is itself; running out of memory is error 7, an index outside a container
// error 9, an arithmetic overflow error 6, and any other failure error 51.
RuntimeError AsRuntimeError(const std::exception &e);

// Checks an index taken from outside data against [low, high]; raises error 9 when it is outside.
int CheckIndex(long long index, long long low, long long high);

// Runs one statement of a procedure that ignores run-time errors: a failing step is skipped and
// the caller goes on with the next one.
template <class Step> void IgnoringErrors(Step&& step) {
  try {
    step();
  } catch (const RuntimeError&) {
  }
}

// Ends the program at once, without unload events. Under the test hook it records the end and
// throws ProgramEnded so the test can unwind and look at the state.
[[noreturn]] void EndProgram();

// A step that must run however the program ends, also through EndProgram's immediate end (which
// runs no exit handlers): the desktop layer takes its files out of the runtime folder this way.
// Steps run once, newest first; they must not fail.
void AtProgramEnd(std::function<void()> step);
// Runs the steps (EndProgram and the normal exit do).
void RunProgramEndSteps();

struct ProgramEnded {
  int count;
};

// Installs a hook that replaces the real end (tests). The hook runs, then ProgramEnded is thrown.
void SetEndProgramHook(std::function<void()> hook);
void ClearEndProgramHook();
bool EndProgramHooked();
// How often EndProgram was called under the hook.
int EndProgramCount();

} // namespace dorv::platform
