// quadsettings FILE: writes the settings file that the distribution installs
// beside the game: one player, one column, sound on, the default name. The
// game keeps its settings only in a file it could read at start-up, so it
// must find one there. The filler comes from a fixed seed: the same bytes on
// every build.
#include <cstdio>

#include "GameState.h"
#include "Random.h"
#include "Settings.h"

namespace {

const uint32_t FillerSeed = 1;
const int32_t SoundOn = 1;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quadsettings FILE\n");
    return 2;
  }
  GameState gs;
  InitGameState(gs);
  Settings st;
  InitSettings(st, SoundOn);
  SeedRandom(FillerSeed);
  uint8_t bytes[SettingsFileSize];
  FormatSettings(gs, st, bytes);
  FILE* f = std::fopen(argv[1], "wb");
  bool ok = f != nullptr && std::fwrite(bytes, 1, sizeof bytes, f) == sizeof bytes;
  if (f != nullptr && std::fclose(f) != 0) ok = false;
  if (!ok) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
