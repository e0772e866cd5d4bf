#pragma once
// The in-memory model of the setup data: the InstallHeader, the three texts
// and ten lists of entries. Loaded once at start-up, then only read.
//
// Every record carries a Windows version range: the low 16 bits of
// FromVersion and BelowVersion apply on the Windows 95 family, the high 16
// bits on Windows NT; each half is major * 256 + minor.

#include <cstdint>
#include <string>
#include <vector>

// InstallHeader Options (bit 0 and bits 12-15 unused).
constexpr uint16_t hoWriteUninstallData = 1 << 1;
constexpr uint16_t hoUseAppDir = 1 << 2;
constexpr uint16_t hoSkipDirPage = 1 << 3;
constexpr uint16_t hoNoDirExistsWarning = 1 << 4;
constexpr uint16_t hoSkipGroupPage = 1 << 5;
constexpr uint16_t hoOfferNoIcons = 1 << 6;
constexpr uint16_t hoRestartAlways = 1 << 7;
constexpr uint16_t hoSolidBackground = 1 << 8;
constexpr uint16_t hoUninstallIconAlways = 1 << 9;
constexpr uint16_t hoReplaceUninstallKeys = 1 << 10;
// The wizard's pictures follow the last list; older setups read no further.
constexpr uint16_t hoOwnPictures = 1 << 11;

struct InstallHeader {
  std::string AppTitle;
  std::string AppTitleWithVersion;
  std::string FooterText;
  std::string DefaultAppDir;
  std::string DefaultGroup;
  std::string UninstallIconTitle;  // empty: "Uninstall %s" with AppTitle
  int32_t DirItemCount = 0;
  int32_t FileItemCount = 0;  // FileItems and FileLocations alike
  int32_t IconItemCount = 0;
  int32_t IniItemCount = 0;
  int32_t RegistryItemCount = 0;
  int32_t InstallDeleteItemCount = 0;
  int32_t UninstallDeleteItemCount = 0;
  int32_t RunItemCount = 0;
  int32_t UninstallRunItemCount = 0;
  uint32_t LicenseTextLength = 0;
  uint32_t InfoBeforeTextLength = 0;
  uint32_t InfoAfterTextLength = 0;
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  int32_t BackgroundColor = 0;  // 0x00BBGGRR; negative: system colour index in the low byte
  uint16_t Options = 0;
};

// DirItem Options.
constexpr uint8_t doKeepAtUninstall = 1 << 0;
constexpr uint8_t doDeleteAfterSetup = 1 << 1;
constexpr uint8_t doClaimIfExisting = 1 << 2;

struct DirItem {
  std::string DirPath;
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  uint8_t Options = 0;
};

// FileItem OverwriteMode.
constexpr uint8_t omCopyNormal = 0;
constexpr uint8_t omCopyIfMissing = 1;
constexpr uint8_t omCopyWithoutVersionCheck = 2;
constexpr uint8_t omCopyUnlessNewerSilent = 3;

// FileItem Options (bit 9 has no effect in setup; bits 11-15 unused).
constexpr uint16_t foAskOverwrite = 1 << 0;
constexpr uint16_t foKeepAtUninstall = 1 << 1;
constexpr uint16_t foRestartReplace = 1 << 2;
constexpr uint16_t foDeleteAfterSetup = 1 << 3;
constexpr uint16_t foRegisterServer = 1 << 4;
constexpr uint16_t foCountShared = 1 << 5;
constexpr uint16_t foReadmeFile = 1 << 6;
constexpr uint16_t foUninstallerExe = 1 << 7;
constexpr uint16_t foCompareTimeIfSameVersion = 1 << 8;
constexpr uint16_t foCompareVersion = 1 << 10;

struct FileItem {
  std::string TargetPath;
  std::string FontValueName;  // not empty: register the file as this font
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  uint64_t TimeStamp = 0;  // FILETIME in local time (low half first in the file)
  uint32_t VersionMS = 0;
  uint32_t VersionLS = 0;
  uint32_t UnpackedSize = 0;
  uint32_t StoredSize = 0;
  uint32_t Adler32 = 0;  // of the whole installed file, initial value 1
  uint32_t Attributes = 0;
  uint8_t OverwriteMode = omCopyNormal;
  uint16_t Options = 0;
};

// Where a FileItem's data lies in the slices "SETUP.%d".
struct FileLocation {
  uint32_t FirstSlice = 0;
  uint32_t LastSlice = 0;
  uint32_t SliceOffset = 0;  // of the "zlb" marker in the first slice
};

