/*
 * Turns a unique temporary file name into an empty directory.
 */
#include "TempDir.h"

#include <windows.h>

std::string MakeTempDir() {
  char base[MAX_PATH], dir[MAX_PATH];
  GetTempPathA(sizeof base, base);
  GetTempFileNameA(base, "qdw", 0, dir);
  DeleteFileA(dir);
  CreateDirectoryA(dir, nullptr);
  return dir;
}
