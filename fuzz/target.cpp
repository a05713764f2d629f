// One libFuzzer target, built twice (fuzz/CMakeLists.txt): DORV_FUZZ_REACH picks how far into the
// client the inputs reach (fuzz/harness.h gives the reaches and the input format).
//   dorv_fuzz_link   the receive path: the wire, the rings, the receive slot, the held player-left
//                    notices, the dispatcher's frame, the proxy handshake, the login and reconnect
//                    replies and the lobby's messages, with table play left out
//   dorv_fuzz_table  everything the program does with what the server sends, table play and its
//                    windows included, on a table laid out as the program lays it out

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  dorv::fuzz::Initialize(argc, argv, dorv::fuzz::Reach::DORV_FUZZ_REACH);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  dorv::fuzz::RunInput(data, size);
  return 0;
}
