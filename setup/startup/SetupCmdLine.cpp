/*
 * Turns setup's parameters into a TSetupCommandLine. An optional leading "/SL" block names the
 * data file and its two offsets, and that file's directory becomes the source directory. Without
 * the block the source directory is the program's own. The remaining parameters are scanned for
 * /DIR= and /GROUP=, matched without regard to case.
 */
#include "SetupCmdLine.h"

#include "Exceptions.h"
#include "PathUtil.h"

namespace {
// Only the first strlen(prefix) characters are compared, and only those of s are upper-cased, so
// prefix must already be upper case: "/dir=C:\x" matches "/DIR=".
bool StartsWithIgnoringCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    unsigned char a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(prefix[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}
}  // namespace

TSetupCommandLine ReadSetupCommandLine(const std::vector<std::string>& params,
                                       const std::string& programPath) {
  TSetupCommandLine cl;
  size_t firstOption = 0;
  // The block needs all four parameters. With fewer, the scan starts at 0, and a lone "/SL"
  // matches no option and is ignored.
  if (params.size() >= 4 && params[0] == "/SL") {
    cl.DataFileName = params[1];
    cl.SourceDir = DirectoryPart(params[1]);
    cl.DataOffset = StrToInt(params[2]);
    cl.FileDataOffset = StrToInt(params[3]);
    firstOption = 4;
  } else {
    cl.SourceDir = DirectoryPart(programPath);
  }
  cl.SourceDir = DropSlashUnlessRoot(cl.SourceDir);
  for (size_t i = firstOption; i < params.size(); ++i) {
    // The value is the rest after the prefix (5 or 7 characters). When an option is repeated, its
    // last occurrence wins.
    if (StartsWithIgnoringCase(params[i], "/DIR="))
      cl.CmdLineDir = params[i].substr(5);
    else if (StartsWithIgnoringCase(params[i], "/GROUP="))
      cl.CmdLineGroup = params[i].substr(7);
  }
  return cl;
}
