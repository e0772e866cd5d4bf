#pragma once
// Taking back a failed or cancelled install run.
#include "UndoChanges.h"

// Deletes the uninstaller program and data file the run made, undoes log in
// rollback mode, then puts back the files the run overwrote or deleted.
// True when every record was undone.
bool RollBackInstallRun(TUndoChanges& log);
