#pragma once
// What one run of setup knows, in one struct: what the setup data and the
// command line say, what the user chose, what the run found and decided,
// and the facts of the running system. The program makes the one context at
// start-up and passes it down; a test makes its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SetupCmdLine.h"
#include "SetupData.h"
#include "SetupLoader.h"

class TJournalWriter;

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

// The platform, found once at program start.
struct TSystemFacts {
  TSystemVersion Version;  // IsNT, WinVersion (major * 256 + minor), IsNewShell (4 or higher)
  bool IsWin32s = false;
  bool IsAdmin = false;
};

// How the installation ended: an unattended setup's exit code.
enum TSetupOutcome { soNotInstalled, soInstalled, soCancelled };

// What the run found and decided on its way.
struct TRunResults {
  bool RestartFound = false;  // a file is replaced only at the next restart
  bool RestartChosen = false;
  std::string ReadmeFileName;
  std::vector<std::string> DeleteAfterSetupFiles;
  std::vector<std::string> DeleteAfterSetupDirs;
  TSetupOutcome Outcome = soNotInstalled;
};

struct TSetupContext {
  TSetupCommandLine CmdLine;  // its SourceDir is copied into Dirs
  TSetupData Data;            // as loaded, with NeedsGroup and TotalUnpackedSize; then only read
  TSetupDirs Dirs;            // with the user's InstallDir and GroupName
  bool NoIcons = false;       // the user's choice on the group page
  TSystemFacts System;
  TRunResults Results;
  // Written ahead of every change, from the making of TempDir to the end of
  // setup; none in tests that run without one.
  std::shared_ptr<TJournalWriter> Journal;

  // The setup data asks for a restart, or the file step found one needed.
  bool NeedsRestart() const { return Data.NeedsRestart || Results.RestartFound; }
};
