#pragma once
// A request to end from outside (SIGTERM from a lobby or a service manager, SIGINT at a terminal,
// SIGHUP when the session goes) ends the program as EndProgram does: at once, without unload
// events, but with its end steps, so the runtime folder keeps no files of ours.

namespace dorv::platform {

// Call once the application object exists. The signal only wakes the event loop; the end itself
// runs there, where the end steps may do anything.
void EndProgramOnTerminationSignals();

} // namespace dorv::platform
