// Walking the wizard's pages through the buttons, for every shape of setup:
// which pages come, what their buttons say, that Back skips what Next
// skipped, the last pages after the installation, and the quit question.
#include <gtest/gtest.h>

#include "WizardFixture.h"

using namespace guidrv;
using namespace wizdrv;

namespace {

// Button captions as the driver reads them; an empty caption in a TPageView below stands for a
// hidden button.
const std::string Next = "&Weiter >", Back = "< &Zur\xFC" "ck", Cancel = "&Abbrechen";
const TPageView Welcome = {"Willkommen", "", Next, Cancel};
// The licence page relabels Next and Cancel as Yes and No.
const TPageView License = {"Software-Lizenzvertrag", Back, "&Ja", "&Nein"};
const TPageView InfoBefore = {"Informationen", Back, Next, Cancel};
const TPageView SelectDir = {"Zielverzeichnis w\xE4hlen", Back, Next, Cancel};
const TPageView SelectGroup = {"Programmgruppe w\xE4hlen", Back, Next, Cancel};
const TPageView Ready = {"Bereit zur Installation", Back, "&Installieren", Cancel};
const TPageView InfoAfter = {"Informationen", "", Next, ""};
// The finished page shows Back only when the information page comes before it.
const TPageView FinishedWithBack = {"Setup abgeschlossen", Back, "&Beenden", ""};
const TPageView Finished = {"Setup abgeschlossen", "", "&Beenden", ""};
const std::string QuitQuestion =
    "Setup wurde nicht abgeschlossen. Wenn Sie Setup jetzt abbrechen, wird das Programm nicht "
    "installiert.\r\n\r\nUm die Installation abzuschlie\xDF" "en, k\xF6nnen Sie Setup zu einem "
    "sp\xE4teren Zeitpunkt erneut ausf\xFChren.\r\n\r\nM\xF6" "chten Sie Setup abbrechen?";

struct TWalkCase {
  const char* name;
  TWizardSetup setup;
  std::vector<TPageView> pages;  // welcome to ready
};

// Sets the shape's options and pages; every other field keeps TWizardSetup's default.
TWizardSetup Shape(uint16_t options, bool license, bool infoBefore, bool infoAfter, bool needsGroup) {
  TWizardSetup s;
  s.Options = options;
  s.License = license;
  s.InfoBefore = infoBefore;
  s.InfoAfter = infoAfter;
  s.NeedsGroup = needsGroup;
  return s;
}

// Options 0 drops the directory page like hoSkipDirPage, and NeedsGroup false drops the group page
// like hoSkipGroupPage; the information page after installation never appears in these lists.
const TWalkCase WalkCases[] = {
    {"every page", Shape(hoUseAppDir | hoOfferNoIcons, true, true, true, true),
     {Welcome, License, InfoBefore, SelectDir, SelectGroup, Ready}},
    {"no texts", Shape(hoUseAppDir, false, false, false, true), {Welcome, SelectDir, SelectGroup, Ready}},
    {"licence, no directory page", Shape(hoUseAppDir | hoSkipDirPage, true, false, false, true),
     {Welcome, License, SelectGroup, Ready}},
    {"information only, no app directory", Shape(0, false, true, true, true),
     {Welcome, InfoBefore, SelectGroup, Ready}},
    {"no group needed", Shape(hoUseAppDir, false, true, false, false), {Welcome, InfoBefore, SelectDir, Ready}},
    {"group page skipped", Shape(hoUseAppDir | hoSkipGroupPage, true, false, true, true),
     {Welcome, License, SelectDir, Ready}},
    {"nothing to ask", Shape(hoUseAppDir | hoSkipDirPage | hoSkipGroupPage, false, false, false, true),
     {Welcome, Ready}},
};

}  // namespace

