/*
 * The setup wizard form. The constructor loads the picture, sets and fits the texts, places the
 * buttons and hooks up events. The first FormShow presets the directory and group and posts a
 * message so the group list is filled after the wizard is visible. CurPage moves through NextPage
 * and PreviousPage under Conditions derived from the setup data, and UpdatePage shows its notebook
 * pages, captions and focus. On the ready page, Next closes the wizard and posts a step message.
 * PrepareFinishedPage later shows the wizard again on the info-after or finished page. Cancel is
 * decided by the setup background.
 */
#include "Wizard.h"

#include "Border3D.h"
#include "ExpandConst.h"
#include "Format.h"
#include "Pictures.h"
#include "TextFit.h"
#include "WizardInput.h"

namespace {

const int ButtonWidth = 75, ButtonMargin = 8, ButtonGap = 10;
const int DirEditMaxLength = 255, GroupEditMaxLength = 63;
const int DirItemHeight = 15, GroupItemHeight = 13;

const char* const WelcomeText =
    "Willkommen zum [name] Setup. Dieses Programm installiert [name/ver] auf Ihrem "
    "Computer.\r\n\r\nEs wird dringend empfohlen, da\xDF Sie alle Windows-Programme beenden, bevor "
    "Sie mit der Installation fortfahren.\r\n\r\n";
const char* const RestartText =
    "Um die Installation von [name] abzuschlie\xDF"
    "en, mu\xDF Setup Ihren Computer neu starten. "
    "Soll Setup Ihren Computer jetzt neu starten?";

uint16_t Options(const TSetupData& data) { return data.Header.Options; }

// The ready page's last sentence: without any page to go back to for a
// setting, there is nothing to check.
std::string ReadyText(const TSetupData& data) {
  // The closing sentence leaves out any mention of Back only when the directory page is skipped by
  // option and no group page is shown.
  bool groupPage = data.NeedsGroup && !(Options(data) & hoSkipGroupPage);
  return ExpandMessageTokens("Setup ist jetzt bereit um [name] auf Ihrem Computer zu installieren.",
                             data) +
         "\r\n\r\n" +
         ((Options(data) & hoSkipDirPage) && !groupPage
              ? "Klicken auf Sie Installieren um mit der Installation zu beginnen."
              : "Klicken Sie auf Installieren um mit der Installation zu beginnen, oder auf "
                "Zur\xFC"
                "ck um Ihre Einstellungen zu \xFC"
                "berpr\xFC"
                "fen.");
}

std::string FinishedText(const TSetupData& data) {
  std::string text = ExpandMessageTokens(
      "Setup hat die Installation von [name] auf Ihrem Computer beendet.", data);
  // The sentence about clicking program icons is added only when the setup creates a group.
  if (data.NeedsGroup)
    text +=
        " Sie k\xF6nnen die Anwendung starten, indem Sie auf eines der installierten "
        "Programmsymbole klicken.";
  return text + "\r\n\r\nKlicken Sie auf Beenden um Setup zu verlassen.";
}

// Draws the application's icon at the paint box's top-left corner; it is shared by the three icon
// boxes.
void DrawApplicationIcon(TCanvas& canvas) { DrawIcon(canvas.Handle(), 0, 0, Application->Icon()); }

}  // namespace

