// Turns the blocks of a description into the setup data model. File sizes,
// checksums, time stamps and versions are filled in later, from the files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SetupData.h"
#include "description.h"

namespace setupc {

struct FileSource {
  std::string Path;  // resolved against the description's folder
  int Line = 0;      // of the block, for messages
  bool TimeGiven = false;
  bool VersionGiven = false;
};

struct DescribedSetup {
  TSetupData Data;
  std::vector<FileSource> Sources;  // Sources[i] belongs to Data.FileItems[i]
  uint32_t SliceSize = 0;           // 0: not given
  int Compression = 9;
  std::vector<std::string> Warnings;  // "name:line: warning: ..."
};

DescribedSetup BuildModel(const Description& d, const std::string& baseDir);

// The words of the language: each block's keys, and the names a key takes
// (flags, choices), for its reference and the test that keeps it complete.
struct KeyWords {
  std::string Block, Key;
  std::vector<std::string> Names;
};
std::vector<KeyWords> DescriptionVocabulary();

}  // namespace setupc
