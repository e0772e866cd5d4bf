// The directory and group pages: their first values, every refusal read
// from its box, the lists beside the edits, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "DDE.h"
#include "DriveInfo.h"
#include "Edits.h"
#include "ProgMan.h"
#include "WizardChecks.h"
#include "WizardFixture.h"

using namespace guidrv;
using namespace wizdrv;

namespace {

// Captions of the directory and group pages; each outcome is checked against them to tell whether
// the wizard stayed or moved on.
const std::string DirCaption = "Zielverzeichnis w\xE4hlen", GroupCaption = "Programmgruppe w\xE4hlen";
// The directory page's refusal of a character it does not accept; the group page's own message
// below adds the comma to the same list.
const std::string NewDirChars =
    "Verzeichnisnamen d\xFCrfen keines der folgenden Zeichen enthalten:\r\n\r\n/ : * ? \" < > |";

// A drive letter that names no drive.
char MissingDrive() {
  // GetLogicalDrives sets bit 0 for A:, bit 1 for B: and so on, so for Q the bit is 1 << 16; a
  // clear bit means no drive has that letter, and 0 comes back when Q to Y are all taken, which
  // the test asserts against.
  DWORD mask = GetLogicalDrives();
  for (char c = 'Q'; c <= 'Y'; ++c)
    if (!(mask & (1u << (c - 'A')))) return c;
  return 0;
}

// Types text into the page's edit as the user would (the edit's limit
// applies), or sets it whole, then presses Next.
struct TTry {
  // Not explicit, so a braced string in a case table becomes a TTry that sets the text whole; the
  // wide constructor is explicit and has to be named.
  TTry(std::string t, bool byKeys = false) : text(std::move(t)), typed(byKeys) {}
  explicit TTry(std::wstring pasted) : wide(std::move(pasted)) {}
  std::string text;
  bool typed = false;
  std::wstring wide;  // set as Unicode text when not empty, like a paste
};

// What one press of Next led to, collected on the driving thread and checked after the wizard has
// closed.
struct TOutcome {
  MessageBoxInfo box;   // empty caption: no box
  LPCSTR icon = nullptr;
  std::string edit;     // the edit's text afterwards
  std::string caption;  // the page afterwards
};

// Clears the edit so text from the previous try cannot mix with the new one, fills it one of three
// ways, presses Next, and answers a box with answer only if one appears within 300 ms; edit text
// and caption are read after the box is gone.
TOutcome TryNext(TWizardForm& w, TEdit& edit, const TTry& t, int answer = IDOK) {
  SetText(edit.Handle(), "");
  if (t.typed) {
    TypeText(edit.Handle(), t.text);
    // The wait ends once the first keys have reached the edit; the sleep gives the rest of the
    // typed text time to arrive before Next is pressed.
    WaitUntil([&] { return !t.text.empty() && GetWindowTextLengthA(edit.Handle()) > 0; }, 2000);
    Sleep(200);
  } else if (!t.wide.empty()) {
    // Unicode text into the edit: a character with no equivalent in the edit's code page reads
    // back as a question mark, as the arrow cases expect.
    SendMessageW(edit.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.wide.c_str()));
  } else {
    SetText(edit.Handle(), t.text);
  }
  Press(w.NextButton);
  TOutcome out;
  MessageBoxInfo box;
  // The box filled here only gates the answer; Answer reads the box itself, and without one
  // out.box keeps its empty caption.
  if (WaitForMessageBox(GetCurrentProcessId(), 300, box)) out.box = Answer(answer, &out.icon);
  out.edit = TextOf(edit.Handle());
  out.caption = TextOf(w.Handle());
  return out;
}

}  // namespace

