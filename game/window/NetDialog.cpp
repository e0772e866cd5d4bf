/*
 * Runs the modal network dialog. ShowNetworkDialog passes NetDialogData from its stack, and Init
 * stores it in the dialog's user data and sets g_play.net.dialog; WM_DESTROY clears that field
 * again. Announcements reach the hearer socket as AnnouncementMessage and are collected in found,
 * and the one-second timer rebuilds the game list from them. Open and Join start hosting or
 * joining and disable the choices. The network side then posts NetDialogRefresh to redraw seats
 * and status, and NetDialogClose when the game starts.
 */
#include "NetDialog.h"

#include <cstdio>
#include <cstring>

#include "Dialogs.h"
#include "NetAddress.h"
#include "NetGameList.h"
#include "NetPlay.h"
#include "NetSocket.h"
#include "View.h"
#include "WindowIds.h"

namespace {

// The seat boxes take FirstSeatBox + i, which is why OpenButton is fixed at 1207. EnableChoices
// walks these ids as ranges, so a new control must keep its place in the order.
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
  PortEdit,
};
constexpr UINT ListTimerMs = 1000;
constexpr int OtherSeats = SheetColumns - 1;
// The longest text the host's field takes: a name, a colon and a port.
constexpr int HostFieldMax = HostTextMax + 6;
// The choices of seats 2..4: their kinds, then no seat.
const NetSeatKind SeatChoices[] = {SeatFree, SeatEasy, SeatStrong};
const char* const SeatChoiceNames[] = {"Netzwerk-Spieler", "Computer (Einfach)", "Computer (Stark)",
                                       "niemand"};
constexpr int NoSeatChoice = 3;

// Why a typed host cannot be joined, by ParseHostEntry's answer.
const char* const HostEntryProblems[] = {
    "",
    "Bitte w\xE4hle ein Spiel oder gib den Gastgeber an.",
    "Der Gastgeber ist weder ein Rechnername noch eine Adresse.",
    "Nach dem Doppelpunkt muss ein Port von 1 bis 65535 stehen.",
};

struct NetDialogData {
  SOCKET hearer;
  FoundGames found;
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
  // Stored first, so that every DataOf call below and in later messages finds the data.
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
  SendDlgItemMessageA(dialog, AddressEdit, EM_LIMITTEXT, HostFieldMax, 0);
  SetDlgItemInt(dialog, PortEdit, g_program.options.port, FALSE);
  SetDlgItemTextA(dialog, GameNameEdit, "Quaderon-Runde");
  SetDlgItemTextA(dialog, HostNameEdit, g_play.game.PlayerName);
  SetDlgItemTextA(dialog, JoinNameEdit, g_play.game.PlayerName);
  ClearFoundGames(d.found);
  d.hearer = INVALID_SOCKET;
  if (NetworkReady())
    d.hearer = ListenForAnnouncements(dialog, AnnouncementMessage, NetAnnouncePort);
  if (d.hearer == INVALID_SOCKET) Status(dialog, "Offene Spiele k\xF6nnen nicht gesucht werden.");
  SetTimer(dialog, FoundAgeTimerId, ListTimerMs, nullptr);
}

// The list is built anew on the dialog's timer, not for every announcement:
// a flood of them costs the dialog nothing but their reading. The chosen game
// stays chosen by its address.
void ShowFound(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  ForgetSilentGames(d.found, NetClockNow());
  HWND list = GetDlgItem(dialog, FoundList);
  // The chosen game's address and the scroll position are read before the list is emptied, so both
  // survive the rebuild.
  int selected = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
  LRESULT chosen = selected < 0 ? LB_ERR : SendMessageA(list, LB_GETITEMDATA, selected, 0);
  int top = int(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < d.found.count; ++i) {
    const FoundGame& g = d.found.games[i];
    char line[80];
    std::snprintf(line, sizeof line, "%s (%s, %d frei)", g.announce.game, g.announce.name,
                  g.announce.seat_count);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    // Each line keeps its game's address as item data. The reselection below and ChooseFound read
    // it back.
    SendMessageA(list, LB_SETITEMDATA, i, LPARAM(g.address));
    if (chosen != LB_ERR && g.address == uint32_t(chosen)) SendMessageA(list, LB_SETCURSEL, i, 0);
  }
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  // Redraw was switched off during the rebuild, so the list is repainted once here.
  InvalidateRect(list, nullptr, TRUE);
}

