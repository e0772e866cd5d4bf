// The game's dialogs as real windows: their templates, centring and what
// OK and Abbrechen do to the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>
// after windows.h, which it builds on
#include <commctrl.h>

#include "DialogDriver.h"
#include "Dialogs.h"
#include "Flow.h"
#include "GuiDriver.h"
#include "WindowIds.h"

using namespace guidrv;

namespace {

// Control kinds, each checked by IsKind against window class and style type.
enum Kind { DefPush, Push, Text, Edit, Group, Radio, Check, Icon };

// One control of a template; a null text is not compared.
struct Expected {
  int id;  // 0xFFFF: no id
  Kind kind;
  const char* text;
  RECT units;  // x, y, width, height in dialog units; icons: size not checked
};
// ControlsOf stores GetDlgCtrlID cast to WORD, so a control with id -1 reads back as 0xFFFF.
constexpr int NoId = 0xFFFF;

struct Template {
  DialogId id;
  const char* caption;
  bool caption_bar, system_menu;
  int width, height;
  const char* font;
  int points;
  std::vector<Expected> controls;
};

// Built once on first call. Each entry lists the caption, frame, client size in dialog units, font
// and controls that TemplatesHaveTheirControlsTextsAndPlaces expects; texts are code page 1252
// bytes.
const std::vector<Template>& Templates() {
  static const std::vector<Template> templates = {
      {SettingsDialog,
       "Einstellungen",
       true,
       true,
       246,
       117,
       "MS Sans Serif",
       8,
       {{IDOK, DefPush, "OK", {181, 15, 44, 14}},
        {IDCANCEL, Push, "Abbrechen", {181, 36, 44, 14}},
        {NoId, Text, "Spielername", {30, 25, 44, 10}},
        {1010, Edit, nullptr, {79, 23, 79, 12}},
        {NoId, Group, "", {20, 12, 151, 30}},
        {1019, Radio, "1 Spieler", {35, 65, 47, 9}},
        {1016, Radio, "2 Spieler", {35, 81, 47, 9}},
        {1017, Radio, "3 Spieler", {110, 65, 47, 9}},
        {1018, Radio, "4 Spieler", {110, 81, 47, 9}},
        {NoId, Group, "", {20, 55, 151, 41}},
        {NoId, Icon, nullptr, {200, 72, 0, 0}},
        {1026, Check, "", {189, 76, 8, 10}},
        {NoId, Group, "", {180, 60, 45, 36}}}},
      {ColumnsDialog,
       "Spiel \xFC"
       "ber mehrere Spalten",
       true,
       true,
       174,
       122,
       "MS Sans Serif",
       8,
       {{NoId, Group, "", {20, 14, 78, 87}},
        {1037, Radio, "1 Spalte", {30, 29, 47, 9}},
        {1038, Radio, "2 Spalten", {30, 46, 47, 9}},
        {1039, Radio, "3 Spalten", {30, 63, 47, 9}},
        {1040, Radio, "4 Spalten", {30, 80, 47, 9}},
        {IDOK, DefPush, "OK", {115, 38, 44, 14}},
        {IDCANCEL, Push, "Abbrechen", {115, 62, 44, 14}}}},
      {InfoDialog,
       "",
       false,
       false,
       223,
       115,
       "Arial",
       8,
       {{IDOK, DefPush, "Danke", {164, 44, 30, 13}},
        {NoId, Text, "Quaderon Version 1.1", {133, 10, 65, 8}},
        {NoId, Text, "Autoren:", {10, 10, 32, 8}}}},
      {NewRoundRunningDialog,
       "",
       false,
       false,
       168,
       73,
       "MS Sans Serif",
       10,
       {{NoId, Icon, nullptr, {7, 43, 0, 0}},
        {NoId, Text, " Was, Sie wollen mitten im Spiel einfach aufgeben?", {7, 11, 152, 23}},
        {IDOK, DefPush, "N\xD6", {136, 43, 25, 13}},
        {1036, Push, "Ja, stimmt!", {45, 43, 70, 13}}}},
      {NewRoundHintDialog,
       "",
       false,
       false,
       168,
       73,
       "MS Sans Serif",
       10,
       {{NoId, Icon, nullptr, {7, 43, 0, 0}},
        {NoId,
         Text,
         "      Sie k\xF6nnen auch einfach den W\xFCrfeln-Button           bet\xE4tigen, um in die "
         "n\xE4"
         "chste Spalte zu gelangen.",
         {7, 11, 152, 23}},
        {IDOK, DefPush, "Wei\xDF ich", {130, 43, 31, 13}},
        {1036, Push, "Ach so!", {40, 43, 70, 13}}}},
  };
  return templates;
}

bool IsKind(const Control& c, Kind kind) {
  // The type masks isolate the button and static type in the low style bits, so other style flags
  // don't affect the match.
  LONG button = c.style & BS_TYPEMASK, stat = c.style & SS_TYPEMASK;
  // Class names are compared without regard to case.
  bool is_button = _stricmp(c.class_name.c_str(), "Button") == 0;
  bool is_static = _stricmp(c.class_name.c_str(), "Static") == 0;
  switch (kind) {
    case DefPush:
      return is_button && button == BS_DEFPUSHBUTTON;
    case Push:
      return is_button && button == BS_PUSHBUTTON;
    case Radio:
      return is_button && button == BS_AUTORADIOBUTTON;
    case Check:
      return is_button && button == BS_AUTOCHECKBOX;
    case Group:
      return is_button && button == BS_GROUPBOX;
    case Text:
      return is_static && stat == SS_LEFT;
    case Icon:
      return is_static && stat == SS_ICON;
    case Edit:
      // Edit controls match on class alone, whatever their style.
      return _stricmp(c.class_name.c_str(), "Edit") == 0;
  }
  return false;
}

// As the dialog manager places a control: position and size mapped apart.
RECT Pixels(HWND dialog, RECT units) {
  MapDialogRect(dialog, &units);
  return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

// Opens each dialog the way the game does, with a game state it may change.
void Open(DialogId id, HWND owner) {
  GameState gs;
  InitGameState(gs);
  Settings st = {};
  switch (id) {
    case SettingsDialog:
      ShowSettingsDialog(owner, gs, st, 1);
      break;
    case ColumnsDialog:
      ShowColumnsDialog(owner, gs);
      break;
    case InfoDialog:
      ShowInfoDialog(owner);
      break;
    case NewRoundRunningDialog:
      ShowNewRoundDialog(owner, true);
      break;
    case NewRoundHintDialog:
      ShowNewRoundDialog(owner, false);
      break;
    case StatisticsDialog: {
      Statistics stats;
      ClearStatistics(stats);
      ShowStatisticsDialog(owner, stats);
      break;
    }
    case SurfaceDialog:
      ShowSurfaceDialog(owner, 0, 3);
      break;
    case PlayersDialog: {
      Players players;
      DefaultPlayers(players);
      ShowPlayersDialog(owner, gs, players);
      break;
    }
    case HintDialog:  // these two open from the game's window
    // With nothing opened, a ModalRun given these ids finishes at once.
    case NetworkDialog: break;
  }
}

// Expects the template's face and a character height equal to its points at the screen's vertical
// DPI, given as a negative lfHeight. For example, 8 points at 96 DPI is MulDiv(8, 96, 72) = 11
// pixels.
void CheckFont(HWND dialog, const Template& t) {
  LOGFONTA font = {};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
  HDC dc = GetDC(dialog);
  int pixels = MulDiv(t.points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(dialog, dc);
  EXPECT_STREQ(font.lfFaceName, t.font);
  EXPECT_EQ(-font.lfHeight, pixels);
}

// With size_too false only the top-left corner is compared, as for icons, whose size the template
// leaves out.
bool SamePlace(const RECT& have, const RECT& want, bool size_too) {
  return have.left == want.left && have.top == want.top &&
         (!size_too || (have.right == want.right && have.bottom == want.bottom));
}

// Only InfoDialog skips the control count, since its credit statics come on top of the template.
// Every expected control must match some control by id, kind, text when given and place; an icon
// static must also hold an icon.
void CheckControls(HWND dialog, const Template& t) {
  std::vector<Control> controls = ControlsOf(dialog);
  if (t.id != InfoDialog) {
    EXPECT_EQ(controls.size(), t.controls.size());
  }
  for (const Expected& e : t.controls) {
    RECT want = Pixels(dialog, e.units);
    bool found = false;
    for (const Control& c : controls)
      found |= c.id == e.id && IsKind(c, e.kind) && (!e.text || c.text == e.text) &&
               SamePlace(c.rect, want, e.kind != Icon) &&
               (e.kind != Icon || SendMessageA(c.window, STM_GETICON, 0, 0) != 0);
    EXPECT_TRUE(found) << "id " << e.id << " \"" << (e.text ? e.text : "") << "\" at " << want.left
                       << "," << want.top << "-" << want.right << "," << want.bottom;
  }
}

// The credits follow "Autoren:" in statics of their own.
void CheckCredits(HWND dialog) {
  // Counts non-empty statics whose top lies below the bottom of "Autoren:", mapped from {10, 10,
  // 32, 8}.
  int credits = 0;
  for (const Control& c : ControlsOf(dialog))
    if (_stricmp(c.class_name.c_str(), "Static") == 0 &&
        c.rect.top > Pixels(dialog, {10, 10, 32, 8}).bottom && !c.text.empty())
      ++credits;
  EXPECT_GT(credits, 0);
}

// Window rectangles are in screen coordinates. The expected offset halves the size difference with
// integer division, rounding toward zero as CentresOverTheOwnerInsideTheWorkArea expects.
void ExpectCentredOver(HWND dialog, HWND owner) {
  RECT d, o;
  GetWindowRect(dialog, &d);
  GetWindowRect(owner, &o);
  EXPECT_EQ(d.left, o.left + ((o.right - o.left) - (d.right - d.left)) / 2);
  EXPECT_EQ(d.top, o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2);
}

// Only BST_CHECKED counts; an indeterminate state reads as unchecked.
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

// Opens each templated dialog over a ModalRun owner and checks caption, frame styles, client size,
// font, controls and centring. It then closes the dialog with IDOK, which every template has.
TEST(GameDialogs, TemplatesHaveTheirControlsTextsAndPlaces) {
  for (const Template& t : Templates()) {
    SCOPED_TRACE(t.id);
    ModalRun run([&](HWND owner) { Open(t.id, owner); });
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), t.caption);
    LONG style = GetWindowLongA(dialog, GWL_STYLE);
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME, so both bits must be set to count as a caption bar.
    EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, t.caption_bar);
    EXPECT_EQ((style & WS_SYSMENU) != 0, t.system_menu);
    RECT client;
    GetClientRect(dialog, &client);
    // The client size must equal the template's width and height in dialog units mapped to pixels.
    RECT size = Pixels(dialog, {0, 0, t.width, t.height});
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    CheckFont(dialog, t);
    CheckControls(dialog, t);
    if (t.id == InfoDialog) CheckCredits(dialog);
    ExpectCentredOver(dialog, run.owner());
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(run.WaitFinished());
  }
}

