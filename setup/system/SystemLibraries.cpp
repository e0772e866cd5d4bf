#include "SystemLibraries.h"

#include <string>

#include "WinFiles.h"

namespace {

using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
using TSetDllDirectory = BOOL(WINAPI*)(LPCSTR);
// The value of LOAD_LIBRARY_SEARCH_SYSTEM32, which older headers lack.
constexpr DWORD SearchSystem32 = 0x00000800;

FARPROC KernelFunction(const char* function) {
  // kernel32 is loaded with every program and always from the system.
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), function);
}

}  // namespace

void LoadLibrariesOnlyFromSystem() {
  auto setDefault = reinterpret_cast<TSetDefaultDllDirectories>(
      reinterpret_cast<void*>(KernelFunction("SetDefaultDllDirectories")));
  if (setDefault && setDefault(SearchSystem32)) return;
  auto setDirectory = reinterpret_cast<TSetDllDirectory>(
      reinterpret_cast<void*>(KernelFunction("SetDllDirectoryA")));
  if (setDirectory) setDirectory("");
}

FARPROC SystemLibraryFunction(const char* name, const char* function) {
  const std::string dir = SystemDirectory();
  if (dir.empty()) return nullptr;
  // Never freed: its functions serve until the program ends.
  HMODULE library = LoadLibraryA((dir + "\\" + name).c_str());
  return library ? GetProcAddress(library, function) : nullptr;
}
