// The exception kinds the form layer adds to setup's own: the silent abort,
// the conversion error and misuse of a control.
#pragma once
#include <string>

#include "SetupErrors.h"

// Unwinds without any message: cancel, Abort in a retry prompt, quitting a
// prompt.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Reads a decimal integer: optional leading blanks, an optional sign, digits,
// within 32 bits. Anything else raises "'%s' is not a valid integer value".
int StrToInt(const std::string& s);
