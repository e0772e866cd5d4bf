// The system's texts for its error codes.
#pragma once
#include <string>

#include "SetupErrors.h"

// The system's text for code, without trailing blanks and dots.
std::string SysErrorMessage(unsigned long code);
// The input/output error for a system error code, carrying its text.
EInOutError InOutErrorOf(unsigned long code);
