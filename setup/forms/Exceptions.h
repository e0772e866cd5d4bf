// The exception kinds of setup. Every error carries a German message except
// the few the platform words in English; EAbort unwinds without a message.
#pragma once
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// The silent abort: cancel, Abort in a retry prompt, quitting a prompt.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// A file or directory operation failed with a system error code.
class EInOutError : public Exception {
 public:
  EInOutError(int errorCode, const std::string& message) : Exception(message), ErrorCode(errorCode) {}
  int ErrorCode;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EOutOfMemory : public Exception {
 public:
  EOutOfMemory() : Exception("Out of memory") {}
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Reads a decimal integer: optional leading blanks, an optional sign, digits,
// within 32 bits. Anything else raises "'%s' is not a valid integer value".
int StrToInt(const std::string& s);
