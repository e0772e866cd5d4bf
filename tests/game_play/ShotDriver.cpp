// Plays the game in a Wine virtual desktop and has ImageMagick take a picture
// of the screen at the moments worth looking at: the shaking cup, the dice
// after a roll, a die being dragged, a preview, a game in play (points on the
// sheet, dice held, the hint open), a finished three-column game,
// its statistics, the finished game on each table surface, the help opened
// from the menu and from the dialog of "Neue Runde", the players dialog, the
// hint and a game against two computer players in the middle of a turn.
// Usage: play_shots.exe <Quaderon.exe> <directory for the pictures>
#include <windows.h>

#include <cstdio>
#include <string>

#include "GuiDriver.h"
#include "ScreenShot.h"

namespace {

constexpr DWORD RollTime = 3000;  // the longest roll: 8 + 30 + 9 ticks of 55 ms

HWND game;
std::string out_dir;

void Shot(const char* name) { guidrv::SaveScreenShot(out_dir, name); }

void Post(UINT message, WPARAM keys, int x, int y) {
  PostMessageA(game, message, keys, MAKELPARAM(x, y));
}

void Idle(DWORD ms) { guidrv::WaitUntil([] { return false; }, ms); }

void Roll() {
  guidrv::PressKey(game, VK_RETURN);
}

// Die n's middle while it lies in the cup.
POINT CupDie(int n) {
  const POINT places[] = {{560, 321}, {630, 321}, {590, 371}, {550, 381}, {635, 371}};
  return places[n - 1];
}

void HoverAndClick(int col, int row) {
  int x = 124 + 70 * col, y = (row <= 6 ? 61 + 22 * row : 127 + 22 * row) + 10;
  Post(WM_MOUSEMOVE, 0, x, y);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  Post(WM_LBUTTONUP, 0, x, y);
}

// A few rows entered, then a turn with two dice held after the second
// throw and the hint open.
void PlayAFewTurns() {
  for (int row : {13, 1, 4}) {
    HoverAndClick(0, row);
    Idle(RollTime);
  }
  for (int die : {1, 2}) {
    POINT p = CupDie(die);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, p.x, p.y);
    Post(WM_RBUTTONUP, 0, p.x, p.y);
    Idle(300);
  }
  Roll();
  Idle(RollTime);
  guidrv::PressKey(game, VK_F2);
  Idle(800);
  Shot("in_play");
}

// The columns dialog of the menu, answered with three columns.
bool ChooseThreeColumns(DWORD pid) {
  PostMessageA(game, WM_COMMAND, 40021, 0);
  HWND dialog = guidrv::WaitForWindow(pid, "#32770", "Spiel \xFC" "ber mehrere Spalten", 5000);
  if (!dialog) return false;
  guidrv::Click(GetDlgItem(dialog, 1039));
  Idle(200);
  guidrv::Click(GetDlgItem(dialog, IDOK));
  return guidrv::WaitUntil([&] { return !IsWindow(dialog); }, 5000);
}

// A menu command's dialog, found by its caption.
HWND OpenDialog(DWORD pid, WPARAM command, const char* caption) {
  PostMessageA(game, WM_COMMAND, command, 0);
  return guidrv::WaitForWindow(pid, "#32770", caption, 5000);
}

bool Close(HWND dialog) {
  guidrv::Click(GetDlgItem(dialog, IDOK));
  return guidrv::WaitUntil([&] { return !IsWindow(dialog); }, 5000);
}

bool ShowStatistics(DWORD pid) {
  HWND dialog = OpenDialog(pid, 40017, "Statistik");
  if (!dialog) return false;
  Idle(500);
  Shot("statistics");
  return Close(dialog);
}

bool ShowSurfaces(DWORD pid) {
  const char* const names[] = {"surface_oak", "surface_felt", "surface_slate"};
  for (int surface : {1, 2, 0}) {
    HWND dialog = OpenDialog(pid, 40014, "Hintergrundbild");
    if (!dialog) return false;
    guidrv::Click(GetDlgItem(dialog, 1060 + surface));
    Idle(200);
    if (!Close(dialog)) return false;
    Idle(1500);
    Shot(names[surface]);
  }
  return true;
}

