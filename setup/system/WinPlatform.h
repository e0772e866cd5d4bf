#pragma once
// The platform facts of the running system (SetupContext.h).
#include "SetupContext.h"

// The version and IsWin32s of the running system; IsAdmin is left false.
TSystemFacts DetectPlatform();
// Administrative rights: always outside Windows NT; on NT whether the service
// control manager opens with read, write and execute access.
bool HasAdminRights(const TSystemVersion& system);
// A seed for setup's names that differs between processes started at the
// same moment: the system's random source where there is one, mixed with
// the process id and the clocks.
uint32_t RandomSeed();
