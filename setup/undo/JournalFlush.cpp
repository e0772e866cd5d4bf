/*
 * Flushes the journal file's buffers to disk, giving FlushFileBuffers' result as bool.
 */
#include "JournalFlush.h"

bool FlushJournal(HANDLE file) { return FlushFileBuffers(file) != FALSE; }