// SetTexts must run before FitTexts, because fitting measures the final texts. Memo texts are set
// only when the setup data has them. The readme check and the restart radios start hidden with
// their defaults checked, and PrepareFinishedPage reveals the ones it needs.
TWizardForm::TWizardForm(const TSetupContext& setup)
    : TSetupChildForm("TWizardForm"), FSetup(setup) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(biSystemMenu);
  SetClientSize(WizardWidth, WizardHeight);
  LoadPicture(WizardBitmap, FSetup.Data.WizardImage, WizardImageWidth, WizardImageHeight,
              "WIZARDIMAGE");
  if (!FSetup.Data.LicenseText.empty()) LicenseMemo.SetText(FSetup.Data.LicenseText);
  if (!FSetup.Data.InfoBeforeText.empty()) InfoBeforeMemo.SetText(FSetup.Data.InfoBeforeText);
  if (!FSetup.Data.InfoAfterText.empty()) InfoAfterMemo.SetText(FSetup.Data.InfoAfterText);
  CenterOverBackground();
  LayOutButtons();
  DirEdit.SetMaxLength(DirEditMaxLength);
  GroupEdit.SetMaxLength(GroupEditMaxLength);
  DirList.SetItemHeight(DirItemHeight);
  GroupList.SetItemHeight(GroupItemHeight);
  DriveList.SetDirList(&DirList);
  PicturePaintBox.SetColor(clTeal);
  for (TMemo* memo : {&LicenseMemo, &InfoBeforeMemo, &InfoAfterMemo}) memo->SetReadOnly(true);
  for (TLabel* label : {&SelectFolderLabel, &IconsLabel, &ReadyLabel, &FinishedLabel,
                        &LicenseLabel1, &LicenseLabel2, &InfoBeforeLabel, &InfoAfterLabel,
                        &InfoBeforeClickLabel, &InfoAfterClickLabel})
    label->SetWordWrap(true);
  ShowReadmeCheck.SetChecked(true);
  YesRadio.SetChecked(true);
  for (TControl* hidden : std::initializer_list<TControl*>{&ShowReadmeCheck, &YesRadio, &NoRadio})
    hidden->SetVisible(false);
  NextButton.SetDefault(true);
  CancelButton.SetCancel(true);
  SetTexts();
  FitTexts();
  ConnectEvents();
}

