#pragma once
// The install form and the install run: status line, file name and gauge
// over the background window while the steps run in their fixed order.
#include <memory>

#include "ChildFrm.h"
#include "Controls.h"
#include "InstallRun.h"
#include "NewGauge.h"
#include "NewPathLabel.h"
#include "PaintedControls.h"
#include "UndoChanges.h"

class TInstallForm : public TSetupChildForm {
 public:
  // The client size, and the width of the texts and the gauge within.
  static constexpr int FormWidth = 313, FormHeight = 113, ContentWidth = 297;
  // Centred in the background window, for a run of setup.
  explicit TInstallForm(TSetupContext& setup);
  ~TInstallForm() override;

  // Runs every step, each change written ahead to the journal. On success
  // saves the log, closes the form and posts StepMessage to the background
  // window; on failure or cancel shows the error (if any), rolls back and
  // ends setup's message loop. Either way the run ends in setup's journal.
  void RunInstallSteps();

  bool Finished = false;  // the run has completed: the form closes without a question
  TUndoChanges UndoLog;
  TInstallRun Run;  // the run of this form, its controls and log set

  TLabel StatusLabel{this, 8, 8, ContentWidth, 16};
  TNewPathLabel FilenameLabel{this, 8, 24, ContentWidth, 16};
  TNewGauge ProgressGauge{this, 8, 50, ContentWidth, 21};
  TButton CancelButton{this, 120, 81, 73, 23};

 protected:
  void FormCloseQuery(bool& canClose) override;

 private:
  void RunSteps();
  void ShowStatus(const char* text);
  void FailRun(const std::exception* error);

  TSetupContext& FSetup;
};

// The units of the gauge for the whole run: each FileItem's stored size,
// 1000 per IconItem, 1000 each for INI and registry entries when there are any.
int64_t InstallProgressTotal(const TSetupData& data);
