// Everything the program does with what the server sends, table play and its windows included,
// on a table laid out as the program lays it out (fuzz/harness.h gives the input format).

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  dorv::fuzz::Initialize(argc, argv, dorv::fuzz::Reach::TablePlay);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  dorv::fuzz::RunInput(data, size);
  return 0;
}
