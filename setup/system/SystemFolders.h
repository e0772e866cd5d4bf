#pragma once
// The folders that belong to the running Windows and its users.
#include <string>
#include <vector>

#include "SetupLoader.h"

// The paths of every protected folder the system names; empty ones left out.
std::vector<std::string> SystemOwnedFolders(const TSystemVersion& system);
