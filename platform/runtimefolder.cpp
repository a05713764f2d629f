/*
 * Finds, creates and checks the per-user runtime folder. RuntimeFolder runs these steps in order
 * and keeps the reason for a refusal in g_error, which its next success clears.
 */
#include "platform/runtimefolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace dorv::platform {

namespace {
std::string g_error;
}

std::string RuntimeFolderPath() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && xdg[0] == '/')
    return std::string(xdg) + "/dorv-windows";
  return "/tmp/dorv-" + std::to_string(geteuid());
}

bool PrepareRuntimeFolder(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error)
      *error = path + ": " + why;
    return false;
  };
  // A folder that already exists is no failure here; the checks below decide whether it can be
  // used.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    return fail(std::strerror(errno));
  struct stat st {};
  // lstat: a symbolic link planted under /tmp by someone else must not lead us elsewhere.
  if (lstat(path.c_str(), &st) != 0)
    return fail(std::strerror(errno));
  if (!S_ISDIR(st.st_mode))
    return fail("not a directory");
  if (st.st_uid != geteuid())
    return fail("owned by another user");
  // The mask 077 covers the group and other bits: mode 0750 leaves 050 and is refused, 0700 leaves
  // 0 and passes.
  if ((st.st_mode & 077) != 0)
    return fail("open to other users");
  return true;
}

std::string RuntimeFolder() {
  std::string path = RuntimeFolderPath();
  std::string error;
  if (!PrepareRuntimeFolder(path, &error)) {
    g_error = error;
    return {};
  }
  g_error.clear();
  return path;
}

std::string RuntimeFolderError() { return g_error; }

} // namespace dorv::platform
