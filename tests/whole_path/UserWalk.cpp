/*
 * Drives the installer, the installed game and the uninstaller through their windows the way a
 * person would, and turns each step into an error sentence or an empty string. A Walker owns the
 * setup process: Run starts setup.exe, Walk presses through the BeforeInstall pages in order,
 * Install handles the progress form and the prompt for the second disk, and Finish closes the last
 * two pages. A page or form whose stop matches the walk's stop is left through its cancel button
 * and the quit question instead. PlayFromLink and Uninstall start their own processes and end them
 * before they return.
 */
#include "UserWalk.h"

#include <windows.h>

#include "GuiDriver.h"
#include "InstalledQuaderon.h"

using namespace guidrv;

namespace {

// Wine under load is slow to show a window; a user would wait as long.
const DWORD WindowTimeoutMs = 60000;
// Bounds each wait for a process to exit, and the wait for the uninstaller's report.
const DWORD EndTimeoutMs = 120000;
// Pause before each picture taken through Shoot; PlayFromLink also gives the game this long to ask
// before it closes.
const DWORD SettleMs = 800;
// The longest roll of the cup: 8 + 30 + 9 ticks of 55 ms.
const DWORD RollMs = 3000;
// The rolling picture comes 600 ms after Enter and the after capture 3000 ms later, at 3600 ms,
// past the longest roll of 47 ticks × 55 ms = 2585 ms.
const DWORD ShakingMs = 600;
// The game takes a moment after its window shows before it takes keys.
const DWORD GameStartMs = 2000;

const char Next[] = "&Weiter >";
const char CancelCaption[] = "&Abbrechen";

// A condition that never holds makes WaitUntil run the whole ms.
void Idle(DWORD ms) { WaitUntil([] { return false; }, ms); }

void Shoot(const ShotHook& shot, const char* name) {
  // Without a hook, the settle pause is skipped as well, so walks without pictures run faster.
  if (!shot) return;
  Idle(SettleMs);
  shot(name);
}

struct Page {
  const char* caption;
  const char* shotName;
  const char* button;  // the one that goes on
  const char* cancel;  // the one that leads to the quit question
  SetupStop stop;      // a walk that ends here presses cancel instead
};

// Walk expects the pages in this order. The licence page goes on with its yes button and leaves
// with no, so Quit takes page.cancel rather than a fixed caption.
const Page BeforeInstall[] = {
    {"Willkommen", "01_welcome", Next, CancelCaption, SetupStop::Welcome},
    {"Software-Lizenzvertrag", "02_licence", "&Ja", "&Nein", SetupStop::Licence},
    {"Informationen", "03_info_before", Next, CancelCaption, SetupStop::InfoBefore},
    {"Zielverzeichnis w\xE4hlen", "04_directory", Next, CancelCaption, SetupStop::Directory},
    {"Programmgruppe w\xE4hlen", "05_group", Next, CancelCaption, SetupStop::Group},
    {"Bereit zur Installation", "06_ready", "&Installieren", CancelCaption, SetupStop::Ready},
};

// W is a reference, so the SetupWalk must outlive the Walker; Setup is the process Run starts and
// always ends.
class Walker {
 public:
  explicit Walker(const SetupWalk& walk) : W(walk) {}

  std::string Run() {
    // The quotes keep paths with spaces whole, e.g. a disk folder ending in "disk 1".
    if (!StartProgram("\"" + W.disk1 + "\\setup.exe\"", W.disk1, Setup)) return "setup.exe does not start";
    std::string error = Walk();
    // The exit wait runs only after a clean walk; a STILL_ACTIVE result means setup outlived
    // EndTimeoutMs. EndProgram runs on every path after a start.
    if (error.empty() && WaitForExit(Setup, EndTimeoutMs) == STILL_ACTIVE) error = "setup does not end";
    EndProgram(Setup);
    return error;
  }

 private:
  std::string Walk() {
    for (const Page& page : BeforeInstall) {
      HWND wizard = WaitForWindow(Setup.pid, "TWizardForm", page.caption, WindowTimeoutMs);
      if (!wizard) return std::string("no wizard page \"") + page.caption + "\"";
      // The picture comes before the stop check, so the page a walk is left on is also
      // photographed.
      Shoot(W.shot, page.shotName);
      if (W.stop == page.stop) return Quit(wizard, page.cancel);
      if (!Press(wizard, page.button)) return std::string("no button \"") + page.button + "\"";
    }
    std::string error = Install();
    // Walks stopped at DiskPrompt or Progress have already answered the quit question inside
    // Install; only Finished goes on to the last pages.
    if (!error.empty() || W.stop != SetupStop::Finished) return error;
    return Finish();
  }

