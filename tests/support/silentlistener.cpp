#include "tests/support/silentlistener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dorv::test {

namespace {

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A connection request that is left to the system; -1 when none could be made.
int StartConnecting(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  const sockaddr_in address = Loopback(port);
  ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
  return fd;
}

} // namespace

SilentListener::SilentListener(uint16_t port) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0)
    return;
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = Loopback(port);
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
      ::listen(listener_, 0) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  // The queue of connections waiting to be accepted is full once these are in it (or, where the
  // system keeps no place at all, they wait unanswered themselves).
  for (int &filler : fillers_)
    filler = StartConnecting(port_);
  const int probe = StartConnecting(port_);
  if (probe < 0)
    return;
  pollfd wait{probe, POLLOUT, 0};
  silent_ = ::poll(&wait, 1, 300) == 0;
  ::close(probe);
}

SilentListener::~SilentListener() {
  for (int fd : fillers_)
    if (fd >= 0)
      ::close(fd);
  if (listener_ >= 0)
    ::close(listener_);
}

} // namespace dorv::test
