#pragma once
// A file handle of CreateFile, closed on every way out.
#include <windows.h>

class TFileHandle {
 public:
  // Raises the I/O error of the system's last error when handle is invalid.
  explicit TFileHandle(HANDLE handle);
  ~TFileHandle();
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  HANDLE Get() const { return FHandle; }

 private:
  HANDLE FHandle;
};
