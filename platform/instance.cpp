#include "platform/instance.h"

#include "platform/runtimefolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dorv::platform {

namespace {
int g_lockFd = -1;

int OpenLockFile(const std::string& name) {
  std::string folder = RuntimeFolder();
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
    return -1;
  return open((folder + "/" + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
} // namespace

InstanceState AcquireInstanceLock(const std::string& name) {
  if (g_lockFd >= 0)
    return InstanceState::First;
  int fd = OpenLockFile(name);
  if (fd < 0)
    return InstanceState::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    return err == EWOULDBLOCK ? InstanceState::AlreadyRunning : InstanceState::Unavailable;
  }
  g_lockFd = fd;
  return InstanceState::First;
}

void ReleaseInstanceLock() {
  if (g_lockFd < 0)
    return;
  flock(g_lockFd, LOCK_UN);
  close(g_lockFd);
  g_lockFd = -1;
}

bool OtherInstanceRunning(const std::string& name) {
  if (g_lockFd >= 0)
    return false;
  int fd = OpenLockFile(name);
  if (fd < 0)
    return false;
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd); // closing drops the lock we may just have taken
  return held;
}

} // namespace dorv::platform
