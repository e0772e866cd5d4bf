/*
 * Registers a font installed by the file step. It works out the value that names the font's file,
 * enters it in the system's font table after announcing the change to the journal, and adds the
 * font to the running session.
 */
#include "Fonts.h"

#include "Handles.h"

#include <windows.h>

#include "PathUtil.h"
#include "SetupData.h"
#include "WriteAhead.h"

namespace {
const char FontsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
}

std::string FontFileValue(const std::string& file, const std::string& fontsDir) {
  const std::string dir = DirectoryPart(file);
  // The directory is compared with the slash appended. With fontsDir C:\F, the file C:\F\X.TTF
  // gives X.TTF, while C:\F\SUB\X.TTF or a differently cased C:\f\X.TTF keeps its full path.
  return dir == AppendSlash(fontsDir) ? file.substr(dir.size()) : file;
}

void EnterFontInTable(const TSystemVersion& system, TJournalWriter* journal,
                      const std::string& fontName, const std::string& fontFile) {
  if (system.IsNT) {
    AheadOfIniEntry(journal, "", "Fonts", fontName);
    WriteProfileStringA("Fonts", fontName.c_str(), fontFile.c_str());
    return;
  }
  TRegKey key;
  // When the key cannot be opened, nothing is journaled or written.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, FontsKey, 0, KEY_SET_VALUE, &key.Handle) != ERROR_SUCCESS)
    return;
  AheadOfRegistryValue(journal, rootLocalMachine, FontsKey, fontName);
  // The size counts the terminating null.
  RegSetValueExA(key.Handle, fontName.c_str(), 0, REG_SZ,
                 reinterpret_cast<const BYTE*>(fontFile.c_str()), DWORD(fontFile.size() + 1));
}

bool AddFontNow(const std::string& fontFile, unsigned long& errorCode) {
  if (AddFontResourceA(fontFile.c_str()) == 0) {
    errorCode = GetLastError();
    return false;
  }
  // Broadcast without waiting for the windows to answer.
  SendNotifyMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  return true;
}
