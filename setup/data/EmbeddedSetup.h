#pragma once
// Setup with its setup data and file data appended to its own program file:
// one file to download. A trailer at the end of the file names the offsets
// that "/SL" would give; a signature appended later (a certificate table,
// which the program's headers point at) is passed over.
#include <cstdint>
#include <string>

#include "ByteSource.h"

struct TEmbeddedSetup {
  uint32_t DataOffset = 0;
  uint32_t FileDataOffset = 0;
};

constexpr size_t EmbeddedTrailerSize = 16;

// The trailer's bytes: the two offsets (little-endian) and a signature.
std::string EmbeddedTrailer(const TEmbeddedSetup& offsets);
// Finds the trailer of a program file; false when it has none or its
// offsets do not fit the file. Raises EInOutError when the file cannot be read.
bool FindEmbeddedSetup(TByteSource& program, TEmbeddedSetup& found);
