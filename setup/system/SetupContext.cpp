/*
 * Defines the one global context and puts it back to its defaults.
 */
#include "SetupContext.h"

TSetupContext g_setup;

void ResetSetup() { g_setup = TSetupContext(); }
