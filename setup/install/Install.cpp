#include "Install.h"

#include "IniEntries.h"
#include "InstallRun.h"
#include "KeptFiles.h"
#include "MsgBox.h"
#include "ProgramIcons.h"
#include "RegistryEntries.h"
#include "Rollback.h"
#include "SetupContext.h"
#include "SetupLog.h"
#include "SmallSteps.h"
#include "StepHooks.h"
#include "UninstallEntry.h"
#include "UninstallNames.h"

namespace {

const int64_t kUnitsPerEntry = 1000;

// Files whose places are in use come back only with the next restart.
void TellRestoredAtRestart() {
  if (InstallRun.RestoredAtRestart.empty()) return;
  std::string text =
      "Folgende Dateien sind noch in Gebrauch und werden beim n\xE4"
      "chsten Neustart des Computers wiederhergestellt:\r\n";
  for (const std::string& file : InstallRun.RestoredAtRestart) text += "\r\n" + file;
  ShowMessageBox(text, "", mbInformation, MB_OK);
}

bool WritesUninstallData() { return (g_setup.Data.Header.Options & hoWriteUninstallData) != 0; }

}  // namespace

int64_t InstallProgressTotal() {
  int64_t total = 0;
  for (const FileItem& item : g_setup.Data.FileItems) total += item.StoredSize;
  total += kUnitsPerEntry * int64_t(g_setup.Data.IconItems.size());
  if (!g_setup.Data.IniItems.empty()) total += kUnitsPerEntry;
  if (!g_setup.Data.RegistryItems.empty()) total += kUnitsPerEntry;
  return total;
}

TInstallForm::TInstallForm() : TSetupChildForm("TInstallForm") {
  SetBorderStyle(bsDialog);
  SetBorderIcons(biSystemMenu);
  SetClientSize(FormWidth, FormHeight);
  SetCaption("Setup");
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
  CancelButton.OnClick = [this] { Close(); };

  InstallRun = TInstallRun();
  InstallRun.UndoLog = &UndoLog;
  InstallRun.ProgressGauge = &ProgressGauge;
  InstallRun.FilenameLabel = &FilenameLabel;
  SetProgressTotal(InstallProgressTotal());
  UndoLog.AppId = g_setup.Data.Header.AppTitle;
  UndoLog.AdminInstall = g_setup.System.IsAdmin;
}

TInstallForm::~TInstallForm() { InstallRun = TInstallRun(); }

void TInstallForm::FormCloseQuery(bool& canClose) {
  if (Finished) return;
  canClose = false;
  if (AskQuitSetup()) InstallRun.CancelRequested = true;
}

void TInstallForm::ShowStatus(const char* text) {
  LogLine(std::string("Schritt: ") + text);
  StatusLabel.SetCaption(text);
  StatusLabel.Repaint();
}

void TInstallForm::RunSteps() {
  Journal.reset(
      new TJournalWriter(JournalFolders(), g_setup.Data.Header.AppTitle, g_setup.Dirs.TempDir));
  InstallRun.Journal = Journal.get();
  LogLine("Protokoll der Installation: " + Journal->FileName());
  DeleteBeforeInstalling();
  PollCancel();
  RecordUninstallDeletions();
  PollCancel();
  ShowStatus("Erstelle Verzeichnisse...");
  CreateDirectories();
  PollCancel();
  if (WritesUninstallData()) {
    ChooseUninstallFileNames(g_setup.Dirs.InstallDir);
    InstallRun.UninstallEntryCreated = RegisterUninstallEntry();
  }
  ShowStatus("Extrahiere Dateien...");
  InstallFiles();
  ShowProgressFile("");
  PollCancel();
  if (!g_setup.NoIcons && g_setup.Data.NeedsGroup) {
    ShowStatus("Erstelle Programmsymbole...");
    CreateProgramIcons();
  }
  PollCancel();
  if (g_setup.Data.Header.IniItemCount != 0) {
    ShowStatus("Erstelle INI-Eintr\xE4ge...");
    WriteIniEntries();
  }
  PollCancel();
  if (g_setup.Data.Header.RegistryItemCount != 0) {
    ShowStatus("Erstelle Registrierungseintr\xE4ge...");
    WriteRegistryEntries();
  }
  PollCancel();
  if (WritesUninstallData()) {
    ShowStatus("Speichere Informationen f\xFCr die Deinstallation...");
    RecordUninstallPrograms();
    if (g_setup.Data.Header.Options & hoUseAppDir) UndoLog.AppDir = g_setup.Dirs.InstallDir;
    UndoLog.SaveToFile(InstallRun.UninstallDataName);
  }
}

void TInstallForm::RunInstallSteps() {
  try {
    RunSteps();
  } catch (const std::exception& e) {
    FailRun(&e);
    return;
  }
  InstallRun.RunCompleted = true;
  g_setup.Results.Outcome = soInstalled;
  LogLine("Installation abgeschlossen.");
  // Ended before the copies go: a kill from here on undoes nothing.
  Journal->Finish();
  DropKeptFiles();
  UndoLog.Records().clear();
  Finished = true;
  Close();
  PostStepMessage();
}

void TInstallForm::FailRun(const std::exception* error) {
  bool aborted = dynamic_cast<const EAbort*>(error) != nullptr;
  if (aborted && InstallRun.CancelRequested) g_setup.Results.Outcome = soCancelled;
  LogLine(aborted ? std::string("Installation abgebrochen.")
                  : std::string("Fehler: ") + error->what());
  if (!aborted) {
    if (!g_setup.CmdLine.Silent) Application->HandleException(*error);
    ShowMessageBox(
        "Die Installation konnte nicht abgeschlossen werden.\r\n\r\nBitte beheben Sie den Fehler "
        "und f\xFChren Sie Setup erneut aus.",
        "", mbError, MB_OK);
  }
  if (!InstallRun.RunCompleted) {
    LogLine(RollBackInstallRun(UndoLog) ? "Alle \xC4nderungen wurden zur\xFC"
                                          "ckgenommen."
                                        : "Nicht alle \xC4nderungen konnten zur\xFC"
                                          "ckgenommen werden.");
    TellRestoredAtRestart();
  }
  if (Journal) Journal->Finish();
  PostQuitMessage(0);
}
