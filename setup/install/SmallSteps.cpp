/*
 * Small steps of the install run, working on the global g_setup and InstallRun: deletions before
 * installing, directory creation, and the uninstall records for deletions and programs. Both kinds
 * of record are added last to first.
 */
#include "SmallSteps.h"

#include "Directories.h"
#include "InstallRun.h"
#include "KeptFiles.h"
#include "MakeDirectory.h"
#include "RunAndRemove.h"
#include "SetupContext.h"

namespace {

// Record flags of an uninstall deletion, by DeleteKind; other kinds are not
// recorded.
const int32_t kUninstallDeleteFlags[] = {
    dfUninstallOnly | dfDeleteFiles,              // dkFilesOnly
    dfUninstallOnly | dfDeleteFiles | dfRecurse,  // dkFilesAndSubdirs
    dfUninstallOnly | dfRemoveSelf,               // dkEmptyDir
};
// This is 3 here; a DeleteKind at or above it has no flags, and RecordUninstallDeletions skips it.
const uint8_t kDeleteKindCount = sizeof kUninstallDeleteFlags / sizeof kUninstallDeleteFlags[0];

// Translates directory options into MakeDirectory flags bit by bit. For example, doKeepAtUninstall
// with doDeleteAfterSetup gives mdNoUninstall | mdDeleteAfterInstall.
int DirectoryFlags(uint8_t options) {
  return ((options & doKeepAtUninstall) ? mdNoUninstall : 0) |
         ((options & doDeleteAfterSetup) ? mdDeleteAfterInstall : 0) |
         ((options & doClaimIfExisting) ? mdAlwaysUninstall : 0);
}

// What the deletions remove is kept for a rollback.
bool RemoveKept(const std::string& dir, TSimpleStringList*) { return RemoveKeptDirectory(dir); }
void KeepCopy(const std::string& file) { KeepDeletedFile(file); }

}  // namespace

void DeleteBeforeInstalling() {
  for (const InstallDeleteItem& item : g_setup.Data.InstallDeleteItems) {
    std::string pattern = ExpandConstants(item.Pattern);
    // Only dkEmptyDir differs in the first two flags passed. A kind not listed is skipped without
    // deleting anything.
    switch (item.DeleteKind) {
      case dkFilesOnly:
        RemoveFilesAndDirs(pattern, false, true, false, nullptr, RemoveKept, KeepCopy);
        break;
      case dkFilesAndSubdirs:
        RemoveFilesAndDirs(pattern, false, true, true, nullptr, RemoveKept, KeepCopy);
        break;
      case dkEmptyDir:
        RemoveFilesAndDirs(pattern, true, false, false, nullptr, RemoveKept, KeepCopy);
        break;
    }
  }
}

void RecordUninstallDeletions() {
  const auto& items = g_setup.Data.UninstallDeleteItems;
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    if (item->DeleteKind < kDeleteKindCount)
      InstallRun.UndoLog->AddRecord(rkRemoveDirectory, {ExpandConstants(item->Pattern)},
                                    kUninstallDeleteFlags[item->DeleteKind]);
}

void CreateDirectories() {
  // InstallDir is made first, with no flags, before any item directory that may lie inside it.
  MakeDirectory(g_setup.Dirs.InstallDir, 0);
  for (const DirItem& item : g_setup.Data.DirItems)
    MakeDirectory(ExpandConstants(item.DirPath), DirectoryFlags(item.Options));
}

void RecordUninstallPrograms() {
  const auto& items = g_setup.Data.UninstallRunItems;
  // runDontWait becomes rfDontWait. All three strings are expanded now, at install time, so the
  // record holds the expanded paths.
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    InstallRun.UndoLog->AddRecord(rkRunProgram,
                                  {ExpandConstants(item->Program), ExpandConstants(item->Arguments),
                                   ExpandConstants(item->StartDir)},
                                  (item->Options & runDontWait) ? rfDontWait : 0);
}