void TWizardForm::CenterOverBackground() {
  RECT r = {};
  if (TSetupBackground* background = SetupBackground()) {
    GetClientRect(background->Handle(), &r);
    // Converts the background's client rectangle to screen coordinates; its two corners are passed
    // as two points.
    MapWindowPoints(background->Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  }
  POINT at = CentredIn(r, Width(), Height());
  SetBounds(at.x, at.y, Width(), Height());
}

void TWizardForm::LayOutButtons() {
  // Sizes scale from 96 pixels per inch. At 192 the buttons are 150 wide with a margin of 16 and a
  // gap of 20, so Cancel starts at WizardWidth - 166, Next at WizardWidth - 336, and Back directly
  // beside Next at WizardWidth - 486.
  int ppi = ScreenPixelsPerInch();
  int w = MulDiv(ButtonWidth, ppi, 96), margin = MulDiv(ButtonMargin, ppi, 96),
      gap = MulDiv(ButtonGap, ppi, 96);
  int cancelLeft = WizardWidth - margin - w, nextLeft = cancelLeft - gap - w;
  CancelButton.SetBounds(cancelLeft, CancelButton.Top(), w, CancelButton.Height());
  NextButton.SetBounds(nextLeft, NextButton.Top(), w, NextButton.Height());
  BackButton.SetBounds(nextLeft - w, BackButton.Top(), w, BackButton.Height());
}

void TWizardForm::SetTexts() {
  LicenseLabel1.SetText(ExpandMessageTokens(
      "Bitte lesen Sie den folgenden Software-Lizenzvertrag. Benutzen Sie die Bild-AbTaste, um "
      "den Rest des Textes anzuzeigen.",
      FSetup.Data));
  LicenseLabel2.SetText(ExpandMessageTokens(
      "Sind Sie mit allen Punkten dieses Lizenzvertrages einverstanden? Wenn Sie Nein w\xE4hlen, "
      "wird Setup abgebrochen. Um [name] zu installieren, m\xFCssen Sie dem Lizenzvertrag "
      "zustimmen.",
      FSetup.Data));
  for (TLabel* label : {&InfoBeforeLabel, &InfoAfterLabel})
    label->SetText("Bitte lesen Sie die folgenden wichtigen Informationen, bevor Sie fortfahren.");
  for (TLabel* label : {&InfoBeforeClickLabel, &InfoAfterClickLabel})
    label->SetText("Klicken Sie auf Weiter, wenn Sie bereit sind die Installation fortzusetzen.");
  DiskSpaceLabel.SetText(
      ExpandMessageTokens("Erforderlicher Festplattenspeicher: [mb] MB", FSetup.Data));
  NoIconsCheck.SetText("Keine Programmsymbole erstellen");
  ReadyLabel.SetText(ReadyText(FSetup.Data));
  FinishedLabel.SetText(FinishedText(FSetup.Data));
  ShowReadmeCheck.SetText(
      "Ja, ich m\xF6"
      "chte die Readme-Datei jetzt lesen");
  YesRadio.SetText("&Ja, Computer jetzt neu starten");
  NoRadio.SetText("&Nein, Computer wird sp\xE4ter neu gestartet");
  // The directory word is formatted in first, then the [name] tokens are expanded in the result.
  SelectFolderLabel.SetText(ExpandMessageTokens(
      Format("Bitte geben Sie an, in welchem %s [name] installiert werden soll:", {"Verzeichnis"}),
      FSetup.Data));
  // The group is described as being in the Start menu on the new shell and in the Program Manager
  // otherwise.
  IconsLabel.SetText(
      Format("Setup erstellt die Programmsymbole in folgender Gruppe des %s.",
             {FSetup.System.Version.IsNewShell ? "Startmen\xFCs" : "Programm-Managers"}));
}

// Heading labels grow down over their page's controls, and the labels under the memos grow upward
// against them. The check box and radios widen to their captions within InnerPageWidth.
void TWizardForm::FitTexts() {
  GrowDownToText(SelectFolderLabel, {&DirEdit, &DirList}, &DirList);
  GrowDownToText(IconsLabel, {&GroupEdit, &GroupList}, &GroupList);
  for (auto [heading, memo] : {std::make_pair(&LicenseLabel1, &LicenseMemo),
                               std::make_pair(&InfoBeforeLabel, &InfoBeforeMemo),
                               std::make_pair(&InfoAfterLabel, &InfoAfterMemo)})
    GrowDownToText(*heading, {memo}, memo);
  for (auto [foot, memo] : {std::make_pair(&LicenseLabel2, &LicenseMemo),
                            std::make_pair(&InfoBeforeClickLabel, &InfoBeforeMemo),
                            std::make_pair(&InfoAfterClickLabel, &InfoAfterMemo)})
    GrowUpToText(*foot, *memo);
  for (TControl* button :
       std::initializer_list<TControl*>{&NoIconsCheck, &ShowReadmeCheck, &YesRadio, &NoRadio})
    WidenToCaption(*button, InnerPageWidth);
}

void TWizardForm::ConnectEvents() {
  NextButton.OnClick = [this] { NextButtonClick(); };
  BackButton.OnClick = [this] { BackButtonClick(); };
  // Cancel only asks to close; FormCloseQuery decides.
  CancelButton.OnClick = [this] { Close(); };
  DirList.OnChange = [this] { DirListChange(); };
  GroupEdit.OnChange = [this] { GroupEditChange(); };
  GroupList.OnClick = [this] { GroupListClick(); };
  NoIconsCheck.OnClick = [this] { NoIconsCheckClick(); };
  PicturePaintBox.OnPaint = [this](TCanvas& c) { PaintPicture(c); };
  WelcomeBox.OnPaint = [this](TCanvas& c) { PaintWelcome(c); };
  for (TPaintBox* icon : {&LicenseIcon, &ReadmeBeforeIcon, &ReadmeAfterIcon})
    icon->OnPaint = DrawApplicationIcon;
}

TPageConditions TWizardForm::Conditions() const {
  TPageConditions c;
  c.HasLicense = !FSetup.Data.LicenseText.empty();
  c.HasInfoBefore = !FSetup.Data.InfoBeforeText.empty();
  c.HasInfoAfter = !FSetup.Data.InfoAfterText.empty();
  // The directory page needs hoUseAppDir and no hoSkipDirPage; the group page needs a group and no
  // hoSkipGroupPage.
  c.DirPage = (Options(FSetup.Data) & hoUseAppDir) && !(Options(FSetup.Data) & hoSkipDirPage);
  c.GroupPage = FSetup.Data.NeedsGroup && !(Options(FSetup.Data) & hoSkipGroupPage);
  return c;
}

bool TWizardForm::SkipPage() const { return ::SkipPage(CurPage, Conditions()); }

void TWizardForm::FormShow() {
  // ShownOnce keeps a later Show from PrepareFinishedPage from resetting the page and the user's
  // directory and group.
  if (ShownOnce) return;
  ShownOnce = true;
  PresetDirectory(FSetup, DirEdit, DirList);
  GroupEdit.SetText(PresetGroupName(FSetup));
  NoIconsCheck.SetVisible((Options(FSetup.Data) & hoOfferNoIcons) != 0);
  CurPage = wpWelcome;
  UpdatePage();
  // The Program Manager may be slow to answer, or not answer at all: its
  // groups are asked for once the wizard stands on the screen.
  PostMessageA(Handle(), FillGroupListMessage, 0, 0);
}

LRESULT TWizardForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Every message except the fill request goes to the base class.
  if (msg != FillGroupListMessage) return TSetupChildForm::WndProc(msg, wParam, lParam);
  // The wizard is painted completely before FillGroupList, which may wait on the Program Manager,
  // runs.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  FillGroupList(FSetup, GroupList);
  return 0;
}

