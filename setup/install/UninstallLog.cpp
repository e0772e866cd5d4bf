/*
 * Chooses the uninstaller's file names in the application directory and records the uninstall
 * programs. The data file is created at once, so that a later run picks the next number.
 */
#include "UninstallLog.h"

#include <windows.h>

#include "Directories.h"
#include "Format.h"
#include "Handles.h"
#include "PathUtil.h"
#include "SysErrors.h"
#include "UniqueName.h"
#include "WriteAhead.h"

namespace {

const int kNameCount = 1000;

bool AnythingMatches(const std::string& pattern) {
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA(pattern.c_str(), &found));
  if (!search.Valid()) return false;
  return true;
}

// Tries unins000 through unins999. Because base.* matches any extension, a lone unins000.txt also
// moves the choice on to unins001.
std::string FreeBaseName(const std::string& dir) {
  for (int n = 0; n < kNameCount; ++n) {
    std::string base = AppendSlash(dir) + Format("unins%.3d", {n});
    if (!AnythingMatches(base + ".*")) return base;
  }
  throw Exception(TooManyFilesMessage);
}

void CreateEmptyFile(const std::string& path) {
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

void ChooseUninstallFileNames(TInstallRun& run, const std::string& dir) {
  std::string base = FreeBaseName(dir);
  run.UninstallExeName = base + ".exe";
  run.UninstallDataName = base + ".dat";
  // Journaled before the file exists, so that a rollback can remove it.
  AheadOfFileCreated(run.Journal, run.UninstallDataName);
  CreateEmptyFile(run.UninstallDataName);
}

void RecordUninstallPrograms(const TSetupContext& setup, TInstallRun& run) {
  const auto& items = setup.Data.UninstallRunItems;
  // Walks the items in reverse, maps runDontWait to rfDontWait and expands the strings now with
  // setup.Dirs.
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    run.UndoLog->AddRecord(
        rkRunProgram,
        {ExpandConstants(item->Program, setup.Dirs), ExpandConstants(item->Arguments, setup.Dirs),
         ExpandConstants(item->StartDir, setup.Dirs)},
        (item->Options & runDontWait) ? rfDontWait : 0);
}
