/*
 * Answers where the program lies and which launch line it was given; a value set through a setter
 * goes before the real one. The private line is read from the environment once and kept, so
 * CommandLine can return it again after the variable is gone.
 */
#include "platform/app.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace dorv::platform {

namespace {
std::optional<std::string> g_appPath;
std::optional<std::string> g_commandLine;
bool g_privateTaken = false;
std::optional<std::string> g_privateLine;
} // namespace

std::string AppPath() {
  if (g_appPath)
    return *g_appPath;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string dir = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
  // The size test keeps the root folder "/" from becoming an empty string.
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  return dir;
}

void SetAppPath(const std::string& path) {
  if (path.empty())
    g_appPath.reset();
  else
    g_appPath = path;
}

void TakePrivateLaunchLine() {
  if (g_privateTaken)
    return;
  // Set even when the variable is missing or empty, so the environment is not looked at again
  // until ResetLaunchLine.
  g_privateTaken = true;
  if (const char* line = std::getenv(kLaunchLineVariable); line && *line)
    g_privateLine = line;
  unsetenv(kLaunchLineVariable);
}

std::string CommandLine() {
  if (g_commandLine)
    return *g_commandLine;
  TakePrivateLaunchLine();
  if (g_privateLine)
    return *g_privateLine;
  if (!QCoreApplication::instance())
    return {};
  QStringList args = QCoreApplication::arguments();
  // The first argument is the program's own name.
  args.removeFirst();
  return args.join(' ').toStdString();
}

void SetCommandLine(const std::string& line) { g_commandLine = line; }

void ResetLaunchLine() {
  g_commandLine.reset();
  g_privateTaken = false;
  g_privateLine.reset();
}

} // namespace dorv::platform
