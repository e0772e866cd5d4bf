#pragma once
// The next start of setup after a run that was killed: its journal is found
// before anything else, the user is told, the run's changes are undone
// newest first, and only then does setup go on.
#include "SetupContext.h"

// Undoes every journal left by a run that did not end (one in use belongs
// to a setup still running and stays). A damaged journal is reported, undone
// in nothing, and kept beside as name.defekt. Raises EAbort when the user
// chooses to end setup instead; the journal then waits for the next start.
void RecoverKilledRuns(TSetupContext& setup);
