/*
 * Builds the two setup errors whose German texts are fixed.
 */
#include "SetupErrors.h"

EInOutError ReadBeyondEndError() {
  return EInOutError(ioHandleEof, "Das Dateiende wurde erreicht.");
}

EOutOfMemory::EOutOfMemory() : Exception("Nicht gen\xFCgend Arbeitsspeicher.") {}
