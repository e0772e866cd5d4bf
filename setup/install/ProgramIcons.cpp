#include "ProgramIcons.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

#include "DDE.h"
#include "Directories.h"
#include "Format.h"
#include "Forms.h"
#include "InstallRun.h"
#include "KeptFiles.h"
#include "MakeDirectory.h"
#include "PathUtil.h"
#include "ProgMan.h"
#include "ProgManCommands.h"
#include "SetupContext.h"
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
  size_t slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CreateProgManItem(TProgManConversation& progMan, const TIconRequest& icon) {
  std::string name = ItemNameInGroup(icon.Name);
  progMan.Execute(ReplaceItemCommand(name), true);
  progMan.Execute(AddItemCommand({name, icon.Target, icon.Parameters, icon.IconFile, icon.IconIndex,
                                  icon.WorkingDir, icon.Minimized}),
                  false);
  if (!icon.NeverUninstall)
    InstallRun.UndoLog->AddRecord(rkProgramGroup, {g_setup.Dirs.GroupName, name}, 0);
}

void CreateShellLink(const TIconRequest& icon) {
  std::string name = ExpandConstants(icon.Name);
  std::string linkFile = name + ".lnk";
  std::string dir = DropSlashUnlessRoot(DirectoryPart(linkFile));
  MakeDirectory(dir, mdNotifyShell | (icon.NeverUninstall ? mdNoUninstall : mdAlwaysUninstall));
  KeepFileCopy(linkFile);
  AheadOfFileCreated(InstallRun.Journal, linkFile);
  WriteShellLink(linkFile, LastComponent(name), icon.Target, icon.Parameters, icon.WorkingDir,
                 icon.IconFile, icon.IconIndex, icon.Minimized);
  SHChangeNotify(SHCNE_CREATE, SHCNF_PATHA, linkFile.c_str(), nullptr);
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSH, dir.c_str(), nullptr);
  if (icon.NeverUninstall) return;
  InstallRun.UndoLog->AddRecord(rkRemoveFile, {linkFile, ""}, ffNotifyShell);
  InstallRun.UndoLog->AddRecord(rkRemoveFile, {name + ".pif", ""}, ffNotifyShell);
}

void CreateProgramIcon(TProgManConversation* progMan, const TIconRequest& icon) {
  if (progMan)
    CreateProgManItem(*progMan, icon);
  else
    CreateShellLink(icon);
  AddProgress(IconProgress);
}

// Shows what ended the step, unless the user cancelled.
void ShowIconError(const std::exception& e) { Application->HandleException(e); }

void CreateIconItems(TProgManConversation* progMan) {
  try {
    for (const IconItem& item : g_setup.Data.IconItems) {
      std::string target = ExpandConstants(item.TargetFile);
      if ((item.Options & icoRequireTarget) && !IsExistingPath(target)) continue;
      CreateProgramIcon(progMan, {item.LinkPath, target, ExpandConstants(item.Arguments),
                                  (item.Options & icoKeepAtUninstall) != 0,
                                  (item.Options & icoStartMinimized) != 0, item.IconNumber,
                                  ExpandConstants(item.IconFile), ExpandConstants(item.StartDir)});
    }
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ShowIconError(e);
  }
}

}  // namespace

void CreateProgramIcons() {
  const InstallHeader& header = g_setup.Data.Header;
  bool uninstallIcon =
      (header.Options & hoWriteUninstallData) &&
      ((header.Options & hoUninstallIconAlways) || !InstallRun.UninstallEntryCreated);
  try {
    std::unique_ptr<TDDE> dde;
    std::unique_ptr<TProgManConversation> progMan;
    if (!g_setup.System.Version.IsNewShell) {
      dde.reset(new TDDE);
      progMan.reset(new TProgManConversation(*dde));
      progMan->Execute(CreateGroupCommand(g_setup.Dirs.GroupName), false);
      progMan->Execute(ShowGroupCommand(g_setup.Dirs.GroupName), false);
      InstallRun.UndoLog->AddRecord(rkProgramGroup, {g_setup.Dirs.GroupName, ""}, 0);
    }
    CreateIconItems(progMan.get());
    if (uninstallIcon) {
      std::string title = header.UninstallIconTitle.empty()
                              ? Format("Uninstall %s", {header.AppTitle})
                              : header.UninstallIconTitle;
      CreateProgramIcon(progMan.get(), {GroupPrefix + title, InstallRun.UninstallExeName, "", false,
                                        false, 0, "", ""});
    }
  } catch (const std::exception& e) {
    ShowIconError(e);
  }
}
