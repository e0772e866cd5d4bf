#pragma once
// What the uninstaller's command line says, and whether it may go on with
// the rights it has.
#include <string>
#include <vector>

struct TUninstallOptions {
  bool Silent = false;      // no questions, no closing box
  bool VerySilent = false;  // nothing shown at all (implies Silent)
  std::string LogFileName;
  bool Elevated = false;  // started again by "runas": never asks for rights twice
  // The removing copy in the temporary folder: the first run's process id,
  // its program, and the handle through which the result goes back to it.
  bool Removing = false;
  unsigned long FirstRunId = 0;
  std::string Program;
  std::string ResultHandle;
};

extern const char* const RemoveSwitch;
extern const char* const ElevatedSwitch;
extern const char* const ResultSwitch;

// params are the parameters after the program's name.
TUninstallOptions ReadUninstallOptions(const std::vector<std::string>& params);
// The options that a started copy of the uninstaller is given again.
std::string PassedOnOptions(const TUninstallOptions& options);

// Who runs the uninstaller of which installation.
struct TRightsFacts {
  bool AdminInstall = false;    // registered under HKLM, files where only administrators write
  bool HasAdminRights = false;  // this process holds them now
  bool CanElevate = false;      // Windows asks for them on "runas" (Vista and later)
  bool Elevated = false;        // this process was already started that way
};
enum TRightsDecision { rdProceed, rdElevate, rdRefuse };
TRightsDecision DecideRights(const TRightsFacts& facts);