// Neither Esc, sent to the OK button, nor WM_CLOSE may end either new round dialog within 500 ms;
// only clicking IDOK does.
TEST(GameDialogs, OnlyButtonOneClosesTheNewRoundDialogs) {
  for (bool running : {true, false}) {
    ModalRun run([&](HWND owner) { ShowNewRoundDialog(owner, running); });
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    PressKey(GetDlgItem(dialog, IDOK), VK_ESCAPE);
    PostClose(dialog);
    EXPECT_FALSE(run.WaitFinished(500));
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(run.WaitFinished());
  }
  // The same Esc reaches and closes the settings dialog (Abbrechen).
  GameState gs;
  InitGameState(gs);
  Settings st = {};
  ModalRun run([&](HWND owner) { ShowSettingsDialog(owner, gs, st, 1); });
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  PressKey(GetDlgItem(dialog, IDOK), VK_ESCAPE);
  EXPECT_TRUE(run.WaitFinished());
}

// Clicking 1036 in the hint dialog starts help with Quaderon.HLP. With no help file, a message box
// naming the file appears. The test answers with its last button and requires the dialog to stay
// open until IDOK is clicked.
TEST(GameDialogs, HelpButtonOpensHelpAndLeavesTheDialogOpen) {
  ModalRun run([&](HWND owner) { ShowNewRoundDialog(owner, false); });
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  Click(GetDlgItem(dialog, 1036));
  // Without a help file the help program asks whether to look for it.
  MessageBoxInfo box;
  // The help program may start slowly, hence 15 seconds; ReadMessageBox's result ends the wait.
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (HWND w : TopWindows(0, true))
          if (w != dialog && IsMessageBox(w)) return ReadMessageBox(w, box);
        return false;
      },
      15000));
  EXPECT_NE(box.text.find("Quaderon.HLP"), std::string::npos) << box.text;
  AnswerMessageBox(box.window, box.buttonIds.back());
  EXPECT_FALSE(run.WaitFinished(500));
  EXPECT_TRUE(IsWindow(dialog));
  Click(GetDlgItem(dialog, IDOK));
  EXPECT_TRUE(run.WaitFinished());
  // Ends the help program so it does not outlive the test.
  WinHelpA(run.owner(), "Quaderon.HLP", HELP_QUIT, 0);
}

