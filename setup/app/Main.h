// The spine of setup: program entry and start-up, the full-screen
// background window with its phase machine, and the clean-up at the end.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ChildFrm.h"
#include "Forms.h"
#include "SetupContext.h"

class TInstallForm;

// The phases of the background window, in their order; StepMessage moves
// it on to the next.
enum TSetupPhase : uint8_t { spStart, spWizard, spInstalling, spFinished, spClosing };

class TMainForm : public TSetupBackground {
 public:
  // Shows and steers the run of setup, which it reads and fills in.
  explicit TMainForm(TSetupContext& setup);
  ~TMainForm() override;

  TSetupPhase Step = spStart;
  TInstallForm* Installation() const { return InstallForm.get(); }  // once installing
  bool AppMinimized = false;
  bool RunningPrograms = false;  // RunItems are running: no closing, no about box
  HPALETTE GetPalette() override { return Palette; }

 protected:
  TSetupContext& FSetup;

  // Where the wizard plugs in; until it exists, its phases pass straight on
  // and the installation takes the command line's or the default choices.
  virtual void ShowWizard();         // entering spWizard
  virtual void TakeWizardChoices();  // leaving spWizard
  virtual void ShowFinishedPage();   // entering spFinished, once the readme file is known
  virtual void RunInstallation();    // entering spInstalling; success posts StepMessage
  // The choices of the finished page: restart now, open the readme file.
  virtual void FinishedChoices(bool& restartNow, bool& openReadme) {}

  void FormActivate() override;
  void FormCloseQuery(bool& canClose) override;
  void FormClose(TCloseAction& action) override;
  void FormPaint(TCanvas& canvas) override;
  void FormResize() override;
  void FormKeyDown(WORD& key) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void NextStep();
  void LeaveStep(TSetupPhase step);
  void EnterStep(TSetupPhase step);
  void RunPrograms();
  void OpenReadme();
  void ShowChildForms(bool show);
  void PaintBackground(TCanvas& canvas, const RECT& client);
  void ShowAbout();

  std::unique_ptr<TInstallForm> InstallForm;  // during phase 2
  HPALETTE Palette = nullptr;
  bool Activated = false;
  int Hook = 0;
};

// Shows text as an error box, then raises the silent abort: every refusal
// before the background window exists.
[[noreturn]] void ShowFatalError(const std::string& text);
// A plain error box captioned "Fehler"; a "." is added unless the text ends
// in a character up to ".".
void ShowErrorBox(const std::string& text);
// Refuses unsuitable systems, reads the command line and the setup data,
// determines the directories and creates the temporary directory.
void InitializeSetup(TSetupContext& setup);
// Deletes what is to go when setup ends, and restarts Windows when chosen.
void FinishSetup(TSetupContext& setup);
void RestartComputer(const TSystemVersion& system);
// The program: start-up, the background window that createMainForm makes
// for the run's context, clean-up. Returns 0, or with "/SILENT" 0
// installed, 1 failed, 2 cancelled, 3 installed with a restart needed.
using TMainFormMaker = std::function<TMainForm*(TSetupContext& setup)>;
int SetupMain(const TMainFormMaker& createMainForm);
