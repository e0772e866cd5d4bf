#pragma once
// The file step: the FileItems extracted and put in place under the copy
// rules for existing, newer, read-only, shared and in-use files.
#include "InstallRun.h"

// A missing disk is asked for through run.DiskPrompt.
void InstallFiles(TSetupContext& setup, TInstallRun& run);
