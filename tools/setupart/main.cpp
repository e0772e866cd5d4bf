// setupart OUTDIR: draws setup's pictures into OUTDIR (setup/resources).
#include <cstdio>
#include <exception>
#include <string>

#include "setup_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setupart OUTDIR\n");
    return 2;
  }
  try {
    // Each file is written to OUTDIR joined with '/'. The first failure stops the run with exit
    // code 1 and keeps the files written before it.
    for (const TArtFile& f : GenerateSetupArt()) {
      std::string path = std::string(argv[1]) + "/" + f.Name;
      FILE* out = std::fopen(path.c_str(), "wb");
      // fclose is checked as well, since buffered data can fail to reach the file only at close.
      if (!out || std::fwrite(f.Data.data(), 1, f.Data.size(), out) != f.Data.size() ||
          std::fclose(out)) {
        std::fprintf(stderr, "setupart: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setupart: %s\n", e.what());
    return 1;
  }
  return 0;
}
