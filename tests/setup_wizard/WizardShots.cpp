// Walks setup.exe's wizard in a Wine virtual desktop and has ImageMagick
// take a picture of every page and of the opened drive list.
// Usage: wizard_shots.exe <setup.exe> <directory for the pictures>
#include <windows.h>

#include <cstdio>
#include <string>

#include "GuiDriver.h"
#include "ScreenShot.h"

namespace {

std::string outDir;

const DWORD SettleMs = 600;

void Shot(const char* name) {
  guidrv::WaitUntil([] { return false; }, SettleMs);
  guidrv::SaveScreenShot(outDir, name);
}

// Presses the wizard's button with this caption and waits for the page
// with the next caption; a question on the way (the directory exists from an
// earlier run) is answered with Yes.
bool Press(DWORD pid, HWND wizard, const char* button, const char* nextCaption) {
  HWND b = guidrv::FindChild(wizard, "Button", button);
  if (!b) return false;
  guidrv::Click(b);
  return guidrv::WaitUntil([&] {
    guidrv::MessageBoxInfo box;
    HWND shown = guidrv::FindTopWindow(pid, "#32770", nullptr);
    if (shown && guidrv::ReadMessageBox(shown, box)) guidrv::AnswerMessageBox(box.window, IDYES);
    HWND w = guidrv::FindTopWindow(pid, "TWizardForm", nextCaption);
    return w && guidrv::IsShown(w);
  }, 10000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("usage: wizard_shots <setup.exe> <directory>\n");
    return 2;
  }
  outDir = argv[2];
  guidrv::Program setup;
  if (!guidrv::StartProgram(std::string("\"") + argv[1] + "\"", "", setup)) return 1;
  DWORD pid = setup.pid;
  HWND w = guidrv::WaitForWindow(pid, "TWizardForm", "Willkommen", 20000);
  if (!w) return 1;
  guidrv::WaitUntil([] { return false; }, 2000);
  const char* next = "&Weiter >";
  Shot("1_welcome");
  Press(pid, w, next, "Software-Lizenzvertrag");
  Shot("2_licence");
  Press(pid, w, "&Ja", "Informationen");
  Shot("3_info_before");
  Press(pid, w, next, "Zielverzeichnis w\xE4hlen");
  Shot("4_directory");
  HWND drives = guidrv::FindChild(w, "ComboBox", nullptr);
  PostMessageA(drives, CB_SHOWDROPDOWN, TRUE, 0);
  Shot("5_drive_list");
  PostMessageA(drives, CB_SHOWDROPDOWN, FALSE, 0);
  Press(pid, w, next, "Programmgruppe w\xE4hlen");
  Shot("6_group");
  Press(pid, w, next, "Bereit zur Installation");
  Shot("7_ready");
  Press(pid, w, "&Installieren", "Informationen");
  Shot("8_info_after");
  Press(pid, w, next, "Setup abgeschlossen");
  Shot("9_finished");
  guidrv::PostClose(w);
  guidrv::WaitForExit(setup, 10000);
  guidrv::EndProgram(setup);
  return 0;
}
