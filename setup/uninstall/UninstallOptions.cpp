/*
 * Turns the uninstaller's parameters into TUninstallOptions, and rebuilds the quiet and log
 * switches that a started copy is given again. It also decides from TRightsFacts whether to go on,
 * to ask for elevation, or to refuse.
 */
#include "UninstallOptions.h"

#include <cstdlib>

#include "PathUtil.h"
#include "Strings.h"

const char* const RemoveSwitch = "/REMOVE";
const char* const ElevatedSwitch = "/ELEVATED";
const char* const ResultSwitch = "/RESULT=";

namespace {

// "/REMOVE" counts only as the first parameter and only with a process id and a program path after
// it; only then are these three skipped before the switches are read.
const size_t RemovingParams = 3;

bool IsSwitch(const std::string& param, const std::string& name) {
  // The length must match exactly and case is ignored, so "/silent" matches but "/SILENTX" does
  // not.
  return param.size() == name.size() && StartsWithIgnoringCase(param, name);
}

}  // namespace

TUninstallOptions ReadUninstallOptions(const std::vector<std::string>& params) {
  TUninstallOptions o;
  size_t first = 0;
  // Unlike the other switches, RemoveSwitch is compared with case.
  if (params.size() >= RemovingParams && params[0] == RemoveSwitch) {
    o.Removing = true;
    // Text that is not a number gives 0 here.
    o.FirstRunId = std::strtoul(params[1].c_str(), nullptr, 10);
    o.Program = params[2];
    first = RemovingParams;
  }
  for (size_t i = first; i < params.size(); ++i) {
    const std::string& p = params[i];
    // Unknown parameters are ignored; "/LOG=" and the result switch take the rest of their
    // parameter as the value, and a later one overrides an earlier one.
    if (StartsWithIgnoringCase(p, "/LOG="))
      o.LogFileName = p.substr(5);
    else if (StartsWithIgnoringCase(p, ResultSwitch))
      o.ResultHandle = p.substr(std::string(ResultSwitch).size());
    else if (IsSwitch(p, "/SILENT"))
      o.Silent = true;
    else if (IsSwitch(p, "/VERYSILENT"))
      o.Silent = o.VerySilent = true;
    else if (IsSwitch(p, ElevatedSwitch))
      o.Elevated = true;
  }
  return o;
}

std::string PassedOnOptions(const TUninstallOptions& options) {
  std::string text;
  if (options.VerySilent)
    text += " /VERYSILENT";
  else if (options.Silent)
    text += " /SILENT";
  if (!options.LogFileName.empty()) text += " " + QuoteIfSpaced("/LOG=" + options.LogFileName);
  return text;
}

TRightsDecision DecideRights(const TRightsFacts& facts) {
  // A user's installation, or a process that already holds the rights, goes on. Otherwise
  // elevation is asked for only once: an elevated run that still lacks rights, or a system that
  // cannot elevate, is refused.
  if (!facts.AdminInstall || facts.HasAdminRights) return rdProceed;
  return facts.CanElevate && !facts.Elevated ? rdElevate : rdRefuse;
}
