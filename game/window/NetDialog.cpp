#include "NetDialog.h"

#include <cstdio>
#include <cstring>

#include "Dialogs.h"
#include "NetPlay.h"
#include "NetSocket.h"
#include "View.h"
#include "WindowIds.h"

namespace {

enum {
  GameNameEdit = 1201,
  HostNameEdit,
  HostKindBox,
  FirstSeatBox,  // seats 2..4
  OpenButton = 1207,
  StartButton,
  HostSeatList,
  FoundList,
  AddressEdit,
  JoinNameEdit,
  JoinKindBox,
  JoinButton,
  JoinSeatList,
  StatusText,
};
constexpr UINT AgeTimerMs = 1000;
constexpr uint32_t ForgetAfterMs = 7000;  // three announcements missed
constexpr int MaxFound = 16, OtherSeats = SheetColumns - 1;
// The choices of seats 2..4: their kinds, then no seat.
const NetSeatKind SeatChoices[] = {SeatFree, SeatEasy, SeatStrong};
const char* const SeatChoiceNames[] = {"Netzwerk-Spieler", "Computer (Einfach)", "Computer (Stark)",
                                       "niemand"};
constexpr int NoSeatChoice = 3;

struct FoundGame {
  uint32_t address;  // network order
  uint16_t port;
  uint32_t heard_at;
  NetMessage announce;
};

struct NetDialogData {
  SOCKET hearer;
  FoundGame found[MaxFound];
  int found_count;
};

// The dialog's data lives on the stack of ShowNetworkDialog.
NetDialogData& DataOf(HWND dialog) {
  return *reinterpret_cast<NetDialogData*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

void Status(HWND dialog, const char* text) { SetDlgItemTextA(dialog, StatusText, text); }

void FillKinds(HWND dialog, int id, const char* const* names, int count, int chosen) {
  HWND box = GetDlgItem(dialog, id);
  for (int i = 0; i < count; ++i)
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i]));
  SendMessageA(box, CB_SETCURSEL, chosen, 0);
}

