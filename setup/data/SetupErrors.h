#pragma once
// Setup's exception kinds. Every failure carries the text that is shown to
// the user as it stands (German, code page 1252).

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

// A failed read or write; ErrorCode is the system's code, the message its text.
class EInOutError : public Exception {
public:
  EInOutError(int ErrorCode, std::string Text)
      : Exception(std::move(Text)), ErrorCode(ErrorCode) {}
  int ErrorCode;
};

// The system's code for reading past the end of a file.
constexpr int ioHandleEof = 38;
EInOutError ReadBeyondEndError();

class EOutOfMemory : public Exception {
public:
  EOutOfMemory();
};

// The setup data cannot be used here (damaged, incompatible, or meant for
// another Windows version). Shown as a fatal error box before any window.
class ESetupDataRefused : public Exception {
public:
  using Exception::Exception;
};
