// What setup's command line says: "/SL" with a data file and two offsets,
// "/DIR=" and "/GROUP="; for unattended installations "/SILENT",
// "/VERYSILENT" and "/LOG=".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TSetupCommandLine {
  std::string DataFileName;  // empty without "/SL"
  int32_t DataOffset = 0;
  int32_t FileDataOffset = 0;
  std::string SourceDir;  // without a trailing backslash unless a drive root
  std::string CmdLineDir;
  std::string CmdLineGroup;
  bool Silent = false;      // no wizard and no questions: the progress form only
  bool VerySilent = false;  // not even the progress form (implies Silent)
  std::string LogFileName;  // a plain-text log of the run, when given
  // Parameters setup does not know, in their order: ignored, since callers
  // may pass switches of other versions, but named in the log.
  std::vector<std::string> IgnoredParams;
};

// params are the parameters after the program's name; programPath is the
// program's own path. A malformed offset raises EConvertError.
TSetupCommandLine ReadSetupCommandLine(const std::vector<std::string>& params,
                                       const std::string& programPath);