int Chosen(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

void Init(HWND dialog, LPARAM data) {
  SetWindowLongPtrA(dialog, GWLP_USERDATA, data);
  NetDialogData& d = DataOf(dialog);
  g_play.net.dialog = dialog;
  CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
  const char* kinds[PlayerKindCount];
  for (int k = 0; k < PlayerKindCount; ++k) kinds[k] = PlayerKindName(PlayerKind(k));
  FillKinds(dialog, HostKindBox, kinds, PlayerKindCount, HumanPlayer);
  FillKinds(dialog, JoinKindBox, kinds, PlayerKindCount, HumanPlayer);
  for (int i = 0; i < OtherSeats; ++i)
    FillKinds(dialog, FirstSeatBox + i, SeatChoiceNames, 4, i == 0 ? 0 : NoSeatChoice);
  SendDlgItemMessageA(dialog, GameNameEdit, EM_LIMITTEXT, GameNameMax, 0);
  SendDlgItemMessageA(dialog, HostNameEdit, EM_LIMITTEXT, NameMax, 0);
  SendDlgItemMessageA(dialog, JoinNameEdit, EM_LIMITTEXT, NameMax, 0);
  SetDlgItemTextA(dialog, GameNameEdit, "Quaderon-Runde");
  SetDlgItemTextA(dialog, HostNameEdit, g_play.game.PlayerName);
  SetDlgItemTextA(dialog, JoinNameEdit, g_play.game.PlayerName);
  d.found_count = 0;
  d.hearer = INVALID_SOCKET;
  if (NetworkReady())
    d.hearer = ListenForAnnouncements(dialog, AnnouncementMessage, NetAnnouncePort);
  if (d.hearer == INVALID_SOCKET) Status(dialog, "Offene Spiele k\xF6nnen nicht gesucht werden.");
  SetTimer(dialog, FoundAgeTimerId, AgeTimerMs, nullptr);
}

void ShowFound(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  HWND list = GetDlgItem(dialog, FoundList);
  int selected = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < d.found_count; ++i) {
    const NetMessage& a = d.found[i].announce;
    char line[80];
    std::snprintf(line, sizeof line, "%s (%s, %d frei)", a.game, a.name, a.seat_count);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  if (selected < d.found_count) SendMessageA(list, LB_SETCURSEL, selected, 0);
}

void Heard(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  NetMessage a;
  uint32_t from;
  if (!ReceiveAnnouncement(d.hearer, a, from)) return;
  int i = 0;
  while (i < d.found_count && (d.found[i].address != from || d.found[i].port != a.port)) ++i;
  if (i == MaxFound) return;
  if (i == d.found_count) ++d.found_count;
  d.found[i] = {from, a.port, NetClockNow(), a};
  ShowFound(dialog);
}

// Games not heard for a while are no longer open.
void Age(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  int kept = 0;
  for (int i = 0; i < d.found_count; ++i)
    if (!HasPassed(NetClockNow(), d.found[i].heard_at, ForgetAfterMs)) d.found[kept++] = d.found[i];
  if (kept == d.found_count) return;
  d.found_count = kept;
  ShowFound(dialog);
}

void ShowSeats(HWND dialog, int list_id, const NetMessage& lobby) {
  HWND list = GetDlgItem(dialog, list_id);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < lobby.seat_count; ++i) {
    const NetSeat& s = lobby.seats[i];
    char line[48];
    const char* name = s.kind == SeatFree ? "(frei)" : s.name;
    std::snprintf(line, sizeof line, "%d. %s%s", i + 1, name,
                  s.kind == SeatHost ? " (Gastgeber)" : "");
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
}

void EnableGroup(HWND dialog, int first, int last, bool on) {
  for (int id = first; id <= last; ++id) EnableWindow(GetDlgItem(dialog, id), on);
}

void Refresh(HWND dialog) {
  NetRole role = g_play.net.role;
  if (role == HostRole) {
    NetMessage lobby = NetLobbyShown();
    ShowSeats(dialog, HostSeatList, lobby);
    EnableWindow(GetDlgItem(dialog, StartButton), CanStartShown());
    int taken = 0;
    for (int i = 0; i < lobby.seat_count; ++i) taken += lobby.seats[i].kind != SeatFree;
    char text[64];
    std::snprintf(text, sizeof text, "%d von %d Pl\xE4tzen besetzt.", taken, lobby.seat_count);
    Status(dialog, text);
  }
  if (role == ClientRole) {
    NetMessage lobby = NetLobbyShown();
    ShowSeats(dialog, JoinSeatList, lobby);
    if (lobby.seat_count) Status(dialog, "Verbunden. Der Gastgeber startet das Spiel.");
  }
  if (role == NoNetwork && NetEndReason() != NoReason) {
    Status(dialog, NetReasonText(NetEndReason()));
    SendDlgItemMessageA(dialog, JoinSeatList, LB_RESETCONTENT, 0, 0);
    EnableGroup(dialog, GameNameEdit, OpenButton, true);
    EnableGroup(dialog, FoundList, JoinButton, true);
  }
}

bool ReadName(HWND dialog, int id, char* name, int size) {
  GetDlgItemTextA(dialog, id, name, size);
  if (name[0]) return true;
  MessageBoxA(dialog, "Bitte gib einen Namen ein.", "Netzwerk", MB_ICONWARNING);
  return false;
}

void Open(HWND dialog) {
  char game[GameNameMax + 1], name[NameMax + 1];
  if (!ReadName(dialog, GameNameEdit, game, sizeof game) ||
      !ReadName(dialog, HostNameEdit, name, sizeof name))
    return;
  NetSeatKind kinds[OtherSeats];
  int count = 1;
  for (int i = 0; i < OtherSeats; ++i) {
    int choice = Chosen(dialog, FirstSeatBox + i);
    if (choice >= 0 && choice < NoSeatChoice) kinds[count++ - 1] = SeatChoices[choice];
  }
  if (count < 2) {
    MessageBoxA(dialog, "Ein Spiel braucht mindestens zwei Pl\xE4tze.", "Netzwerk", MB_ICONWARNING);
    return;
  }
  NetLobby lobby;
  OpenLobby(lobby, game, name, kinds, count);
  if (!OpenNetGame(lobby, PlayerKind(Chosen(dialog, HostKindBox)))) {
    MessageBoxA(dialog,
                "Das Spiel kann nicht er\xF6"
                "ffnet werden: das Netzwerk fehlt oder "
                "ein anderes Programm belegt den Anschluss.",
                "Netzwerk", MB_ICONWARNING);
    return;
  }
  EnableGroup(dialog, GameNameEdit, OpenButton, false);
  EnableGroup(dialog, FoundList, JoinButton, false);
  Refresh(dialog);
}

void Join(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  char host[256], name[NameMax + 1];
  GetDlgItemTextA(dialog, AddressEdit, host, sizeof host);
  if (!host[0]) {
    MessageBoxA(dialog, "Bitte w\xE4hle ein Spiel oder gib den Gastgeber an.", "Netzwerk",
                MB_ICONWARNING);
    return;
  }
  if (!ReadName(dialog, JoinNameEdit, name, sizeof name)) return;
  // A game chosen from the list is joined at the port it announced.
  uint16_t port = g_program.options.port;
  int chosen = int(SendDlgItemMessageA(dialog, FoundList, LB_GETCURSEL, 0, 0));
  if (chosen >= 0 && chosen < d.found_count) {
    in_addr a;
    a.s_addr = d.found[chosen].address;
    if (std::strcmp(inet_ntoa(a), host) == 0) port = d.found[chosen].port;
  }
  if (!JoinNetGame(host, port, name, PlayerKind(Chosen(dialog, JoinKindBox)))) {
    Status(dialog, NetReasonText(HostUnreachable));
    return;
  }
  EnableGroup(dialog, GameNameEdit, OpenButton, false);
  EnableGroup(dialog, FoundList, JoinButton, false);
  char text[300];
  std::snprintf(text, sizeof text, "Verbinde mit %s ...", host);
  Status(dialog, text);
}

void ChooseFound(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  int chosen = int(SendDlgItemMessageA(dialog, FoundList, LB_GETCURSEL, 0, 0));
  if (chosen < 0 || chosen >= d.found_count) return;
  in_addr a;
  a.s_addr = d.found[chosen].address;
  SetDlgItemTextA(dialog, AddressEdit, inet_ntoa(a));
}

void Close(HWND dialog, INT_PTR result) {
  // A game not begun is given up with the dialog.
  if (result != IDOK && !g_play.net.playing) LeaveNetGame();
  EndDialog(dialog, result);
}

void Command(HWND dialog, int id, int code) {
  switch (id) {
    case OpenButton: Open(dialog); break;
    case StartButton: StartNetGame(); break;
    case JoinButton: Join(dialog); break;
    case FoundList:
      if (code == LBN_SELCHANGE) ChooseFound(dialog);
      if (code == LBN_DBLCLK) Join(dialog);
      break;
    case IDCANCEL: Close(dialog, IDCANCEL); break;
  }
}

INT_PTR CALLBACK NetworkProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog, lparam); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wparam), HIWORD(wparam)); return TRUE;
    case AnnouncementMessage: Heard(dialog); return TRUE;
    case WM_TIMER: Age(dialog); return TRUE;
    case NetDialogRefresh: Refresh(dialog); return TRUE;
    case NetDialogClose: Close(dialog, IDOK); return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, FoundAgeTimerId);
      CloseSocket(DataOf(dialog).hearer);
      g_play.net.dialog = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void ShowNetworkDialog(HWND owner) {
  auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
  NetDialogData data = {};
  DialogBoxParamA(module, MAKEINTRESOURCEA(NetworkDialog), owner, NetworkProc,
                  reinterpret_cast<LPARAM>(&data));
}