// One settings run: the state before, the actions to take, and the expected state after.
// players_changed is the dialog's return value.
struct SettingsCase {
  UINT wave_devices;
  int players_before;
  int32_t sound_before;
  int click_players;  // player button to click (0: none)
  bool click_sound;
  int close_with;  // IDOK or IDCANCEL
  const char* typed;
  // expected afterwards
  const char* name;
  int players;
  int32_t sound;
  bool players_changed;
};

TEST(SettingsDialog, OkStoresNamePlayersAndSoundAbbrechenKeepsThem) {
  const SettingsCase cases[] = {
      // 15 characters typed keep their first 11
      {1, 1, 0, 1017, true, IDOK, "Abcdefghijklmno", "Abcdefghijk", 3, 1, true},
      {1, 2, 1, 0, true, IDOK, "Eva", "Eva", 2, 0, false},
      {1, 2, 1, 1018, true, IDCANCEL, "Otto", "Nelo", 2, 1, false},
      // without a wave device the check box does not stay on
      {0, 4, 0, 1019, true, IDOK, "", "", 1, 0, true},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.typed);
    GameState gs;
    InitGameState(gs);
    gs.PlayerCount = c.players_before;
    // Two columns beforehand, so MultiColumn afterwards shows whether the player count reset it.
    SetColumnCount(gs, 2);
    Settings st = {};
    st.sound_on = c.sound_before;
    bool changed = false;
    ModalRun run([&](HWND owner) { changed = ShowSettingsDialog(owner, gs, st, c.wave_devices); });
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // Radio ids by player count: 1019 for one, 1016 for two, 1017 for three, 1018 for four.
    const int buttons[] = {1019, 1016, 1017, 1018};
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Checked(dialog, buttons[n - 1]), n == c.players_before);
    EXPECT_EQ(Checked(dialog, 1026), c.sound_before != 0);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1010)), "Nelo");

    HWND edit = GetDlgItem(dialog, 1010);
    SetText(edit, "");
    TypeText(edit, c.typed);
    if (c.click_players) Click(GetDlgItem(dialog, c.click_players));
    if (c.click_sound) Click(GetDlgItem(dialog, 1026));
    // Typed input arrives asynchronously, so this waits until the edit holds all of it. In the
    // first case the edit holds all 15 characters, so the cut to 11 happens when the name is
    // stored.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == c.typed; }, 3000));
    if (c.click_sound) {
      // With a wave device the check box flips within a second; without one the wait times out, so
      // the result must equal c.wave_devices != 0.
      EXPECT_TRUE(WaitUntil([&] { return Checked(dialog, 1026) == (c.sound_before == 0); }, 1000) ==
                  (c.wave_devices != 0));
    }
    Click(GetDlgItem(dialog, c.close_with));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_STREQ(gs.PlayerName, c.name);
    EXPECT_EQ(gs.PlayerCount, c.players);
    EXPECT_EQ(st.sound_on != 0, c.sound != 0);
    EXPECT_EQ(changed, c.players_changed);
    EXPECT_EQ(gs.MultiColumn, c.players == 1);  // two columns only for one player
  }
}