// Each case is answered No, so every refusal, the existing-directory question included, leaves the
// wizard on the directory page for the next case.
TEST(WizardInput, EveryDirectoryRefusalReadFromItsBox) {
  App();
  TTempFolder folder;
  TWizardSetup s;
  TSetupContext context = WizardContext(s, folder);
  std::string existing = folder.Make("Spiele");
  std::string missing(1, MissingDrive());
  ASSERT_NE(missing[0], 0);
  const struct {
    TTry input;
    std::string message;
    std::string editAfter;
  } cases[] = {
      {{""}, FullPathMessage, ""},
      {{"Spiele"}, FullPathMessage, "Spiele"},
      {{"C:\\"}, FullPathMessage, "C:\\"},
      {{"C:"}, FullPathMessage, "C:"},
      {{"\\\\server\\share\\dir"}, UncPathMessage, "\\\\server\\share\\dir"},
      {{"C:\\a\\\\b"}, UncPathMessage, "C:\\a\\\\b"},
      {{"C:\\a:b"}, NewDirChars, "C:\\a:b"},
      {{"C:\\Spiele|neu"}, NewDirChars, "C:\\Spiele|neu"},
      {{"C:\\a\tb"}, NewDirChars, "C:\\a\tb"},
      {{"C:\\a\x01" "b"}, NewDirChars, "C:\\a\x01" "b"},
      {TTry(L"C:\\Spiele\u2192neu"), NewDirChars, "C:\\Spiele?neu"},
      {{missing + ":\\Spiele"}, NoSuchDriveMessage, missing + ":\\Spiele"},
      {{"1:\\x"}, NoSuchDriveMessage, "1:\\x"},
      {{" \t" + existing + "\\ "}, "Das Verzeichnis " + existing + " ist bereits vorhanden.\r\n\r\n"
                                   "M\xF6" "chten Sie die Anwendung trotzdem in diesem Verzeichnis installieren?",
       existing},
  };
  std::vector<TOutcome> outcomes;
  TOutcome typed300;
  TSetupMainForm form(context);
  RunWizard(form, [&](TWizardForm& w) {
    // With the default options and no texts, Next from the welcome page lands on the directory
    // page.
    Press(w.NextButton);
    for (const auto& c : cases) outcomes.push_back(TryNext(w, w.DirEdit, c.input, IDNO));
    // Three characters of drive and root plus 297 letters make 300 typed characters.
    typed300 = TryNext(w, w.DirEdit, {"C:\\" + std::string(297, 'a'), true}, IDNO);
    // Closing the window brings the quit question, which Yes answers so that RunWizard returns.
    PostClose(w.Handle());
    Answer(IDYES);
  });
  ASSERT_EQ(outcomes.size(), std::size(cases));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const auto& c = cases[i];
    const TOutcome& o = outcomes[i];
    SCOPED_TRACE(c.input.text);
    EXPECT_EQ(o.caption, DirCaption);
    EXPECT_EQ(o.box.text, c.message);
    EXPECT_EQ(o.edit, c.editAfter);
    // Only the existing-directory message starts with these 15 characters; it is a question with
    // Yes as default, every other case an error box.
    if (c.message.compare(0, 15, "Das Verzeichnis") == 0) {
      EXPECT_EQ(o.box.caption, "Verzeichnis existiert bereits");
      EXPECT_EQ(o.box.defaultButtonId, IDYES);
      EXPECT_EQ(o.icon, IDI_QUESTION);
    } else {
      EXPECT_EQ(o.box.caption, "Error");
      EXPECT_EQ(o.icon, IDI_EXCLAMATION);
    }
  }
  // The edit holds 255 characters at most; the rest of a long typed path
  // never arrives, and what is left is a plain new directory.
  EXPECT_EQ(typed300.edit.size(), 255u);
  EXPECT_EQ(typed300.caption, GroupCaption);
}

TEST(WizardInput, TooLittleSpaceIsAskedAboutWithFiguresInKilobytes) {
  App();
  TTempFolder folder;
  TWizardSetup s;
  // 0xFFFFFFFF bytes divided by 1024 and rounded down give the 4194303 KB the message names; the
  // drive's free bytes stay under 1024, so its figure is 0 KB.
  s.TotalUnpackedSize = 0xFFFFFFFFu;  // 4 GB, more than the small drive holds
  TSetupContext context = WizardContext(s, folder);
  std::string existing = folder.Make("Spiele");
  uint64_t freeBytes = 0;
  ASSERT_TRUE(FreeDiskSpace('P', freeBytes)) << "P: is mapped to /proc by with_small_drive.sh";
  ASSERT_LT(freeBytes, 1024u);
  TOutcome refused, accepted;
  TSetupMainForm form(context);
  RunWizard(form, [&](TWizardForm& w) {
    Press(w.NextButton);
    // No keeps the wizard on the directory page, as checked below.
    refused = TryNext(w, w.DirEdit, {"P:\\Spiele"}, IDNO);
    // Its space box is answered Yes, yet the wizard is still on the directory page when the
    // caption is read.
    accepted = TryNext(w, w.DirEdit, {"P:\\self"}, IDYES);
    PostClose(w.Handle());
    Answer(IDYES);
  });
  EXPECT_EQ(refused.box.caption, "Nicht gen\xFCgend Festplattenspeicher");
  EXPECT_EQ(refused.box.text, "Setup ben\xF6tigt mindestens 4194303 KB freien Festplattenspeicher, auf dem "
                              "ausgew\xE4hlten Laufwerk sind jedoch nur 0 KB vorhanden.\r\nM\xF6" "chten Sie "
                              "dennoch fortfahren?");
  EXPECT_EQ(refused.box.defaultButtonId, IDNO);
  EXPECT_EQ(refused.caption, DirCaption);
  // Yes goes on to the question about the existing directory.
  EXPECT_EQ(accepted.box.caption, "Nicht gen\xFCgend Festplattenspeicher");
  EXPECT_EQ(accepted.caption, DirCaption);
}

