// A record of the uninstall log in words, for the "/LOG=" file.
#pragma once
#include <string>

#include "UndoFormat.h"

// Its kind's German name, its strings quoted, and its flags.
std::string DescribeUndoRecord(const TUndoRecord& record);