  // Cancel (No on the licence page), then Yes to the quit question.
  std::string Quit(HWND wizard, const char* cancel) {
    if (!Press(wizard, cancel)) return std::string("no button \"") + cancel + "\"";
    return AnswerQuitQuestion();
  }

  std::string AnswerQuitQuestion() {
    MessageBoxInfo box;
    if (!WaitForMessageBox(Setup.pid, WindowTimeoutMs, box)) return "no quit question";
    Shoot(W.shot, "quit_question");
    // After Yes nothing more is pressed; Run then waits for setup to exit.
    AnswerMessageBox(box.window, IDYES);
    return std::string();
  }

  std::string Install() {
    HWND progress = WaitForWindow(Setup.pid, "TInstallForm", nullptr, WindowTimeoutMs);
    if (!progress) return "no progress form";
    if (W.stop == SetupStop::Progress) return CancelProgress(progress);
    // Setup stops for the second disk partway through extraction, which holds the progress form
    // still for the next picture.
    HWND prompt = WaitForWindow(Setup.pid, "TNewDiskForm", nullptr, WindowTimeoutMs);
    if (!prompt) return "no prompt for the second disk";
    ShootProgressBehind(prompt);
    Shoot(W.shot, "08_disk_prompt");
    if (W.stop == SetupStop::DiskPrompt) {
      if (!Press(prompt, CancelCaption)) return "no Cancel in the disk prompt";
      return AnswerQuitQuestion();
    }
    // The path field is found by class alone, then filled with W.disk2 before OK.
    HWND edit = FindChild(prompt, "Edit", nullptr);
    if (!edit) return "no path field in the disk prompt";
    SetText(edit, W.disk2);
    if (!Press(prompt, "OK")) return "no OK in the disk prompt";
    return std::string();
  }

  // The progress form shows the extraction half done while setup waits for
  // the second disk; the prompt steps aside for the picture.
  void ShootProgressBehind(HWND prompt) {
    if (!W.shot) return;
    // The prompt must be shown again: Press in Install waits for IsShown, so a hidden OK would
    // only be clicked after the whole WindowTimeoutMs.
    ShowWindow(prompt, SW_HIDE);
    Shoot(W.shot, "07_progress");
    ShowWindow(prompt, SW_SHOW);
  }

  // Cancel as soon as the progress form shows: the run asks to quit at its
  // next cancel poll, or the disk prompt comes first and is cancelled.
  std::string CancelProgress(HWND progress) {
    // Cancel is pressed at once, before the run reaches the disk prompt on its own.
    if (!Press(progress, CancelCaption)) return "no Cancel on the progress form";
    HWND prompt = nullptr;
    MessageBoxInfo box;
    // Each poll refreshes prompt and checks for a message box with no wait of its own, so
    // whichever comes first ends the wait.
    bool asked = WaitUntil([&] {
      prompt = FindTopWindow(Setup.pid, "TNewDiskForm", nullptr);
      return (prompt && IsShown(prompt)) || WaitForMessageBox(Setup.pid, 0, box);
    }, WindowTimeoutMs);
    if (!asked) return "Cancel on the progress form asks nothing";
    // If the prompt came first, its cancel brings the quit question; if the question came first,
    // it is answered directly.
    if (prompt && IsShown(prompt) && !Press(prompt, CancelCaption)) return "no Cancel in the disk prompt";
    return AnswerQuitQuestion();
  }

  std::string Finish() {
    // Same caption as the information page before installation; that page is gone by now, so only
    // the later one matches.
    HWND info = WaitForWindow(Setup.pid, "TWizardForm", "Informationen", WindowTimeoutMs);
    if (!info) return "no information page after the installation";
    Shoot(W.shot, "09_info_after");
    if (!Press(info, Next)) return "no Next after the installation";
    HWND wizard = WaitForWindow(Setup.pid, "TWizardForm", "Setup abgeschlossen", WindowTimeoutMs);
    if (!wizard) return "no finished page";
    // Unchecked before the picture, so the picture shows the box as it is when Finish is pressed.
    UncheckReadme(wizard);
    Shoot(W.shot, "10_finished");
    if (!Press(wizard, "&Beenden")) return "no Finish button";
    return std::string();
  }

