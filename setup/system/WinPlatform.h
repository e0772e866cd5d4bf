#pragma once
// The platform facts of the running system (SetupContext.h).
#include "SetupContext.h"

// The version and IsWin32s of the running system; IsAdmin is left false.
TSystemFacts DetectPlatform();
// Administrative rights: always outside Windows NT; on NT whether the service
// control manager opens with read, write and execute access.
bool HasAdminRights(const TSystemVersion& system);
