#include "platform/errors.h"

#include <QCoreApplication>

// Builds with AddressSanitizer (GCC says so with a macro, clang with a feature) carry its leak check.
#if defined(__SANITIZE_ADDRESS__)
#define DORV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORV_LEAK_CHECK 1
#endif
#endif
#ifdef DORV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

namespace dorv::platform {

namespace {
std::vector<std::function<void()>> g_endSteps;
std::function<void()> g_endHook;
bool g_hooked = false;
int g_endCount = 0;

std::string DefaultDescription(int number) {
  switch (number) {
  case ErrOverflow: return "Overflow";
  case ErrSubscriptOutOfRange: return "Subscript out of range";
  case ErrDivisionByZero: return "Division by zero";
  case ErrTypeMismatch: return "Type mismatch";
  case ErrFileNotFound: return "File not found";
  case ErrControlArrayElementMissing: return "Control array element doesn't exist";
  case ErrObjectAlreadyLoaded: return "Object already loaded";
  case ErrInvalidPicture: return "Invalid picture";
  case ErrCannotCreateObject: return "ActiveX component can't create object";
  case ErrObjectNoMember: return "Object doesn't support this property or method";
  case ErrOutOfMemory: return "Out of memory";
  case ErrInternal: return "Internal error";
  default: return "Run-time error " + std::to_string(number);
  }
}
} // namespace

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description.empty() ? DefaultDescription(number) : description), number_(number) {}

RuntimeError AsRuntimeError(const std::exception &e) {
  if (const auto *error = dynamic_cast<const RuntimeError *>(&e))
    return *error;
  if (dynamic_cast<const std::bad_alloc *>(&e))
    return RuntimeError(ErrOutOfMemory);
  if (dynamic_cast<const std::out_of_range *>(&e))
    return RuntimeError(ErrSubscriptOutOfRange);
  if (dynamic_cast<const std::overflow_error *>(&e))
    return RuntimeError(ErrOverflow);
  return RuntimeError(ErrInternal);
}

int CheckIndex(long long index, long long low, long long high) {
  if (index < low || index > high)
    throw RuntimeError(ErrSubscriptOutOfRange);
  return static_cast<int>(index);
}

void EndProgram() {
  if (g_hooked) {
    ++g_endCount;
    if (g_endHook)
      g_endHook();
    throw ProgramEnded{g_endCount};
  }
  RunProgramEndSteps();
  std::fflush(nullptr);
#ifdef DORV_LEAK_CHECK
  // The end at once skips the sanitizer's own leak check at exit, so it runs here: with leak
  // detection on, a leak ends the program with the sanitizer's report and its error status.
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}

void AtProgramEnd(std::function<void()> step) {
  if (g_endSteps.empty())
    std::atexit([] { RunProgramEndSteps(); });
  g_endSteps.push_back(std::move(step));
}

void RunProgramEndSteps() {
  while (!g_endSteps.empty()) {
    std::function<void()> step = std::move(g_endSteps.back());
    g_endSteps.pop_back();
    step();
  }
}

void SetEndProgramHook(std::function<void()> hook) {
  g_endHook = std::move(hook);
  g_hooked = true;
  g_endCount = 0;
}

void ClearEndProgramHook() {
  g_endHook = nullptr;
  g_hooked = false;
  g_endCount = 0;
}

bool EndProgramHooked() { return g_hooked; }
int EndProgramCount() { return g_endCount; }

} // namespace dorv::platform
