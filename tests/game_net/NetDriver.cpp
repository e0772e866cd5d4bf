// Drives one Quaderon of a network game played by separate programs, each
// in a Wine prefix of its own: opens the network dialog, opens or joins the
// game with the computer playing this machine's seat, and waits for the end.
// Usage: net_driver quaderon.exe dir NAME MODE [players]
//   host N       open a game of N players, start it when all have joined,
//                wait for its end
//   host-lose N  the same; a player is lost on the way: the computer takes
//                the seat
//   join         join the game at 127.0.0.1, wait for its end
//   join-lose    join; the host is lost: its message comes, and the window
//                stays usable
// Prints what it sees, one line each; exits 0 when the game went as MODE says.
#include <cstdio>
#include <cstring>
#include <string>

#include "GuiDriver.h"

using namespace guidrv;

namespace {

constexpr int CmdNetwork = 40013, CmdShowStatistics = 40017;
constexpr int HostNameEdit = 1202, HostKindBox = 1203, FirstSeatBox = 1204, OpenButton = 1207,
              StartButton = 1208, AddressEdit = 1211, JoinNameEdit = 1212, JoinKindBox = 1213,
              JoinButton = 1214, JoinSeatList = 1215, StatusText = 1216;
constexpr int ComputerEasy = 1, NetworkSeat = 0, NoSeat = 3;
constexpr DWORD GameMs = 240000;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int ListCount(HWND dialog, int id) {
  return int(SendMessageA(GetDlgItem(dialog, id), LB_GETCOUNT, 0, 0));
}

// The host's status line counts the seats taken.
bool AllJoined(HWND dialog, int players) {
  std::string all = std::to_string(players);
  return TextOf(GetDlgItem(dialog, StatusText)) == all + " von " + all + " Pl\xE4tzen besetzt.";
}

void Choose(HWND dialog, int id, int choice) {
  SendMessageA(GetDlgItem(dialog, id), CB_SETCURSEL, choice, 0);
}

bool Host(HWND dialog, const char* name, int players) {
  SetText(GetDlgItem(dialog, HostNameEdit), name);
  Choose(dialog, HostKindBox, ComputerEasy);
  for (int i = 0; i < 3; ++i)
    Choose(dialog, FirstSeatBox + i, i < players - 1 ? NetworkSeat : NoSeat);
  Click(GetDlgItem(dialog, OpenButton));
  HWND start = GetDlgItem(dialog, StartButton);
  if (!WaitUntil([&] { return AllJoined(dialog, players) && IsWindowEnabled(start); }, 60000))
    return false;
  Say("all joined");
  Click(start);
  return true;
}

// The host may not listen yet: the join is tried again until the seats show.
bool Join(HWND dialog, const char* name) {
  SetText(GetDlgItem(dialog, JoinNameEdit), name);
  Choose(dialog, JoinKindBox, ComputerEasy);
  SetText(GetDlgItem(dialog, AddressEdit), "127.0.0.1");
  for (int tries = 0; tries < 30; ++tries) {
    Click(GetDlgItem(dialog, JoinButton));
    if (WaitUntil([&] { return !IsWindow(dialog) || ListCount(dialog, JoinSeatList) > 0; }, 2000))
      return true;
  }
  return false;
}

// The next message box of the game; its text, and it is answered with `id`.
std::string NextBox(DWORD pid, DWORD ms, int id) {
  MessageBoxInfo box;
  if (!WaitForMessageBox(pid, ms, box)) return "";
  std::string text = box.text;
  for (char& c : text)
    if (c == '\n') c = ' ';
  Say("message: " + text);
  AnswerMessageBox(box.window, id);
  WaitUntil([&] { return !IsWindow(box.window); }, 5000);
  return text;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The window still answers, and the statistics open and close.
bool StaysUsable(DWORD pid, HWND window) {
  DWORD_PTR result;
  if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result)) return false;
  PostMessageA(window, WM_COMMAND, CmdShowStatistics, 0);
  HWND stats = WaitForWindow(pid, "#32770", "Statistik", 5000);
  if (!stats) return false;
  PostClose(stats);
  return WaitUntil([&] { return !IsWindow(stats); }, 5000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const char* name = argv[3];
  std::string mode = argv[4];
  int players = argc > 5 ? std::atoi(argv[5]) : 2;
  Program quaderon;
  // The game's port, when given, goes to the program as its switch.
  std::string port = argc > 6 ? std::string(" /port:") + argv[6] : "";
  if (!StartProgram("\"" + std::string(argv[1]) + "\"" + port, argv[2], quaderon)) return 1;
  HWND window = WaitForWindow(quaderon.pid, "Quaderon", "Quaderon", 20000);
  if (!window) return 1;
  PostMessageA(window, WM_COMMAND, CmdNetwork, 0);
  HWND dialog = WaitForWindow(quaderon.pid, "#32770", "Netzwerk", 10000);
  if (!dialog) return 1;
  bool hosting = mode.compare(0, 4, "host") == 0;
  if (hosting ? !Host(dialog, name, players) : !Join(dialog, name)) {
    Say("no game");
    return 1;
  }
  if (!WaitUntil([&] { return !IsWindow(dialog); }, 60000)) return 1;
  Say("playing");
  bool ok = false;
  // The host closes its totals at once, ending the connections: every
  // client shows its totals all the same.
  if (mode == "host" || mode == "join") {
    ok = Contains(NextBox(quaderon.pid, GameMs, IDOK), "zu Ende");
  } else if (mode == "host-lose") {
    ok = Contains(NextBox(quaderon.pid, GameMs, IDYES), "verloren") &&
         Contains(NextBox(quaderon.pid, GameMs, IDOK), "zu Ende");
  } else if (mode == "join-lose") {
    ok = Contains(NextBox(quaderon.pid, GameMs, IDOK), "beendet") &&
         StaysUsable(quaderon.pid, window);
    if (ok) Say("usable");
  }
  PostMessageA(window, WM_CHAR, 27, 0);
  WaitForExit(quaderon, 10000);
  EndProgram(quaderon);
  return ok ? 0 : 1;
}
