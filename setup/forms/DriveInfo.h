// What the drive and directory lists ask of the system: drives, volumes,
// the process's current directory and the subdirectories of a directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The kinds of drive, numbered as the drive list's images.
enum TDriveKind { dkRemovable, dkFixed, dkRemote, dkCdRom, dkRamDisk };

// The letters (upper case) of the drives present, in alphabetical order.
std::vector<char> LogicalDriveLetters();
TDriveKind DriveKindOf(char letter);
// The volume label of letter's root, cased like the letter; empty when it
// cannot be read. Never asks for a disk.
std::string VolumeLabel(char letter);
// The remote name of a network drive, cased like the letter; the volume
// label when the drive has none.
std::string NetworkShareName(char letter);

struct TVolumeCase {
  bool PreserveCase = false;
  bool CaseSensitive = false;
};
// False when the volume of root cannot be read.
bool ReadVolumeCase(const std::string& root, TVolumeCase& out);

std::string CurrentDirectory();
// Raises the input/output error of the system when dir cannot be entered.
void ChangeCurrentDirectory(const std::string& dir);
bool TryChangeCurrentDirectory(const std::string& dir);
bool IsExistingFile(const std::string& path);
// The names of dir's subdirectories that are neither hidden nor system,
// sorted without regard to case.
std::vector<std::string> ReadSubdirs(const std::string& dir);

// Puts the process's current directory back when it goes.
class TCurrentDirectoryKeeper {
 public:
  TCurrentDirectoryKeeper() : FSaved(CurrentDirectory()) {}
  TCurrentDirectoryKeeper(const TCurrentDirectoryKeeper&) = delete;
  TCurrentDirectoryKeeper& operator=(const TCurrentDirectoryKeeper&) = delete;
  ~TCurrentDirectoryKeeper() { TryChangeCurrentDirectory(FSaved); }
  const std::string& Saved() const { return FSaved; }

 private:
  std::string FSaved;
};

// The free bytes on the drive of letter; false when the drive cannot be asked.
bool FreeDiskSpace(char letter, uint64_t& freeBytes);
