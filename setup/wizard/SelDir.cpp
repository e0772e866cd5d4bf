/*
 * Lets the user choose a directory for the next-disk dialog. With the new shell,
 * BrowseForDirectory uses SHBrowseForFolder; otherwise it uses TSelDirForm, where a drive combo
 * box drives a directory list and the list keeps an edit in step. Either way, true means dir now
 * holds the choice, and false leaves dir as it was.
 */
#include "SelDir.h"

#include <shlobj.h>

#include "DialogFrame.h"
#include "Edits.h"
#include "NewFCtrl.h"
#include "PaintedControls.h"
#include "SetupErrors.h"

namespace {

const char BrowseTitle[] =
    "Bitte geben Sie den Pfad der n\xE4"
    "chsten Diskette ein.";
constexpr int FormWidth = 257, FormHeight = 233;
constexpr int DirItemHeight = 15;

// The folder dialog of the old shell, from the drive and directory lists.
class TSelDirForm : public TForm {
 public:
  TSelDirForm() : TForm("TSelDirForm") {
    SetUpDialogFrame(*this, FormWidth, FormHeight, "Verzeichnisauswahl");
    SetUpOkCancel(OKButton, CancelButton);
    SelectDirectoryLabel.SetWordWrap(true);
    SelectDirectoryLabel.SetText(BrowseTitle);
    DirList.SetItemHeight(DirItemHeight);
    // The drive list is tied to the directory list, so choosing a drive moves the list, and each
    // move of the list rewrites the edit.
    DriveList.SetDirList(&DirList);
    DirList.OnChange = [this] { DirEdit.SetText(DirList.Directory()); };
    DirEdit.SetText(DirList.Directory());
  }

  TLabel SelectDirectoryLabel{this, 8, 8, 241, 31};
  TEdit DirEdit{this, 8, 40, 241, 21};
  // The form stands in for the folder browser only before the new shell.
  TNewDirectoryListBox DirList{this, 8, 64, 241, 97, false};
  TNewDriveComboBox DriveList{this, 8, 168, 241, 22, false};
  TButton OKButton{this, 96, 201, 73, 23, "OK"};
  TButton CancelButton{this, 176, 201, 73, 23, "&Abbrechen"};
};

// BIF_RETURNONLYFSDIRS limits the choice to file-system folders. The display name first lands in
// path and is then overwritten by SHGetPathFromIDListA's full path. The ID list is freed whether
// or not that conversion succeeded.
bool BrowseWithShell(std::string& dir, HWND owner) {
  char path[MAX_PATH];
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pszDisplayName = path;
  info.lpszTitle = BrowseTitle;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST list = SHBrowseForFolderA(&info);
  if (!list) return false;
  const bool chosen = SHGetPathFromIDListA(list, path) != FALSE;
  CoTaskMemFree(list);
  if (chosen) dir = path;
  return chosen;
}

bool BrowseWithSelDirForm(std::string& dir) {
  TSelDirForm form;
  try {
    // A directory that SetDirectory rejects raises; catching it still lets the form open.
    form.DirList.SetDirectory(dir);
  } catch (const Exception&) {
    // The list stays at the current directory.
  }
  if (form.ShowModal() != mrOk) return false;
  // The edit's text is taken, not the list's directory, so a path typed over the list's choice is
  // what the caller gets.
  dir = form.DirEdit.Text();
  return true;
}

}  // namespace

bool BrowseForDirectory(bool newShell, std::string& dir, HWND owner) {
  return newShell ? BrowseWithShell(dir, owner) : BrowseWithSelDirForm(dir);
}
