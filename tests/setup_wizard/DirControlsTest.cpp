// The drive list and the directory list on a form of their own: the real
// drives and folders of the system, navigation and its failures.
#include <gtest/gtest.h>

#include "DriveInfo.h"
#include "Edits.h"
#include "WinPlatform.h"
#include "WizardFixture.h"

namespace {

class TDirForm : public TForm {
 public:
  TDirForm() : TForm("TDirForm") {
    SetBorderStyle(bsDialog);
    SetClientSize(280, 200);
    Drives.SetDirList(&Dirs);
  }
  TNewDirectoryListBox Dirs{this, 8, 8, 249, 105, DetectPlatform().Version.IsNewShell};
  TNewDriveComboBox Drives{this, 8, 120, 249, 22, DetectPlatform().Version.IsNewShell};
  TEdit Edit{this, 8, 150, 249, 21};
};

std::vector<TDirItem> ItemsOf(const TNewDirectoryListBox& list) {
  std::vector<TDirItem> items;
  for (int i = 0; i < list.Count(); ++i)
    items.push_back({list.Item(i), TDirItemKind(list.ItemData(i))});
  return items;
}

}  // namespace

TEST(DirControls, TheDriveListShowsTheSystemsDrives) {
  App();
  TDirForm form;
  std::vector<char> letters = LogicalDriveLetters();
  ASSERT_EQ(form.Drives.Count(), int(letters.size()));
  for (int i = 0; i < form.Drives.Count(); ++i) {
    std::string item = form.Drives.Item(i);
    EXPECT_EQ(item[0], char(letters[size_t(i)] + 32)) << item;
    char letter = LowerChar(letters[size_t(i)]);
    if (DriveKindOf(letter) != dkRemovable) {
      EXPECT_EQ(item, DriveItemText(letter, VolumeLabel(letter)));
    }
  }
  std::string cwd = CurrentDirectory();
  EXPECT_EQ(form.Drives.Drive(), LowerChar(cwd[0]));
  EXPECT_EQ(form.Drives.Item(form.Drives.ItemIndex())[0], LowerChar(cwd[0]));
  form.Drives.SetTextCase(tcUpperCase);
  EXPECT_EQ(form.Drives.Item(0)[0], letters[0]);
  EXPECT_EQ(form.Drives.Drive(), UpperChar(cwd[0]));
}

TEST(DirControls, TheDirectoryListShowsThePathAndTheVisibleSubfolders) {
  App();
  TTempFolder folder;
  std::string base = folder.Make("Basis");
  folder.Make("Basis\\beta");
  folder.Make("Basis\\Alpha");
  folder.Make("Basis\\Gamma\\Tief");
  folder.Make("Basis\\Versteckt", FILE_ATTRIBUTE_HIDDEN);
  folder.Make("Basis\\System", FILE_ATTRIBUTE_SYSTEM);
  HANDLE file = CreateFileA((base + "\\Datei.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
  TDirForm form;
  int changes = 0;
  form.Dirs.OnChange = [&] { ++changes; };
  form.Dirs.SetDirectory(base);
  EXPECT_EQ(form.Dirs.Directory(), base);
  EXPECT_EQ(CurrentDirectory(), base);
  EXPECT_EQ(changes, 1);
  std::vector<TDirItem> expected = PathItems(base);
  for (const char* name : {"Alpha", "beta", "Gamma"}) expected.push_back({name, dkSubdirectory});
  EXPECT_TRUE(ItemsOf(form.Dirs) == expected);
  EXPECT_EQ(form.Dirs.ItemIndex(), int(PathItems(base).size()) - 1);

  // The same directory in another case changes nothing; a file goes to its directory.
  form.Dirs.SetDirectory(UpperCase(base));
  EXPECT_EQ(changes, 1);
  form.Dirs.SetDirectory(base + "\\Gamma");
  form.Dirs.SetDirectory(base + "\\Datei.txt");
  EXPECT_EQ(form.Dirs.Directory(), base);

  // Enter opens the selected folder; typing in an edit leaves the list alone.
  form.Edit.SetText("C:\\Gibt\\Es\\Nicht");
  form.Dirs.SetItemIndex(int(PathItems(base).size()) + 2);
  form.Show();
  form.Dirs.SetFocus();
  guidrv::PressKey(form.Dirs.Handle(), VK_RETURN);
  guidrv::WaitUntil([&] {
    App().ProcessMessages();
    return form.Dirs.Directory() != base;
  }, 3000);
  EXPECT_EQ(form.Dirs.Directory(), base + "\\Gamma");
  EXPECT_TRUE(ItemsOf(form.Dirs).back() == (TDirItem{"Tief", dkSubdirectory}));
  EXPECT_EQ(form.Dirs.GetItemPath(int(PathItems(base).size()) - 1), base);

  // A directory that cannot be entered raises and leaves everything as it was.
  EXPECT_THROW(form.Dirs.SetDirectory(base + "\\Gamma\\Fehlt\\Auch"), EInOutError);
  EXPECT_EQ(form.Dirs.Directory(), base + "\\Gamma");
  EXPECT_EQ(CurrentDirectory(), base + "\\Gamma");
}

TEST(DirControls, PickingADriveMovesTheDirectoryList) {
  App();
  TTempFolder folder;
  TDirForm form;
  form.Dirs.SetDirectory(folder.Path());
  ASSERT_EQ(UpperChar(form.Drives.Drive()), folder.Path()[0]);
  int zIndex = -1;
  for (int i = 0; i < form.Drives.Count(); ++i)
    if (form.Drives.Item(i)[0] == 'z') zIndex = i;
  ASSERT_GE(zIndex, 0) << "Wine maps Z: to the root";
  SendMessageA(form.Drives.Handle(), CB_SETCURSEL, WPARAM(zIndex), 0);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(form.Drives.Id(), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(form.Drives.Handle()));
  EXPECT_EQ(form.Drives.Drive(), 'z');
  EXPECT_EQ(form.Dirs.Directory()[0], 'Z');
  EXPECT_EQ(form.Dirs.Item(0), "Z:\\");
  // A drive that is gone fails as the system reports it, and the lists stay.
  std::string before = form.Dirs.Directory();
  ASSERT_TRUE(DefineDosDeviceA(0, "R:", "Z:\\gibt\\es\\nicht"));
  EXPECT_THROW(form.Drives.SetDrive('r'), EInOutError);
  DefineDosDeviceA(DDD_REMOVE_DEFINITION, "R:", nullptr);
  EXPECT_EQ(form.Drives.Drive(), 'z');
  EXPECT_EQ(form.Dirs.Directory(), before);
}

// Both lists take their item height from their font as they are made, and
// follow a new font.
TEST(DirControls, ItemHeightsFollowTheFont) {
  App();
  TDirForm form;
  EXPECT_EQ(form.Drives.ItemHeight(), std::max(FontTextHeight(form.Drives.Font()), 16));
  EXPECT_EQ(form.Dirs.ItemHeight(), std::max(FontTextHeight(form.Dirs.Font()), 15));
  TFontSpec large = form.Font();
  large.Height = -24;
  form.SetFont(large);
  int height = FontTextHeight(large);
  EXPECT_GT(height, 16);
  EXPECT_EQ(form.Drives.ItemHeight(), height);
  EXPECT_EQ(form.Dirs.ItemHeight(), height);
}
