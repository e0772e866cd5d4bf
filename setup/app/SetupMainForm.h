// The background window with the wizard plugged into its phases.
#pragma once
#include <memory>

#include "Main.h"

class TWizardForm;

class TSetupMainForm : public TMainForm {
 public:
  explicit TSetupMainForm(TSetupContext& setup);
  ~TSetupMainForm() override;
  TWizardForm* Wizard() const { return FWizard.get(); }

 protected:
  void ShowWizard() override;
  void TakeWizardChoices() override;
  void ShowFinishedPage() override;
  void FinishedChoices(bool& restartNow, bool& openReadme) override;

 private:
  std::unique_ptr<TWizardForm> FWizard;
};
