// The registry step: keys and values of the setup data's RegistryItems.
#pragma once
#include <string>

#include "InstallRun.h"

// The registry step: every RegistryItem written, failures offered for
// retry, the uninstall records added also after Ignore.
void WriteRegistryEntries(const TSetupContext& setup, TInstallRun& run);

// Creates the key of item, with keyPath and valueName expanded, and writes
// its value, its constants expanded with dirs, as its DataType says, each
// change written ahead to journal (null: none). Raises with the message of
// the failure and the system's reason.
void WriteRegistryItem(const TSetupDirs& dirs, TJournalWriter* journal, const RegistryItem& item,
                       const std::string& keyPath, const std::string& valueName);
