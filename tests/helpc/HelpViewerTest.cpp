// The committed help file in Wine's help viewer, opened as the game opens it:
// the contexts of the game, the jumps of the contents page, the browse button
// and the keyword index each show their topic. With
// QUAD_HELP_SHOTS naming a folder, each step leaves a picture there.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "ScreenShot.h"
#include "TempDir.h"

using namespace guidrv;

namespace {

const std::string HelpPath = "Z:" QUAD_RESOURCES "/Quaderon.HLP";
constexpr DWORD ViewerTimeoutMs = 10000;
constexpr int JumpInset = 4;  // pixels into a jump's first letter
constexpr WPARAM NewRoundCommand = 40001, HelpTopicsCommand = 40003;

// The topics after the contents page, in the order of its jumps and of the
// browse sequence.
const std::vector<std::string> Topics = {
    "Ein Zug",
    "Die Reihen und ihre Punkte",
    "Summen und Bonus",
    "Der 5er Pasch und seine Wiederholung",
    "Neue Runde und das n\xE4"
    "chste Spiel",
    "Mehrere Spalten",
    "Mehrere Spieler",
    "Computerspieler und Tipp",
    "Netzwerkspiel",
    "Einstellungen",
    "Statistik",
    "Hintergrundbild",
    "Maus und Tastatur",
};

class HelpViewer : public ::testing::Test {
 protected:
  HWND owner_ = nullptr, viewer_ = nullptr;