void TWizardForm::UpdatePage() {
  const TPageLayout& layout = PageLayout(CurPage);
  Notebook1.SetPageIndex(layout.OuterPage);
  // Pages without an inner page leave Notebook2 as it was.
  if (layout.InnerPage != NoInnerPage) Notebook2.SetPageIndex(layout.InnerPage);
  BackButton.SetVisible(BackVisible(CurPage, Conditions()));
  CancelButton.SetVisible(CancelVisible(CurPage));
  BackButton.SetText(BackCaption);
  NextButton.SetText(layout.NextCaption);
  CancelButton.SetText(layout.CancelCaption);
  SetCaption(layout.Caption);
  FocusPageControl();
}

void TWizardForm::FocusPageControl() {
  // Next has the focus unless the page has its own control. On the finished page the readme check
  // comes first, then whichever visible restart radio is checked.
  TControl* focus = &NextButton;
  switch (CurPage) {
    case wpLicense: focus = &LicenseMemo; break;
    case wpInfoBefore: focus = &InfoBeforeMemo; break;
    case wpSelectDir: focus = &DirEdit; break;
    case wpSelectGroup:
      focus = NoIconsCheck.Checked() ? static_cast<TControl*>(&NoIconsCheck) : &GroupEdit;
      break;
    case wpInfoAfter: focus = &InfoAfterMemo; break;
    case wpFinished:
      if (ShowReadmeCheck.Visible())
        focus = &ShowReadmeCheck;
      else if (YesRadio.Visible() && YesRadio.Checked())
        focus = &YesRadio;
      else if (NoRadio.Visible() && NoRadio.Checked())
        focus = &NoRadio;
      break;
  }
  focus->SetFocus();
}

void TWizardForm::PrepareFinishedPage() {
  // A needed restart replaces the finished text and offers the radios; the readme check is offered
  // only when no restart is needed.
  if (FSetup.NeedsRestart()) {
    FinishedLabel.SetText(ExpandMessageTokens(RestartText, FSetup.Data));
    YesRadio.SetVisible(true);
    NoRadio.SetVisible(true);
  } else if (!FSetup.Results.ReadmeFileName.empty()) {
    ShowReadmeCheck.SetVisible(true);
  }
  // The page's text is final only now, once a run.
  GrowDownToText(FinishedLabel, {&ShowReadmeCheck, &YesRadio, &NoRadio}, nullptr);
  // The info-after page comes first when there is text for it; Next from there reaches the
  // finished page.
  CurPage = FSetup.Data.InfoAfterText.empty() ? wpFinished : wpInfoAfter;
  UpdatePage();
  Dismissed = false;
  Show();
}

