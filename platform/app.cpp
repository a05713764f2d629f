#include "platform/app.h"

#include <QCoreApplication>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <system_error>

namespace dorv::platform {

namespace {
std::optional<std::string> g_appPath;
std::optional<std::string> g_commandLine;
} // namespace

std::string AppPath() {
  if (g_appPath)
    return *g_appPath;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string dir = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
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

std::string CommandLine() {
  if (g_commandLine)
    return *g_commandLine;
  if (!QCoreApplication::instance())
    return {};
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  return args.join(' ').toStdString();
}

void SetCommandLine(const std::string& line) { g_commandLine = line; }

} // namespace dorv::platform
