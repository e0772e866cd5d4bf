// The wizard in this process over a background window, driven from a
// second thread: setup data of a test's choosing, temporary folders for
// the directory and the program groups, and the driver's reading of pages.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "SetupContext.h"
#include "SetupMainForm.h"
#include "Wizard.h"

TApplication& App();

// A temporary folder made for one test and removed with it.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  const std::string& Path() const { return FPath; }
  std::string Make(const std::string& relative, DWORD attributes = 0) const;

 private:
  std::string FPath;
};

struct TWizardSetup {
  uint16_t Options = hoUseAppDir;
  bool License = false, InfoBefore = false, InfoAfter = false;
  bool NeedsGroup = true;
  bool NeedsRestart = false;
  uint32_t TotalUnpackedSize = 0;
  std::string DefaultAppDir;  // empty: a new folder in the test's folder
};

// A context with the test's setup data and directory values on the platform
// as detected: the default directory in folder, the program groups in
// folder\Programme.
TSetupContext WizardContext(const TWizardSetup& s, const TTempFolder& folder);

// What the driver reads of the wizard's page.
struct TPageView {
  std::string Caption, Back, Next, Cancel;  // empty: hidden
  bool operator==(const TPageView& o) const {
    return Caption == o.Caption && Back == o.Back && Next == o.Next && Cancel == o.Cancel;
  }
};
std::ostream& operator<<(std::ostream& out, const TPageView& v);

// Runs the background window until it closes; drive runs on a second
// thread once the wizard is shown.
void RunWizard(TSetupMainForm& form, const std::function<void(TWizardForm&)>& drive);

namespace wizdrv {
TPageView ViewOf(TWizardForm& w);
// Presses a button and waits until the wizard shows another page, or a
// message box comes up.
void Press(TButton& button);
// The caption the wizard shows once it has settled after a press.
bool WaitForCaption(TWizardForm& w, const std::string& caption);
// Whether c has the keyboard focus of its thread.
bool HasFocus(const TControl& c);
// Answers the next message box with button (its first button when it has
// no such one) and returns what it showed, and the icon when asked.
guidrv::MessageBoxInfo Answer(int button, LPCSTR* icon = nullptr);
}  // namespace wizdrv
