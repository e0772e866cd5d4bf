// Drives one Quaderon of a network game played by separate programs, each
// in a Wine prefix of its own: opens the network dialog, opens or joins the
// game with the computer playing this machine's seat (or a person, whose
// mouse the driver moves), and waits for the end.
// Usage: net_driver quaderon.exe dir NAME MODE [players] port
//   host N       open a game of N players on the port the program was
//                started with (/port), start it when all have joined, wait
//                for its end
//   host-lose N  the same; a player is lost on the way: the computer takes
//                the seat
//   host-busy N  the same, the port taken by the driver: the game names it,
//                offers the next free one, and opens there
//   join         join the game at 127.0.0.1:port, wait for its end
//   join-list    the same, the game chosen in the list of open games by the
//                port it announced
//   join-lose    join; the host is lost: its message comes, and the window
//                stays usable
//   join-drag    join as a person; on its turn a die is dragged with the
//                mouse until the host's record (QUADERON_HOST_RECORD) shows
//                it held
// Prints what it sees, one line each; exits 0 when the game went as MODE says.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "GuiDriver.h"
#include "Layout.h"

using namespace guidrv;

namespace {

constexpr int CmdNetwork = 40013, CmdShowStatistics = 40017;
constexpr int HostNameEdit = 1202, HostKindBox = 1203, FirstSeatBox = 1204, OpenButton = 1207,
              StartButton = 1208, FoundList = 1210, AddressEdit = 1211, JoinNameEdit = 1212,
              JoinKindBox = 1213, JoinButton = 1214, JoinSeatList = 1215, StatusText = 1216,
              PortEdit = 1217;
constexpr int Person = 0, ComputerEasy = 1, NetworkSeat = 0, NoSeat = 3;
constexpr DWORD GameMs = 240000, DragMs = 60000, DragEveryMs = 1000, ListMs = 30000;
// Where the dragged die is put down on the mat.
constexpr POINT DropPoint = {600, 520};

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

// A listening socket holds `port`, as another program would, until the
// driver ends.
bool TakePort(const std::string& port) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return false;
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_port = htons(u_short(std::atoi(port.c_str())));
  return bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(s, 1) == 0;
}

// The taken port is named, and the next one offered in its field.
bool OfferedAnotherPort(DWORD pid, HWND dialog, const std::string& port) {
  HWND shown = nullptr;
  auto box_over_dialog = [&] {
    for (HWND w : TopWindows(pid, true))
      if (w != dialog && IsMessageBox(w)) shown = w;
    return shown != nullptr;
  };
  MessageBoxInfo box;
  if (!WaitUntil(box_over_dialog, 10000) || !ReadMessageBox(shown, box)) return false;
  Say("message: " + box.text);
  AnswerMessageBox(box.window, IDOK);
  std::string offered = TextOf(GetDlgItem(dialog, PortEdit));
  Say("offered port " + offered);
  return box.text.find("Der Port " + port + " ist schon belegt.") == 0 &&
         std::atoi(offered.c_str()) > std::atoi(port.c_str());
}

// The port field shows the port the program was started with.
bool Host(DWORD pid, HWND dialog, const char* name, int players, const std::string& port,
          bool busy) {
  SetText(GetDlgItem(dialog, HostNameEdit), name);
  Choose(dialog, HostKindBox, ComputerEasy);
  for (int i = 0; i < 3; ++i)
    Choose(dialog, FirstSeatBox + i, i < players - 1 ? NetworkSeat : NoSeat);
  if (TextOf(GetDlgItem(dialog, PortEdit)) != port) return false;
  if (busy && !TakePort(port)) return false;
  Click(GetDlgItem(dialog, OpenButton));
  if (busy) {
    if (!OfferedAnotherPort(pid, dialog, port)) return false;
    Click(GetDlgItem(dialog, OpenButton));
  }
  HWND start = GetDlgItem(dialog, StartButton);
  if (!WaitUntil([&] { return AllJoined(dialog, players) && IsWindowEnabled(start); }, 60000))
    return false;
  Say("all joined");
  Click(start);
  return true;
}

// The host may not listen yet: the join is tried again until the seats show.
// The game announced with `port` chosen in the list of open games: the host's
// field then shows its address and that port. Each address is listed once,
// however many games it announces.
bool ChooseListed(HWND dialog, const std::string& port) {
  HWND list = GetDlgItem(dialog, FoundList);
  std::string ending = ":" + port;
  bool twice = false;
  bool found = WaitUntil(
      [&] {
        std::set<std::string> addresses;
        for (int i = 0; i < ListCount(dialog, FoundList); ++i) {
          SendMessageA(list, LB_SETCURSEL, i, 0);
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(FoundList, LBN_SELCHANGE), LPARAM(list));
          std::string host = TextOf(GetDlgItem(dialog, AddressEdit));
          size_t colon = host.rfind(':');
          if (colon == std::string::npos) continue;
          twice |= !addresses.insert(host.substr(0, colon)).second;
          if (host.compare(colon, std::string::npos, ending) == 0) return true;
        }
        return false;
      },
      ListMs);
  if (twice) Say("an address listed twice");
  return found && !twice;
}