TEST(WizardInput, GroupNamesAndTheGroupList) {
  App();
  TTempFolder folder;
  TWizardSetup s;
  // The directory page is skipped and the no-icons check offered, so Next from the welcome page
  // leads straight to the group page.
  s.Options = hoUseAppDir | hoSkipDirPage | hoOfferNoIcons;
  TSetupContext context = WizardContext(s, folder);
  folder.Make("Programme\\Spiele");
  folder.Make("Programme\\Zubeh\xF6r");
  const std::string groupChars =
      "Der Gruppenname darf keines der folgenden Zeichen enthalten:\r\n\r\n/ : * ? \" < > | ,";
  const struct {
    TTry input;
    std::string message, editAfter;
  } cases[] = {
      {{""}, NoGroupNameMessage, ""},
      {{"\\\\"}, NoGroupNameMessage, ""},
      {{"Spiele, neu"}, groupChars, "Spiele, neu"},
      {{"a\tb"}, groupChars, "a\tb"},
      {{"a\x01" "b"}, groupChars, "a\x01" "b"},
      {TTry(L"Spiele \u2192 neu"), groupChars, "Spiele ? neu"},
  };
  std::vector<TOutcome> outcomes;
  TOutcome typed300;
  std::vector<std::string> listed;
  // -2 is neither a list index nor -1, so a value the drive never set shows up as a failure of its
  // own.
  int selectedByTyping = -2, selectedAfterClick = -2;
  std::string filledByClick, normalised, afterNoIcons;
  bool disabled = false, focusOnCheck = false;
  TSetupMainForm form(context);
  RunWizard(form, [&](TWizardForm& w) {
    Press(w.NextButton);
    for (int i = 0; i < w.GroupList.Count(); ++i) listed.push_back(w.GroupList.Item(i));
    for (const auto& c : cases) outcomes.push_back(TryNext(w, w.GroupEdit, c.input));
    typed300 = TryNext(w, w.GroupEdit, {std::string(300, 'g'), true});
    // The valid 63-letter name took the wizard to the ready page, so Back returns to the group
    // page.
    Press(w.BackButton);
    // A name matching a listed group in another letter case selects that group, index 0.
    SetText(w.GroupEdit.Handle(), "sPIELE");
    Sleep(100);
    selectedByTyping = w.GroupList.ItemIndex();
    // Selects item 1 and posts the LBN_SELCHANGE a click would send to the list's parent; the
    // wizard copies the selected group into the edit.
    SendMessageA(w.GroupList.Handle(), LB_SETCURSEL, 1, 0);
    PostMessageA(GetParent(w.GroupList.Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(w.GroupList.Handle()), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(w.GroupList.Handle()));
    Sleep(100);
    filledByClick = TextOf(w.GroupEdit.Handle());
    selectedAfterClick = w.GroupList.ItemIndex();
    // Leading and trailing spaces and backslashes go and the doubled backslash collapses, giving
    // Spiele\Neu, which the wizard writes back to the edit read after Next.
    SetText(w.GroupEdit.Handle(), " \\Spiele\\\\Neu\\ ");
    Press(w.NextButton);
    normalised = TextOf(w.GroupEdit.Handle());
    Press(w.BackButton);
    // Ticking the no-icons check disables edit and list, and the name is then not checked: a|b,
    // refused above, passes to the ready page.
    Click(w.NoIconsCheck.Handle());
    Sleep(100);
    disabled = !IsWindowEnabled(w.GroupEdit.Handle()) && !IsWindowEnabled(w.GroupList.Handle());
    SetText(w.GroupEdit.Handle(), "a|b");
    Press(w.NextButton);
    afterNoIcons = TextOf(w.Handle());
    Press(w.BackButton);
    // Back on the group page with the check ticked, the focus goes to the check.
    focusOnCheck = WaitUntil([&] { return HasFocus(w.NoIconsCheck); }, 2000);
    PostClose(w.Handle());
    Answer(IDYES);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"Spiele", "Zubeh\xF6r"}));
  ASSERT_EQ(outcomes.size(), std::size(cases));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(cases[i].input.text);
    EXPECT_EQ(outcomes[i].box.text, cases[i].message);
    EXPECT_EQ(outcomes[i].box.caption, "Error");
    EXPECT_EQ(outcomes[i].edit, cases[i].editAfter);
    EXPECT_EQ(outcomes[i].caption, GroupCaption);
  }
  // 300 typed characters: the edit keeps 63, a valid name.
  EXPECT_EQ(typed300.box.text, "");
  EXPECT_EQ(typed300.edit, std::string(63, 'g'));
  EXPECT_EQ(typed300.caption, "Bereit zur Installation");
  EXPECT_EQ(selectedByTyping, 0);
  EXPECT_EQ(filledByClick, "Zubeh\xF6r");
  EXPECT_EQ(selectedAfterClick, 1);
  EXPECT_EQ(normalised, "Spiele\\Neu");
  EXPECT_TRUE(disabled);
  EXPECT_EQ(afterNoIcons, "Bereit zur Installation");
  EXPECT_TRUE(focusOnCheck);
}

