// Taking back the records of the uninstall log, newest first: at once after
// a failed installation (rollback), or as the uninstaller does.
#pragma once
#include "SetupLoader.h"
#include "UndoChanges.h"

// Applies and releases every record of log; true when each succeeded. Every
// failure but the silent abort is shown under the caption "Deinstallation".
// system: the running Windows, whose registry and font table differ.
bool Undo(TUndoChanges& log, bool fullUninstall, const TSystemVersion& system);
