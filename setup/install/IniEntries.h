#pragma once
// The INI step: entries of the setup data's IniItems.
#include "InstallRun.h"

void WriteIniEntries(const TSetupContext& setup, TInstallRun& run);
