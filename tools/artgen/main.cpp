// artgen OUTDIR: draws the game's pictures, icons and sounds into OUTDIR.
#include <cstdio>
#include <exception>
#include <string>

#include "art.h"

int main(int argc, char** argv) {
  // A wrong argument count exits with 2, other failures with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTDIR\n");
    return 2;
  }
  try {
    for (const ArtFile& f : GenerateArt()) {
      std::string path = std::string(argv[1]) + "/" + f.name;
      FILE* out = std::fopen(path.c_str(), "wb");
      // A failed open, short write or failed close stops the run; files written before stay in
      // OUTDIR.
      if (!out || std::fwrite(f.bytes.data(), 1, f.bytes.size(), out) != f.bytes.size() ||
          std::fclose(out)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
