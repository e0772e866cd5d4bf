/*
 * Plugs the wizard form into the background window's phases: made on entering spWizard, its
 * controls read on leaving it and at the finished page, which it prepares.
 */
#include "SetupMainForm.h"

#include "Wizard.h"

TSetupMainForm::TSetupMainForm(TSetupContext& setup) : TMainForm(setup) {}
TSetupMainForm::~TSetupMainForm() = default;

void TSetupMainForm::ShowWizard() {
  FWizard = std::make_unique<TWizardForm>(FSetup);
  FWizard->Show();
  // Focus goes to the Next button, posted so it applies once the wizard is shown.
  PostMessageA(FWizard->Handle(), WM_NEXTDLGCTL,
               reinterpret_cast<WPARAM>(FWizard->NextButton.Handle()), TRUE);
}

void TSetupMainForm::TakeWizardChoices() {
  FSetup.Dirs.InstallDir = FWizard->DirEdit.Text();
  FSetup.Dirs.GroupName = FWizard->GroupEdit.Text();
  FSetup.NoIcons = FWizard->NoIconsCheck.Checked();
}

void TSetupMainForm::ShowFinishedPage() { FWizard->PrepareFinishedPage(); }

void TSetupMainForm::FinishedChoices(bool& restartNow, bool& openReadme) {
  restartNow = FWizard->YesRadio.Checked();
  openReadme = FWizard->ShowReadmeCheck.Checked();
}