TEST(WizardInput, FirstValuesWalkUpToAnExistingDirectoryAndTakeTheCommandLine) {
  App();
  TTempFolder folder;
  // Only Werkzeuge exists; the default path adds three folders below it that do not.
  std::string tools = folder.Make("Werkzeuge");
  for (bool commandLine : {false, true}) {
    TWizardSetup s;
    s.DefaultAppDir = tools + "\\Fehlt\\Auch\\Quaderon";
    TSetupContext context = WizardContext(s, folder);
    if (commandLine) {
      context.CmdLine.CmdLineDir = folder.Path() + "\\Programme";
      context.CmdLine.CmdLineGroup = "Meine Spiele";
    }
    std::string edit, listDir, group, chosen;
    TSetupMainForm form(context);
    RunWizard(form, [&](TWizardForm& w) {
      Press(w.NextButton);
      edit = TextOf(w.DirEdit.Handle());
      listDir = w.DirList.Directory();
      group = TextOf(w.GroupEdit.Handle());
      // Choosing a folder in the list: the edit gets it with the default's last name.
      SetText(w.DirEdit.Handle(), "C:\\Nirgends\\Da");
      Sleep(50);
      std::string before = w.DirList.Directory();
      EXPECT_EQ(listDir, before);
      // Selects item 0 and posts the double-click notification, which moves the list into that
      // folder; by the expected result that is the drive's root.
      SendMessageA(w.DirList.Handle(), LB_SETCURSEL, 0, 0);
      PostMessageA(GetParent(w.DirList.Handle()), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(w.DirList.Handle()), LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(w.DirList.Handle()));
      WaitUntil([&] { return w.DirList.Directory() != before; }, 3000);
      chosen = TextOf(w.DirEdit.Handle());
      PostClose(w.Handle());
      Answer(IDYES);
    });
    // The drive part of the folder's path, such as C:\.
    std::string root = folder.Path().substr(0, 3);
    if (commandLine) {
      EXPECT_EQ(edit, context.CmdLine.CmdLineDir);
      EXPECT_EQ(listDir, context.CmdLine.CmdLineDir);
      EXPECT_EQ(group, "Meine Spiele");
    } else {
      EXPECT_EQ(edit, s.DefaultAppDir);
      // The list walks up from the missing default to the nearest existing folder, tools, while
      // the edit keeps the full default.
      EXPECT_EQ(listDir, tools);
      EXPECT_EQ(group, "Quaderon");
    }
    // In both rounds the chosen folder gets the default directory's last name, Quaderon, never the
    // command line's Programme.
    EXPECT_EQ(chosen, root + "Quaderon");
  }
}


