/*
 * Provides an owner-drawn drive combo box and directory list box, plus the parser for typed
 * directory paths. SetDirList and the two destructors keep the FDirList and FDriveCombo pointers
 * pointing at each other. Picking a drive runs SetDrive, which calls DriveChange on the linked
 * list and then OnChange. The list moves by changing the process's current directory and reading
 * it back. BuildList then fills the list with the path items followed by the subdirectories. Each
 * item stores its kind as item data, and DrawItem uses that kind as the index into images loaded
 * from resources by MakeImages.
 */
#include "NewFCtrl.h"

#include <algorithm>
#include <iterator>

#include "DriveInfo.h"
#include "Handles.h"
#include "PathUtil.h"

namespace {

// DrawItem indexes these images by each item's data, which is the drive kind passed to AddItem.
// The order must therefore follow the values of that kind.
const char* const DriveImageNames[] = {"NFC_FLOPPY", "NFC_HARD", "NFC_NETWORK", "NFC_CDROM",
                                       "NFC_RAM"};
// These are indexed by the TDirItemKind stored with each directory item.
const char* const FolderImageNames[] = {"NFC_CLOSEDFOLDER", "NFC_OPENFOLDER", "NFC_CURRENTFOLDER"};
// This width is used when a picture failed to load or a kind has no image, so the text still
// starts at the same place.
const int NoImageWidth = 16;
const int DriveImageLeft = 4, DriveTextGap = 4;
const int MinDriveItemHeight = 16, MinDirItemHeight = 15;
const int DirTextGap = 4;

// Each image made from its picture, whose bottom-left pixel is the colour
// it leaves to the background; the "95" pictures on the new shell.
std::vector<TItemImage> MakeImages(const std::vector<const char*>& names, TColor back,
                                   bool newShell) {
  // A picture that fails to load leaves its entry with empty bitmaps. DrawImage recognises that by
  // the null handle.
  std::vector<TItemImage> images(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    TBitmap picture;
    std::string name = std::string(names[i]) + (newShell ? "95" : "");
    if (!picture.LoadFromResourceName(name.c_str())) continue;
    // The key pixel is replaced by the control's colour in Normal and by the highlight colour in
    // Selected. Both must be rebuilt when the control's colour changes.
    COLORREF key = picture.Pixel(0, picture.Height() - 1);
    images[i].Normal.AssignReplacing(picture, key, ColorToRGB(back));
    images[i].Selected.AssignReplacing(picture, key, ColorToRGB(clHighlight));
  }
  return images;
}

// Draws the image of a state at x, centred in the rectangle's height;
// returns its width.
int DrawImage(TCanvas& canvas, const TItemImage& image, bool selected, int x, const RECT& r) {
  const TBitmap& b = selected ? image.Selected : image.Normal;
  if (!b.Handle()) return NoImageWidth;
  canvas.Draw(x, (r.top + r.bottom - b.Height()) / 2, b);
  return b.Width();
}

void DrawItemText(TCanvas& canvas, const std::string& text, const RECT& rect, int left) {
  RECT r = rect;
  r.left = left;
  canvas.SetTransparent(true);
  canvas.DrawText(text, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

char StoredDriveLetter(char letter, TNewTextCase textCase) {
  // The letter is normalised to upper case first, so both cases give the same result: 'c' or 'C'
  // gives 'C' for tcUpperCase and 'c' for tcLowerCase.
  char upper = UpperChar(letter);
  return textCase == tcLowerCase ? LowerChar(upper) : upper;
}

}  // namespace

int FontTextHeight(const TFontSpec& font) {
  TWindowDC screen;
  // The font is selected into the screen DC only for the measurement. The previous object is put
  // back before the DC wrapper goes out of scope.
  HGDIOBJ old = SelectObject(screen.Get(), FontHandle(font));
  TEXTMETRICA tm = {};
  GetTextMetricsA(screen.Get(), &tm);
  SelectObject(screen.Get(), old);
  return tm.tmHeight;
}

// --- the drive list ---

TNewDriveComboBox::TNewDriveComboBox(TControl* parent, int left, int top, int width, int height,
                                     bool newShell)
    : TComboBox(parent, left, top, width, height, csOwnerDrawFixed), FNewShell(newShell) {
  std::string cwd = CurrentDirectory();
  // FDrive is 0 when the current directory has no drive letter, as for a network path.
  FDrive = cwd.size() >= 2 && cwd[1] == ':' ? cwd[0] : 0;
  FImages =
      MakeImages({std::begin(DriveImageNames), std::end(DriveImageNames)}, Color(), FNewShell);
  ResetItemHeight();
  BuildList();
  // SetDrive returns early only while an item is selected, and the freshly built list has none.
  // This call therefore selects the current drive's item. FDirList is still null here, so no
  // directory change follows.
  SetDrive(FDrive);
}

// Unlinking clears the list's back pointer, so the list does not keep a dangling pointer to this
// combo.
TNewDriveComboBox::~TNewDriveComboBox() { SetDirList(nullptr); }

void TNewDriveComboBox::SetDirList(TNewDirectoryListBox* list) {
  // The old list's back pointer is cleared before the new link is made, keeping both sides
  // consistent.
  if (FDirList) FDirList->FDriveCombo = nullptr;
  FDirList = list;
  if (list) list->FDriveCombo = this;
}

void TNewDriveComboBox::SetTextCase(TNewTextCase textCase) {
  FTextCase = textCase;
  // BuildList clears the items and the selection, so the drive is kept and selected again. With no
  // item selected, SetDrive does not return early. It calls DriveChange, which returns at once for
  // the same drive, and it also fires OnChange.
  char kept = FDrive;
  BuildList();
  SetDrive(kept);
}

void TNewDriveComboBox::BuildList() {
  Clear();
  for (char upper : LogicalDriveLetters()) {
    char letter = FTextCase == tcUpperCase ? upper : LowerChar(upper);
    TDriveKind kind = DriveKindOf(upper);
    std::string text;
    // Removable drives show only the letter and a colon. Other drives get the share name if
    // remote, or the volume label otherwise.
    if (kind == dkRemovable)
      text = std::string(1, letter) + ":";
    else
      text =
          DriveItemText(letter, kind == dkRemote ? NetworkShareName(letter) : VolumeLabel(letter));
    AddItem(text, kind);
  }
}

void TNewDriveComboBox::SetDrive(char letter) {
  // A repeated choice of the same drive does nothing when the letters match ignoring case and an
  // item is already selected.
  if (ItemIndex() >= 0 && UpperChar(letter) == UpperChar(FDrive)) return;
  char old = FDrive;
  // If moving the directory list or OnChange throws, FDrive goes back to the old drive before
  // rethrowing. The selected item is not restored here.
  try {
    if (letter == 0) {
      FDrive = 0;
      SetItemIndex(-1);
    } else {
      FDrive = StoredDriveLetter(letter, FTextCase);
      for (int i = 0, n = Count(); i < n; ++i) {
        std::string item = Item(i);
        // Items are matched on a leading letter followed by a colon, ignoring case, because the
        // stored letter's case follows FTextCase.
        if (item.size() >= 2 && item[1] == ':' && UpperChar(item[0]) == UpperChar(FDrive)) {
          SetItemIndex(i);
          break;
        }
      }
    }
    // The directory list moves before OnChange runs, so handlers already see the new directory.
    if (FDirList) FDirList->DriveChange(FDrive);
    if (OnChange) OnChange();
  } catch (...) {
    FDrive = old;
    throw;
  }
}

void TNewDriveComboBox::Click() {
  TComboBox::Click();
  int index = ItemIndex();
  if (index < 0) return;
  try {
    SetDrive(Item(index)[0]);
  } catch (...) {
    SetItemIndex(-1);
    throw;
  }
}

void TNewDriveComboBox::ResetItemHeight() {
  int height = std::max(FontTextHeight(Font()), MinDriveItemHeight);
  // In the Win32 combo box, wParam -1 sets the height of the selection field and 0 sets the height
  // of the list items of a fixed owner-draw box.
  SendMessageA(Handle(), CB_SETITEMHEIGHT, WPARAM(-1), height);
  SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, height);
}

void TNewDriveComboBox::FontChanged() { ResetItemHeight(); }

void TNewDriveComboBox::ColorChanged() {
  // Normal images have the control's colour baked into them, so a colour change needs new images.
  FImages =
      MakeImages({std::begin(DriveImageNames), std::end(DriveImageNames)}, Color(), FNewShell);
  Invalidate();
}

void TNewDriveComboBox::DrawItem(TCanvas& canvas, int index, const RECT& rect, UINT state) {
  canvas.FillRect(rect);
  size_t kind = size_t(ItemData(index));
  int width = kind < FImages.size() ? DrawImage(canvas, FImages[kind], state & ODS_SELECTED,
                                                rect.left + DriveImageLeft, rect)
                                    : NoImageWidth;
  // With no image, the text starts 4 + 16 + 4 = 24 pixels past the item's left edge.
  DrawItemText(canvas, Item(index), rect, rect.left + width + DriveImageLeft + DriveTextGap);
}

// --- the directory list ---

TNewDirectoryListBox::TNewDirectoryListBox(TControl* parent, int left, int top, int width,
                                           int height, bool newShell)
    : TListBox(parent, left, top, width, height, true, false), FNewShell(newShell) {
  FDirectory = CurrentDirectory();
  FImages =
      MakeImages({std::begin(FolderImageNames), std::end(FolderImageNames)}, Color(), FNewShell);
  ResetItemHeight();
  BuildList();
}

TNewDirectoryListBox::~TNewDirectoryListBox() {
  // This clears the combo's pointer to this list, so its SetDrive and destructor no longer reach
  // it.
  if (FDriveCombo) FDriveCombo->FDirList = nullptr;
}

void TNewDirectoryListBox::SetDirectory(const std::string& path) {
  if (path.empty()) return;
  // The comparison is case-sensitive or not according to the volume flags read by the last
  // BuildList.
  if (FCaseSensitive ? path == FDirectory : SameTextIgnoringCase(path, FDirectory)) return;
  TSplitPath split = SplitDirectoryPath(path);
  // The drive change goes through the combo when there is one, so its selection follows.
  // FInSetDirectory stops DriveChange from rebuilding and firing Change, since ChangeDirectory
  // below does both. The flag is reset on the success path and on the exception path.
  if (FDirectory.empty() || split.Drive != FDirectory[0]) {
    FInSetDirectory = true;
    try {
      if (FDriveCombo)
        FDriveCombo->SetDrive(split.Drive);
      else
        DriveChange(split.Drive);
    } catch (...) {
      FInSetDirectory = false;
      throw;
    }
    FInSetDirectory = false;
  }
  ChangeDirectory(split.Directory);
}

void TNewDirectoryListBox::ChangeDirectory(const std::string& dir) {
  // The list's own directory is made current first, so a relative dir resolves against what the
  // list shows.
  TryChangeCurrentDirectory(FDirectory);
  ChangeCurrentDirectory(dir);
  // The directory is read back so FDirectory holds the form the system resolved, not the text
  // passed in.
  FDirectory = CurrentDirectory();
  BuildList();
  Change();
}

void TNewDirectoryListBox::DriveChange(char letter) {
  // The same drive, ignoring case, changes nothing. Letter 0 leaves FDirectory as it is but still
  // rebuilds the list.
  if (!FDirectory.empty() && UpperChar(letter) == UpperChar(FDirectory[0])) return;
  if (letter != 0) {
    // The system keeps the letter's case in the path it reports.
    ChangeCurrentDirectory(std::string(1, UpperChar(letter)) + ":");
    FDirectory = CurrentDirectory();
  }
  if (!FInSetDirectory) {
    BuildList();
    Change();
  }
}

void TNewDirectoryListBox::BuildList() {
  BeginUpdate();
  Clear();
  TVolumeCase volume;
  // If the volume root cannot be read, the list stays empty and the case flags keep their earlier
  // values.
  if (ReadVolumeCase(DrivePart(FDirectory) + '\\', volume)) {
    FPreserveCase = volume.PreserveCase;
    FCaseSensitive = volume.CaseSensitive;
    for (const TDirItem& item : PathItems(FDirectory)) AddItem(item.Text, item.Kind);
    // The selection goes to the last item PathItems added, ahead of the subdirectories. If
    // PathItems adds nothing, this is -1 and nothing is selected.
    int current = Count() - 1;
    for (const std::string& name : ReadSubdirs(FDirectory)) AddItem(name, dkSubdirectory);
    SetItemIndex(current);
  }
  EndUpdate();
}

TDirItem TNewDirectoryListBox::ItemAt(int index) const {
  return {Item(index), TDirItemKind(ItemData(index))};
}

std::string TNewDirectoryListBox::GetItemPath(int index) const {
  // An index of -1 (no selection) gives an empty path, which SetDirectory ignores, so OpenCurrent
  // then does nothing.
  if (index < 0 || index >= Count()) return std::string();
  return ItemPath(FDirectory, index, ItemAt(index));
}

std::string TNewDirectoryListBox::DisplayName(const std::string& text) const {
  // The :: qualifier calls the free function, not this member.
  return ::DisplayName(text, FPreserveCase, FCaseSensitive);
}

void TNewDirectoryListBox::OpenCurrent() { SetDirectory(GetItemPath(ItemIndex())); }

void TNewDirectoryListBox::Change() {
  if (OnChange) OnChange();
}

void TNewDirectoryListBox::DblClick() {
  TListBox::DblClick();
  OpenCurrent();
}

LRESULT TNewDirectoryListBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Enter opens the selected folder instead of pressing the default button.
  if (msg == WM_GETDLGCODE) {
    // For WM_GETDLGCODE, lParam points to the message being checked and may be null.
    auto* m = reinterpret_cast<const MSG*>(lParam);
    LRESULT code = TListBox::WndProc(msg, wParam, lParam);
    // DLGC_WANTMESSAGE makes the dialog manager deliver this Enter to the list instead of using it
    // itself.
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return code;
  }
  if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
    OpenCurrent();
    return 0;
  }
  // The character produced by the same Enter key is discarded, since the keydown already opened
  // the folder.
  if (msg == WM_CHAR && wParam == '\r') return 0;
  return TListBox::WndProc(msg, wParam, lParam);
}

