#pragma once
// The single-instance lock: a second copy of the program finds the first one's lock held.

#include <string>

namespace dorv::platform {

enum class InstanceState {
  First,          // the lock is ours: no other copy runs
  AlreadyRunning, // another process of this user holds it
  Unavailable,    // the runtime folder or the lock file cannot be used
};

// Takes the lock file `name` in the runtime folder ("dorv.lock" for the client) and keeps it for
// the life of the process (the system drops it when the process ends, however it ends).
InstanceState AcquireInstanceLock(const std::string& name = "dorv.lock");
// Gives the lock up early (tests, and a clean unload).
void ReleaseInstanceLock();
// Whether another copy holds the lock, without taking it.
bool OtherInstanceRunning(const std::string& name = "dorv.lock");

} // namespace dorv::platform
