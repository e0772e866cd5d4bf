// Everything the generator writes into game/resources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ArtFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Draws every picture, icon and sound and writes the resource script and
// layout header that name them.
std::vector<ArtFile> GenerateArt();

// The resources and their files, for the script and for checks.
enum class ResKind { kPicture, kMask1, kMask8, kSound, kIcon };
struct ResEntry {
  int id;
  ResKind kind;
  const char* file;
  int w, h;   // pictures and masks
  int bytes;  // sounds
};
const std::vector<ResEntry>& Resources();