// The game hands the count to ChangeColumnCount: only a new count ends the
// running game.
TEST(ColumnsDialog, OkTakesTheCheckedCountAbbrechenKeepsIt) {
  struct Case {
    int click;  // radio to click (0: none)
    int close_with;
    int32_t result;
  };
  // Clicking 1040 with OK gives 4, and OK alone keeps the preset 2. Clicking 1039 with Abbrechen
  // still gives 2, and 1037 with OK gives 1.
  const Case cases[] = {{1040, IDOK, 4}, {0, IDOK, 2}, {1039, IDCANCEL, 2}, {1037, IDOK, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    GameState gs;
    InitGameState(gs);
    SetColumnCount(gs, 2);
    gs.InProgress = true;
    int32_t chosen = 0;
    ModalRun run([&](HWND owner) { chosen = ShowColumnsDialog(owner, gs); });
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // 1038, the second radio, is checked for the preset two columns.
    for (int id = 1037; id <= 1040; ++id) EXPECT_EQ(Checked(dialog, id), id == 1038);
    if (c.click) Click(GetDlgItem(dialog, c.click));
    Click(GetDlgItem(dialog, c.close_with));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(chosen, c.result);
    EXPECT_EQ(gs.ColumnCount, 2);  // the dialog leaves the game alone
    // ChangeColumnCount returns true and ends the running game only for a count other than 2;
    // MultiColumn follows whether the count exceeds 1.
    EXPECT_EQ(ChangeColumnCount(gs, chosen), c.result != 2);
    EXPECT_EQ(gs.InProgress, c.result == 2);
    EXPECT_EQ(gs.MultiColumn, c.result > 1);
  }
}

// CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE the dialog reacts to is sent by
// hand. The PlayerKind value is used as the list index, and seat n's box has id 1101 + n.
void ChooseKind(HWND dialog, int seat, PlayerKind kind) {
  HWND box = GetDlgItem(dialog, 1101 + seat);
  SendMessageA(box, CB_SETCURSEL, kind, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1101 + seat, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
}

// Seats beyond the count cannot be set; a seat turned computer takes the
// next computer name, turned person again its seat's name, and the other
// computers are counted anew.
TEST(PlayersDialog, KindsNamesAndTheCount) {
  // Seat 0's name box 1111 shows Nelo, and seat 1's kind box 1102 starts disabled. Clicking 1123
  // enables seat 2's box 1103 but not seat 3's 1104, and OK then stores a count of 3. Abbrechen
  // leaves count, seats and name as they were.
  for (int close_with : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(close_with);
    GameState gs;
    InitGameState(gs);
    gs.InProgress = true;
    Players players;
    DefaultPlayers(players);
    PlayersDialogResult result = {};
    ModalRun run([&](HWND owner) { result = ShowPlayersDialog(owner, gs, players); });
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, 1121));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1111)), "Nelo");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1102)));
    Click(GetDlgItem(dialog, 1123));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, 1103)) != 0; }, 3000));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1104)));
    ChooseKind(dialog, 1, StrongComputer);
    ChooseKind(dialog, 2, EasyComputer);
    // Two computers are numbered in seat order.
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1112)), "Computer 1");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1113)), "Computer 2");
    ChooseKind(dialog, 1, HumanPlayer);
    // Seat 1, turned human again, takes back Spieler 2, and seat 2, now the only computer, is
    // renumbered Computer 1.
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1112)), "Spieler 2");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1113)), "Computer 1");
    Click(GetDlgItem(dialog, close_with));
    ASSERT_TRUE(run.WaitFinished());
    bool ok = close_with == IDOK;
    EXPECT_EQ(result.changed, ok);
    EXPECT_EQ(result.round_reset, ok);
    EXPECT_EQ(gs.PlayerCount, ok ? 3 : 1);
    EXPECT_EQ(players.seat[2].kind, ok ? EasyComputer : HumanPlayer);
    EXPECT_STREQ(players.seat[2].name, ok ? "Computer 1" : "Spieler 3");
    EXPECT_EQ(players.seat[1].kind, HumanPlayer);
    EXPECT_STREQ(gs.PlayerName, "Nelo");
  }
}

