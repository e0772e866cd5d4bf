/*
 * Looks up the system's message text for an error code and wraps it in an EInOutError.
 */
#include "SysErrors.h"

#include <windows.h>

std::string SysErrorMessage(unsigned long code) {
  char buffer[512] = "";
  DWORD len = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, sizeof buffer, nullptr);
  // Strips the line breaks, blanks and final dots that system texts end with; a failed lookup
  // returns 0 and so gives an empty string.
  while (len > 0 && (static_cast<unsigned char>(buffer[len - 1]) <= ' ' || buffer[len - 1] == '.'))
    --len;
  return std::string(buffer, len);
}

EInOutError InOutErrorOf(unsigned long code) {
  std::string text = SysErrorMessage(code);
  // Falls back to a plain text, such as "I/O error 123", when the system has none.
  if (text.empty()) text = "I/O error " + std::to_string(code);
  return EInOutError(int(code), text);
}
