/*
 * Writes each INI entry of the setup data, announcing it to the journal first and asking retry or
 * ignore while the write fails. It also adds the records the uninstaller needs: the section or
 * entry to delete and any file the run newly created. The step adds its 1000 gauge units once,
 * after all items.
 */
#include "IniEntries.h"

#include <windows.h>

#include "Directories.h"
#include "Format.h"
#include "SysErrors.h"
#include "WinFiles.h"
#include "WinRegIni.h"
#include "WriteAhead.h"

namespace {

constexpr int IniProgress = 1000;

// A file named with its folder that the run creates goes again once the
// uninstall has left it blank; one without a folder lies in the Windows
// directory and stays.
void RecordCreatedFile(TInstallRun& run, const std::string& file, bool existed) {
  // The file must have been absent before the write and present after it, so an ignored failed
  // write records nothing.
  if (!existed && file.find('\\') != std::string::npos && IsExistingPath(file))
    run.UndoLog->AddRecord(rkIniSection, {file, ""}, sfFileIfBlank);
}

void WriteIniItem(const TSetupContext& setup, TInstallRun& run, const IniItem& item) {
  std::string file = ExpandConstants(item.IniFile, setup.Dirs);
  std::string section = ExpandConstants(item.Section, setup.Dirs);
  std::string key = ExpandConstants(item.Key, setup.Dirs);
  std::string value = ExpandConstants(item.Value, setup.Dirs);
  // With iniCreateOnlyIfMissing and the entry already present, nothing is written, but the
  // uninstall records below are still added.
  if (!key.empty() && (item.Options & iniHasValue) &&
      !((item.Options & iniCreateOnlyIfMissing) && IniEntryPresent(section, key, file))) {
    // Taken before the write. An empty file name counts as existing, so it never gets a
    // created-file record.
    const bool existed = file.empty() || IsExistingPath(file);
    AheadOfIniEntry(run.Journal, file, section, key);
    // A true answer from AskRetryOrIgnore ends the retries and leaves the entry unwritten.
    while (!WriteIniEntry(section, key, value, file)) {
      std::string message =
          Format("Fehler beim erstellen eines Ini-Eintrages in Inidatei %s.", {file});
      if (AskRetryOrIgnore(message + "\r\n" + SysErrorMessage(GetLastError()) + ".",
                           RetryOrIgnoreQuestion))
        break;
    }
    RecordCreatedFile(run, file, existed);
  }
  // Section records whether or not anything was written; flag 1 marks the delete-if-empty option
  // and 0 the plain delete.
  if (item.Options & iniDeleteSectionAtUninstall)
    run.UndoLog->AddRecord(rkIniSection, {file, section}, 0);
  if (item.Options & iniDeleteSectionIfEmptyAtUninstall)
    run.UndoLog->AddRecord(rkIniSection, {file, section}, 1);
  if ((item.Options & iniDeleteEntryAtUninstall) && !key.empty())
    run.UndoLog->AddRecord(rkIniEntry, {file, section, key}, 0);
}

}  // namespace

void WriteIniEntries(const TSetupContext& setup, TInstallRun& run) {
  for (const IniItem& item : setup.Data.IniItems) {
    WriteIniItem(setup, run, item);
    PollCancel(run);
  }
  AddProgress(run, IniProgress);
}
