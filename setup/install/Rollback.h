#pragma once
// Taking back a failed or cancelled install run.
#include "InstallRun.h"

// Takes back what the run did, each part whatever the others do: deletes the
// uninstaller program and data file it made and the new files waiting to
// replace files in use at the next restart, undoes log in rollback mode, puts
// back the files it overwrote or deleted (no longer deleted at the end of
// setup) and the older uninstall registrations it replaced. True when every
// record was undone.
bool RollBackInstallRun(TSetupContext& setup, TInstallRun& run, TUndoChanges& log);
