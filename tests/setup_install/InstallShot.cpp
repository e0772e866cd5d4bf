// Shows the install form over the background window as it looks in the
// middle of extracting files, for a screenshot, and ends after a while.
#include <windows.h>

#include "Install.h"
#include "InstallRun.h"
#include "Main.h"
#include "SetupContext.h"
#include "WinPlatform.h"

namespace {

const UINT kShowMs = 15000;
const UINT_PTR kStageTimer = 1, kEndTimer = 2;

class TShotMainForm : public TMainForm {
 protected:
  // The form comes once the background window has come to the front.
  void ShowWizard() override { SetTimer(Handle(), kStageTimer, 500, nullptr); }

  void Stage() {
    Form = std::make_unique<TInstallForm>();
    Form->Show();
    Form->StatusLabel.SetCaption("Extrahiere Dateien...");
    SetProgressTotal(200000);
    AddProgress(113000);
    ShowProgressFile(g_setup.Dirs.InstallDir + "\\Hilfe\\Deutsch\\Regeln und Wertung\\Quaderon.HLP");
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
  DetectPlatform();
  g_setup.Data.Header.AppTitle = "Quaderon 1.1";
  g_setup.Data.Header.FooterText = "Quaderon-Projekt";
  g_setup.Data.Header.BackgroundColor = 0xFF0000;
  g_setup.Dirs.InstallDir = "C:\\Programme\\Quaderon";
  {
    TShotMainForm form;
    app.Run(form);
  }
  return 0;
}
