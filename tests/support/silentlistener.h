#pragma once
// A TCP listener on 127.0.0.1 that never completes a connection, as a server behind a filter that
// drops its packets: its backlog of none is taken by connections it never accepts, so the system
// drops every further connection request unanswered and a client stays connecting. Needs no
// privileges (Linux's listen queue).

#include <cstdint>

namespace dorv::test {

class SilentListener {
public:
  // On `port`, or any free port for 0 (a port another socket of this machine left may be taken
  // over at once).
  explicit SilentListener(uint16_t port = 0);
  ~SilentListener();
  SilentListener(const SilentListener &) = delete;
  SilentListener &operator=(const SilentListener &) = delete;

  uint16_t Port() const { return port_; }
  // Whether it listens and a connection to it stays unanswered (checked once, here).
  bool Silent() const { return silent_; }

private:
  int listener_ = -1;
  int fillers_[2] = {-1, -1};
  uint16_t port_ = 0;
  bool silent_ = false;
};

} // namespace dorv::test