// The help viewer's window, found by its title.
HWND HelpWindow() {
  HWND found = nullptr;
  guidrv::WaitUntil([&] {
    found = FindWindowA("MS_WINHELP", nullptr);
    return found != nullptr;
  }, 10000);
  return found;
}

bool ShowHelp(DWORD pid) {
  PostMessageA(game, WM_COMMAND, 40003, 0);
  if (!HelpWindow()) return false;
  Idle(1500);
  Shot("help_topics");
  HWND dialog = OpenDialog(pid, 40001, nullptr);
  if (!dialog) return false;
  guidrv::Click(GetDlgItem(dialog, 1036));
  Idle(1500);
  Shot("help_new_round");
  return Close(dialog);
}

void ChooseKind(HWND dialog, int seat, int kind) {
  HWND box = GetDlgItem(dialog, 1101 + seat);
  SendMessageA(box, CB_SETCURSEL, kind, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1101 + seat, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
}

// Three players: the person, "Computer (Stark)" and "Computer (Einfach)".
bool ChooseComputerPlayers(DWORD pid) {
  if (HWND help = FindWindowA("MS_WINHELP", nullptr)) PostMessageA(help, WM_CLOSE, 0, 0);
  HWND dialog = OpenDialog(pid, 40009, "Spieler");
  if (!dialog) return false;
  guidrv::Click(GetDlgItem(dialog, 1123));
  ChooseKind(dialog, 1, 2);
  ChooseKind(dialog, 2, 1);
  Idle(500);
  Shot("players_dialog");
  return Close(dialog);
}

// The person's first turn with the hint, then the computers' turns.
void PlayAgainstComputers() {
  Roll();
  Idle(RollTime);
  guidrv::PressKey(game, VK_F2);
  Idle(800);
  Shot("hint");
  HoverAndClick(0, 13);
  Idle(RollTime + 1500);
  Shot("computer_turn");
  Idle(2500);
  Shot("computer_turn_later");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("usage: play_shots <Quaderon.exe> <directory>\n");
    return 2;
  }
  out_dir = argv[2];
  guidrv::Program quaderon;
  if (!guidrv::StartProgram(std::string("\"") + argv[1] + "\"", "", quaderon)) return 1;
  game = guidrv::WaitForWindow(quaderon.pid, "Quaderon", "Quaderon", 10000);
  if (!game) return 1;
  Idle(1500);
  Shot("start");

  Roll();
  Idle(900);
  Shot("shaking");
  Idle(RollTime);
  Shot("rolled");

  // Die 3 taken from the cup and held over the table, the button not let go.
  // The game puts the cursor onto the die, so the drag moves the real cursor.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 590, 371);
  Idle(300);
  for (POINT p : {POINT{540, 430}, POINT{490, 480}, POINT{450, 505}}) {
    ClientToScreen(game, &p);
    SetCursorPos(p.x, p.y);
    Idle(100);
  }
  Idle(300);
  Shot("dragging");
  Post(WM_LBUTTONUP, 0, 450, 505);
  Idle(300);

  Post(WM_MOUSEMOVE, 0, 124, 127 + 22 * 13 + 10);  // Chance
  Idle(500);
  Shot("preview");
  PlayAFewTurns();

  if (!ChooseThreeColumns(quaderon.pid)) return 1;
  Roll();
  Idle(RollTime);
  for (int col = 0; col < 3; ++col)
    for (int row = 1; row <= 13; ++row) {
      HoverAndClick(col, row);
      Idle(RollTime);
    }
  Post(WM_MOUSEMOVE, 0, 760, 560);
  Idle(500);
  Shot("finished");
  if (!ShowStatistics(quaderon.pid) || !ShowSurfaces(quaderon.pid) || !ShowHelp(quaderon.pid))
    return 1;
  if (!ChooseComputerPlayers(quaderon.pid)) return 1;
  PlayAgainstComputers();

  PostMessageA(game, WM_CHAR, 27, 0);
  guidrv::WaitForExit(quaderon, 5000);
  guidrv::EndProgram(quaderon);
  return 0;
}
