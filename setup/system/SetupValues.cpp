/*
 * Defines the setup-wide values, each holding its default until start-up or the wizard sets it.
 */
#include "SetupValues.h"

TSetupDirs Dirs;

TSetupCommandLine CmdLine;

bool NoIcons = false;

TSystemVersion RunningSystem;
bool IsWin32s = false;
bool IsAdmin = false;

TSetupData SetupData;

bool RestartChosen = false;
std::string ReadmeFileName;
std::vector<std::string> DeleteAfterSetupFiles;
std::vector<std::string> DeleteAfterSetupDirs;

TSetupOutcome Outcome = soNotInstalled;
