/*
 * Gives the directory and group pages their first values and lists, and runs the checks behind
 * Next on those pages. The group list comes from the shell's programs folder or, on the old shell,
 * from Program Manager over DDE. CheckDirectory and CheckGroupName write the normalised text back
 * into the edit before refusing or asking, using the text rules of WizardChecks plus the drives
 * and message boxes.
 */
#include "WizardInput.h"

#include <windows.h>

#include <algorithm>

#include "Directories.h"
#include "DriveInfo.h"
#include "Handles.h"
#include "MsgBox.h"
#include "PathUtil.h"
#include "ProgMan.h"
#include "WinFiles.h"
#include "WizardChecks.h"

namespace {

const int ProgramsFolder = 2;  // of the shell folders of the setup-wide values

// Presetting the list is a help only: a directory it cannot enter is skipped.
bool TrySetDirectory(TNewDirectoryListBox& list, const std::string& dir) {
  try {
    list.SetDirectory(dir);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void ShowWarning(const std::string& text) { ShowMessageBox(text, "", mbWarning, MB_OK); }

uint16_t Options(const TSetupContext& setup) { return setup.Data.Header.Options; }

}  // namespace

void PresetDirectory(const TSetupContext& setup, TEdit& dirEdit, TNewDirectoryListBox& dirList) {
  // Without the app-dir option the edit shows the Windows directory and the list is left where it
  // is.
  if (!(Options(setup) & hoUseAppDir)) {
    dirEdit.SetText(setup.Dirs.WinDir);
    return;
  }
  // Each successful call replaces the last, so the list rests on the system drive's root unless an
  // ancestor of the default directory can be entered below.
  TrySetDirectory(dirList, "\\");
  TrySetDirectory(dirList, setup.Dirs.SysDrive + "\\");
  std::string d = ExpandConstants(setup.Data.Header.DefaultAppDir, setup.Dirs);
  for (std::string c = d;;) {
    std::string p = DropSlashUnlessRoot(DirectoryPart(c));
    // The climb ends at the first ancestor the list enters, at a text under three characters, or
    // when the parent equals the path already tried.
    if (p.size() < 3 || TrySetDirectory(dirList, p) || p == c) break;
    c = p;
  }
  dirEdit.SetText(d);
  const std::string& typed = setup.CmdLine.CmdLineDir;
  if (!typed.empty() && !(Options(setup) & hoSkipDirPage)) {
    // The parent is entered first and the typed directory only when that worked; the edit takes
    // the typed text even when neither did.
    if (TrySetDirectory(dirList, DirectoryPart(typed))) TrySetDirectory(dirList, typed);
    dirEdit.SetText(typed);
  }
}

std::string PresetGroupName(const TSetupContext& setup) {
  if (!setup.CmdLine.CmdLineGroup.empty() && !(Options(setup) & hoSkipGroupPage))
    return setup.CmdLine.CmdLineGroup;
  return setup.Data.Header.DefaultGroup;
}

std::string DirectoryForList(const TSetupData& data, const std::string& listDirectory) {
  const std::string& stored = data.Header.DefaultAppDir;
  // With no backslash or colon, find_last_of gives npos and npos + 1 wraps to 0, so the whole
  // stored name is appended; a stored "C:\Prog\App" adds "App" to the list directory.
  return AppendSlash(listDirectory) + stored.substr(stored.find_last_of("\\:") + 1);
}

namespace {

// Program Manager's groups, one a line; stops silently where it fails.
void FillGroupListByDDE(TListBox& groupList) {
  try {
    TDDE dde;
    TProgManConversation progMan(dde);
    std::string text = progMan.Request("GROUPS");
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
      // A last line without a line break ends at the text's size; the empty piece between CR and
      // LF is skipped.
      end = std::min(text.size(), text.find_first_of("\r\n", start));
      if (end > start) groupList.AddItem(text.substr(start, end - start));
    }
  } catch (const Exception&) {
  }
}

}  // namespace

void FillGroupList(const TSetupContext& setup, TListBox& groupList) {
  if (!setup.System.Version.IsNewShell) {
    FillGroupListByDDE(groupList);
    return;
  }
  const std::string& programs = setup.Dirs.CommonShellFolders[ProgramsFolder];
  if (programs.empty()) return;
  WIN32_FIND_DATAA found;
  TFindHandle search(FindFirstFileA(JoinPath(programs, "*").c_str(), &found));
  if (!search.Valid()) return;
  do {
    std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
      groupList.AddItem(name);
  } while (FindNextFileA(search.Get(), &found));
}

bool CheckDirectory(const TSetupContext& setup, TEdit& dirEdit) {
  std::string dir = TrimBlanks(dirEdit.Text());
  dirEdit.SetText(dir);
  std::string problem = DirectoryTextProblem(dir, setup.System.Version.IsNewShell);
  if (!problem.empty()) {
    ShowWarning(problem);
    return false;
  }
  char letter = UpperChar(dir[0]);
  uint64_t freeBytes = 0;
  // The free-space query doubles as a drive test: a letter outside A to Z or a drive it cannot
  // query is refused as missing.
  if (letter < 'A' || letter > 'Z' || !FreeDiskSpace(letter, freeBytes)) {
    ShowWarning(NoSuchDriveMessage);
    return false;
  }
  dir = DropSlash(dir);
  dirEdit.SetText(dir);
  // No is the default button, and any answer but Yes keeps the page.
  if (freeBytes < setup.Data.TotalUnpackedSize &&
      ShowMessageBox(NotEnoughSpaceQuestion(setup.Data.TotalUnpackedSize, freeBytes),
                     NotEnoughSpaceCaption, mbConfirmation, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return false;
  if (!(Options(setup) & hoNoDirExistsWarning) && IsExistingDir(dir))
    return ShowMessageBox(DirExistsQuestion(dir), DirExistsCaption, mbConfirmation, MB_YESNO) ==
           IDYES;
  return true;
}

bool CheckGroupName(const TSetupContext& setup, TEdit& groupEdit, bool noIcons) {
  // With no icons the group text is neither checked nor rewritten.
  if (noIcons) return true;
  std::string name = NormalizeGroupName(groupEdit.Text());
  groupEdit.SetText(name);
  std::string problem = GroupNameProblem(name, setup.System.Version.IsNewShell);
  if (!problem.empty()) {
    ShowWarning(problem);
    return false;
  }
  return true;
}