  void SetUp() override {
    owner_ = CreateWindowA("STATIC", "Quaderon", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    WinHelpA(owner_, HelpPath.c_str(), HELP_QUIT, 0);
    WaitUntil([&] { return !IsWindow(viewer_); }, ViewerTimeoutMs);
    DestroyWindow(owner_);
  }

  void Open(DWORD context) {
    ASSERT_TRUE(WinHelpA(owner_, HelpPath.c_str(), HELP_CONTEXT, context));
    ASSERT_TRUE(WaitUntil([&] { return (viewer_ = FindWindowA("MS_WINHELP", nullptr)) != nullptr; },
                          ViewerTimeoutMs));
  }

  std::string PageText() const { return TextOf(FindChild(viewer_, "RichEdit20A", nullptr)); }
  std::string Title() const {
    std::string text = PageText();
    return text.substr(0, text.find_first_of("\r\n"));
  }
  // Whether the page comes to show the topic of this title.
  bool Shows(const std::string& title) const {
    return WaitUntil([&] { return Title() == title; }, ViewerTimeoutMs);
  }

  void Shot(const char* name) const {
    if (const char* dir = std::getenv("QUAD_HELP_SHOTS")) SaveScreenShot(dir, name);
  }

  // The viewer's buttons speak the language of the locale Wine started in.
  HWND ViewerButton(const char* english, const char* german) const {
    HWND button = FindChild(viewer_, "Button", english);
    return button ? button : FindChild(viewer_, "Button", german);
  }
  HWND BackButton() const {
    return ViewerButton("&Back",
                        "&Zur\xFC"
                        "ck");
  }
  HWND IndexButton() const { return ViewerButton("&Index", "&Inhalt"); }
  HWND BrowseButton(const char* text) const { return ViewerButton(text, text); }
};

// The game's own calls: "Hilfethemen" and the help button of the dialog
// before a new round.
TEST_F(HelpViewer, TheGameOpensTheContentsAndTheNewRoundTopic) {
  std::string dir = MakeTempDir();
  ASSERT_TRUE(CopyFileA(HelpPath.c_str(), (dir + "\\Quaderon.HLP").c_str(), FALSE));
  std::string game_path = "Z:" QUADERON_EXE;
  Program game;
  ASSERT_TRUE(StartProgram("\"" + game_path + "\"", dir, game));
  HWND window = WaitForWindow(game.pid, "Quaderon", "Quaderon", ViewerTimeoutMs);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, HelpTopicsCommand, 0);
  ASSERT_TRUE(WaitUntil([&] { return (viewer_ = FindWindowA("MS_WINHELP", nullptr)) != nullptr; },
                        ViewerTimeoutMs));
  EXPECT_TRUE(Shows("Inhalt")) << Title();
  Shot("game_help_topics");
  PostMessageA(window, WM_COMMAND, NewRoundCommand, 0);
  HWND dialog = WaitForWindow(game.pid, "#32770", nullptr, ViewerTimeoutMs);
  ASSERT_NE(dialog, nullptr);
  Click(FindChild(dialog, "Button", "Ach so!"));
  EXPECT_TRUE(Shows(Topics[4])) << Title();
  Shot("game_new_round_help");
  Click(FindChild(dialog, "Button", "Wei\xDF ich"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, ViewerTimeoutMs));
  PostMessageA(window, WM_CHAR, VK_ESCAPE, 0);
  EXPECT_EQ(WaitForExit(game, ViewerTimeoutMs), 0u);
  EndProgram(game);
}

TEST_F(HelpViewer, TheGamesContextsOpenTheContentsAndTheNewRoundTopic) {
  Open(1);
  ASSERT_TRUE(Shows("Inhalt")) << Title();
  std::string contents = PageText();
  for (const std::string& topic : Topics)
    EXPECT_NE(contents.find(topic), std::string::npos) << topic;
  Shot("help_contents");
  Open(5);
  EXPECT_TRUE(Shows(Topics[4])) << Title();
  Shot("help_context5");
}

// Every topic, reached by its jump on the contents page, across the blocks.
TEST_F(HelpViewer, TheJumpsOfTheContentsPageOpenEveryTopic) {
  for (size_t t = 0; t < Topics.size(); ++t) {
    const std::string& topic = Topics[t];
    Open(1);
    ASSERT_TRUE(Shows("Inhalt"));
    HWND page = FindChild(viewer_, "RichEdit20A", nullptr);
    // Inside the jump's first letter. The page counts a line break as one
    // character, its text as two.
    std::string text = PageText();
    size_t at = text.find(topic);
    for (size_t p = 0; (p = text.find("\r\n", p)) < at; p += 2) --at;
    LRESULT place = SendMessageA(page, EM_POSFROMCHAR, at, 0);
    PostClick(page, short(LOWORD(place)) + JumpInset, short(HIWORD(place)) + JumpInset);
    EXPECT_TRUE(Shows(topic)) << topic << " shows " << Title();
    Shot(("help_jump_" + std::to_string(t + 1)).c_str());
  }
  ASSERT_NE(BackButton(), nullptr);
  Click(BackButton());
  EXPECT_TRUE(Shows("Inhalt")) << Title();
}

TEST_F(HelpViewer, TheBrowseButtonLeadsFromTheContentsToTheFirstTopic) {
  Open(1);
  ASSERT_TRUE(Shows("Inhalt"));
  EXPECT_FALSE(IsWindowEnabled(BrowseButton("&<<")));
  Click(BrowseButton("&>>"));
  EXPECT_TRUE(Shows(Topics[0])) << Title();
}

TEST_F(HelpViewer, TheIndexListsTheKeywordsAndOpensTheirTopic) {
  Open(1);
  ASSERT_TRUE(Shows("Inhalt"));
  ASSERT_NE(IndexButton(), nullptr);
  Click(IndexButton());
  DWORD pid = 0;
  GetWindowThreadProcessId(viewer_, &pid);
  HWND index = WaitForWindow(pid, "#32770", nullptr, ViewerTimeoutMs);
  ASSERT_NE(index, nullptr);
  HWND list = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (list = FindChild(index, "ListBox", nullptr)) != nullptr; },
                        ViewerTimeoutMs));
  std::vector<std::string> keywords;
  // The viewer's list holds its texts in Unicode.
  for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
    wchar_t wide[256] = L"";
    SendMessageW(list, LB_GETTEXT, WPARAM(i), LPARAM(wide));
    char text[256] = "";
    WideCharToMultiByte(1252, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    keywords.push_back(text);
  }
  // German order, case and umlauts aside.
  auto at = [&](const std::string& k) {
    return std::find(keywords.begin(), keywords.end(), k) - keywords.begin();
  };
  for (const char* k : {"3er Pasch", "Fullhouse", "Stark", "Firewall",
                        "\xDC"
                        "bersicht"})
    ASSERT_LT(at(k), ptrdiff_t(keywords.size())) << k;
  EXPECT_LT(at("Eichenbretter"), at("Einfach"));
  EXPECT_LT(at("F2"), at("Filz"));
  EXPECT_LT(at("Tisch"), at("\xDC"
                            "bersicht"));
  EXPECT_LT(at("\xDC"
               "bersicht"),
            at("Vorschau"));
  SendMessageA(list, LB_SETCURSEL, WPARAM(at("Firewall")), 0);
  Shot("help_index");
  Click(FindChild(index, "Button", "OK"));
  EXPECT_TRUE(Shows(Topics[8])) << Title();
  Shot("help_keyword");
}

}  // namespace
