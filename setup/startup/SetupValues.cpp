/*
 * Holds setup's process-wide state: the directories, the command-line values, the running system's
 * facts, the loaded setup data, and what is left to do once setup ends.
 */
#include "SetupValues.h"

TSetupDirs Dirs;

std::string DataFileName;
int32_t DataOffset = 0;
int32_t FileDataOffset = 0;
std::string CmdLineDir;
std::string CmdLineGroup;

bool NoIcons = false;

bool IsWin32s = false;
bool IsNT = false;
uint16_t WinVersion = 0;
bool IsNewShell = false;
bool IsAdmin = false;

// Copies the three version globals into one value; before they are set it reports zero and false.
TSystemVersion RunningSystem() {
  TSystemVersion system;
  system.IsNT = IsNT;
  system.WinVersion = WinVersion;
  system.IsNewShell = IsNewShell;
  return system;
}

TSetupData SetupData;

bool RestartChosen = false;
std::string ReadmeFileName;
std::vector<std::string> DeleteAfterSetupFiles;
std::vector<std::string> DeleteAfterSetupDirs;