void TNewDirectoryListBox::ResetItemHeight() {
  SetItemHeight(std::max(FontTextHeight(Font()), MinDirItemHeight));
}

void TNewDirectoryListBox::FontChanged() { ResetItemHeight(); }

void TNewDirectoryListBox::ColorChanged() {
  FImages =
      MakeImages({std::begin(FolderImageNames), std::end(FolderImageNames)}, Color(), FNewShell);
  Invalidate();
}

void TNewDirectoryListBox::DrawItem(TCanvas& canvas, int index, const RECT& rect, UINT state) {
  canvas.FillRect(rect);
  TDirItem item = ItemAt(index);
  // The indent depends on the item's position and kind, so the images and texts of deeper path
  // items step to the right.
  int indent = ItemIndent(FDirectory, index, item.Kind);
  size_t kind = size_t(item.Kind);
  int width = kind < FImages.size()
                  ? DrawImage(canvas, FImages[kind], state & ODS_SELECTED, rect.left + indent, rect)
                  : NoImageWidth;
  // The text is shown through the volume's case rules, not as stored.
  DrawItemText(canvas, DisplayName(item.Text), rect, rect.left + width + indent + DirTextGap);
}

// --- typed paths ---

TSplitPath SplitDirectoryPath(const std::string& text) {
  TCurrentDirectoryKeeper keeper;
  const std::string& saved = keeper.Saved();
  TSplitPath out;
  // The default drive is the first character of the directory that was current on entry, or 0 if
  // that was empty.
  out.Drive = saved.empty() ? 0 : saved[0];
  std::string path, drive;
  // A text in brackets, such as "[name]", is taken as a path on the drive that was current, and
  // out.Drive keeps that drive.
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    path = text.substr(1, text.size() - 2);
    drive = DrivePart(saved);
  } else {
    drive = DrivePart(text);
    path = text.substr(drive.size());
    if (drive.empty()) drive = DrivePart(saved);
    // out.Drive is 0 when the drive part has no letter and colon, as for a network share.
    out.Drive = drive.size() >= 2 && drive[1] == ':' ? drive[0] : 0;
  }
  // A bare "C:" is entered as it is, which gives that drive's current directory. A longer drive
  // part, such as a share, gets a trailing backslash so its root is entered.
  TryChangeCurrentDirectory(drive.size() == 2 ? drive : AppendSlash(drive));
  // Example: "C:\a\b" gives the path "\a\b", which is cut at 2, leaving FileName "b" and Directory
  // "\a".
  size_t cut = path.find_last_of("\\:");
  out.FileName = cut == std::string::npos ? path : path.substr(cut + 1);
  // "\b" would otherwise give an empty directory from substr(0, 0), so the root is used instead.
  if (path == "\\" + out.FileName) {
    out.Directory = "\\";
  } else if (cut != std::string::npos) {
    out.Directory = path.substr(0, cut);
  } else {
    // A bare name with no separator lies in the drive's current directory, with its drive part
    // stripped. A drive at its root yields "\".
    std::string here = CurrentDirectory();
    out.Directory = here.substr(DrivePart(here).size());
    if (out.Directory.empty()) out.Directory = "\\";
  }
  if (!out.Directory.empty()) ChangeCurrentDirectory(out.Directory);
  // A name without wildcards that is not an existing file is entered as a directory. With "C:\a\b"
  // and no file "b", this gives Directory "\a\b" and FileName "". If "b" cannot be entered either,
  // the error propagates.
  if (!out.FileName.empty() && out.FileName.find_first_of("*?") == std::string::npos &&
      !IsExistingFile(out.FileName)) {
    ChangeCurrentDirectory(out.FileName);
    out.Directory =
        out.Directory == "\\" ? "\\" + out.FileName : out.Directory + "\\" + out.FileName;
    out.FileName.clear();
  }
  // For a network path the share prefix is put in front, so Directory is complete on its own.
  if (out.Drive == 0) out.Directory = drive + out.Directory;
  return out;
}