  // The readme would open in the text editor and stay open.
  void UncheckReadme(HWND wizard) {
    // The literal is split because c is a hex digit: written in one piece, the \xF6 escape would
    // take in the following letters.
    HWND check = FindChild(wizard, "Button", "Ja, ich m\xF6" "chte die Readme-Datei jetzt lesen");
    // The click happens only when checked, so the box is never turned on; the wait confirms the
    // click took.
    if (check && SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      Click(check);
      WaitUntil([&] { return SendMessageA(check, BM_GETCHECK, 0, 0) != BST_CHECKED; }, WindowTimeoutMs);
    }
  }

  // Returns false only when no button has the caption; a button that stays disabled or hidden is
  // still clicked once the timeout runs out.
  bool Press(HWND form, const char* caption) {
    HWND button = FindChild(form, "Button", caption);
    if (!button) return false;
    WaitUntil([&] { return IsWindowEnabled(button) && IsShown(button); }, WindowTimeoutMs);
    Click(button);
    return true;
  }

  const SetupWalk& W;
  Program Setup;
};

}  // namespace

std::string WalkSetup(const SetupWalk& walk) { return Walker(walk).Run(); }

std::string PlayFromLink(const std::string& linkPath, const ShotHook& shot) {
  LinkInfo link;
  if (!ReadLink(linkPath, link)) return "the game's link cannot be read: " + linkPath;
  Program game;
  if (!StartProgram("\"" + link.target + "\"", link.workingDir, game)) return "the game does not start";
  std::string error;
  HWND window = WaitForWindow(game.pid, "Quaderon", "Quaderon", WindowTimeoutMs);
  if (!window) {
    error = "the game shows no window";
  } else {
    Idle(GameStartMs);
    if (shot) shot("11_game");
    // Comparing client pixels before Enter and 3600 ms later catches an Enter that changes
    // nothing; the game is still closed after that error.
    Capture before, after;
    CaptureClient(window, before);
    PressKey(window, VK_RETURN);
    Idle(ShakingMs);
    if (shot) shot("12_game_rolling");
    Idle(RollMs);
    CaptureClient(window, after);
    if (after.pixels == before.pixels) error = "Enter does not roll the dice";
    Shoot(shot, "13_game_rolled");
    PostClose(window);
    MessageBoxInfo box;
    // A close question is answered Yes if one shows within SettleMs; otherwise the exit wait
    // follows directly.
    if (WaitForMessageBox(game.pid, SettleMs, box)) AnswerMessageBox(box.window, IDYES);
    // Overwrites any earlier error, since a game left running matters more.
    if (WaitForExit(game, EndTimeoutMs) == STILL_ACTIVE) error = "the game does not end";
  }
  EndProgram(game);
  return error;
}

std::string Uninstall(const std::string& command, const ShotHook& shot) {
  Program first;
  if (!StartProgram(command, "", first)) return "the uninstall command does not start: " + command;
  std::string error;
  MessageBoxInfo box;
  if (!WaitForMessageBox(first.pid, WindowTimeoutMs, box)) {
    error = "the uninstaller asks nothing";
  } else {
    Shoot(shot, "14_uninstall_question");
    AnswerMessageBox(box.window, IDYES);
    // Any exit code but 0 fails here, STILL_ACTIVE after the timeout included.
    if (WaitForExit(first, EndTimeoutMs) != 0) error = "the uninstaller does not hand over";
  }
  EndProgram(first);
  if (!error.empty()) return error;
  // The report comes from the uninstaller's copy in the temporary folder.
  if (!WaitUntil([&] { return WaitForMessageBox(0, 0, box) && box.caption == "Deinstallation"; }, EndTimeoutMs))
    return "the uninstaller reports nothing";
  Shoot(shot, "15_uninstalled");
  // The text is copied before the answer closes the box.
  std::string report = box.text;
  AnswerMessageBox(box.window, IDOK);
  // Success is judged by the word in the report; otherwise the whole report text is returned.
  if (report.find("erfolgreich") == std::string::npos) return "the uninstaller reports: " + report;
  return std::string();
}
