/*
 * Loads a library and calls its self-registration or unregistration export; TLibrary frees the
 * library again on every return path. TryDllRegisterServer turns each failure into a message text
 * and returns empty on success, while CallDllUnregisterServer only reports success or failure.
 */
#include "SelfRegistration.h"

#include <windows.h>

#include "Format.h"

namespace {

using TServerExport = HRESULT(STDAPICALLTYPE*)();

// The message carries the stage name and the numeric code, which is either an HRESULT or a system
// error.
std::string Failed(const char* stage, long code) {
  return Format("%s fehlgeschlagen; Code %d", {stage, code});
}

// Frees the library on every way out.
class TLibrary {
 public:
  explicit TLibrary(const std::string& path) : FModule(LoadLibraryA(path.c_str())) {}
  ~TLibrary() {
    if (FModule) FreeLibrary(FModule);
  }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  HMODULE Module() const { return FModule; }
  TServerExport Export(const char* name) const {
    return reinterpret_cast<TServerExport>(reinterpret_cast<void*>(GetProcAddress(FModule, name)));
  }

 private:
  HMODULE FModule;
};

}  // namespace

std::string TryDllRegisterServer(const std::string& path) {
  TLibrary library(path);
  if (!library.Module()) return Failed("LoadLibrary", long(GetLastError()));
  TServerExport registerServer = library.Export("DllRegisterServer");
  if (!registerServer) return "DllRegisterServer Export nicht gefunden";
  HRESULT result = registerServer();
  // FAILED treats only negative HRESULTs as failures, so a success code such as S_FALSE still
  // gives an empty string.
  return FAILED(result) ? Failed("DllRegisterServer", long(result)) : std::string();
}

bool CallDllUnregisterServer(const std::string& path) {
  TLibrary library(path);
  if (!library.Module()) return false;
  TServerExport unregisterServer = library.Export("DllUnregisterServer");
  return unregisterServer && SUCCEEDED(unregisterServer());
}
