/*
 * The icon step writes each IconItem either as a Program Manager item over DDE on the old shell or
 * as a .lnk file otherwise. Each path writes the journal ahead of the change and records what the
 * uninstaller should remove. On the old shell the group is created and shown first, and its own
 * journal entry and undo record use an empty item name. Items whose target is required but missing
 * are skipped. Each icon made adds IconProgress units. The uninstall icon comes last, pointing at
 * UninstallExeName inside the group. It is made when the header asks for uninstall data and either
 * always wants the icon or no uninstall entry was created. An error in the item loop is shown and
 * ends the loop, while EAbort passes out of CreateIconItems unchanged.
 */
#include "ProgramIcons.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

#include "DDE.h"
#include "Directories.h"
#include "Format.h"
#include "Forms.h"
#include "KeptFiles.h"
#include "MakeDirectory.h"
#include "PathUtil.h"
#include "ProgMan.h"
#include "ProgManCommands.h"
#include "ShellLink.h"
#include "WinFiles.h"
#include "WriteAhead.h"

namespace {

constexpr int IconProgress = 1000;

struct TIconRequest {
  std::string Name;  // as stored, possibly beginning with "{group}\"
  std::string Target;
  std::string Parameters;
  bool NeverUninstall = false;
  bool Minimized = false;
  int IconIndex = 0;
  std::string IconFile;
  std::string WorkingDir;
};

std::string LastComponent(const std::string& path) {
  // Takes the text after the last backslash or colon: "C:Tool" gives "Tool", and a name with
  // neither gives the whole name.
  size_t slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CreateProgManItem(const TSetupContext& setup, TInstallRun& run, TProgManConversation& progMan,
                       const TIconRequest& icon) {
  std::string name = ItemNameInGroup(icon.Name);
  // The journal hears of the group item before the DDE commands change the group.
  AheadOfProgManEntry(run.Journal, setup.Dirs.GroupName, name);
  progMan.Execute(ReplaceItemCommand(name), true);
  progMan.Execute(AddItemCommand({name, icon.Target, icon.Parameters, icon.IconFile, icon.IconIndex,
                                  icon.WorkingDir, icon.Minimized}),
                  false);
  if (!icon.NeverUninstall) run.UndoLog->AddRecord(rkProgramGroup, {setup.Dirs.GroupName, name}, 0);
}

void CreateShellLink(TSetupContext& setup, TInstallRun& run, const TIconRequest& icon) {
  // Example: "...\\App\\Tool" gives the link "...\\App\\Tool.lnk" in the directory "...\\App",
  // with "Tool" as the link's name.
  std::string name = ExpandConstants(icon.Name, setup.Dirs);
  std::string linkFile = name + ".lnk";
  std::string dir = DropSlashUnlessRoot(DirectoryPart(linkFile));
  // The link's directory is recorded as always uninstalled, so it is removed even if it existed,
  // unless the icon is never uninstalled.
  MakeDirectory(setup, run, dir,
                mdNotifyShell | (icon.NeverUninstall ? mdNoUninstall : mdAlwaysUninstall));
  // An existing link of the same name is kept before it is overwritten, so a rollback restores it.
  KeepFileCopy(run, linkFile);
  AheadOfFileCreated(run.Journal, linkFile);
  WriteShellLink(linkFile, LastComponent(name), icon.Target, icon.Parameters, icon.WorkingDir,
                 icon.IconFile, icon.IconIndex, icon.Minimized);
  SHChangeNotify(SHCNE_CREATE, SHCNF_PATHA, linkFile.c_str(), nullptr);
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSH, dir.c_str(), nullptr);
  if (icon.NeverUninstall) return;
  run.UndoLog->AddRecord(rkRemoveFile, {linkFile, ""}, ffNotifyShell);
  // The uninstaller also removes a .pif of the same name beside the link.
  run.UndoLog->AddRecord(rkRemoveFile, {name + ".pif", ""}, ffNotifyShell);
}

void CreateProgramIcon(TSetupContext& setup, TInstallRun& run, TProgManConversation* progMan,
                       const TIconRequest& icon) {
  if (progMan)
    CreateProgManItem(setup, run, *progMan, icon);
  else
    CreateShellLink(setup, run, icon);
  AddProgress(run, IconProgress);
}

// Shows what ended the step, unless the user cancelled.
void ShowIconError(const std::exception& e) { Application->HandleException(e); }

void CreateIconItems(TSetupContext& setup, TInstallRun& run, TProgManConversation* progMan) {
  try {
    for (const IconItem& item : setup.Data.IconItems) {
      std::string target = ExpandConstants(item.TargetFile, setup.Dirs);
      if ((item.Options & icoRequireTarget) && !IsExistingPath(target)) continue;
      CreateProgramIcon(
          setup, run, progMan,
          {item.LinkPath, target, ExpandConstants(item.Arguments, setup.Dirs),
           (item.Options & icoKeepAtUninstall) != 0, (item.Options & icoStartMinimized) != 0,
           item.IconNumber, ExpandConstants(item.IconFile, setup.Dirs),
           ExpandConstants(item.StartDir, setup.Dirs)});
    }
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ShowIconError(e);
  }
}

}  // namespace

void CreateProgramIcons(TSetupContext& setup, TInstallRun& run) {
  const InstallHeader& header = setup.Data.Header;
  // Example: with uninstall data on, the always-icon option off and an uninstall entry created, no
  // uninstall icon is made.
  bool uninstallIcon = (header.Options & hoWriteUninstallData) &&
                       ((header.Options & hoUninstallIconAlways) || !run.UninstallEntryCreated);
  try {
    std::unique_ptr<TDDE> dde;
    std::unique_ptr<TProgManConversation> progMan;
    // On the new shell progMan stays null, so each icon becomes a shell link.
    if (!setup.System.Version.IsNewShell) {
      dde.reset(new TDDE);
      progMan.reset(new TProgManConversation(*dde));
      AheadOfProgManEntry(run.Journal, setup.Dirs.GroupName, "");
      progMan->Execute(CreateGroupCommand(setup.Dirs.GroupName), false);
      progMan->Execute(ShowGroupCommand(setup.Dirs.GroupName), false);
      run.UndoLog->AddRecord(rkProgramGroup, {setup.Dirs.GroupName, ""}, 0);
    }
    CreateIconItems(setup, run, progMan.get());
    if (uninstallIcon) {
      // An empty title falls back to "Uninstall " followed by AppTitle.
      std::string title = header.UninstallIconTitle.empty()
                              ? Format("Uninstall %s", {header.AppTitle})
                              : header.UninstallIconTitle;
      CreateProgramIcon(setup, run, progMan.get(),
                        {GroupPrefix + title, run.UninstallExeName, "", false, false, 0, "", ""});
    }
  } catch (const std::exception& e) {
    ShowIconError(e);
  }
}
