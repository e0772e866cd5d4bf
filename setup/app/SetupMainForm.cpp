#include "SetupMainForm.h"

#include "SetupContext.h"
#include "Wizard.h"

TSetupMainForm::TSetupMainForm() = default;
TSetupMainForm::~TSetupMainForm() = default;

void TSetupMainForm::ShowWizard() {
  FWizard = std::make_unique<TWizardForm>();
  FWizard->Show();
  PostMessageA(FWizard->Handle(), WM_NEXTDLGCTL,
               reinterpret_cast<WPARAM>(FWizard->NextButton.Handle()), TRUE);
}

void TSetupMainForm::TakeWizardChoices() {
  g_setup.Dirs.InstallDir = FWizard->DirEdit.Text();
  g_setup.Dirs.GroupName = FWizard->GroupEdit.Text();
  g_setup.NoIcons = FWizard->NoIconsCheck.Checked();
}

void TSetupMainForm::ShowFinishedPage() { FWizard->PrepareFinishedPage(); }

void TSetupMainForm::FinishedChoices(bool& restartNow, bool& openReadme) {
  restartNow = FWizard->YesRadio.Checked();
  openReadme = FWizard->ShowReadmeCheck.Checked();
}