void TWizardForm::NextButtonClick() {
  // A rejected directory or group name keeps the wizard on its page.
  if (CurPage == wpSelectDir && !CheckDirectory(FSetup, DirEdit)) return;
  if (CurPage == wpSelectGroup && !CheckGroupName(FSetup, GroupEdit, NoIconsCheck.Checked()))
    return;
  if (CurPage == wpReady || CurPage == wpFinished) {
    // Closing is set around Close so FormCloseQuery returns at once and the background is not
    // asked; the next step is then started by a posted message.
    Dismissed = true;
    Closing = true;
    Close();
    Closing = false;
    PostStepMessage();
    return;
  }
  CurPage = NextPage(CurPage, Conditions());
  UpdatePage();
}

void TWizardForm::BackButtonClick() {
  // Back does nothing on the welcome page.
  if (CurPage == wpWelcome) return;
  CurPage = PreviousPage(CurPage, Conditions());
  UpdatePage();
}

void TWizardForm::FormCloseQuery(bool& canClose) {
  // Closing stops a nested close query from closing the background again while it is being closed.
  // It is reset even when Close raises.
  if (Closing) return;
  Closing = true;
  try {
    if (TSetupBackground* background = SetupBackground()) background->Close();
  } catch (...) {
    Closing = false;
    throw;
  }
  Closing = false;
  // The wizard closes only when a background exists and allows it; with no background, it stays
  // open.
  canClose = SetupBackground() && SetupBackground()->ClosingAllowed;
}

void TWizardForm::DirListChange() {
  DirEdit.SetText(DirectoryForList(FSetup.Data, DirList.Directory()));
}

void TWizardForm::GroupEditChange() {
  std::string text = GroupEdit.Text();
  // Finds the first list item that matches the edit's text, ignoring case; with no match, found
  // stays -1 and the selection is cleared.
  int found = -1;
  for (int i = 0, n = GroupList.Count(); i < n && found < 0; ++i)
    if (SameTextIgnoringCase(GroupList.Item(i), text)) found = i;
  if (found == GroupList.ItemIndex()) return;
  // The list's click handler is detached while the selection changes, so selecting does not write
  // the item back into the edit.
  auto click = std::move(GroupList.OnClick);
  GroupList.OnClick = nullptr;
  GroupList.SetItemIndex(found);
  GroupList.OnClick = std::move(click);
}

void TWizardForm::GroupListClick() {
  int index = GroupList.ItemIndex();
  // Clicks that select no item leave the edit alone.
  if (index < 0) return;
  // The edit's change handler is detached so setting the text does not search the list again.
  auto change = std::move(GroupEdit.OnChange);
  GroupEdit.OnChange = nullptr;
  GroupEdit.SetText(GroupList.Item(index));
  GroupEdit.OnChange = std::move(change);
}

void TWizardForm::NoIconsCheckClick() {
  // Checking "no icons" disables and greys the group edit and list and clears the list's
  // selection; unchecking restores them.
  bool enabled = !NoIconsCheck.Checked();
  for (TControl* c : std::initializer_list<TControl*>{&GroupEdit, &GroupList}) {
    c->SetEnabled(enabled);
    c->SetColor(enabled ? clWindow : clBtnFace);
  }
  if (!enabled) GroupList.SetItemIndex(-1);
}

void TWizardForm::PaintPicture(TCanvas& canvas) {
  RECT r = PicturePaintBox.ClientRect();
  // A sunken border fills the outer pixel, teal fills the rest, and the bitmap is centred. For an
  // inner rectangle from 1 to 99, the centre is 50, so a bitmap 40 wide starts at 30.
  DrawBorder3D(canvas, r, b3SunkenOuter);
  InflateRect(&r, -1, -1);
  canvas.FillRect(r, clTeal);
  canvas.Draw((r.left + r.right) / 2 - WizardBitmap.Width() / 2,
              (r.top + r.bottom) / 2 - WizardBitmap.Height() / 2, WizardBitmap);
}

void TWizardForm::PaintWelcome(TCanvas& canvas) {
  RECT r = WelcomeBox.ClientRect();
  canvas.SetFont(WelcomeBox.Font());
  canvas.SetTransparent(true);
  // The welcome text is drawn transparently with word wrap, and DT_NOPREFIX shows any & as
  // written.
  canvas.DrawText(ExpandMessageTokens(WelcomeText, FSetup.Data), r, DT_WORDBREAK | DT_NOPREFIX);
}
