/*
 * Runs the game's modal dialogs. Most Show functions fill a struct on their own stack and pass its
 * address as the init parameter. StartDialog stores it in DWLP_USER, so later messages reach it
 * through DialogData. Once DialogBoxParamA returns, the Show function reads back what OK wrote.
 * Apply functions run only on OK, through CloseOnOkOrCancel, and every dialog is centred over its
 * owner inside the work area.
 */
#include "Dialogs.h"

#include "WindowIds.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "Flow.h"
#include "Help.h"

namespace {

constexpr int NameEdit = 1010;
constexpr int SoundCheckBox = 1026;
constexpr int PlayerButtons[4] = {1019, 1016, 1017, 1018};  // 1..4 players
constexpr int ColumnButtonBase = 1036;                      // + 1..4 columns
constexpr int StatisticsList = 1050;
constexpr int SurfaceButtonBase = 1060;  // + surface 0..
constexpr int HelpButton = 1036;
// Base plus seat gives that seat's combo box, name edit or count button; count button n is base +
// n - 1.
constexpr int KindBoxBase = 1101, NameEditBase = 1111, CountButtonBase = 1121;  // + seat 0..3

// Lives on ShowSettingsDialog's stack while the dialog runs; players_changed is written only by
// OK.
struct SettingsDialogData {
  GameState* gs;
  Settings* st;
  UINT wave_devices;
  bool players_changed;
};

// Returns the pointer StartDialog stored in DWLP_USER, cast to the type the dialog was started
// with.
template <typename T>
T* DialogData(HWND dialog) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Must run in WM_INITDIALOG before any DialogData call.
void StartDialog(HWND dialog, LPARAM data) {
  SetWindowLongPtrA(dialog, DWLP_USER, data);
  CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
}

INT_PTR ShowDialog(HWND owner, DialogId id, DLGPROC proc, LPARAM data) {
  // Loads the template from the module that owns the owner window.
  auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
  return DialogBoxParamA(module, MAKEINTRESOURCEA(id), owner, proc, data);
}

RECT WorkArea() {
  RECT area;
  // Falls back to the whole primary screen if the work area cannot be read.
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return area;
}

// Start of a span of `size` centred over the owner's span, moved inside [low, high).
int CentredInside(int owner_start, int owner_size, int size, int low, int high) {
  // Example: an owner at 100 and 400 wide with a box of 200 in [0, 1024) gives 200. An owner at
  // 900 gives 1000, which runs past 1024, so the result is 1024 - 200 = 824.
  int start = owner_start + (owner_size - size) / 2;
  if (start < low) return low;
  if (start + size > high) return high - size;
  return start;
}

int CheckedPlayerCount(HWND dialog) {
  for (int n = 1; n <= 4; ++n)
    if (IsDlgButtonChecked(dialog, PlayerButtons[n - 1]) == BST_CHECKED) return n;
  return 0;
}

// OK applies the dialog's choices and closes it; Abbrechen only closes it.
bool CloseOnOkOrCancel(HWND dialog, WPARAM command, void (*apply)(HWND dialog)) {
  // Other commands are left to the calling procedure.
  if (LOWORD(command) != IDOK && LOWORD(command) != IDCANCEL) return false;
  if (LOWORD(command) == IDOK) apply(dialog);
  // Both buttons end with 1, so the caller learns the choice from its data, not from the return
  // value.
  EndDialog(dialog, 1);
  return true;
}

void ApplySettings(HWND dialog) {
  SettingsDialogData& data = *DialogData<SettingsDialogData>(dialog);
  GameState& gs = *data.gs;
  char name[NameMax + 1] = "";
  // The buffer cuts the edit text to NameMax characters.
  GetDlgItemTextA(dialog, NameEdit, name, sizeof name);
  std::strcpy(gs.PlayerName, name);
  data.st->sound_on = IsDlgButtonChecked(dialog, SoundCheckBox) == BST_CHECKED;
  // ChangePlayerCount gets 0 when no player button is checked.
  data.players_changed = ChangePlayerCount(gs, CheckedPlayerCount(dialog));
}

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, lparam);
    auto* data = reinterpret_cast<SettingsDialogData*>(lparam);
    int players = data->gs->PlayerCount;
    // A count outside 1..4 leaves every player button unchecked.
    if (players >= 1 && players <= 4)
      CheckDlgButton(dialog, PlayerButtons[players - 1], BST_CHECKED);
    CheckDlgButton(dialog, SoundCheckBox, data->st->sound_on ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, NameEdit, data->gs->PlayerName);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (CloseOnOkOrCancel(dialog, wparam, ApplySettings)) return TRUE;
  if (LOWORD(wparam) != SoundCheckBox) return FALSE;
  // With no wave device the click is undone at once, so sound cannot be switched on.
  if (DialogData<SettingsDialogData>(dialog)->wave_devices == 0)
    CheckDlgButton(dialog, SoundCheckBox, BST_UNCHECKED);
  return TRUE;
}

