// printf-like formatting of setup's messages with typed arguments.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

class TFormatArg {
 public:
  TFormatArg(int value) : FIsText(false), FNumber(value) {}
  TFormatArg(long value) : FIsText(false), FNumber(value) {}
  TFormatArg(unsigned value) : FIsText(false), FNumber(value) {}
  TFormatArg(unsigned long value) : FIsText(false), FNumber(int64_t(value)) {}
  TFormatArg(long long value) : FIsText(false), FNumber(value) {}
  TFormatArg(const std::string& value) : FIsText(true), FText(value) {}
  TFormatArg(const char* value) : FIsText(true), FText(value) {}
  bool IsText() const { return FIsText; }
  int64_t Number() const { return FNumber; }
  const std::string& Text() const { return FText; }

 private:
  bool FIsText;
  int64_t FNumber = 0;
  std::string FText;
};

// Fills format's %s, %d, %u and %x (with flags, width and precision, "%*d"
// excepted) and %% from args in order. A specifier without its argument, or
// with one of the other kind, raises EConvertError.
std::string Format(const std::string& format, std::initializer_list<TFormatArg> args);
