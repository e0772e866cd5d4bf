/*
 * Schedules a file to replace another, or to be deleted, at the next start of Windows: on NT by a
 * delayed MoveFileEx, elsewhere by adding a rename line to WININIT.INI in the Windows directory,
 * whose whole text is read, extended and written back through a temporary file.
 */
#include "RestartReplace.h"

#include <windows.h>

#include "Format.h"
#include "Handles.h"
#include "PathUtil.h"
#include "SetupErrors.h"
#include "SysErrors.h"
#include "WinFiles.h"
#include "WinInitRename.h"

namespace {

std::string ReadTextFile(const std::string& path) {
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  char buffer[4096];
  DWORD count;
  // Reads in blocks until ReadFile reports zero bytes, which marks the end of the file.
  do {
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr))
      throw InOutErrorOf(GetLastError());
    text.append(buffer, count);
  } while (count > 0);
  return text;
}

void WriteTextFile(const std::string& path, const std::string& text) {
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written;
  if (!WriteFile(file.Get(), text.data(), DWORD(text.size()), &written, nullptr) ||
      written != text.size())
    throw InOutErrorOf(GetLastError());
}

void AddToWinInit(const std::string& line) {
  const std::string iniPath = AppendSlash(WindowsDirectory()) + "WININIT.INI";
  // Without an existing file, the rename line is added to empty text and the file is written
  // directly.
  if (!IsExistingPath(iniPath)) {
    WriteTextFile(iniPath, AddRenameLine("", line));
    return;
  }
  // The profile functions may hold the file's text in their cache.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, iniPath.c_str());
  const std::string text = AddRenameLine(ReadTextFile(iniPath), line);
  // The new text goes to a unique temporary name in the same directory, which then takes the
  // original's place by delete and move; any failure removes the temporary file and rethrows.
  const std::string output = MakeUniqueTempName(WindowsDirectory(), ".tmp");
  try {
    WriteTextFile(output, text);
    if (!DeleteFileA(iniPath.c_str()) || !MoveFileA(output.c_str(), iniPath.c_str()))
      throw InOutErrorOf(GetLastError());
  } catch (...) {
    DeleteFileA(output.c_str());
    throw;
  }
}

}  // namespace

void RestartReplace(const TSystemVersion& system, const std::string& tempFile,
                    const std::string& destFile) {
  if (system.IsNT) {
    if (!MoveFileExA(tempFile.c_str(), destFile.empty() ? nullptr : destFile.c_str(),
                     MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING))
      throw Exception(Format("%s fehlgeschlagen; Code %d", {"MoveFileEx", int(GetLastError())}));
    return;
  }
  // Both paths are converted to short form before the line is built; an empty destination stays
  // empty, which asks for tempFile's deletion.
  AddToWinInit(RenameLine(destFile.empty() ? "" : ShortPathOf(destFile), ShortPathOf(tempFile)));
}
