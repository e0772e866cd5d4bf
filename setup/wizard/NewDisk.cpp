/*
 * The next-disk dialog. AskForNextDisk fills TNewDiskForm's texts, fits the layout to them, shows
 * the form modally and, on OK, returns the directory that DiskFilePath resolves. The form's close
 * query keeps the dialog open on OK until the typed directory holds the expected file. On Cancel
 * or close it leaves the decision to AskQuitSetup. In unattended runs the dialog is not shown at
 * all; a log line is written and false is returned.
 */
#include "NewDisk.h"

#include <windows.h>

#include "BitmapFile.h"
#include "ChildFrm.h"
#include "DialogFrame.h"
#include "Edits.h"
#include "Format.h"
#include "Forms.h"
#include "MsgBox.h"
#include "PaintedControls.h"
#include "PathUtil.h"
#include "Pictures.h"
#include "SelDir.h"
#include "SetupLog.h"
#include "TextFit.h"
#include "WinFiles.h"

namespace {

constexpr int FormWidth = 377, FormHeight = 169;
// The picture's transparent colour: pure blue.
constexpr COLORREF DiskKeyColor = RGB(0, 0, 255);
// Room beside a push button's caption for its frame.
constexpr int ButtonTextMargin = 16;

const char DirectoryWord[] = "Verzeichnis";
const char SelectDiskText[] =
    "Bitte legen Sie Diskette %d ein und klicken Sie auf OK.\r\n\r\nFalls sich die Dateien in "
    "einem "
    "anderen %s befinden, als angegeben, dann geben Sie bitte den korrekten Pfad ein oder klicken "
    "Sie "
    "auf Durchsuchen.";
const char NotFoundText[] =
    "Die Datei '%s' konnte in '%s' nicht gefunden werden. Bitte legen Sie die richtige Diskette "
    "ein "
    "oder geben Sie den korrekten Pfad (%s) an.";

// Strips leading and trailing bytes up to and including the space, which covers control
// characters; text that is all blanks gives an empty string.
std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// GetFullPathNameA returns 0 on failure, or the needed size when the buffer is too small; in both
// cases the path comes back unchanged.
std::string FullPathOf(const std::string& path) {
  char buffer[MAX_PATH];
  char* filePart;
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, &filePart);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

class TNewDiskForm : public TForm {
 public:
  TNewDiskForm(const std::string& fileName, bool newShell, const std::string& diskImage)
      : TForm("TNewDiskForm"), FFileName(fileName), FNewShell(newShell) {
    // Sets up the frame and the OK/Cancel pair and hooks up Browse and the painting. The picture
    // comes from diskImage when that fits DiskImageWidth x DiskImageHeight, else from the
    // DISKIMAGE resource.
    SetUpDialogFrame(*this, FormWidth, FormHeight,
                     "N\xE4"
                     "chste Installationsdiskette");
    SetUpOkCancel(OKButton, CancelButton);
    SelectDiskLabel.SetWordWrap(true);
    BrowseButton.OnClick = [this] { BrowseButtonClick(); };
    DiskPaintBox.OnPaint = [this](TCanvas& canvas) { DiskPaintBoxPaint(canvas); };
    LoadPicture(FDiskBitmap, diskImage, DiskImageWidth, DiskImageHeight, "DISKIMAGE");
  }

  // In a stand-in font wider than the dialog's, the instruction takes the
  // lines it needs (the rest moves down) and Browse its caption's width
  // (taken from the edit).
  void FitTexts() {
    // The form's height grows by exactly as much as the label grew; for example, a label going
    // from 72 to 98 pixels makes the client height 169 + 26 = 195.
    const int labelHeight = SelectDiskLabel.Height();
    GrowDownToText(SelectDiskLabel,
                   {&PathLabel, &PathEdit, &BrowseButton, &OKButton, &CancelButton}, nullptr);
    SetClientSize(FormWidth, FormHeight + SelectDiskLabel.Height() - labelHeight);
    // wider is how far the caption plus its margin exceeds the button. For a caption 80 pixels
    // wide it is 80 + 16 - 73 = 23. The edit then loses 23 pixels, and the button moves 23 left
    // and grows by 23, so its right edge stays where it was.
    const int wider =
        int(MeasureText(BrowseButton.Font(), BrowseButton.Text(), 0, DT_SINGLELINE).cx) +
        ButtonTextMargin - BrowseButton.Width();
    if (wider <= 0) return;
    PathEdit.SetBounds(PathEdit.Left(), PathEdit.Top(), PathEdit.Width() - wider,
                       PathEdit.Height());
    BrowseButton.SetBounds(BrowseButton.Left() - wider, BrowseButton.Top(),
                           BrowseButton.Width() + wider, BrowseButton.Height());
  }

