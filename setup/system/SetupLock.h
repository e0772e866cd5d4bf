#pragma once
// One setup at a time on the machine, from the undoing of killed runs at its
// start to the end of its own run's journal: two setups that undo and
// install at once would take back each other's changes.
#include "SetupLoader.h"

// Takes the machine's setup lock (a named mutex, in the global namespace
// where there are sessions); false when another setup holds it. A setup
// that was killed holding it leaves it free. Taking it again is harmless.
bool LockSetupRuns(const TSystemVersion& system);
// Lets the next setup start; nothing when not held.
void UnlockSetupRuns();

extern const char* const AnotherSetupRunningText;
