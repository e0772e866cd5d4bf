#pragma once
// The next start of setup after a run that was killed: its journal is found
// before anything else, the user is told, the run's changes are undone
// newest first, and only then does setup go on.
#include "SetupContext.h"

// Undoes every journal left by a run that did not end in the one journal
// folder of a setup with these rights, when this setup may undo it (one in
// use belongs to a setup still running and stays; one of another user or
// of an untrusted writer is left and reported). A damaged journal is
// reported, undone in nothing, and kept beside as name.defekt. Folders of
// copies without a journal go. Raises EAbort when the user chooses to end
// setup instead; the journal then waits for the next start. Called holding
// the setup lock.
void RecoverKilledRuns(TSetupContext& setup);
