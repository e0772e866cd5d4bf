#include "Deletions.h"

#include <windows.h>

#include "Directories.h"
#include "KeptFiles.h"
#include "RunAndRemove.h"

namespace {

// Record flags of an uninstall deletion, by DeleteKind; other kinds are not
// recorded.
const int32_t kUninstallDeleteFlags[] = {
    dfUninstallOnly | dfDeleteFiles,              // dkFilesOnly
    dfUninstallOnly | dfDeleteFiles | dfRecurse,  // dkFilesAndSubdirs
    dfUninstallOnly | dfRemoveSelf,               // dkEmptyDir
};
const uint8_t kDeleteKindCount = sizeof kUninstallDeleteFlags / sizeof kUninstallDeleteFlags[0];

}  // namespace

void DeleteBeforeInstalling(const TSetupContext& setup, TInstallRun& run) {
  // What the deletions remove is kept for a rollback.
  auto removeKept = [&](const std::string& dir, TSimpleStringList*) {
    return RemoveKeptDirectory(run, dir);
  };
  // A file whose copy cannot be made stays, as one that cannot be deleted.
  auto keepCopy = [&](const std::string& file) {
    try {
      KeepDeletedFile(run, file);
      return true;
    } catch (const EInOutError&) {
      return false;
    }
  };
  for (const InstallDeleteItem& item : setup.Data.InstallDeleteItems) {
    std::string pattern = ExpandConstants(item.Pattern, setup.Dirs);
    switch (item.DeleteKind) {
      case dkFilesOnly:
        RemoveFilesAndDirs(pattern, false, true, false, nullptr, removeKept, keepCopy);
        break;
      case dkFilesAndSubdirs:
        RemoveFilesAndDirs(pattern, false, true, true, nullptr, removeKept, keepCopy);
        break;
      case dkEmptyDir:
        RemoveFilesAndDirs(pattern, true, false, false, nullptr, removeKept, keepCopy);
        break;
    }
  }
}

void RecordUninstallDeletions(const TSetupContext& setup, TInstallRun& run) {
  const auto& items = setup.Data.UninstallDeleteItems;
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    if (item->DeleteKind < kDeleteKindCount)
      run.UndoLog->AddRecord(rkRemoveDirectory, {ExpandConstants(item->Pattern, setup.Dirs)},
                             kUninstallDeleteFlags[item->DeleteKind]);
}

void DeleteAfterSetup(TRunResults& results) {
  for (const std::string& f : results.DeleteAfterSetupFiles) DeleteFileA(f.c_str());
  results.DeleteAfterSetupFiles.clear();
  // Newest first: a directory made on the way to another comes before it.
  for (auto d = results.DeleteAfterSetupDirs.rbegin(); d != results.DeleteAfterSetupDirs.rend();
       ++d)
    RemoveDirectoryA(d->c_str());
  results.DeleteAfterSetupDirs.clear();
}
