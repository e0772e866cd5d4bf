/*
 * Journals left by killed runs are found in the journal folder that matches this setup's rights.
 * Each one is opened exclusively, then parsed into an undo plan and judged by who wrote it. Only a
 * jvUndo verdict leads to undoing the entries, after the user agrees, and then to deleting the
 * journal and its copies folder. A journal refused as damaged is renamed to its copies folder's
 * name plus .defekt and reported on its own. Journals of other verdicts are collected in
 * TLeftAlone and reported together in one box at the end. Copies folders left without a journal
 * are removed after all journals have been handled.
 */
#include "JournalRecovery.h"

#include <windows.h>

#include <memory>

#include "Format.h"
#include "Handles.h"
#include "JournalPlan.h"
#include "JournalTrust.h"
#include "JournalUndo.h"
#include "JournalWriter.h"
#include "MsgBox.h"
#include "SetupErrors.h"
#include "SetupLog.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinSecurity.h"

namespace {

const char* const DamagedExt = ".defekt";

// The journal's copies folder: its path without the extension.
std::string CopiesFolderOf(const std::string& journal) {
  // Precondition: the journal name ends in JournalExt. For example, "X" + JournalExt gives the
  // folder "X". JournalsIn only yields names that match "*" + JournalExt.
  return journal.substr(0, journal.size() - std::string(JournalExt).size());
}

// The damaged name sits beside the copies folder, so ClearOrphanedCopies finds it and leaves the
// copies in place for inspection.
void KeepDamaged(const std::string& journal, const EJournalRefused& refused) {
  const std::string kept = CopiesFolderOf(journal) + DamagedExt;
  MoveFileA(journal.c_str(), kept.c_str());
  ShowMessageBox(
      refused.Message() + "\r\n\r\n" + Format("Das Protokoll wurde als \"%s\" aufbewahrt.", {kept}),
      "", mbError, MB_OK);
}

// When Cancel is chosen, EAbort leaves before the journal is deleted, so the journal waits for the
// next start.
void UndoRun(TSetupContext& setup, const TJournalPlan& plan) {
  // Setup's own temporary folder alone is cleared without a question.
  if (plan.Changes > 0 &&
      ShowMessageBox(RecoveryText(plan), "", mbInformation, MB_OKCANCEL) != IDOK)
    throw EAbort();
  const TUndoneEntries undone = UndoJournalEntries(setup, plan.Undo);
  for (const std::string& file : undone.RestoredAtRestart)
    LogLine(
        "Beim n\xE4"
        "chsten Neustart wiederhergestellt: " +
        file);
  // Files put back only at restart count as not yet undone. For example, 2 failures plus 3 restart
  // files give 5 in the warning.
  const int failed = undone.Failed + int(undone.RestoredAtRestart.size());
  if (failed == 0) {
    LogLine(
        "Die abgebrochene Installation wurde vollst\xE4ndig zur\xFC"
        "ckgenommen.");
    return;
  }
  ShowMessageBox(Format("%d \xC4nderungen der abgebrochenen Installation konnten nicht sofort "
                        "zur\xFC"
                        "ckgenommen werden. Dateien, die in Gebrauch sind, werden beim "
                        "n\xE4"
                        "chsten Neustart des Computers wiederhergestellt.",
                        {failed}),
                 "", mbWarning, MB_OK);
}

// Why a journal is left alone, by verdict: in the log with its path, and as
// the box's line.
const char* const LeftAloneLog[] = {"", "Protokoll wartet auf ein Setup mit Administratorrechten: ",
                                    "Protokoll wartet auf das Setup seines Benutzers: ",
                                    "Protokoll unbekannter Herkunft, nicht zur\xFC"
                                    "ckgenommen: "};
const char* const LeftAloneLine[] = {
    "", "Eine abgebrochene Installation wartet darauf, dass ein Administrator Setup ausf\xFChrt.",
    "Eine abgebrochene Installation eines anderen Benutzers wartet darauf, dass dieser Benutzer "
    "Setup ausf\xFChrt.",
    "Das Protokoll einer abgebrochenen Installation stammt nicht von einem Setup, dem Setup hier "
    "vertrauen kann; es bleibt unver\xE4ndert."};

// The journals a setup leaves alone, counted by verdict.
struct TLeftAlone {
  // Indexed by TJournalVerdict values. TellLeftAlone reads only the range from jvForAdministrator
  // to jvUntrusted, so the empty first entry of both tables is never shown.
  int Count[jvUntrusted + 1] = {};
  void Add(TJournalVerdict verdict, const std::string& journal) {
    ++Count[verdict];
    LogLine(LeftAloneLog[verdict] + journal);
  }
};

// Builds one box with a line for each verdict that occurred, separated by blank lines. Nothing is
// shown when no journal was left alone.
void TellLeftAlone(const TLeftAlone& left) {
  std::string text;
  for (int verdict = jvForAdministrator; verdict <= jvUntrusted; ++verdict)
    if (left.Count[verdict] > 0)
      text += (text.empty() ? "" : "\r\n\r\n") + std::string(LeftAloneLine[verdict]);
  if (!text.empty()) ShowMessageBox(text, "", mbInformation, MB_OK);
}

// What the setup that found the journal, and the journal, say of its writer.
TJournalFacts FactsOf(const TSetupContext& setup, HANDLE file, const TJournalPlan& plan,
                      bool inWindowsFolder) {
  TJournalFacts facts;
  facts.SetupIsAdmin = setup.System.IsAdmin;
  facts.IsNT = setup.System.Version.IsNT;
  facts.InWindowsFolder = inWindowsFolder;
  facts.OwnSid = CurrentUserSid();
  // The owner is read from the open handle, so it belongs to the very file whose contents are
  // judged.
  facts.OwnerSid = FileOwnerSid(file);
  facts.WriterSid = plan.WriterSid;
  facts.WriterElevated = plan.WriterElevated;
  facts.NamesUserHive = plan.NamesUserHive;
  return facts;
}

// A handle whose information cannot be read is treated as if it had the reparse attribute, so its
// journal is left as untrusted.
bool IsLinkHandle(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return !GetFileInformationByHandle(file, &info) ||
         (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// One journal, held so that no other setup takes it meanwhile.
void Recover(TSetupContext& setup, const std::string& journal, bool inWindowsFolder,
             TLeftAlone& left) {
  std::unique_ptr<TFileHandle> file;
  try {
    // Share mode 0 holds the journal exclusively while it is recovered. The catch below treats a
    // failed open as a journal held by a setup that is still running.
    file.reset(new TFileHandle(CreateFileA(journal.c_str(), GENERIC_READ | READ_CONTROL, 0, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
  } catch (const EInOutError&) {
    LogLine("Protokoll in Gebrauch (ein anderes Setup l\xE4uft): " + journal);
    return;
  }
  if (IsLinkHandle(file->Get())) {
    left.Add(jvUntrusted, journal);
    return;
  }
  LogLine("Protokoll einer abgebrochenen Installation: " + journal);
  TJournalPlan plan;
  try {
    plan = PlanJournalUndo(ParseJournal(ReadJournalBytes(file->Get())), CopiesFolderOf(journal));
    // A copies folder that is a reparse point makes the journal count as damaged, like a parse
    // failure.
    if (IsReparsePoint(plan.CopiesFolder)) RefuseDamagedJournal("Ordner der Kopien");
  } catch (const EJournalRefused& refused) {
    // The exclusive handle is closed first, because it would block the rename in KeepDamaged.
    file.reset();
    KeepDamaged(journal, refused);
    return;
  }
  const TJournalVerdict verdict = JudgeJournal(FactsOf(setup, file->Get(), plan, inWindowsFolder));
  if (verdict != jvUndo) {
    left.Add(verdict, journal);
    return;
  }
  // An empty undo list skips both the question and the undo, but the journal and its folder are
  // still removed.
  if (!plan.Undo.empty()) UndoRun(setup, plan);
  file.reset();
  // The copies are removed only after the journal is gone, so a journal that stays still finds the
  // copies it names.
  if (DeleteFileA(journal.c_str())) RemoveCopiesFolder(plan.CopiesFolder);
}

// Folders and reparse entries that match the pattern are skipped, as is a journal folder that is
// itself a reparse point.
std::vector<std::string> JournalsIn(const std::string& folder) {
  std::vector<std::string> journals;
  if (IsReparsePoint(folder)) return journals;
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA((folder + "\\*" + JournalExt).c_str(), &found));
  if (search.Valid()) do {
      if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        journals.push_back(folder + "\\" + found.cFileName);
    } while (FindNextFileA(search.Get(), &found));
  return journals;
}

// Folders of copies without a journal beside them (a run killed between
// making its folder and its journal, or whose journal went and not its
// copies), while no other setup runs: nothing will ever read them.
void ClearOrphanedCopies(const std::string& folder) {
  if (IsReparsePoint(folder)) return;
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
  // A temp-named directory is kept while either its journal or its .defekt file exists. Journals
  // left alone therefore keep their copies.
  if (search.Valid()) do {
      const std::string copies = folder + "\\" + found.cFileName;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsTempName(found.cFileName, "") &&
          !IsExistingPath(copies + JournalExt) && !IsExistingPath(copies + DamagedExt)) {
        LogLine("Kopien ohne Protokoll entfernt: " + copies);
        RemoveCopiesFolder(copies);
      }
    } while (FindNextFileA(search.Get(), &found));
}

}  // namespace

// An administrator's setup handles only the administrators' folder, and only once
// MakeJournalFolder has secured it. Otherwise it reports nothing from there. The admin flag also
// serves as the inWindowsFolder fact.
void RecoverKilledRuns(TSetupContext& setup) {
  const bool admin = setup.System.IsAdmin;
  const std::string folder = JournalFolder(admin);
  TLeftAlone left;
  // An administrator's setup reads only a folder it has secured.
  if (!admin || MakeJournalFolder(folder, setup.System)) {
    for (const std::string& journal : JournalsIn(folder)) Recover(setup, journal, admin, left);
    ClearOrphanedCopies(folder);
  }
  // A setup without admin rights does not open the administrators' journals. It only counts each
  // one as waiting for an administrator.
  if (!admin)
    for (const std::string& journal : JournalsIn(JournalFolder(true)))
      left.Add(jvForAdministrator, journal);
  TellLeftAlone(left);
}
