/*
 * Reads a file's version resource through version.dll functions, each looked up by name once per
 * process and kept in a static. VersionBlock loads the whole resource, and the two readers query
 * it for the fixed file info or for a named string of the first listed language. A missing
 * function or a failed step gives false or an empty string.
 */
#include "FileVersion.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "Format.h"
#include "SystemLibraries.h"

namespace {

template <class F>
F VersionFunction(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(SystemLibraryFunction("version.dll", name)));
}

using TQuery = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);

TQuery QueryFunction() {
  // Looked up on the first call only.
  static const auto query = VersionFunction<TQuery>("VerQueryValueA");
  return query;
}

// The file's whole version resource; empty when it has none.
std::vector<char> VersionBlock(const std::string& path) {
  static const auto infoSize =
      VersionFunction<DWORD(WINAPI*)(LPCSTR, LPDWORD)>("GetFileVersionInfoSizeA");
  static const auto infoOf =
      VersionFunction<BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID)>("GetFileVersionInfoA");
  std::vector<char> block;
  // All three functions must be found; otherwise the block stays empty.
  if (!infoSize || !infoOf || !QueryFunction()) return block;
  DWORD handle;
  const DWORD size = infoSize(path.c_str(), &handle);
  if (size == 0) return block;
  block.resize(size);
  // A failed read clears the block, so callers see the same result as for a file without a
  // resource.
  if (!infoOf(path.c_str(), 0, size, block.data())) block.clear();
  return block;
}

}  // namespace

bool ReadFileVersion(const std::string& path, uint32_t& versionMS, uint32_t& versionLS) {
  std::vector<char> block = VersionBlock(path);
  VS_FIXEDFILEINFO* info;
  UINT length;
  // The length check keeps a too-short fixed-info block from being read.
  if (block.empty() ||
      !QueryFunction()(block.data(), "\\", reinterpret_cast<void**>(&info), &length) ||
      length < sizeof *info)
    return false;
  versionMS = info->dwFileVersionMS;
  versionLS = info->dwFileVersionLS;
  return true;
}

std::string ReadVersionText(const std::string& path, const std::string& name) {
  std::vector<char> block = VersionBlock(path);
  WORD* translation;
  UINT length;
  // At least one language/code-page pair (two WORDs) is needed, and only the first is used.
  if (block.empty() ||
      !QueryFunction()(block.data(), "\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translation), &length) ||
      length < 2 * sizeof(WORD))
    return "";
  const std::string key =
      Format("\\StringFileInfo\\%.4x%.4x\\%s", {int(translation[0]), int(translation[1]), name});
  char* text;
  if (!QueryFunction()(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &length) ||
      length == 0)
    return "";
  // strnlen stops at the text's NUL and never reads past the reported length.
  return std::string(text, strnlen(text, length));
}
