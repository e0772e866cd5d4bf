#pragma once
// The names of the directory constants: one table for setup, which expands
// them, and for the compiler, which checks them.
#include <string>

#include "SetupContext.h"

enum TConstantKind {
  ckDirectory,          // a value of TSetupDirs
  ckGroup,              // the common programs folder and the group name
  ckGroupName,          // the group name alone
  ckUserShellFolder,    // UserShellFolders[ShellIndex]
  ckCommonShellFolder,  // CommonShellFolders[ShellIndex]
  ckBackslash,          // "{\}"
};

// When a constant has its value.
enum TConstantTime {
  ctAlways,       // from the start of setup on, and still true at uninstall
  ctAfterWizard,  // chosen in the wizard: {app}, {group}, {groupname}
  ctSetupOnly,    // gone once setup has ended: {src}, {tmp}
};

struct TConstantName {
  const char* Name;
  TConstantKind Kind;
  TConstantTime Time;
  const std::string TSetupDirs::*Directory;  // ckDirectory
  int ShellIndex;                            // the shell-folder kinds
};

// "{%NAME}" stands for the environment variable NAME.
constexpr char EnvironmentPrefix = '%';
// The index of the fonts folder in the shell-folder rows: it has a value
// even without the new shell.
constexpr int FontsShellIndex = 5;

extern const TConstantName ConstantNames[];
extern const int ConstantNameCount;

// The constant of that name (case matters); nullptr when there is none.
const TConstantName* FindConstantName(const std::string& name);
