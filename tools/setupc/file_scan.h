// What the setup data says about one source file, and its compressed contents.
#pragma once

#include <cstdint>
#include <string>

namespace setupc {

struct ScannedFile {
  uint32_t UnpackedSize = 0;
  uint32_t Adler32 = 1;
  uint64_t TimeStamp = 0;  // FILETIME ticks of the last write, in local time
  bool HasVersion = false;
  uint32_t VersionMS = 0, VersionLS = 0;
  std::string Stored;  // one zlib stream of the contents
};

// Reads, checks and compresses (zlib level 0..9) one file. Throws
// std::runtime_error with the reason when the file cannot be read or is too big.
ScannedFile ScanFile(const std::string& path, int level);

// A file's compressed size as the setup data holds it, in 32 bits. Throws
// std::runtime_error when it is 4 GiB or more: it would wrap.
uint32_t StoredSizeField(uint64_t storedBytes);

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// FILETIME ticks (100 ns since 1601-01-01) of a calendar date and time, taken as
// it stands (no time zone applied). False when a field is out of range.
bool MakeFileTime(int year, int month, int day, int hour, int minute, int second, uint64_t& ticks);

}  // namespace setupc
