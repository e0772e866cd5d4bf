#pragma once
// What the run leaves the uninstaller: the names of its program and data file
// in the application directory, and the programs it is to run.
#include <string>

#include "InstallRun.h"

// Sets UninstallExeName and UninstallDataName of run to the first base
// dir\unins%.3d for which nothing matches base.* and creates the data file
// empty, so that the name is taken. Raises Exception when all 1000 names
// are taken or the file cannot be created.
void ChooseUninstallFileNames(TInstallRun& run, const std::string& dir);
// Records the UninstallRunItems, last to first.
void RecordUninstallPrograms(const TSetupContext& setup, TInstallRun& run);
