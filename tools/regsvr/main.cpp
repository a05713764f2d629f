// dorv-regsvr: records which component library serves which name, as regsvr32 does.
//   dorv-regsvr [/s] [/u] <library>
// /s: silent (no output); /u: remove the library's names again. Exit 0 on success, 3 when the file
// is no component library, cannot be loaded or its names cannot be recorded, 1 on bad usage.

#include "platform/components.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  bool silent = false;
  bool unregister = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "/s") == 0 || std::strcmp(argv[i], "-s") == 0)
      silent = true;
    else if (std::strcmp(argv[i], "/u") == 0 || std::strcmp(argv[i], "-u") == 0)
      unregister = true;
    else if (path.empty())
      path = argv[i];
  }
  if (path.empty()) {
    if (!silent)
      std::fprintf(stderr, "usage: dorv-regsvr [/s] [/u] <library>\n");
    return 1;
  }
  bool ok = unregister ? dorv::platform::UnregisterComponentLibrary(path)
                       : dorv::platform::RegisterComponentLibrary(path);
  if (!silent)
    std::fprintf(ok ? stdout : stderr, "%s: %s\n", path.c_str(), ok ? "registered" : "not registered");
  return ok ? 0 : 3;
}
