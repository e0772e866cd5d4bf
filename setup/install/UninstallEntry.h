// The entry in the system's list of removable programs.
#pragma once
#include <string>
#include <vector>

#include "InstallRun.h"

// The parent of the entries, under HKLM or HKCU.
extern const char* const UninstallKeyPath;

// The run's registration step: the entry made and recorded for the
// uninstaller; false when none was made.
bool RegisterUninstallEntry(const TSetupContext& setup, TInstallRun& run);

// A further value of the entry: a text, or a number written as a DWORD.
struct TEntryValue {
  std::string Name;
  std::string Text;
  bool IsNumber = false;
  uint32_t Number = 0;
};

// Creates the entry "<title>_vs<n>" for the first free n (after deleting the
// numbered entries of title when replace is set) under HKLM when admin,
// otherwise HKCU, with its display name, uninstall command and the further
// values. Returns the entry's path below the root, or empty without the new
// shell or when the parent key cannot be opened. What it replaces is kept in
// the run's journal. Raises when the entry cannot be written.
std::string CreateUninstallEntry(TInstallRun& run, const TSystemVersion& system, bool admin,
                                 const std::string& titleWithVersion,
                                 const std::string& uninstallExe, bool replace,
                                 const std::vector<TEntryValue>& values = {});
// After the file step: the version and publisher of the installed main
// program's version resource go into the run's entry.
void CompleteUninstallEntry(const TSetupContext& setup, const TInstallRun& run);
