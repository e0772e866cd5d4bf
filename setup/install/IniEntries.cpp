#include "IniEntries.h"

#include <windows.h>

#include "Directories.h"
#include "Format.h"
#include "InstallRun.h"
#include "SetupContext.h"
#include "SysErrors.h"
#include "WinFiles.h"
#include "WinRegIni.h"
#include "WriteAhead.h"

namespace {

constexpr int IniProgress = 1000;

// A file named with its folder that the run creates goes again once the
// uninstall has left it blank; one without a folder lies in the Windows
// directory and stays.
void RecordCreatedFile(const std::string& file, bool existed) {
  if (!existed && file.find('\\') != std::string::npos && IsExistingPath(file))
    InstallRun.UndoLog->AddRecord(rkIniSection, {file, ""}, sfFileIfBlank);
}

void WriteIniItem(const IniItem& item) {
  std::string file = ExpandConstants(item.IniFile);
  std::string section = ExpandConstants(item.Section);
  std::string key = ExpandConstants(item.Key);
  std::string value = ExpandConstants(item.Value);
  if (!key.empty() && (item.Options & iniHasValue) &&
      !((item.Options & iniCreateOnlyIfMissing) && IniEntryPresent(section, key, file))) {
    const bool existed = file.empty() || IsExistingPath(file);
    AheadOfIniEntry(InstallRun.Journal, file, section, key);
    while (!WriteIniEntry(section, key, value, file)) {
      std::string message =
          Format("Fehler beim erstellen eines Ini-Eintrages in Inidatei %s.", {file});
      if (AskRetryOrIgnore(message + "\r\n" + SysErrorMessage(GetLastError()) + ".",
                           RetryOrIgnoreQuestion))
        break;
    }
    RecordCreatedFile(file, existed);
  }
  if (item.Options & iniDeleteSectionAtUninstall)
    InstallRun.UndoLog->AddRecord(rkIniSection, {file, section}, 0);
  if (item.Options & iniDeleteSectionIfEmptyAtUninstall)
    InstallRun.UndoLog->AddRecord(rkIniSection, {file, section}, 1);
  if ((item.Options & iniDeleteEntryAtUninstall) && !key.empty())
    InstallRun.UndoLog->AddRecord(rkIniEntry, {file, section, key}, 0);
}

}  // namespace

void WriteIniEntries() {
  for (const IniItem& item : g_setup.Data.IniItems) {
    WriteIniItem(item);
    PollCancel();
  }
  AddProgress(IniProgress);
}
