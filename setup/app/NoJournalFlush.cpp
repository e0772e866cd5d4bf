// The journal benchmark's baseline: writes go to the journal unflushed.
#include "JournalFlush.h"

bool FlushJournal(HANDLE) { return true; }
