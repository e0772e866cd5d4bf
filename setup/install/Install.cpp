/*
 * Runs an installation inside a small form. The constructor wires the run to the form's undo log,
 * gauge and file label and to setup's journal, and sets the gauge total. RunInstallSteps then runs
 * the steps in a fixed order with a cancel poll between them; closing the form meanwhile only sets
 * a cancel request on the run. A failure goes to FailRun, which reports it, rolls the run back and
 * ends the message loop. Success ends the journal run, drops the undo records and moves the
 * background window on.
 */
#include "Install.h"

#include "Deletions.h"
#include "IniEntries.h"
#include "InstallFiles.h"
#include "JournalWriter.h"
#include "MakeDirectory.h"
#include "MsgBox.h"
#include "ProgramIcons.h"
#include "RegistryEntries.h"
#include "Rollback.h"
#include "SetupLog.h"
#include "UninstallEntry.h"
#include "UninstallLog.h"

namespace {

// Gauge units for each icon and for the INI and registry steps as a whole, the same 1000 that
// IniEntries adds.
const int64_t kUnitsPerEntry = 1000;

// Files whose places are in use come back only with the next restart.
void TellRestoredAtRestart(const TInstallRun& run) {
  if (run.RestoredAtRestart.empty()) return;
  std::string text =
      "Folgende Dateien sind noch in Gebrauch und werden beim n\xE4"
      "chsten Neustart des Computers wiederhergestellt:\r\n";
  for (const std::string& file : run.RestoredAtRestart) text += "\r\n" + file;
  ShowMessageBox(text, "", mbInformation, MB_OK);
}

bool WritesUninstallData(const TSetupContext& setup) {
  return (setup.Data.Header.Options & hoWriteUninstallData) != 0;
}

}  // namespace

// Example: stored sizes 30000 and 5000, three icons, some INI items and no registry items give
// 35000 + 3000 + 1000 = 39000.
int64_t InstallProgressTotal(const TSetupData& data) {
  int64_t total = 0;
  for (const FileItem& item : data.FileItems) total += item.StoredSize;
  total += kUnitsPerEntry * int64_t(data.IconItems.size());
  if (!data.IniItems.empty()) total += kUnitsPerEntry;
  if (!data.RegistryItems.empty()) total += kUnitsPerEntry;
  return total;
}

TInstallForm::TInstallForm(TSetupContext& setup) : TSetupChildForm("TInstallForm"), FSetup(setup) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(biSystemMenu);
  SetClientSize(FormWidth, FormHeight);
  SetCaption("Setup");
  // Without a main form, the form keeps its default position.
  if (TForm* background = Application->MainForm()) {
    POINT at = CentredIn(background->ClientRect(), Width(), Height());
    SetBounds(at.x, at.y, Width(), Height());
  }
  TFontSpec gaugeFont;
  gaugeFont.Color = clBlack;
  gaugeFont.Style = fsBold;
  ProgressGauge.SetFont(gaugeFont);
  CancelButton.SetCaption("&Abbrechen");
  CancelButton.SetCancel(true);
  CancelButton.ModalResult = mrCancel;
  // Close goes through FormCloseQuery, so the button only asks to cancel.
  CancelButton.OnClick = [this] { Close(); };

  // Run points into this form's members, so it is usable only while the form lives.
  Run.UndoLog = &UndoLog;
  Run.Journal = FSetup.Journal.get();
  Run.ProgressGauge = &ProgressGauge;
  Run.FilenameLabel = &FilenameLabel;
  SetProgressTotal(Run, InstallProgressTotal(FSetup.Data));
  UndoLog.AppId = FSetup.Data.Header.AppTitle;
  UndoLog.AdminInstall = FSetup.System.IsAdmin;
}

TInstallForm::~TInstallForm() = default;

void TInstallForm::FormCloseQuery(bool& canClose) {
  // Finished lets the close made by RunInstallSteps through. Any other close is refused, and a
  // confirmed quit only sets CancelRequested on the run.
  if (Finished) return;
  canClose = false;
  if (AskQuitSetup()) Run.CancelRequested = true;
}

void TInstallForm::ShowStatus(const char* text) {
  LogLine(std::string("Schritt: ") + text);
  StatusLabel.SetCaption(text);
  // Repainted at once rather than on a later paint message.
  StatusLabel.Repaint();
}