bool Join(HWND dialog, const char* name, int kind, const std::string& port, bool listed) {
  SetText(GetDlgItem(dialog, JoinNameEdit), name);
  Choose(dialog, JoinKindBox, kind);
  if (!listed)
    SetText(GetDlgItem(dialog, AddressEdit), "127.0.0.1:" + port);
  else if (ChooseListed(dialog, port))
    Say("listed: " + TextOf(GetDlgItem(dialog, AddressEdit)));
  else
    return false;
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

// A Hold of die 1 in the host's record after the Turn that gave the turn to
// seat 1: the joining machine's move, since no other seat moves then.
bool HostHeldDie(const char* record) {
  std::ifstream in(record);
  std::string line;
  bool our_turn = false;
  while (std::getline(in, line)) {
    if (line.compare(0, 12, "03 00 0d 01 ") == 0) our_turn = true;
    if (our_turn && line.compare(0, 12, "06 00 08 01 ") == 0) return true;
  }
  return false;
}

// A person's drag of die 1 from the cup to the mat, as the mouse sends it.
void DragDie(HWND window) {
  Place top_left = CupDieTopLeft(1);
  POINT from = {top_left.x + DieWidth / 2, top_left.y + DieHeight / 2};
  PostMouse(window, WM_MOUSEMOVE, from.x, from.y, 0);
  PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
  PostMouse(window, WM_MOUSEMOVE, (from.x + DropPoint.x) / 2, (from.y + DropPoint.y) / 2,
            MK_LBUTTON);
  PostMouse(window, WM_MOUSEMOVE, DropPoint.x, DropPoint.y, MK_LBUTTON);
  PostMouse(window, WM_LBUTTONUP, DropPoint.x, DropPoint.y, 0);
}

// Drags until the host holds the die; a drag before the turn or the throw
// finds no die and does nothing.
bool DraggedToHost(HWND window) {
  const char* record = std::getenv("QUADERON_HOST_RECORD");
  if (!record) return false;
  DWORD start = GetTickCount();
  while (GetTickCount() - start < DragMs) {
    DragDie(window);
    if (WaitUntil([&] { return HostHeldDie(record); }, DragEveryMs)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) return 2;
  const char* name = argv[3];
  std::string mode = argv[4];
  int players = std::atoi(argv[5]);
  Program quaderon;
  // The game's port goes to the program as its switch.
  std::string port = argv[6];
  if (!StartProgram("\"" + std::string(argv[1]) + "\" /port:" + port, argv[2], quaderon)) return 1;
  HWND window = WaitForWindow(quaderon.pid, "Quaderon", "Quaderon", 20000);
  if (!window) return 1;
  PostMessageA(window, WM_COMMAND, CmdNetwork, 0);
  HWND dialog = WaitForWindow(quaderon.pid, "#32770", "Netzwerk", 10000);
  if (!dialog) return 1;
  bool hosting = mode.compare(0, 4, "host") == 0;
  bool joined = hosting ? Host(quaderon.pid, dialog, name, players, port, mode == "host-busy")
                        : Join(dialog, name, mode == "join-drag" ? Person : ComputerEasy, port,
                               mode == "join-list");
  if (!joined) {
    Say("no game");
    return 1;
  }
  if (!WaitUntil([&] { return !IsWindow(dialog); }, 60000)) return 1;
  Say("playing");
  bool ok = false;
  // The host closes its totals at once, ending the connections: every
  // client shows its totals all the same.
  if (mode == "host" || mode == "host-busy" || mode == "join" || mode == "join-list") {
    ok = Contains(NextBox(quaderon.pid, GameMs, IDOK), "zu Ende");
  } else if (mode == "host-lose") {
    ok = Contains(NextBox(quaderon.pid, GameMs, IDYES), "verloren") &&
         Contains(NextBox(quaderon.pid, GameMs, IDOK), "zu Ende");
  } else if (mode == "join-lose") {
    ok = Contains(NextBox(quaderon.pid, GameMs, IDOK), "beendet") &&
         StaysUsable(quaderon.pid, window);
    if (ok) Say("usable");
  } else if (mode == "join-drag") {
    ok = DraggedToHost(window);
    if (ok) Say("the dragged die arrived on the host");
  }
  PostMessageA(window, WM_CHAR, 27, 0);
  WaitForExit(quaderon, 10000);
  EndProgram(quaderon);
  return ok ? 0 : 1;
}
