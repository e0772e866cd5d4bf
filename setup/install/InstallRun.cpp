#include "InstallRun.h"

#include <climits>

#include "Forms.h"
#include "MsgBox.h"
#include "NewGauge.h"
#include "NewPathLabel.h"

TInstallRun InstallRun;

const char* const RetryOrIgnoreQuestion =
    "Klicken Sie auf Wiederholen um den Vorgang nocheinmal zu wiederholen, Ignorieren um , "
    "\r\nden Vorgang zu \xFC"
    "bergehen oder Abbrechen um Setup zu beenden.";

void PollCancel() {
  if (InstallRun.CancelRequested) throw EAbort();
  Application->ProcessMessages();
  if (InstallRun.CancelRequested) throw EAbort();
}

bool AskRetryOrIgnore(const std::string& message, const std::string& question) {
  switch (ShowMessageBox(message + "\r\n\r\n" + question, "", mbWarning, MB_ABORTRETRYIGNORE)) {
    case IDRETRY: return false;
    case IDIGNORE: return true;
    default: throw EAbort();
  }
}

namespace {
int32_t GaugeUnits(int64_t units) {
  int64_t shifted = units >> InstallRun.ProgressShift;
  return int32_t(shifted > INT32_MAX ? INT32_MAX : shifted);
}
}  // namespace

void SetProgressTotal(int64_t total) {
  InstallRun.ProgressDone = 0;
  InstallRun.ProgressShift = 0;
  while ((total >> InstallRun.ProgressShift) > INT32_MAX) ++InstallRun.ProgressShift;
  if (!InstallRun.ProgressGauge) return;
  InstallRun.ProgressGauge->SetProgress(0);
  InstallRun.ProgressGauge->SetMaxValue(GaugeUnits(total));
}

void AddProgress(int64_t units) {
  InstallRun.ProgressDone += units;
  if (InstallRun.ProgressGauge)
    InstallRun.ProgressGauge->SetProgress(GaugeUnits(InstallRun.ProgressDone));
}

void ShowProgressFile(const std::string& path) {
  if (!InstallRun.FilenameLabel) return;
  InstallRun.FilenameLabel->SetCaption(path);
  InstallRun.FilenameLabel->Repaint();
}