void Heard(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  NetMessage a;
  uint32_t from;
  // ReceiveAnnouncement fills the sender's address, and HearGame records the game under it with
  // the time heard.
  if (ReceiveAnnouncement(d.hearer, a, from)) HearGame(d.found, from, a, NetClockNow());
}

void ShowSeats(HWND dialog, int list_id, const NetMessage& lobby) {
  HWND list = GetDlgItem(dialog, list_id);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < lobby.seat_count; ++i) {
    const NetSeat& s = lobby.seats[i];
    char line[48];
    // A free seat shows "(frei)" instead of a name, and the host's seat is marked.
    const char* name = s.kind == SeatFree ? "(frei)" : s.name;
    std::snprintf(line, sizeof line, "%d. %s%s", i + 1, name,
                  s.kind == SeatHost ? " (Gastgeber)" : "");
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
}

// What opens or joins a game, taken away while one is open or joined.
void EnableChoices(HWND dialog, bool on) {
  const int ranges[][2] = {
      {GameNameEdit, OpenButton}, {FoundList, JoinButton}, {PortEdit, PortEdit}};
  // Both ends of each range are included.
  for (const auto& r : ranges)
    for (int id = r[0]; id <= r[1]; ++id) EnableWindow(GetDlgItem(dialog, id), on);
}

void Refresh(HWND dialog) {
  NetRole role = g_play.net.role;
  if (role == HostRole) {
    NetMessage lobby = NetLobbyShown();
    ShowSeats(dialog, HostSeatList, lobby);
    EnableWindow(GetDlgItem(dialog, StartButton), CanStartShown());
    int taken = 0;
    // Every seat that is not SeatFree counts as taken.
    for (int i = 0; i < lobby.seat_count; ++i) taken += lobby.seats[i].kind != SeatFree;
    char text[64];
    std::snprintf(text, sizeof text, "%d von %d Pl\xE4tzen besetzt.", taken, lobby.seat_count);
    Status(dialog, text);
  }
  if (role == ClientRole) {
    NetMessage lobby = NetLobbyShown();
    ShowSeats(dialog, JoinSeatList, lobby);
    // The status changes only once the host's lobby has arrived with seats.
    if (lobby.seat_count) Status(dialog, "Verbunden. Der Gastgeber startet das Spiel.");
  }
  // A connection that ended with a reason shows it, empties the join list and gives the choices
  // back.
  if (role == NoNetwork && NetEndReason() != NoReason) {
    Status(dialog, NetReasonText(NetEndReason()));
    SendDlgItemMessageA(dialog, JoinSeatList, LB_RESETCONTENT, 0, 0);
    EnableChoices(dialog, true);
  }
}

bool ReadName(HWND dialog, int id, char* name, int size) {
  GetDlgItemTextA(dialog, id, name, size);
  // An empty name is refused with a warning box.
  if (name[0]) return true;
  MessageBoxA(dialog, "Bitte gib einen Namen ein.", "Netzwerk", MB_ICONWARNING);
  return false;
}

bool ReadPort(HWND dialog, uint16_t& port) {
  char text[16];
  GetDlgItemTextA(dialog, PortEdit, text, sizeof text);
  if (ParsePort(text, port)) return true;
  MessageBoxA(dialog, "Bitte gib als Port eine Zahl von 1 bis 65535 ein.", "Netzwerk",
              MB_ICONWARNING);
  return false;
}

// A port that is taken is named, and the next free one offered in its field.
void TellOpenFailed(HWND dialog, uint16_t port) {
  uint16_t free = FreePortFrom(port);
  char text[200];
  // FreePortFrom answering 0 or the same port means no other port is offered.
  if (free == 0 || free == port) {
    std::snprintf(text, sizeof text,
                  "Das Spiel kann nicht er\xF6"
                  "ffnet werden: das Netzwerk fehlt oder der Port %u kann nicht belegt werden.",
                  unsigned(port));
  } else {
    std::snprintf(text, sizeof text,
                  "Der Port %u ist schon belegt. Der Port %u ist frei und steht jetzt im Feld: "
                  "er\xF6"
                  "ffne das Spiel mit ihm oder w\xE4hle einen anderen.",
                  unsigned(port), unsigned(free));
    // The port offered is written into the field, so the next Open uses it unless it is changed.
    SetDlgItemInt(dialog, PortEdit, free, FALSE);
  }
  MessageBoxA(dialog, text, "Netzwerk", MB_ICONWARNING);
}