TEST(WizardNavigation, NextAndBackWalkThePagesOfEverySetup) {
  App();
  for (const TWalkCase& c : WalkCases) {
    SCOPED_TRACE(c.name);
    TTempFolder folder;
    TSetupContext context = WizardContext(c.setup, folder);
    TSetupMainForm form(context);
    std::vector<TPageView> forward, backward;
    TPageView afterInstall, finished, backFromFinished;
    std::string readyText;
    bool noIconsVisible = false;
    RunWizard(form, [&](TWizardForm& w) {
      forward.push_back(ViewOf(w));
      // The limit of 8 ends a walk that never reaches the ready page, which then fails the
      // comparison instead of hanging.
      while (forward.back().Caption != Ready.Caption && forward.size() < 8) {
        if (forward.back().Caption == SelectGroup.Caption) noIconsVisible = IsShown(w.NoIconsCheck.Handle());
        Press(w.NextButton);
        forward.push_back(ViewOf(w));
      }
      readyText = TextOf(w.ReadyLabel.Handle());
      backward.push_back(ViewOf(w));
      // Back is walked down to the welcome page and compared reversed, so it has to skip exactly
      // what Next skipped.
      while (backward.back().Caption != Welcome.Caption && backward.size() < 8) {
        Press(w.BackButton);
        backward.push_back(ViewOf(w));
      }
      while (ViewOf(w).Caption != Ready.Caption) Press(w.NextButton);
      Press(w.NextButton);  // Install: the run passes straight on for now
      WaitUntil([&] { return IsShown(w.Handle()); }, 5000);
      afterInstall = ViewOf(w);
      // With an information page after the installation, Next shows the finished page, whose Back
      // returns to the information page.
      if (c.setup.InfoAfter) {
        Press(w.NextButton);
        finished = ViewOf(w);
        Press(w.BackButton);
        backFromFinished = ViewOf(w);
        Press(w.NextButton);
      }
      Press(w.NextButton);  // Finish
    });
    EXPECT_EQ(forward, c.pages);
    EXPECT_EQ(std::vector<TPageView>(backward.rbegin(), backward.rend()), c.pages);
    EXPECT_EQ(form.Step, 4);
    EXPECT_EQ(noIconsVisible, (c.setup.Options & hoOfferNoIcons) != 0);
    // The short ready text is used only when neither the directory nor the group page shows, as in
    // the nothing-to-ask case.
    bool shortReady = (c.setup.Options & hoSkipDirPage) &&
                      (!c.setup.NeedsGroup || (c.setup.Options & hoSkipGroupPage));
    std::string end = shortReady ? "\r\n\r\nKlicken auf Sie Installieren um mit der Installation zu beginnen."
                                 : " oder auf Zur\xFC" "ck um Ihre Einstellungen zu \xFC" "berpr\xFC" "fen.";
    // min keeps substr's start at 0 when the text is shorter than the ending, so the comparison
    // fails instead of throwing.
    EXPECT_EQ(readyText.substr(readyText.size() - std::min(readyText.size(), end.size())), end);
    if (c.setup.InfoAfter) {
      EXPECT_EQ(afterInstall, InfoAfter);
      EXPECT_EQ(finished, FinishedWithBack);
      EXPECT_EQ(backFromFinished, InfoAfter);
    } else {
      EXPECT_EQ(afterInstall, Finished);
    }
    // Without hoUseAppDir the installation directory is the Windows directory.
    EXPECT_EQ(context.Dirs.InstallDir, (c.setup.Options & hoUseAppDir) ? context.Data.Header.DefaultAppDir
                                                                        : context.Dirs.WinDir);
    EXPECT_EQ(context.Dirs.GroupName, "Quaderon");
    EXPECT_FALSE(context.NoIcons);
  }
}

TEST(WizardNavigation, RefusingTheLicenceOrCancellingAsksWhetherToQuit) {
  App();
  TTempFolder folder;
  TSetupContext context = WizardContext(Shape(hoUseAppDir, true, false, false, true), folder);
  TSetupMainForm form(context);
  MessageBoxInfo refused, escaped, quit;
  TPageView afterNo, afterEscape;
  bool licenceFocused = false;
  RunWizard(form, [&](TWizardForm& w) {
    Press(w.NextButton);
    // The licence memo takes the focus when the licence page opens.
    licenceFocused = WaitUntil([&] { return HasFocus(w.LicenseMemo); }, 2000);
    Click(w.CancelButton.Handle());  // "&Nein"
    // No to the quit question keeps the wizard on the licence page.
    refused = Answer(IDNO);
    afterNo = ViewOf(w);
    // Escape in the memo asks the same question as the No button.
    PressKey(w.LicenseMemo.Handle(), VK_ESCAPE);
    escaped = Answer(IDNO);
    afterEscape = ViewOf(w);
    // Back to the welcome page, whose Cancel answered Yes ends the wizard with Step at 1.
    Press(w.BackButton);
    Click(w.CancelButton.Handle());
    quit = Answer(IDYES);
  });
  EXPECT_TRUE(licenceFocused);
  for (const MessageBoxInfo* box : {&refused, &escaped, &quit}) {
    EXPECT_EQ(box->caption, "Setup verlassen");
    EXPECT_EQ(box->text, QuitQuestion);
    EXPECT_EQ(box->defaultButtonId, IDNO);
  }
  EXPECT_EQ(afterNo, License);
  EXPECT_EQ(afterEscape, License);
  EXPECT_TRUE(form.ClosingAllowed);
  EXPECT_EQ(form.Step, 1);
}

TEST(WizardNavigation, RestartQuestionOnTheFinishedPage) {
  App();
  TTempFolder folder;
  // Both choosing pages skipped: the first Next goes from welcome to ready, the second installs.
  TWizardSetup s = Shape(hoUseAppDir | hoSkipDirPage | hoSkipGroupPage, false, false, false, true);
  s.DefaultAppDir = folder.Path() + "\\Quaderon";
  s.NeedsRestart = true;
  TSetupContext context = WizardContext(s, folder);
  TSetupMainForm form(context);
  std::string text;
  bool yes = false, no = false, readmeCheck = true, focusOnYes = false;
  RunWizard(form, [&](TWizardForm& w) {
    Press(w.NextButton);
    Press(w.NextButton);
    WaitForCaption(w, "Setup abgeschlossen");
    text = TextOf(w.FinishedLabel.Handle());
    yes = IsShown(w.YesRadio.Handle());
    no = IsShown(w.NoRadio.Handle());
    readmeCheck = IsShown(w.ShowReadmeCheck.Handle());
    focusOnYes = HasFocus(w.YesRadio);
    // Choosing No leaves RestartChosen false.
    Click(w.NoRadio.Handle());
    Sleep(100);
    Press(w.NextButton);
  });
  EXPECT_TRUE(focusOnYes);
  EXPECT_TRUE(yes);
  EXPECT_TRUE(no);
  EXPECT_FALSE(readmeCheck);
  EXPECT_FALSE(context.Results.RestartChosen);
  EXPECT_EQ(text, "Um die Installation von Quaderon abzuschlie\xDF" "en, mu\xDF Setup Ihren Computer "
                  "neu starten. Soll Setup Ihren Computer jetzt neu starten?");
  EXPECT_EQ(form.Step, 4);
}