// IconItem Options.
constexpr uint8_t icoKeepAtUninstall = 1 << 0;
constexpr uint8_t icoStartMinimized = 1 << 1;
constexpr uint8_t icoRequireTarget = 1 << 2;

struct IconItem {
  std::string LinkPath;
  std::string TargetFile;
  std::string Arguments;
  std::string StartDir;
  std::string IconFile;
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  int32_t IconNumber = 0;
  uint8_t Options = 0;
};

// IniItem Options.
constexpr uint8_t iniCreateOnlyIfMissing = 1 << 0;
constexpr uint8_t iniDeleteEntryAtUninstall = 1 << 1;
constexpr uint8_t iniDeleteSectionAtUninstall = 1 << 2;
constexpr uint8_t iniDeleteSectionIfEmptyAtUninstall = 1 << 3;
constexpr uint8_t iniHasValue = 1 << 4;

struct IniItem {
  std::string IniFile;  // empty: WIN.INI
  std::string Section;
  std::string Key;
  std::string Value;
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  uint8_t Options = 0;
};

// RegistryItem Root: the predefined key handle values.
constexpr uint32_t rootClassesRoot = 0x80000000;
constexpr uint32_t rootCurrentUser = 0x80000001;
constexpr uint32_t rootLocalMachine = 0x80000002;

// RegistryItem DataType.
constexpr uint8_t rdtNone = 0;
constexpr uint8_t rdtString = 1;
constexpr uint8_t rdtExpandString = 2;
constexpr uint8_t rdtDWord = 3;
constexpr uint8_t rdtBinary = 4;

// RegistryItem Options.
constexpr uint8_t regCreateOnlyIfMissing = 1 << 0;
constexpr uint8_t regDeleteValueAtUninstall = 1 << 1;
constexpr uint8_t regEmptyValueAtUninstall = 1 << 2;
constexpr uint8_t regDeleteKeyAtUninstall = 1 << 3;
constexpr uint8_t regDeleteKeyIfEmptyAtUninstall = 1 << 4;

struct RegistryItem {
  std::string KeyPath;
  std::string ValueName;
  std::string Data;  // binary data uses Data.size(), not the NUL
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  uint32_t Root = 0;
  uint8_t DataType = rdtNone;
  uint8_t Options = 0;
};

// DeleteKind of the install and uninstall delete entries.
constexpr uint8_t dkFilesOnly = 0;
constexpr uint8_t dkFilesAndSubdirs = 1;
constexpr uint8_t dkEmptyDir = 2;

struct DeleteItem {
  std::string Pattern;
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  uint8_t DeleteKind = dkFilesOnly;
};
struct InstallDeleteItem : DeleteItem {};
struct UninstallDeleteItem : DeleteItem {};

// RunItem and UninstallRunItem Options.
constexpr uint8_t runDontWait = 1 << 0;

struct RunEntry {
  std::string Program;
  std::string Arguments;
  std::string StartDir;
  uint32_t FromVersion = 0;
  uint32_t BelowVersion = 0;
  uint8_t Options = 0;
};
struct RunItem : RunEntry {};
struct UninstallRunItem : RunEntry {};

struct TSetupData {
  InstallHeader Header;
  // Empty when the header's length is 0 (no such page).
  std::string LicenseText;
  std::string InfoBeforeText;
  std::string InfoAfterText;
  std::vector<DirItem> DirItems;
  std::vector<FileItem> FileItems;
  std::vector<FileLocation> FileLocations;  // FileLocations[i] belongs to FileItems[i]
  std::vector<IconItem> IconItems;
  std::vector<IniItem> IniItems;
  std::vector<RegistryItem> RegistryItems;
  std::vector<InstallDeleteItem> InstallDeleteItems;
  std::vector<UninstallDeleteItem> UninstallDeleteItems;
  std::vector<RunItem> RunItems;
  std::vector<UninstallRunItem> UninstallRunItems;
  // Bitmap files, empty for setup's own pictures: the wizard's and the
  // next-disk prompt's. Stored only with the header option hoOwnPictures.
  std::string WizardImage;
  std::string DiskImage;
  uint32_t TotalUnpackedSize = 0;  // of the FileItems kept, modulo 2^32
  bool NeedsGroup = false;
  bool NeedsRestart = false;  // the file copy may set it later, too
};
