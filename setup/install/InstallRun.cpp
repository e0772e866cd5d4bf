/*
 * Helpers that every install step shares: a cancel check, an Abort/Retry/Ignore prompt, and the
 * progress display. The cancel check and the prompt turn the user's choice into EAbort or a bool.
 * Progress is counted in 64-bit run units, and the gauge gets those units shifted right so that
 * they fit its 32-bit range. SetProgressTotal picks the shift and zeroes the count, so it must
 * come before any AddProgress of a phase.
 */
#include "InstallRun.h"

#include <climits>

#include "Forms.h"
#include "MsgBox.h"
#include "NewGauge.h"
#include "NewPathLabel.h"

const char* const RetryOrIgnoreQuestion =
    "Klicken Sie auf Wiederholen um den Vorgang nocheinmal zu wiederholen, Ignorieren um , "
    "\r\nden Vorgang zu \xFC"
    "bergehen oder Abbrechen um Setup zu beenden.";

// The flag is checked on both sides of the message pump, because serving messages can run the
// Cancel handler that sets CancelRequested.
void PollCancel(const TInstallRun& run) {
  if (run.CancelRequested) throw EAbort();
  Application->ProcessMessages();
  if (run.CancelRequested) throw EAbort();
}

bool AskRetryOrIgnore(const std::string& message, const std::string& question) {
  switch (ShowMessageBox(message + "\r\n\r\n" + question, "", mbWarning, MB_ABORTRETRYIGNORE)) {
    case IDRETRY: return false;
    case IDIGNORE: return true;
    default: throw EAbort();
  }
}

namespace {
int32_t GaugeUnits(const TInstallRun& run, int64_t units) {
  int64_t shifted = units >> run.ProgressShift;
  // The clamp only matters once ProgressDone has passed the total.
  return int32_t(shifted > INT32_MAX ? INT32_MAX : shifted);
}
}  // namespace

void SetProgressTotal(TInstallRun& run, int64_t total) {
  run.ProgressDone = 0;
  run.ProgressShift = 0;
  while ((total >> run.ProgressShift) > INT32_MAX) ++run.ProgressShift;
  if (!run.ProgressGauge) return;
  run.ProgressGauge->SetProgress(0);
  run.ProgressGauge->SetMaxValue(GaugeUnits(run, total));
}

void AddProgress(TInstallRun& run, int64_t units) {
  run.ProgressDone += units;
  if (run.ProgressGauge) run.ProgressGauge->SetProgress(GaugeUnits(run, run.ProgressDone));
}

void ShowProgressFile(const TInstallRun& run, const std::string& path) {
  if (!run.FilenameLabel) return;
  run.FilenameLabel->SetCaption(path);
  run.FilenameLabel->Repaint();
}
