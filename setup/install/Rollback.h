#pragma once
// Taking back a failed or cancelled install run.
#include "InstallRun.h"

// Takes back what the run did by undoing its own journal as it stands, as
// the next start would undo it after a kill; setup's temporary folder stays.
// The files put back are no longer deleted at the end of setup; those whose
// places are in use are listed in run.RestoredAtRestart. True when every
// change was taken back; false also without a journal, or when it cannot be
// read.
bool RollBackInstallRun(TSetupContext& setup, TInstallRun& run);
