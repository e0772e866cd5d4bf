// The setup data compiler: a description in, "SETUP.0" and the disk slices
// (or one single file) out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SetupData.h"
#include "description.h"

namespace setupc {

struct CompileOptions {
  std::string DescriptionName = "setup";  // names the description in messages
  Variables Defines;                      // ${name} values; they beat `define` blocks
  uint32_t SliceSize = 0;                 // 0: the description's, else a 1.44 MB disk
  // Single-file mode when not empty: this file (in the output folder) holds
  // the setup data and then all file data.
  std::string SingleFile;
  std::string Prefix;  // single-file mode: a file whose bytes come first
  // Single-file mode: a trailer naming the offsets ends the file, so that
  // setup as the prefix finds its data without "/SL".
  bool Trailer = false;
};

struct CompileResult {
  TSetupData Data;                 // as written
  std::vector<std::string> Files;  // names written, in the output folder
  uint32_t SliceCount = 0;
  uint32_t DataOffset = 0;  // single-file mode: the "/SL" offsets
  uint32_t FileDataOffset = 0;
  std::vector<std::string> Warnings;  // legal but usually a mistake; "name:line: warning: ..."
};

// Throws CompileError with a message naming the description and line.
CompileResult CompileSetup(const std::string& descriptionText, const std::string& baseDir,
                           const std::string& outDir, const CompileOptions& options);

// Reads the description file; its folder is the base of relative paths.
CompileResult CompileSetupFile(const std::string& descriptionPath, const std::string& outDir,
                               CompileOptions options);

}  // namespace setupc
