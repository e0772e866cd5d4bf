/*
 * Lets an uninstaller run from a copy of itself. StartTemporaryCopy puts the program into a new,
 * randomly named temporary folder and starts it with an inheritable pipe handle on its command
 * line. The copy sends back a one-byte result through SendResult, which ReceiveResult reads.
 * Further helpers wait for a process by its id with a time limit, read a whole file, delete files
 * and empty folders, or schedule a deletion for the next restart.
 */
#include "SelfRemoval.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Handles.h"
#include "PathUtil.h"
#include "SysErrors.h"
#include "UninstallOptions.h"
#include "WinFiles.h"

namespace {

// 30000 ms: WaitForProcessEnd gives up after 30 seconds even when the process is still running.
const DWORD OriginalEndTimeout = 30000;
const int FolderAttempts = 16;
// Sixteen names are tried; each holds 12 random bytes, written as 24 hex digits after "unins-".
const size_t FolderNameBytes = 12;

template <class F>
F AdvapiFunction(const char* name) {
  // advapi32 is among this program's imports, so it is loaded already.
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("advapi32.dll"), name)));
}

// Bytes from the system's random source for keys. A system without one (the
// first Windows 95) gets bytes from its clocks: the folder is still made only
// when it did not exist.
void DrawRandom(BYTE* bytes, DWORD size) {
  // Each function is looked up once per process; if any is missing, the clock bytes below are
  // used.
  static const auto acquire =
      AdvapiFunction<BOOL(WINAPI*)(HCRYPTPROV*, LPCSTR, LPCSTR, DWORD, DWORD)>(
          "CryptAcquireContextA");
  static const auto generate =
      AdvapiFunction<BOOL(WINAPI*)(HCRYPTPROV, DWORD, BYTE*)>("CryptGenRandom");
  static const auto release =
      AdvapiFunction<BOOL(WINAPI*)(HCRYPTPROV, DWORD)>("CryptReleaseContext");
  HCRYPTPROV provider;
  if (acquire && generate && release &&
      acquire(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT)) {
    const bool drawn = generate(provider, size, bytes) != FALSE;
    release(provider, 0);
    if (drawn) return;
  }
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  // The seed mixes the performance counter, the tick count shifted into the high half, and the
  // process id; each step advances the state and keeps its top byte.
  uint64_t state =
      uint64_t(counter.QuadPart) ^ (uint64_t(GetTickCount()) << 32) ^ GetCurrentProcessId();
  for (DWORD i = 0; i < size; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    bytes[i] = BYTE(state >> 56);
  }
}

// A name no one can guess.
std::string RandomName() {
  BYTE bytes[FolderNameBytes];
  DrawRandom(bytes, sizeof bytes);
  static const char digits[] = "0123456789abcdef";
  std::string name = "unins-";
  // High nibble first: the byte 0xA7 becomes "a7".
  for (BYTE b : bytes) name += {digits[b >> 4], digits[b & 15]};
  return name;
}

// A new folder in the temporary folder that this call made itself: one that
// exists already, whoever made it, is never taken.
std::string MakeOwnTemporaryFolder() {
  for (int attempt = 0; attempt < FolderAttempts; ++attempt) {
    const std::string folder = TempBaseDirectory() + RandomName();
    if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    // A name clash tries a fresh name; any other error throws at once.
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw InOutErrorOf(GetLastError());
  }
  // Every attempt hit an existing name.
  throw InOutErrorOf(ERROR_ALREADY_EXISTS);
}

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
  // Reads in 64 KiB pieces until ReadFile reports zero bytes, which is end of file; a failed read
  // throws with its system error.
  while ((ok = ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) && got > 0)
    bytes.append(buffer, got);
  DWORD error = GetLastError();
  if (!ok) throw InOutErrorOf(error);
  return bytes;
}

void StartTemporaryCopy(const std::string& program, const std::string& parameters,
                        TKernelHandle& result) {
  TKernelHandle write, inherited;
  // Both pipe ends start out non-inheritable; only the duplicate of the write end is inheritable,
  // and result keeps the read end for ReceiveResult.
  if (!CreatePipe(result.Receive(), write.Receive(), nullptr, 0) ||
      !DuplicateHandle(GetCurrentProcess(), write.Get(), GetCurrentProcess(), inherited.Receive(),
                       0, TRUE, DUPLICATE_SAME_ACCESS))
    throw InOutErrorOf(GetLastError());
  const std::string folder = MakeOwnTemporaryFolder();
  // The copy keeps the program's own file name, the part after its directory.
  const std::string copy = folder + "\\" + program.substr(DirectoryPart(program).size());
  // TRUE makes the copy fail if a file of that name exists; on failure the new folder is removed
  // again.
  if (!CopyFileA(program.c_str(), copy.c_str(), TRUE)) {
    const DWORD error = GetLastError();
    RemoveDirectoryA(folder.c_str());
    throw InOutErrorOf(error);
  }
  // The handle's numeric value goes after ResultSwitch in decimal; SendResult turns such a number
  // back into a handle.
  std::string commandLine = QuoteIfSpaced(copy) + " " + parameters + " " + ResultSwitch +
                            std::to_string(reinterpret_cast<uintptr_t>(inherited.Get()));
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  // Inheritance is on, so the duplicated write end reaches the child; the working directory is the
  // copy's folder, and a failed start removes both the copy and the folder.
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                      DropSlashUnlessRoot(DirectoryPart(copy)).c_str(), &startup, &process)) {
    DWORD error = GetLastError();
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(folder.c_str());
    throw InOutErrorOf(error);
  }
  // Both returned handles go into TKernelHandle owners; the started process is not waited for.
  TKernelHandle thread(process.hThread), started(process.hProcess);
}

int ReceiveResult(const TKernelHandle& result) {
  char code = 0;
  DWORD got = 0;
  // -1 when no byte came, e.g. the copy ended without writing one.
  if (!ReadFile(result.Get(), &code, 1, &got, nullptr) || got != 1) return -1;
  return code;
}

void SendResult(const std::string& handle, int code) {
  // No handle text means that no caller waits for a result.
  if (handle.empty()) return;
  TKernelHandle pipe(
      reinterpret_cast<HANDLE>(uintptr_t(std::strtoull(handle.c_str(), nullptr, 10))));
  const char byte = char(code);
  DWORD written = 0;
  WriteFile(pipe.Get(), &byte, 1, &written, nullptr);
}

void WaitForProcessEnd(unsigned long processId) {
  // Only SYNCHRONIZE is requested; a process that is gone or cannot be opened returns at once.
  TKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  if (!process.Valid()) return;
  WaitForSingleObject(process.Get(), OriginalEndTimeout);
}

unsigned long OwnProcessId() { return GetCurrentProcessId(); }

bool DeleteFileIfPresent(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Read-only is cleared first; a file that is gone afterwards also counts as deleted.
  return DeleteFileA(path.c_str()) || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool RemoveEmptyDirectory(const std::string& path) {
  return RemoveDirectoryA(path.c_str()) != FALSE;
}

void DeleteAtRestart(const std::string& path) {
  // MOVEFILE_DELAY_UNTIL_REBOOT with no target schedules path to be deleted at the next restart.
  MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}
