#pragma once
// What the install tests share: a fresh setup, the application directory in
// a scratch folder, the status texts the run shows, and the saved log read
// back by the file format's offsets.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuiDriver.h"
#include "SetupContext.h"
#include "WinTestSupport.h"

TApplication& App();

// A test's own setup context: the platform detected, the setup data empty
// but for the title and options, InstallDir = root\App (not made), TempDir =
// root\tmp (made), and a journal, finished with the context.
class TInstallSetup : public TSetupContext {
 public:
  explicit TInstallSetup(uint16_t options);
  ~TInstallSetup();
  const std::string& Root() const { return FRoot; }
  // Finishes the journal of the last run and starts the next run's.
  void NewJournal();
  std::string AppDir() const { return FRoot + "\\App"; }

 private:
  std::string FRoot;
};

// Every text the install form's status line shows while it lives.
class TStatusRecorder {
 public:
  TStatusRecorder();
  ~TStatusRecorder();
  std::vector<std::string> Texts;
  // Called with each status text as it is shown.
  std::function<void(const std::string&)> OnStatus;

 private:
  HHOOK FHook;
};

bool Exists(const std::string& path);
void MakeFile(const std::string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL);

struct TSavedRecord {
  int32_t Flags;
  uint8_t Kind;
  std::string Data;
};
struct TSavedLog {
  std::string Bytes;
  int32_t Count = -1;
  std::vector<TSavedRecord> Records;
};
TSavedLog ReadSavedLog(const std::string& path);

// Waits for a message box of this process, answers it and returns it.
guidrv::MessageBoxInfo AnswerBox(int answer, DWORD timeoutMs = 10000);
// Whether setup's message loop was told to end; takes the quit message away.
bool TakeQuitMessage();
