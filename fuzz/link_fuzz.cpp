// The receive path: the wire, the rings, the receive slot, the held player-left notices, the
// dispatcher's frame, the proxy handshake, the login and reconnect replies and the lobby's
// messages, with table play left out (fuzz/harness.h gives the input format).

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  dorv::fuzz::Initialize(argc, argv, dorv::fuzz::Reach::ReceivePath);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  dorv::fuzz::RunInput(data, size);
  return 0;
}
