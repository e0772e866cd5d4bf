// Shows the install form over the background window as it looks in the
// middle of extracting files, for a screenshot, and ends after a while.
#include <windows.h>

#include "Install.h"
#include "Main.h"
#include "WinPlatform.h"

namespace {

const UINT kShowMs = 15000;
const UINT_PTR kStageTimer = 1, kEndTimer = 2;

class TShotMainForm : public TMainForm {
 public:
  using TMainForm::TMainForm;

 protected:
  // The form comes once the background window has come to the front.
  void ShowWizard() override { SetTimer(Handle(), kStageTimer, 500, nullptr); }

  void Stage() {
    Form = std::make_unique<TInstallForm>(FSetup);
    Form->Show();
    Form->StatusLabel.SetCaption("Extrahiere Dateien...");
    SetProgressTotal(Form->Run, 200000);
    AddProgress(Form->Run, 113000);
    ShowProgressFile(Form->Run, FSetup.Dirs.InstallDir + "\\Hilfe\\Deutsch\\Regeln und Wertung\\Quaderon.HLP");
    SetTimer(Handle(), kEndTimer, kShowMs, nullptr);
  }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_TIMER) return TMainForm::WndProc(msg, wParam, lParam);
    KillTimer(Handle(), wParam);
    if (wParam == kStageTimer)
      Stage();
    else
      Application->Terminate();
    return 0;
  }

 private:
  std::unique_ptr<TInstallForm> Form;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TApplication app;
  app.SetTitle("Setup");
  TSetupContext setup;
  setup.System = DetectPlatform();
  setup.Data.Header.AppTitle = "Quaderon 1.1";
  setup.Data.Header.FooterText = "Quaderon-Projekt";
  setup.Data.Header.BackgroundColor = 0xFF0000;
  setup.Dirs.InstallDir = "C:\\Programme\\Quaderon";
  {
    TShotMainForm form(setup);
    app.Run(form);
  }
  return 0;
}
