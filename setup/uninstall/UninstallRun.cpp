#include "UninstallRun.h"

#include <windows.h>

#include "Elevation.h"
#include "Format.h"
#include "MsgBox.h"
#include "PathUtil.h"
#include "ProtectedFolders.h"
#include "SelfRemoval.h"
#include "SetupLog.h"
#include "SystemFolders.h"
#include "Undo.h"
#include "UndoChanges.h"
#include "UndoLogReader.h"
#include "UninstallOptions.h"
#include "WinFiles.h"
#include "WinPlatform.h"

namespace {

const char Caption[] = "Deinstallation";
const int ExitRemoved = 0, ExitFailed = 1, ExitNotWanted = 2, ExitRestartNeeded = 3;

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
const char AdminOnlyText[] =
    "%s wurde von einem Administrator installiert und kann nur von einem Administrator "
    "entfernt werden.\r\n\r\nEs wurde nichts entfernt.";
const char RestartText[] =
    "Einige Dateien werden erst beim n\xE4"
    "chsten Neustart des Computers entfernt.";

int Show(const std::string& text, UINT flags) {
  LogLine(text);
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
  return Undo(changes, DetectPlatform().Version);
}

std::vector<std::string> OwnParams() {
  std::vector<std::string> params;
  for (size_t i = 1; i <= CountParams(); ++i) params.push_back(GetParam(i));
  return params;
}

// An administrator's installation with a user's rights: Windows is asked for
// the rights, else nothing is changed. Returns the exit code when this run
// ends here.
bool EndedForRights(const TUndoLog& log, const TUninstallOptions& options, int& exitCode) {
  const TSystemVersion system = DetectPlatform().Version;
  TRightsFacts facts;
  facts.AdminInstall = log.AdminInstall;
  facts.HasAdminRights = HasAdminRights(system);
  facts.CanElevate = CanElevate(system);
  facts.Elevated = options.Elevated;
  const TRightsDecision decision = DecideRights(facts);
  if (decision == rdProceed) return false;
  if (decision == rdElevate) {
    LogLine("Administratorrechte angefordert");
    CloseSetupLog();
    unsigned long code = ExitFailed;
    const TElevatedEnd end =
        RunElevated(OwnProgramPath(), std::string(ElevatedSwitch) + PassedOnOptions(options), code);
    if (end == eeEnded) {
      exitCode = int(code);
      return true;
    }
    if (end == eeDeclined) {
      exitCode = ExitNotWanted;
      return true;
    }
  }
  Show(Format(AdminOnlyText, {log.AppId}), MB_ICONERROR | MB_OK);
  exitCode = ExitFailed;
  return true;
}

int FirstRun(const TUninstallOptions& options) {
  std::string program = OwnProgramPath();
  TUndoLog log = LoadLog(program);
  int exitCode = ExitFailed;
  if (EndedForRights(log, options, exitCode)) return exitCode;
  if (Show(Format(AskText, {log.AppId}), MB_ICONQUESTION | MB_YESNO) != IDYES) return ExitNotWanted;
  // The copy writes the log from here on.
  CloseSetupLog();
  TKernelHandle result;
  StartTemporaryCopy(
      program,
      Format("%s %d %s", {std::string(RemoveSwitch), int(OwnProcessId()), QuoteIfSpaced(program)}) +
          PassedOnOptions(options),
      result);
  exitCode = ReceiveResult(result);
  return exitCode < 0 ? ExitFailed : exitCode;
}

// The first run waits for the result and holds its program file until then;
// that file goes once the first run has ended.
int RemovingRun(const TUninstallOptions& options) {
  const std::string& program = options.Program;
  TUndoLog log = LoadLog(program);
  bool complete = ApplyLog(log);
  bool restart = false;
  if (!DeleteFileIfPresent(DataFileOf(program))) {
    DeleteAtRestart(DataFileOf(program));
    restart = true;
  }
  const int exitCode = !complete ? ExitFailed : restart ? ExitRestartNeeded : ExitRemoved;
  SendResult(options.ResultHandle, exitCode);
  WaitForProcessEnd(options.FirstRunId);
  if (!DeleteFileIfPresent(program)) DeleteAtRestart(program);
  for (const std::string& dir : DirectoriesOf(log))
    if (IsExistingDir(dir)) RemoveEmptyDirectory(dir);
  DeleteAtRestart(OwnProgramPath());
  DeleteAtRestart(DropSlashUnlessRoot(DirectoryPart(OwnProgramPath())));
  if (restart) Show(RestartText, MB_ICONINFORMATION | MB_OK);
  Show(Format(complete ? RemovedText : PartlyRemovedText, {log.AppId}), MB_ICONINFORMATION | MB_OK);
  LogLine(Format("Ende, Exit-Code %d", {exitCode}));
  return exitCode;
}

// The log of "/LOG=": the first run starts it, an elevated run and the copy go
// on with it.
void OpenLog(const TUninstallOptions& options) {
  if (options.LogFileName.empty()) return;
  OpenSetupLog(options.LogFileName, options.Removing || options.Elevated);
  LogLine(options.Removing ? "Deinstallation: Entfernen" : "Deinstallation gestartet");
}

}  // namespace

int UninstallMain() {
  const TUninstallOptions options = ReadUninstallOptions(OwnParams());
  SetBoxesUnattended(options.Silent);
  OpenLog(options);
  int exitCode = ExitFailed;
  try {
    exitCode = options.Removing ? RemovingRun(options) : FirstRun(options);
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    Show(e.Message(), MB_ICONERROR | MB_OK);
  }
  if (!options.Removing) LogLine(Format("Exit-Code %d", {exitCode}));
  CloseSetupLog();
  return exitCode;
}
