#include "IniEntries.h"

#include <windows.h>

#include "Directories.h"
#include "Format.h"
#include "InstallRun.h"
#include "SetupContext.h"
#include "SysErrors.h"
#include "WinRegIni.h"

namespace {

constexpr int IniProgress = 1000;

void WriteIniItem(const IniItem& item) {
  std::string file = ExpandConstants(item.IniFile);
  std::string section = ExpandConstants(item.Section);
  std::string key = ExpandConstants(item.Key);
  std::string value = ExpandConstants(item.Value);
  if (!key.empty() && (item.Options & iniHasValue) &&
      !((item.Options & iniCreateOnlyIfMissing) && IniEntryPresent(section, key, file))) {
    while (!WriteIniEntry(section, key, value, file)) {
      std::string message =
          Format("Fehler beim erstellen eines Ini-Eintrages in Inidatei %s.", {file});
      if (AskRetryOrIgnore(message + "\r\n" + SysErrorMessage(GetLastError()) + ".",
                           RetryOrIgnoreQuestion))
        break;
    }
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