void ApplyColumns(HWND dialog) {
  // Writes the choice through the int32_t that ShowColumnsDialog passed; with none checked it
  // keeps its value.
  for (int32_t i = 1; i <= 4; ++i)
    if (IsDlgButtonChecked(dialog, ColumnButtonBase + i) == BST_CHECKED)
      *DialogData<int32_t>(dialog) = i;
}

INT_PTR CALLBACK ColumnsProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, lparam);
    int32_t count = *reinterpret_cast<int32_t*>(lparam);
    CheckRadioButton(dialog, ColumnButtonBase + 1, ColumnButtonBase + 4, ColumnButtonBase + count);
    return TRUE;
  }
  return message == WM_COMMAND && CloseOnOkOrCancel(dialog, wparam, ApplyColumns);
}

// Info and new-round dialogs: only button 1 closes them, so Esc does not.
INT_PTR CALLBACK MessageDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, lparam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case HelpButton: {
      // DWLP_USER holds the owner window here, so help opens over it.
      ShowHelp(reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, DWLP_USER)), HelpNewRound);
      return TRUE;
    }
    default: return FALSE;
  }
}

struct StatColumn {
  const char* title;
  int width;  // dialog units
};
// The list's order is name, kind, games, best, average and last; only the first two are
// left-aligned.
constexpr StatColumn StatColumns[] = {{"Spielername", 62}, {"Spiel", 62},   {"Spiele", 36},
                                      {"Bestes", 38},      {"Schnitt", 38}, {"Letztes", 38}};
const char* const KindNames[GameKinds] = {"eine Spalte", "mehrere Spalten"};

// Inserts the row with its first text, then sets columns 1..5 as subitems of that row.
void AddStatRow(HWND list, int row, const char* const (&texts)[6]) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(texts[0]);
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (int col = 1; col < 6; ++col) {
    item.iSubItem = col;
    item.pszText = const_cast<char*>(texts[col]);
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  }
}

void FillStatistics(HWND list, const Statistics& stats) {
  for (int col = 0; col < 6; ++col) {
    // MapDialogRect turns the width in dialog units into pixels for the dialog's font; with left
    // at 0, r.right is the width.
    RECT r = {0, 0, StatColumns[col].width, 0};
    MapDialogRect(GetParent(list), &r);
    LVCOLUMNA c = {};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.fmt = col < 2 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    c.cx = r.right;
    c.pszText = const_cast<char*>(StatColumns[col].title);
    SendMessageA(list, LVM_INSERTCOLUMNA, col, reinterpret_cast<LPARAM>(&c));
  }
  int row = 0;
  for (int i = 0; i < stats.count; ++i)
    for (int kind = 0; kind < GameKinds; ++kind) {
      const GameRecord& r = stats.names[i].kinds[kind];
      // Each name gives up to two rows, one per kind played. Skipping kinds with no games keeps
      // games from being 0 in the division below.
      if (r.games == 0) continue;
      char games[16], best[16], average[16], last[16];
      std::snprintf(games, sizeof games, "%u", unsigned(r.games));
      std::snprintf(best, sizeof best, "%d", int(r.best));
      // Integer division: a sum of 250 over 3 games shows 83.
      std::snprintf(average, sizeof average, "%u", unsigned(r.sum / r.games));
      std::snprintf(last, sizeof last, "%d", int(r.last));
      const char* const texts[6] = {
          stats.names[i].name, KindNames[kind], games, best, average, last};
      AddStatRow(list, row++, texts);
    }
  // An empty table shows one placeholder row instead.
  if (row == 0) {
    const char* const none[6] = {"Noch kein Spiel beendet", "", "", "", "", ""};
    AddStatRow(list, 0, none);
  }
}

INT_PTR CALLBACK StatisticsProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, lparam);
    FillStatistics(GetDlgItem(dialog, StatisticsList),
                   *reinterpret_cast<const Statistics*>(lparam));
    return TRUE;
  }
  // OK and Abbrechen both just close; nothing is applied.
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  EndDialog(dialog, 1);
  return TRUE;
}

