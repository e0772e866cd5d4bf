#include "StepHooks.h"

#include <windows.h>

#include "InstallRun.h"

bool RegisterUninstallEntry() { return false; }
void CreateProgramIcons() {}
void WriteIniEntries() {}
void WriteRegistryEntries() {}

// Takes back the directories and files the run made, until the full undo of
// every record kind replaces it.
void RollBack() {
  std::list<TUndoRecord>& records = InstallRun.UndoLog->Records();
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    std::vector<std::string> strings = UndoRecordStrings(*record);
    if (strings.empty()) continue;
    if (record->Kind == rkRemoveDirectory && (record->Flags & dfRemoveSelf) &&
        !(record->Flags & dfUninstallOnly))
      RemoveDirectoryA(strings[0].c_str());
    else if (record->Kind == rkRemoveFile && !(record->Flags & ffExisted))
      DeleteFileA(strings[0].c_str());
  }
  records.clear();
}
