#include "UninstallRun.h"

#include <windows.h>

#include <cstdlib>

#include "Format.h"
#include "MsgBox.h"
#include "PathUtil.h"
#include "ProtectedFolders.h"
#include "SelfRemoval.h"
#include "SystemFolders.h"
#include "Undo.h"
#include "UndoChanges.h"
#include "UndoLogReader.h"
#include "WinFiles.h"
#include "WinPlatform.h"

namespace {

const char RemoveSwitch[] = "/REMOVE";
const char Caption[] = "Deinstallation";
const int ExitRemoved = 0, ExitFailed = 1, ExitNotWanted = 2;

const char AskText[] =
    "M\xF6"
    "chten Sie %s und alle zugeh\xF6rigen Komponenten vollst\xE4ndig entfernen?";
const char RefusedText[] =
    "Die Deinstallationsdatei \"%s\" kann nicht verwendet werden:\r\n%s\r\n\r\n"
    "Es wurde nichts entfernt.";
const char RemovedText[] = "%s wurde erfolgreich von Ihrem Computer entfernt.";
const char PartlyRemovedText[] =
    "%s wurde entfernt, einige Elemente konnten jedoch nicht entfernt werden. "
    "Sie k\xF6nnen diese von Hand entfernen.";

int Show(const std::string& text, UINT flags) {
  return ShowPlainBox(text, Caption, flags | MB_SETFOREGROUND);
}

std::string DataFileOf(const std::string& program) {
  std::string::size_type dot = program.rfind('.');
  std::string::size_type slash = program.find_last_of("\\:");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return program + ".dat";
  return program.substr(0, dot) + ".dat";
}

// The log of the data file beside program; shows why it cannot be used and
// raises EAbort when it cannot.
TUndoLog LoadLog(const std::string& program) {
  std::string dataFile = DataFileOf(program);
  try {
    return ParseUndoLog(ReadWholeFile(dataFile));
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    Show(Format(RefusedText, {dataFile, e.Message()}), MB_ICONERROR | MB_OK);
    throw EAbort();
  }
}

// Directories the log removes only when empty: the uninstaller's own folder
// is among them and is empty only once its two files are gone. Neither a
// folder that was there before nor one of Windows' own is among them.
std::vector<std::string> DirectoriesOf(const TUndoLog& log) {
  const std::vector<std::string> protectedFolders = SystemOwnedFolders(DetectPlatform().Version);
  std::vector<std::string> dirs;
  for (auto r = log.Records.rbegin(); r != log.Records.rend(); ++r) {
    if (r->Kind != rkRemoveDirectory || !(r->Flags & dfRemoveSelf) ||
        (r->Flags & (dfDeleteFiles | dfExisted)))
      continue;
    const std::string dir = UndoRecordStrings(*r).at(0);
    if (!IsProtectedFolder(dir, protectedFolders)) dirs.push_back(dir);
  }
  return dirs;
}

bool ApplyLog(const TUndoLog& log) {
  TUndoChanges changes;
  changes.AppId = log.AppId;
  changes.AppDir = log.AppDir;
  changes.AdminInstall = log.AdminInstall;
  changes.Records().assign(log.Records.begin(), log.Records.end());
  return Undo(changes, true, DetectPlatform().Version);
}

int FirstRun() {
  std::string program = OwnProgramPath();
  TUndoLog log = LoadLog(program);
  if (Show(Format(AskText, {log.AppId}), MB_ICONQUESTION | MB_YESNO) != IDYES) return ExitNotWanted;
  StartTemporaryCopy(program, Format("%s %d %s", {std::string(RemoveSwitch), int(OwnProcessId()),
                                                  QuoteIfSpaced(program)}));
  return ExitRemoved;
}

int RemovingRun(unsigned long firstRunId, const std::string& program) {
  WaitForProcessEnd(firstRunId);
  TUndoLog log = LoadLog(program);
  bool complete = ApplyLog(log);
  complete = DeleteFileIfPresent(program) && complete;
  complete = DeleteFileIfPresent(DataFileOf(program)) && complete;
  for (const std::string& dir : DirectoriesOf(log))
    if (IsExistingDir(dir)) RemoveEmptyDirectory(dir);
  DeleteAtRestart(OwnProgramPath());
  DeleteAtRestart(DropSlashUnlessRoot(DirectoryPart(OwnProgramPath())));
  Show(Format(complete ? RemovedText : PartlyRemovedText, {log.AppId}), MB_ICONINFORMATION | MB_OK);
  return complete ? ExitRemoved : ExitFailed;
}

}  // namespace

int UninstallMain() {
  try {
    if (CountParams() == 3 && GetParam(1) == RemoveSwitch)
      return RemovingRun(std::strtoul(GetParam(2).c_str(), nullptr, 10), GetParam(3));
    return FirstRun();
  } catch (const EAbort&) {
    return ExitFailed;
  } catch (const Exception& e) {
    Show(e.Message(), MB_ICONERROR | MB_OK);
    return ExitFailed;
  }
}