struct SurfaceChoice {
  // chosen starts as the current surface and changes only on OK.
  int chosen, count;
};

void ApplySurface(HWND dialog) {
  SurfaceChoice& choice = *DialogData<SurfaceChoice>(dialog);
  // With no button checked, chosen keeps the current surface.
  for (int i = 0; i < choice.count; ++i)
    if (IsDlgButtonChecked(dialog, SurfaceButtonBase + i) == BST_CHECKED) choice.chosen = i;
}

INT_PTR CALLBACK SurfaceProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, lparam);
    auto* choice = reinterpret_cast<SurfaceChoice*>(lparam);
    CheckRadioButton(dialog, SurfaceButtonBase, SurfaceButtonBase + choice->count - 1,
                     SurfaceButtonBase + choice->chosen);
    return TRUE;
  }
  return message == WM_COMMAND && CloseOnOkOrCancel(dialog, wparam, ApplySurface);
}

struct PlayersDialogData {
  GameState* gs;
  Players* players;
  PlayersDialogResult result;
};

PlayerKind KindInDialog(HWND dialog, int seat) {
  LRESULT sel = SendDlgItemMessageA(dialog, KindBoxBase + seat, CB_GETCURSEL, 0, 0);
  // A missing selection (CB_ERR) or an unknown index counts as a person.
  return sel >= 0 && sel < PlayerKindCount ? static_cast<PlayerKind>(sel) : HumanPlayer;
}

int CountInDialog(HWND dialog) {
  for (int n = 1; n <= SheetColumns; ++n)
    if (IsDlgButtonChecked(dialog, CountButtonBase + n - 1) == BST_CHECKED) return n;
  // Falls back to one player when no count button is checked.
  return 1;
}

// Only the seats that play can be set.
void EnableSeats(HWND dialog) {
  int count = CountInDialog(dialog);
  for (int seat = 0; seat < SheetColumns; ++seat) {
    // Seats from count on are greyed but keep their values; ApplyPlayers still reads every seat.
    EnableWindow(GetDlgItem(dialog, KindBoxBase + seat), seat < count);
    EnableWindow(GetDlgItem(dialog, NameEditBase + seat), seat < count);
  }
}

// A seat that turns from person to computer or back takes its kind's
// default name (the first person's is PlayerName); computers with default
// names are counted again.
void KindChanged(HWND dialog, int changed) {
  const PlayersDialogData& data = *DialogData<PlayersDialogData>(dialog);
  // Holds only the kinds now shown, so DefaultName sees the dialog's current choices rather than
  // the saved ones.
  Players shown = {};
  for (int seat = 0; seat < SheetColumns; ++seat)
    shown.seat[seat].kind = KindInDialog(dialog, seat);
  for (int seat = 0; seat < SheetColumns; ++seat) {
    char name[NameMax + 1] = "";
    GetDlgItemTextA(dialog, NameEditBase + seat, name, sizeof name);
    bool person = !IsComputer(shown.seat[seat].kind);
    // Seat 0 turning into a person gets the game's PlayerName back.
    if (seat == changed && person && seat == 0) {
      SetDlgItemTextA(dialog, NameEditBase, data.gs->PlayerName);
    } else if (seat == changed || (!person && IsDefaultName(name))) {
      DefaultName(shown, seat, name);
      SetDlgItemTextA(dialog, NameEditBase + seat, name);
    }
  }
}

void ApplyPlayers(HWND dialog) {
  PlayersDialogData& data = *DialogData<PlayersDialogData>(dialog);
  Players& players = *data.players;
  for (int seat = 0; seat < SheetColumns; ++seat) {
    Seat& s = players.seat[seat];
    s.kind = KindInDialog(dialog, seat);
    char name[NameMax + 1] = "";
    GetDlgItemTextA(dialog, NameEditBase + seat, name, sizeof name);
    // An empty name takes the seat's default, computed with the kinds updated up to this seat.
    if (name[0] == '\0') DefaultName(players, seat, name);
    // A person in seat 0 stores the name in gs.PlayerName, so seat 0's own name field keeps its
    // old text.
    if (seat == 0 && s.kind == HumanPlayer)
      std::strcpy(data.gs->PlayerName, name);
    else
      std::strcpy(s.name, name);
  }
  // Set on every OK, even when nothing differs, so the caller saves after each OK.
  data.result.changed = true;
  data.result.round_reset = ChangePlayerCount(*data.gs, CountInDialog(dialog));
}

