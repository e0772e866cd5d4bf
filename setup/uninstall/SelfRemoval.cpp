#include "SelfRemoval.h"

#include <windows.h>

#include "Handles.h"
#include "PathUtil.h"
#include "SysErrors.h"
#include "WinFiles.h"

namespace {

const DWORD OriginalEndTimeout = 30000;

}  // namespace

std::string OwnProgramPath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, length);
}

std::string ReadWholeFile(const std::string& path) {
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  BOOL ok;
  while ((ok = ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) && got > 0)
    bytes.append(buffer, got);
  DWORD error = GetLastError();
  if (!ok) throw InOutErrorOf(error);
  return bytes;
}

void StartTemporaryCopy(const std::string& program, const std::string& parameters) {
  std::string copy = MakeUniqueTempName(TempBaseDirectory(), ".exe");
  if (!CopyFileA(program.c_str(), copy.c_str(), TRUE)) throw InOutErrorOf(GetLastError());
  std::string commandLine = QuoteIfSpaced(copy) + " " + parameters;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      DropSlashUnlessRoot(DirectoryPart(copy)).c_str(), &startup, &process)) {
    DWORD error = GetLastError();
    DeleteFileA(copy.c_str());
    throw InOutErrorOf(error);
  }
  TKernelHandle thread(process.hThread), started(process.hProcess);
}

void WaitForProcessEnd(unsigned long processId) {
  TKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  if (!process.Valid()) return;
  WaitForSingleObject(process.Get(), OriginalEndTimeout);
}

unsigned long OwnProcessId() { return GetCurrentProcessId(); }

bool DeleteFileIfPresent(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileA(path.c_str()) || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool RemoveEmptyDirectory(const std::string& path) {
  return RemoveDirectoryA(path.c_str()) != FALSE;
}

void DeleteAtRestart(const std::string& path) {
  MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}