void Open(HWND dialog) {
  char game[GameNameMax + 1], name[NameMax + 1];
  uint16_t port;
  if (!ReadName(dialog, GameNameEdit, game, sizeof game) ||
      !ReadName(dialog, HostNameEdit, name, sizeof name) || !ReadPort(dialog, port))
    return;
  NetSeatKind kinds[OtherSeats];
  // count starts at 1 for the host's own seat. Each chosen kind fills kinds[count - 1], then count
  // grows. For example, network, none and strong give kinds {SeatFree, SeatStrong} and count 3. No
  // choice (-1) and "niemand" are skipped.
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
  // On failure the choices stay enabled, so the host can try again with the port offered.
  if (!OpenNetGame(lobby, PlayerKind(Chosen(dialog, HostKindBox)), port))
    return TellOpenFailed(dialog, port);
  EnableChoices(dialog, false);
  Refresh(dialog);
}

// The host as typed, `name:port` or the name alone for the game's own port.
void Join(HWND dialog) {
  char entry[HostFieldMax + 1], host[HostTextMax + 1], name[NameMax + 1];
  uint16_t port;
  GetDlgItemTextA(dialog, AddressEdit, entry, sizeof entry);
  HostEntry parsed = ParseHostEntry(entry, host, port);
  // Every answer but HostGiven shows its own text from HostEntryProblems.
  if (parsed != HostGiven) {
    MessageBoxA(dialog, HostEntryProblems[parsed], "Netzwerk", MB_ICONWARNING);
    return;
  }
  if (!ReadName(dialog, JoinNameEdit, name, sizeof name)) return;
  if (!JoinNetGame(host, port, name, PlayerKind(Chosen(dialog, JoinKindBox)))) {
    Status(dialog, NetReasonText(HostUnreachable));
    return;
  }
  EnableChoices(dialog, false);
  char text[HostFieldMax + 32];
  // The status shows the entry as typed, port included when one was given.
  std::snprintf(text, sizeof text, "Verbinde mit %s ...", entry);
  Status(dialog, text);
}

// A game from the list is joined at the port it announced.
void ChooseFound(HWND dialog) {
  NetDialogData& d = DataOf(dialog);
  HWND list = GetDlgItem(dialog, FoundList);
  int chosen = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
  if (chosen < 0) return;
  uint32_t address = uint32_t(SendMessageA(list, LB_GETITEMDATA, chosen, 0));
  for (int i = 0; i < d.found.count; ++i) {
    const FoundGame& g = d.found.games[i];
    if (g.address != address) continue;
    in_addr a;
    a.s_addr = address;
    char entry[HostFieldMax + 1];
    // A chosen game is written into AddressEdit as address:port, so Join parses it like a typed
    // host. A double click then joins whatever the field holds.
    std::snprintf(entry, sizeof entry, "%s:%u", inet_ntoa(a), unsigned(g.announce.port));
    SetDlgItemTextA(dialog, AddressEdit, entry);
  }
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
    case WM_TIMER: ShowFound(dialog); return TRUE;
    case NetDialogRefresh: Refresh(dialog); return TRUE;
    case NetDialogClose: Close(dialog, IDOK); return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, FoundAgeTimerId);
      // The socket and the timer end with the dialog. Clearing g_play.net.dialog stops
      // RefreshNetDialog and StartPlaying from posting to it.
      CloseSocket(DataOf(dialog).hearer);
      g_play.net.dialog = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void ShowNetworkDialog(HWND owner) {
  auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
  // Zeroed, and valid for as long as the modal DialogBoxParamA call runs.
  NetDialogData data = {};
  DialogBoxParamA(module, MAKEINTRESOURCEA(NetworkDialog), owner, NetworkProc,
                  reinterpret_cast<LPARAM>(&data));
}