  TPaintBox DiskPaintBox{this, 8, 8, DiskImageWidth, DiskImageHeight};
  TLabel SelectDiskLabel{this, 72, 8, 297, 72};
  TLabel PathLabel{this, 8, 80, 33, 13};
  TEdit PathEdit{this, 8, 96, 281, 21};
  TButton BrowseButton{this, 296, 95, 73, 23, "&Durchsuchen..."};
  TButton OKButton{this, 216, 137, 73, 23, "OK"};
  TButton CancelButton{this, 296, 137, 73, 23, "&Abbrechen"};

 protected:
  // Any close other than OK is allowed only when AskQuitSetup agrees. OK is allowed only when the
  // resolved path exists and is a file, not a directory.
  void FormCloseQuery(bool& canClose) override {
    if (ModalResult() != mrOk) {
      canClose = AskQuitSetup();
      return;
    }
    // The path is built the same way AskForNextDisk builds it after the dialog closes, so the
    // directory checked here is the one returned.
    const std::string path = DiskFilePath(PathEdit.Text(), FFileName);
    if (IsExistingPath(path) && !IsExistingDir(path)) return;
    canClose = false;
    // The warning names the file, the directory it was looked for in, and the word for directory,
    // in that order; the dialog stays open.
    ShowMessageBoxFmt(NotFoundText,
                      {FFileName, DropSlashUnlessRoot(DirectoryPart(path)), DirectoryWord}, "",
                      mbWarning, MB_OK);
  }

 private:
  void BrowseButtonClick() {
    std::string dir = Trimmed(PathEdit.Text());
    if (BrowseForDirectory(FNewShell, dir, Handle())) PathEdit.SetText(dir);
  }
  void DiskPaintBoxPaint(TCanvas& canvas) {
    if (FDiskBitmap.Width() == 0) return;  // a program without the picture
    TBitmap shown;
    // Pure blue pixels are swapped for the paint box's colour in a fresh copy on each paint, so
    // FDiskBitmap itself keeps the key colour.
    shown.AssignReplacing(FDiskBitmap, DiskKeyColor, ColorToRGB(DiskPaintBox.Color()));
    canvas.Draw(0, 0, shown);
  }

  const std::string FFileName;
  const bool FNewShell;
  TBitmap FDiskBitmap;
};

}  // namespace

std::string DiskFilePath(const std::string& text, const std::string& fileName) {
  return FullPathOf(AppendSlash(Trimmed(text)) + fileName);
}

bool AskForNextDisk(bool newShell, int disk, const std::string& fileName, std::string& dir,
                    const std::string& diskImage) {
  // Unattended, there is no one to insert it: the run ends.
  if (BoxesUnattended()) {
    LogLine(Format("Diskette %d fehlt: Die Datei '%s' wurde nicht gefunden.", {disk, fileName}));
    return false;
  }
  TNewDiskForm form(fileName, newShell, diskImage);
  form.PathLabel.SetText("&Pfad:");
  form.SelectDiskLabel.SetText(Format(SelectDiskText, {disk, DirectoryWord}));
  form.PathEdit.SetText(dir);
  form.FitTexts();
  if (form.ShowModal() != mrOk) return false;
  // dir becomes the directory part of the full path, taken from the edit's current text.
  dir = DirectoryPart(DiskFilePath(form.PathEdit.Text(), fileName));
  return true;
}
