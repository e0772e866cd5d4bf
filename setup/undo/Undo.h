// Taking back the records of the uninstall log, newest first, as the
// uninstaller does. (A failed installation is undone by its journal.)
#pragma once
#include "SetupLoader.h"
#include "UndoChanges.h"

// Applies and releases every record of log; true when each succeeded. Every
// failure but the silent abort is shown under the caption "Deinstallation".
// system: the running Windows, whose registry and font table differ.
bool Undo(TUndoChanges& log, const TSystemVersion& system);