// Reads one cell of a list view row; text longer than 63 characters is cut to fit the buffer.
std::string ListText(HWND list, int row, int col) {
  char text[64] = "";
  LVITEMA item = {};
  item.iSubItem = col;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

// Three name and kind pairs give three rows, expected in the order first recorded. Nelo's two
// single-column games of 200 and 101 show as 2, 200, 150 and 101, so the mean 150.5 appears as
// 150.
TEST(StatisticsDialog, ShowsEveryNamesGamesByKind) {
  Statistics stats;
  ClearStatistics(stats);
  RecordGame(stats, "Nelo", SingleColumnGame, 200);
  RecordGame(stats, "Nelo", SingleColumnGame, 101);
  RecordGame(stats, "Nelo", MultiColumnGame, 650);
  RecordGame(stats, "J\xFCrgen", SingleColumnGame, 180);
  ModalRun run([&](HWND owner) { ShowStatisticsDialog(owner, stats); });
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  char caption[32];
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Statistik");
  HWND list = GetDlgItem(dialog, 1050);
  ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  const char* const rows[3][6] = {{"Nelo", "eine Spalte", "2", "200", "150", "101"},
                                  {"Nelo", "mehrere Spalten", "1", "650", "650", "650"},
                                  {"J\xFCrgen", "eine Spalte", "1", "180", "180", "180"}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 6; ++col) EXPECT_EQ(ListText(list, row, col), rows[row][col]);
  Click(GetDlgItem(dialog, IDOK));
  EXPECT_TRUE(run.WaitFinished());
}

// The dialog opens with surface 1 checked (1061). Clicking 1062 with OK gives 2; 1060 with
// Abbrechen keeps 1, and so does OK alone.
TEST(SurfaceDialog, OkTakesTheCheckedSurfaceAbbrechenKeepsIt) {
  const struct {
    int click, close_with, result;
  } cases[] = {{1062, IDOK, 2}, {1060, IDCANCEL, 1}, {0, IDOK, 1}};
  for (const auto& c : cases) {
    int chosen = -1;
    ModalRun run([&](HWND owner) { chosen = ShowSurfaceDialog(owner, 1, 3); });
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, 1061));
    if (c.click) Click(GetDlgItem(dialog, c.click));
    Click(GetDlgItem(dialog, c.close_with));
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(chosen, c.result) << c.click;
  }
}

