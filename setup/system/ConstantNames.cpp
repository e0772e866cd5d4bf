/*
 * One table maps each constant name to where its value comes from. That is a TSetupDirs member for
 * directories, an index into the shell-folder rows, or the kind alone. {group} uses index 2 of the
 * common row, the programs folder, and FindConstantName searches the table in order by exact name.
 */
#include "ConstantNames.h"

// "sendto" and "fonts" stand once, in the user row: the common row repeats
// them under no name of its own.
const TConstantName ConstantNames[] = {
    {"src", ckDirectory, ctSetupOnly, &TSetupDirs::SourceDir, 0},
    {"tmp", ckDirectory, ctSetupOnly, &TSetupDirs::TempDir, 0},
    {"app", ckDirectory, ctAfterWizard, &TSetupDirs::InstallDir, 0},
    {"win", ckDirectory, ctAlways, &TSetupDirs::WinDir, 0},
    {"sys", ckDirectory, ctAlways, &TSetupDirs::SystemDir, 0},
    {"sd", ckDirectory, ctAlways, &TSetupDirs::SysDrive, 0},
    {"pf", ckDirectory, ctAlways, &TSetupDirs::ProgramFilesPath, 0},
    {"cf", ckDirectory, ctAlways, &TSetupDirs::CommonFilesPath, 0},
    {"groupname", ckGroupName, ctAfterWizard, nullptr, 0},
    {"group", ckGroup, ctAfterWizard, nullptr, 2},
    {"userdesktop", ckUserShellFolder, ctAlways, nullptr, 0},
    {"userstartmenu", ckUserShellFolder, ctAlways, nullptr, 1},
    {"userprograms", ckUserShellFolder, ctAlways, nullptr, 2},
    {"userstartup", ckUserShellFolder, ctAlways, nullptr, 3},
    {"sendto", ckUserShellFolder, ctAlways, nullptr, 4},
    {"fonts", ckUserShellFolder, ctAlways, nullptr, FontsShellIndex},
    {"commondesktop", ckCommonShellFolder, ctAlways, nullptr, 0},
    {"commonstartmenu", ckCommonShellFolder, ctAlways, nullptr, 1},
    {"commonprograms", ckCommonShellFolder, ctAlways, nullptr, 2},
    {"commonstartup", ckCommonShellFolder, ctAlways, nullptr, 3},
    {"\\", ckBackslash, ctAlways, nullptr, 0},
};
// Derived from the array's size, so it follows any row added or removed.
const int ConstantNameCount = sizeof ConstantNames / sizeof ConstantNames[0];

// A linear scan by case-sensitive match on the name without braces ("app", not "{app}"). Names
// starting with '%' never match here.
const TConstantName* FindConstantName(const std::string& name) {
  for (const TConstantName& c : ConstantNames)
    if (name == c.Name) return &c;
  return nullptr;
}