void StartPlayersDialog(HWND dialog, const PlayersDialogData& data) {
  for (int seat = 0; seat < SheetColumns; ++seat) {
    HWND box = GetDlgItem(dialog, KindBoxBase + seat);
    for (int kind = 0; kind < PlayerKindCount; ++kind)
      SendMessageA(box, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(PlayerKindName(static_cast<PlayerKind>(kind))));
    // The strings go in kind order, so a combo index is the PlayerKind value.
    SendMessageA(box, CB_SETCURSEL, data.players->seat[seat].kind, 0);
    // Typing is limited to NameMax characters.
    SendDlgItemMessageA(dialog, NameEditBase + seat, EM_LIMITTEXT, NameMax, 0);
    SetDlgItemTextA(dialog, NameEditBase + seat, SeatName(*data.gs, *data.players, seat));
  }
  int count = data.gs->PlayerCount;
  CheckRadioButton(dialog, CountButtonBase, CountButtonBase + SheetColumns - 1,
                   CountButtonBase + (count >= 1 && count <= SheetColumns ? count - 1 : 0));
  EnableSeats(dialog);
}

INT_PTR CALLBACK PlayersProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, lparam);
    StartPlayersDialog(dialog, *reinterpret_cast<PlayersDialogData*>(lparam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (CloseOnOkOrCancel(dialog, wparam, ApplyPlayers)) return TRUE;
  int id = LOWORD(wparam);
  // A click on any count button re-greys the seats.
  if (id >= CountButtonBase && id < CountButtonBase + SheetColumns) {
    EnableSeats(dialog);
    return TRUE;
  }
  // Only a selection change renames seats; other combo notifications are ignored.
  if (id >= KindBoxBase && id < KindBoxBase + SheetColumns && HIWORD(wparam) == CBN_SELCHANGE) {
    KindChanged(dialog, id - KindBoxBase);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void CenterOnOwner(HWND dialog, HWND owner) {
  RECT area = WorkArea();
  RECT box, over;
  GetWindowRect(dialog, &box);
  // Without an owner or its rectangle, the dialog is centred on the work area.
  if (!owner || !GetWindowRect(owner, &over)) over = area;
  int width = box.right - box.left, height = box.bottom - box.top;
  int x = CentredInside(over.left, over.right - over.left, width, area.left, area.right);
  int y = CentredInside(over.top, over.bottom - over.top, height, area.top, area.bottom);
  // Only the position changes; size, Z order and activation stay as they are.
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ShowSettingsDialog(HWND owner, GameState& gs, Settings& st, UINT wave_devices) {
  SettingsDialogData data = {&gs, &st, wave_devices, false};
  ShowDialog(owner, SettingsDialog, SettingsProc, reinterpret_cast<LPARAM>(&data));
  // Also false after Abbrechen.
  return data.players_changed;
}

PlayersDialogResult ShowPlayersDialog(HWND owner, GameState& gs, Players& players) {
  PlayersDialogData data = {&gs, &players, {false, false}};
  ShowDialog(owner, PlayersDialog, PlayersProc, reinterpret_cast<LPARAM>(&data));
  // Both flags stay false after Abbrechen.
  return data.result;
}

int32_t ShowColumnsDialog(HWND owner, const GameState& gs) {
  int32_t count = gs.ColumnCount;
  ShowDialog(owner, ColumnsDialog, ColumnsProc, reinterpret_cast<LPARAM>(&count));
  // Gives back the old count after Abbrechen.
  return count;
}

void ShowInfoDialog(HWND owner) {
  // The owner itself is the init data, used by the help button.
  ShowDialog(owner, InfoDialog, MessageDialogProc, reinterpret_cast<LPARAM>(owner));
}

void ShowNewRoundDialog(HWND owner, bool in_progress) {
  ShowDialog(owner, in_progress ? NewRoundRunningDialog : NewRoundHintDialog, MessageDialogProc,
             reinterpret_cast<LPARAM>(owner));
}

void ShowStatisticsDialog(HWND owner, const Statistics& stats) {
  InitCommonControls();  // the list view's class
  ShowDialog(owner, StatisticsDialog, StatisticsProc, reinterpret_cast<LPARAM>(&stats));
}

int ShowSurfaceDialog(HWND owner, int current, int count) {
  SurfaceChoice choice = {current, count};
  ShowDialog(owner, SurfaceDialog, SurfaceProc, reinterpret_cast<LPARAM>(&choice));
  // Gives back the current surface after Abbrechen.
  return choice.chosen;
}
