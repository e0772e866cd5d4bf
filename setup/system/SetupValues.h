#pragma once
// The setup-wide values: set once by the start-up (or when the wizard ends)
// and read by the install run and the wizard.
#include <cstdint>
#include <string>
#include <vector>

#include "SetupCmdLine.h"
#include "SetupData.h"
#include "SetupLoader.h"

constexpr int ShellFolderCount = 6;

// The values behind the directory constants. Directories carry no trailing
// backslash, except a drive root such as "C:\".
struct TSetupDirs {
  std::string SourceDir;         // {src}
  std::string TempDir;           // {tmp}; empty until created
  std::string InstallDir;        // {app}
  std::string WinDir;            // {win}
  std::string SystemDir;         // {sys}
  std::string SysDrive;          // {sd}, such as "C:"
  std::string ProgramFilesPath;  // {pf}
  std::string CommonFilesPath;   // {cf}
  std::string GroupName;         // {groupname}
  std::string FontsDir;          // {fonts} when the fonts shell folder has no value
  // Desktop, start menu, programs, startup, send-to, fonts; all empty
  // without the new shell.
  std::string UserShellFolders[ShellFolderCount];
  std::string CommonShellFolders[ShellFolderCount];
};

extern TSetupDirs Dirs;

// What the command line said (its SourceDir is copied into Dirs).
extern TSetupCommandLine CmdLine;

// The wizard's choices (InstallDir and GroupName are in Dirs).
extern bool NoIcons;

// Platform, computed once at program start: IsNT, WinVersion (major * 256
// + minor) and IsNewShell (major version 4 or higher).
extern TSystemVersion RunningSystem;
extern bool IsWin32s;
extern bool IsAdmin;

// The loaded setup data (with NeedsGroup, NeedsRestart and TotalUnpackedSize).
extern TSetupData SetupData;

// Course of the installation.
extern bool RestartChosen;
extern std::string ReadmeFileName;
extern std::vector<std::string> DeleteAfterSetupFiles;
extern std::vector<std::string> DeleteAfterSetupDirs;

// How the installation ended: an unattended setup's exit code.
enum TSetupOutcome { soNotInstalled, soInstalled, soCancelled };
extern TSetupOutcome Outcome;