TEST(CenterOnOwner, CentresOverTheOwnerInsideTheWorkArea) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  const int w = 300, h = 200;
  struct Case {
    RECT owner;
    POINT expected;
  };
  // First case: (600 - 300) / 2 = 150 and (400 - 200) / 2 = 100 from the owner's corner give 250,
  // 200. Second: (101 - 300) / 2 = -99 and (101 - 200) / 2 = -49 give 401, 251. The last two would
  // push the dialog past the work area's bottom-right and top-left, and expect it held at those
  // edges.
  const Case cases[] = {
      {{100, 100, 700, 500}, {250, 200}},
      // narrower than the dialog, odd difference: halves round toward zero
      {{500, 300, 601, 401}, {401, 251}},
      {{area.right - 100, area.bottom - 50, area.right + 400, area.bottom + 300},
       {area.right - w, area.bottom - h}},
      {{area.left - 600, area.top - 500, area.left + 100, area.top + 100}, {area.left, area.top}},
  };
  for (const Case& c : cases) {
    // Plain Static popups, never shown, serve as owner and dialog; the dialog is created owned by
    // the owner.
    HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, c.owner.left, c.owner.top,
                                 c.owner.right - c.owner.left, c.owner.bottom - c.owner.top,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND dialog =
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, w, h, owner, nullptr, nullptr, nullptr);
    CenterOnOwner(dialog, GetWindow(dialog, GW_OWNER));
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    EXPECT_EQ(r.right - r.left, w);
    DestroyWindow(dialog);
    DestroyWindow(owner);
  }
}