namespace {

// A Program Manager of this process that takes every conversation and
// leaves every request unanswered.
class TSilentProgramManager {
 public:
  // Starts the serving thread and waits up to 5 s for it to publish its id, which the destructor
  // needs to stop it.
  TSilentProgramManager() {
    FThread = std::thread([this] { Serve(); });
    WaitUntil([this] { return FThreadId.load() != 0; }, 5000);
  }
  ~TSilentProgramManager() {
    PostThreadMessageA(FThreadId, WM_QUIT, 0, 0);
    FThread.join();
  }
  // Shared with the static callback and across instances; each round of the test resets them.
  static inline std::atomic<int> Requests{0}, Disconnects{0};

 private:
  // Accepts every connection; a request is counted and answered with CBR_BLOCK, so it stays
  // pending and the client waits for its own time-out.
  static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    if (type == XTYP_CONNECT) return reinterpret_cast<HDDEDATA>(TRUE);
    if (type == XTYP_REQUEST) {
      ++Requests;
      return CBR_BLOCK;
    }
    if (type == XTYP_DISCONNECT) ++Disconnects;
    return nullptr;
  }
  void Serve() {
    DWORD instance = 0;
    // DDEML delivers the callbacks through this thread's message loop, so the instance belongs to
    // the serving thread.
    DdeInitializeA(&instance, Callback, APPCLASS_STANDARD, 0);
    HSZ name = DdeCreateStringHandleA(instance, "PROGMAN", CP_WINANSI);
    DdeNameService(instance, name, nullptr, DNS_REGISTER);
    MSG msg;
    // Creates the thread's message queue before the id is published, so a WM_QUIT posted by the
    // destructor cannot be lost.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    FThreadId = GetCurrentThreadId();
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DdeNameService(instance, name, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance, name);
    DdeUninitialize(instance);
  }
  std::thread FThread;
  std::atomic<DWORD> FThreadId{0};
};

// Splits on CR and LF and drops empty pieces, so "A\r\nB\r\n" gives {A, B}; past the last break
// find_first_of returns npos, which min turns into the text's end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = std::min(text.size(), text.find_first_of("\r\n", start));
    if (end > start) lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

}  // namespace

// On the old shell the group list holds the Program Manager's groups; when
// the Program Manager takes the conversation but never answers, the wizard
// shows while the request still waits, and the list stays empty after the
// request's time-out.
TEST(WizardInput, GroupListFromTheProgramManager) {
  App();
  std::vector<std::string> groups;
  {
    TDDE dde;
    TProgManConversation progMan(dde);
    groups = Lines(progMan.Request("GROUPS"));
  }
  // Sorted without regard to case in the user's locale, the order the wizard's list is compared
  // against.
  std::sort(groups.begin(), groups.end(), [](const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
  });
  ASSERT_FALSE(groups.empty());
  for (bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent" : "answering");
    TTempFolder folder;
    TWizardSetup s;
    TSetupContext context = WizardContext(s, folder);
    // The old shell makes the wizard take its groups from the Program Manager.
    context.System.Version.IsNewShell = false;
    std::unique_ptr<TSilentProgramManager> server;
    if (silent) server = std::make_unique<TSilentProgramManager>();
    TSilentProgramManager::Requests = 0;
    TSilentProgramManager::Disconnects = 0;
    TSetupMainForm form(context);
    std::vector<std::string> listed;
    int givenUpWhenShown = -1;
    bool answeredAgain = false;
    RunWizard(form, [&](TWizardForm& w) {
      // Read as soon as the wizard shows: 0 means its request had not been given up yet.
      givenUpWhenShown = TSilentProgramManager::Disconnects;
      // The wizard serves its messages again once the request is over.
      DWORD_PTR result;
      // WM_NULL returns only once the wizard's thread dispatches messages again; 15 s leaves room
      // for the request's time-out.
      answeredAgain = SendMessageTimeoutA(w.Handle(), WM_NULL, 0, 0, SMTO_NORMAL, 15000, &result) != 0;
      Press(w.NextButton);
      for (int i = 0; i < w.GroupList.Count(); ++i) listed.push_back(w.GroupList.Item(i));
      PostClose(w.Handle());
      Answer(IDYES);
    });
    context.System.Version.IsNewShell = true;
    EXPECT_TRUE(answeredAgain);
    if (silent) {
      EXPECT_GT(TSilentProgramManager::Requests.load(), 0) << "the request went elsewhere";
      EXPECT_EQ(givenUpWhenShown, 0);
      EXPECT_GT(TSilentProgramManager::Disconnects.load(), 0);
      EXPECT_EQ(listed, std::vector<std::string>{});
    } else {
      EXPECT_EQ(listed, groups);
    }
  }
}
