// The icon step: the program group and one icon per IconItem, as shell links
// on the new shell and as Program Manager items before it.
#pragma once
#include "InstallRun.h"

// Errors are shown once and end the step; the installation goes on.
void CreateProgramIcons(TSetupContext& setup, TInstallRun& run);
