// The drive list and the directory list of the directory page and the
// select-directory dialog: owner-drawn, with an image for each kind of
// drive and folder, and linked so that picking a drive moves the directory
// list there. Both navigate through the process's current directory, so
// the path shown is always the one the system resolved.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "DirListPaths.h"
#include "Lists.h"

enum TNewTextCase { tcLowerCase, tcUpperCase };

// An image drawn on the control's colour and on the selection colour.
struct TItemImage {
  TBitmap Normal, Selected;
};

class TNewDirectoryListBox;

class TNewDriveComboBox : public TComboBox {
 public:
  // newShell: the pictures of the new shell.
  TNewDriveComboBox(TControl* parent, int left, int top, int width, int height, bool newShell);
  ~TNewDriveComboBox() override;

  TNewDirectoryListBox* DirList() const { return FDirList; }
  void SetDirList(TNewDirectoryListBox* list);
  TNewTextCase TextCase() const { return FTextCase; }
  void SetTextCase(TNewTextCase textCase);
  char Drive() const { return FDrive; }
  // Selects the drive and moves the directory list there; raises the
  // system's input/output error when the drive cannot be entered.
  void SetDrive(char letter);
  virtual void BuildList();

 protected:
  void DrawItem(TCanvas& canvas, int index, const RECT& rect, UINT state) override;
  void Click() override;
  void FontChanged() override;
  void ColorChanged() override;

 private:
  friend class TNewDirectoryListBox;
  void ResetItemHeight();

  TNewDirectoryListBox* FDirList = nullptr;
  TNewTextCase FTextCase = tcLowerCase;
  char FDrive = 0;
  bool FNewShell;
  std::vector<TItemImage> FImages;
};

class TNewDirectoryListBox : public TListBox {
 public:
  // newShell: the pictures of the new shell.
  TNewDirectoryListBox(TControl* parent, int left, int top, int width, int height, bool newShell);
  ~TNewDirectoryListBox() override;

  const std::string& Directory() const { return FDirectory; }
  // Goes to path (a directory, or a file whose directory is meant); raises
  // the system's input/output error when it cannot be entered.
  virtual void SetDirectory(const std::string& path);
  void ChangeDirectory(const std::string& dir);
  void DriveChange(char letter);
  virtual void BuildList();
  // Goes to the selected item's directory.
  void OpenCurrent();
  std::string GetItemPath(int index) const;
  std::string DisplayName(const std::string& text) const;
  // Raised after every change of Directory.
  std::function<void()> OnChange;

 protected:
  virtual void Change();
  void DrawItem(TCanvas& canvas, int index, const RECT& rect, UINT state) override;
  void DblClick() override;
  void FontChanged() override;
  void ColorChanged() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class TNewDriveComboBox;
  void ResetItemHeight();
  TDirItem ItemAt(int index) const;

  std::string FDirectory;
  TNewDriveComboBox* FDriveCombo = nullptr;
  bool FInSetDirectory = false;
  bool FPreserveCase = false;
  bool FCaseSensitive = false;
  bool FNewShell;
  std::vector<TItemImage> FImages;
};

// What a typed path names: its drive letter (0 for a network path), its
// directory and a final file name. A final component that is a directory
// becomes part of the directory; raises the system's input/output error
// for a directory that cannot be entered.
struct TSplitPath {
  char Drive = 0;
  std::string Directory;
  std::string FileName;
};
TSplitPath SplitDirectoryPath(const std::string& text);

// The height of text in the font, measured on the screen.
int FontTextHeight(const TFontSpec& font);
