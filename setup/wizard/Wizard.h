// The wizard: one dialog window over the background window showing one of
// eight pages: welcome, licence, information before installing, directory,
// program group, ready, information after installing, finished.
#pragma once
#include "BitmapFile.h"
#include "ChildFrm.h"
#include "Controls.h"
#include "Edits.h"
#include "Lists.h"
#include "NewFCtrl.h"
#include "Notebook.h"
#include "PaintedControls.h"
#include "SetupContext.h"
#include "WizardPages.h"

class TWizardForm : public TSetupChildForm {
 public:
  // Shows what setup says and has found; reads setup, changes none of it.
  explicit TWizardForm(const TSetupContext& setup);

 private:
  const TSetupContext& FSetup;  // first: the controls below are made with it

 public:
  int CurPage = wpWelcome;
  void UpdatePage();
  bool SkipPage() const;
  // Before the last pages: the restart question when a restart is needed,
  // else the readme check when there is a readme file.
  void PrepareFinishedPage();

  // The client size; the width of an outer page's content and of an inner
  // page's, right of the picture.
  static constexpr int WizardWidth = 409, WizardHeight = 289;
  static constexpr int PageWidth = 393, InnerPageWidth = 265;

  TNotebook Notebook1{this, 0, 0, WizardWidth, 257, 4};
  // The picture page and its inner notebook.
  TPaintBox PicturePaintBox{&Notebook1.Page(0), 8, 8, WizardImageWidth, WizardImageHeight};
  TBevel Bevel{&Notebook1.Page(0), 8, 248, PageWidth, 8, bsTopLine};
  TNotebook Notebook2{&Notebook1.Page(0), 128, 0, 281, 225, 5};
  TPaintBox WelcomeBox{&Notebook2.Page(0), 8, 8, InnerPageWidth, 209};
  TLabel SelectFolderLabel{&Notebook2.Page(1), 8, 8, InnerPageWidth, 29};
  TEdit DirEdit{&Notebook2.Page(1), 16, 40, 249, 21};
  TNewDirectoryListBox DirList{
      &Notebook2.Page(1), 16, 64, 249, 105, FSetup.System.Version.IsNewShell};
  TNewDriveComboBox DriveList{
      &Notebook2.Page(1), 16, 176, 249, 22, FSetup.System.Version.IsNewShell};
  TLabel DiskSpaceLabel{&Notebook2.Page(1), 8, 206, InnerPageWidth, 13};
  TLabel IconsLabel{&Notebook2.Page(2), 8, 8, InnerPageWidth, 29};
  TEdit GroupEdit{&Notebook2.Page(2), 16, 40, 249, 21};
  TListBox GroupList{&Notebook2.Page(2), 16, 64, 249, 129, false, true};
  TCheckBox NoIconsCheck{&Notebook2.Page(2), 8, 200, InnerPageWidth, 17};
  TLabel ReadyLabel{&Notebook2.Page(3), 8, 8, InnerPageWidth, 209};
  TLabel FinishedLabel{&Notebook2.Page(4), 8, 8, InnerPageWidth, 52};
  TCheckBox ShowReadmeCheck{&Notebook2.Page(4), 8, 64, 257, 17};
  TRadioButton YesRadio{&Notebook2.Page(4), 8, 64, InnerPageWidth, 17};
  TRadioButton NoRadio{&Notebook2.Page(4), 8, 88, InnerPageWidth, 17};
  // The licence page.
  TPaintBox LicenseIcon{&Notebook1.Page(1), 8, 8, 32, 32};
  TLabel LicenseLabel1{&Notebook1.Page(1), 56, 8, 345, 30};
  TMemo LicenseMemo{&Notebook1.Page(1), 8, 48, PageWidth, 153};
  TLabel LicenseLabel2{&Notebook1.Page(1), 8, 208, PageWidth, 39};
  // The information pages.
  TPaintBox ReadmeBeforeIcon{&Notebook1.Page(2), 8, 8, 32, 32};
  TLabel InfoBeforeLabel{&Notebook1.Page(2), 56, 8, 345, 30};
  TMemo InfoBeforeMemo{&Notebook1.Page(2), 8, 48, PageWidth, 177};
  TLabel InfoBeforeClickLabel{&Notebook1.Page(2), 8, 232, PageWidth, 16};
  TPaintBox ReadmeAfterIcon{&Notebook1.Page(3), 8, 8, 32, 32};
  TLabel InfoAfterLabel{&Notebook1.Page(3), 56, 8, 345, 30};
  TMemo InfoAfterMemo{&Notebook1.Page(3), 8, 48, PageWidth, 177};
  TLabel InfoAfterClickLabel{&Notebook1.Page(3), 8, 232, PageWidth, 16};
  // Their lefts and widths follow the screen's pixels per inch.
  TButton BackButton{this, 0, 257, 75, 23};
  TButton NextButton{this, 0, 257, 75, 23};
  TButton CancelButton{this, 0, 257, 75, 23};

 protected:
  void FormShow() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void FormCloseQuery(bool& canClose) override;

 private:
  void CenterOverBackground();
  void LayOutButtons();
  void SetTexts();
  void FitTexts();
  void ConnectEvents();
  TPageConditions Conditions() const;
  void FocusPageControl();
  void NextButtonClick();
  void BackButtonClick();
  void DirListChange();
  void GroupEditChange();
  void GroupListClick();
  void NoIconsCheckClick();
  void PaintPicture(TCanvas& canvas);
  void PaintWelcome(TCanvas& canvas);

  bool Closing = false;
  bool ShownOnce = false;
  TBitmap WizardBitmap;
};