void TInstallForm::RunSteps() {
  DeleteBeforeInstalling(FSetup, Run);
  PollCancel(Run);
  RecordUninstallDeletions(FSetup, Run);
  PollCancel(Run);
  ShowStatus("Erstelle Verzeichnisse...");
  CreateDirectories(FSetup, Run);
  PollCancel(Run);
  if (WritesUninstallData(FSetup)) {
    // The names are chosen before the file step, which writes the uninstaller entry to
    // Run.UninstallExeName.
    ChooseUninstallFileNames(Run, FSetup.Dirs.InstallDir);
    Run.UninstallEntryCreated = RegisterUninstallEntry(FSetup, Run);
  }
  ShowStatus("Extrahiere Dateien...");
  InstallFiles(FSetup, Run);
  ShowProgressFile(Run, "");
  CompleteUninstallEntry(FSetup, Run);
  PollCancel(Run);
  if (!FSetup.NoIcons && FSetup.Data.NeedsGroup) {
    ShowStatus("Erstelle Programmsymbole...");
    CreateProgramIcons(FSetup, Run);
  }
  PollCancel(Run);
  if (FSetup.Data.Header.IniItemCount != 0) {
    ShowStatus("Erstelle INI-Eintr\xE4ge...");
    WriteIniEntries(FSetup, Run);
  }
  PollCancel(Run);
  if (FSetup.Data.Header.RegistryItemCount != 0) {
    ShowStatus("Erstelle Registrierungseintr\xE4ge...");
    WriteRegistryEntries(FSetup, Run);
  }
  PollCancel(Run);
  if (WritesUninstallData(FSetup)) {
    ShowStatus("Speichere Informationen f\xFCr die Deinstallation...");
    RecordUninstallPrograms(FSetup, Run);
    if (FSetup.Data.Header.Options & hoUseAppDir) UndoLog.AppDir = FSetup.Dirs.InstallDir;
    UndoLog.SaveToFile(Run.UninstallDataName);
  }
}

void TInstallForm::RunInstallSteps() {
  try {
    // Only std::exception is caught; anything else propagates without a rollback.
    RunSteps();
  } catch (const std::exception& e) {
    FailRun(&e);
    return;
  }
  Run.RunCompleted = true;
  FSetup.Results.Outcome = soInstalled;
  LogLine("Installation abgeschlossen.");
  // Ended before the copies go: a kill from here on undoes nothing.
  if (Run.Journal) Run.Journal->EndRun();
  // The records serve only RollBackInstallRun in FailRun, which a completed run no longer reaches.
  UndoLog.Records().clear();
  Finished = true;
  Close();
  PostStepMessage();
}

void TInstallForm::FailRun(const std::exception* error) {
  bool aborted = dynamic_cast<const EAbort*>(error) != nullptr;
  // A quit from the disk prompt also raises EAbort; without a cancel request the outcome is left
  // as it was.
  if (aborted && Run.CancelRequested) FSetup.Results.Outcome = soCancelled;
  LogLine(aborted ? std::string("Installation abgebrochen.")
                  : std::string("Fehler: ") + error->what());
  if (!aborted) {
    // Only the exception dialog depends on Silent; ShowMessageBox is called either way.
    if (!FSetup.CmdLine.Silent) Application->HandleException(*error);
    ShowMessageBox(
        "Die Installation konnte nicht abgeschlossen werden.\r\n\r\nBitte beheben Sie den Fehler "
        "und f\xFChren Sie Setup erneut aus.",
        "", mbError, MB_OK);
  }
  // RunCompleted is set only after RunSteps returns, so a failure reaching this point always rolls
  // back.
  if (!Run.RunCompleted) {
    LogLine(RollBackInstallRun(FSetup, Run) ? "Alle \xC4nderungen wurden zur\xFC"
                                              "ckgenommen."
                                            : "Nicht alle \xC4nderungen konnten zur\xFC"
                                              "ckgenommen werden.");
    TellRestoredAtRestart(Run);
  }
  if (Run.Journal) Run.Journal->EndRun();
  // Ends setup's message loop instead of posting StepMessage.
  PostQuitMessage(0);
}
