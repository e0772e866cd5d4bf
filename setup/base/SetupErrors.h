#pragma once
// Setup's exception kinds. Every failure carries the text that is shown to
// the user as it stands (German, code page 1252), except the silent abort.

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

// Unwinds without any message: cancel, Abort in a retry prompt, quitting a
// prompt.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// A text that is not the number, or the format argument, it should be.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A control or form used in a way its state does not allow.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// A failed read or write; ErrorCode is the system's code, the message its text.
class EInOutError : public Exception {
 public:
  EInOutError(int ErrorCode, std::string Text) : Exception(std::move(Text)), ErrorCode(ErrorCode) {}
  int ErrorCode;
};

// The system's code for reading past the end of a file.
constexpr int ioHandleEof = 38;
EInOutError ReadBeyondEndError();

class EOutOfMemory : public Exception {
 public:
  EOutOfMemory();
};