namespace {

// The window's own dialogs beside those of the game's menu.
constexpr int HintDialogId = 173, NetworkDialogId = 174;

// Returning TRUE only for WM_INITDIALOG lets the dialog manager set the default focus; every other
// message gets default handling.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG;
}

// How the button's caption is drawn: its measure, the last column of its ink
// in black and white (as it is drawn greyed) and the room inside the frame.
struct CaptionFit {
  // measure is the caption's width from DrawText, last_ink the rightmost black column when drawn,
  // room the client width less the frame on both sides.
  int measure, last_ink, room;
};

// Copies the button's font with antialiasing off, so every pixel is pure black or white as in a
// greyed caption. It measures the caption, draws it into a 1-bit bitmap 16 pixels wider than
// measured, and scans for the rightmost black pixel. Each selected GDI object is restored before
// deletion.
CaptionFit FitOf(const Control& button) {
  LOGFONTA lf = {};
  GetObjectA(HFONT(SendMessageA(button.window, WM_GETFONT, 0, 0)), sizeof lf, &lf);
  lf.lfQuality = NONANTIALIASED_QUALITY;
  HFONT font = CreateFontIndirectA(&lf);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old_font = SelectObject(dc, font);
  RECT measure = {0, 0, 0, 0};
  DrawTextA(dc, button.text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
  // Extra width so that ink beyond the measured width lands in the bitmap and is seen.
  const int overhang = 16;
  RECT all = {0, 0, measure.right + overhang, measure.bottom};
  HBITMAP bits = CreateBitmap(all.right, all.bottom, 1, 1, nullptr);
  HGDIOBJ old_bits = SelectObject(dc, bits);
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, button.text.c_str(), -1, &all, DT_SINGLELINE | DT_LEFT);
  int last = -1;
  for (int x = 0; x < all.right; ++x)
    for (int y = 0; y < all.bottom; ++y)
      if (GetPixel(dc, x, y) == RGB(0, 0, 0)) last = x;
  SelectObject(dc, old_bits);
  SelectObject(dc, old_font);
  DeleteObject(bits);
  DeleteObject(font);
  DeleteDC(dc);
  RECT client;
  GetClientRect(button.window, &client);
  const int frame = 2;  // the button's label lies this far inside its edge
  return {int(measure.right), last, int(client.right) - 2 * frame};
}

}  // namespace

// Every push button of the game's dialogs shows its whole caption, greyed
// too: the grey "Spiel starten" read "Spiel starter".
TEST(GameDialogs, EveryButtonShowsItsWholeCaption) {
  // Each dialog is created from this module's resources without an owner or a game. For every push
  // button, the measured caption must fit the room inside its frame and leave no ink at or beyond
  // the measured width.
  const int dialogs[] = {InfoDialog,    SettingsDialog,   NewRoundRunningDialog, NewRoundHintDialog,
                         ColumnsDialog, StatisticsDialog, SurfaceDialog,         PlayersDialog,
                         HintDialogId,  NetworkDialogId};
  for (int id : dialogs) {
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr,
                                     QuietDialog, 0);
    ASSERT_TRUE(dialog) << id;
    for (const Control& c : ControlsOf(dialog)) {
      LONG kind = c.style & BS_TYPEMASK;
      // Only push and default push buttons are checked; radio, check and group buttons are
      // skipped.
      if (_stricmp(c.class_name.c_str(), "Button") != 0 ||
          (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON))
        continue;
      CaptionFit fit = FitOf(c);
      EXPECT_LE(fit.measure, fit.room) << id << " " << c.text;
      EXPECT_LT(fit.last_ink, fit.measure) << id << " " << c.text << ": greyed, it loses a pixel";
    }
    DestroyWindow(dialog);
  }
}
