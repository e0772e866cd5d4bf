#pragma once
// The uninstall log's records and the layout of the uninstall data file
// ("unins000.dat"), which the separate uninstaller reads: one table for
// whoever writes or reads it.
#include <cstdint>
#include <string>
#include <vector>

// Record kinds.
constexpr uint8_t rkRunProgram = 0;          // program, parameters, working directory
constexpr uint8_t rkRemoveDirectory = 1;     // path (a directory, or a file pattern)
constexpr uint8_t rkRemoveFile = 2;          // file, pending replacement, font name, font value
                                             // (shell links: the file and an empty string)
constexpr uint8_t rkProgramGroup = 3;        // group, item (empty: the group itself)
constexpr uint8_t rkIniEntry = 4;            // INI file (empty: WIN.INI), section, key
constexpr uint8_t rkIniSection = 5;          // INI file (empty: WIN.INI), section
constexpr uint8_t rkRegistryKey = 6;         // subkey; flags: the root key
constexpr uint8_t rkClearRegistryValue = 7;  // subkey, value name; flags: the root key
constexpr uint8_t rkRegistryKeyIfEmpty = 8;  // subkey; flags: the root key
constexpr uint8_t rkRegistryValue = 9;       // subkey, value name; flags: the root key

// Flags of rkRunProgram.
constexpr int32_t rfDontWait = 1;
// Flags of rkRemoveDirectory.
constexpr int32_t dfUninstallOnly = 1;
constexpr int32_t dfRemoveSelf = 2;
constexpr int32_t dfDeleteFiles = 4;
constexpr int32_t dfRecurse = 8;
constexpr int32_t dfNotifyShell = 16;
// The directory was there before the installation: it is recorded, but no
// uninstallation removes it. Logs written before this flag lack it.
constexpr int32_t dfExisted = 32;
// Flags of rkRemoveFile.
constexpr int32_t ffExisted = 1;
constexpr int32_t ffKeepOnRollback = 2;
constexpr int32_t ffFont = 4;
constexpr int32_t ffShared = 8;
constexpr int32_t ffRegistered = 16;
constexpr int32_t ffNotifyShell = 32;
// Flags of rkIniSection.
constexpr int32_t sfOnlyIfEmpty = 1;
// The file itself, which the run created, goes once nothing but blanks is
// left in it; the section is not touched.
constexpr int32_t sfFileIfBlank = 2;

// A field of the file: its offset and size in bytes, little-endian.
struct TUndoField {
  uint32_t Offset, Size;
};
// The header.
constexpr uint32_t UndoHeaderSize = 340;
constexpr TUndoField uhSignature = {0, 8};       // "u111-32" and 0x1A
constexpr TUndoField uhRecordCount = {8, 4};     // signed
constexpr TUndoField uhAppId = {12, 64};         // length byte (0..63), then the characters
constexpr TUndoField uhAppDir = {76, 260};       // at most 259 characters and a NUL
constexpr TUndoField uhAdminInstall = {336, 1};  // 1 or 0; three zero bytes follow
// Each record, back to back after the header, oldest first.
constexpr uint32_t UndoRecordHeaderSize = 15;
constexpr TUndoField urLinks = {0, 8};  // written as zero, ignored when read
constexpr TUndoField urFlags = {8, 4};  // signed
constexpr TUndoField urKind = {12, 1};
constexpr TUndoField urDataLength = {13, 2};  // n, unsigned, at most MaxUndoDataLength
// n bytes of data follow: the strings, each followed by a NUL.
constexpr uint32_t MaxUndoDataLength = 64985;

extern const char UndoSignature[8];

struct TUndoRecord {
  uint8_t Kind = 0;
  int32_t Flags = 0;
  std::string Data;  // the strings, each followed by a NUL; at most MaxUndoDataLength bytes
};

// A record of strings joined, each followed by a NUL, and cut to
// MaxUndoDataLength bytes.
TUndoRecord MakeUndoRecord(uint8_t kind, const std::vector<std::string>& strings, int32_t flags);
// The strings of a record's data; a last string without its NUL (cut) counts too.
std::vector<std::string> UndoRecordStrings(const TUndoRecord& record);

// The header of a file of count records.
std::string UndoHeaderBytes(const std::string& appId, const std::string& appDir, bool adminInstall,
                            int32_t count);
// One record as the file holds it.
std::string UndoRecordBytes(const TUndoRecord& record);
