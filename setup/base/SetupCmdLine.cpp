/*
 * Turns setup's parameter list into a TSetupCommandLine. An optional leading "/SL" group fixes the
 * data file and both offsets. Each remaining parameter is then matched against the known options,
 * the first match winning, and the rest are kept in order in IgnoredParams.
 */
#include "SetupCmdLine.h"

#include "PathUtil.h"
#include "Strings.h"

namespace {
// Checks the exact length as well as the prefix, so "/SILENTX" is not "/SILENT".
bool IsSwitch(const std::string& param, const std::string& name) {
  return param.size() == name.size() && StartsWithIgnoringCase(param, name);
}
}  // namespace

TSetupCommandLine ReadSetupCommandLine(const std::vector<std::string>& params,
                                       const std::string& programPath) {
  TSetupCommandLine cl;
  size_t firstOption = 0;
  // "/SL" is recognised only as the first parameter and only with its three values; otherwise the
  // source folder is the program's own.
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
    if (StartsWithIgnoringCase(params[i], "/DIR="))
      cl.CmdLineDir = params[i].substr(5);
    else if (StartsWithIgnoringCase(params[i], "/GROUP="))
      cl.CmdLineGroup = params[i].substr(7);
    else if (StartsWithIgnoringCase(params[i], "/LOG="))
      cl.LogFileName = params[i].substr(5);
    else if (IsSwitch(params[i], "/SILENT"))
      cl.Silent = true;
    else if (IsSwitch(params[i], "/VERYSILENT"))
      cl.Silent = cl.VerySilent = true;
    else
      cl.IgnoredParams.push_back(params[i]);
  }
  return cl;
}
