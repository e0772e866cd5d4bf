// A person's way through Quaderon: setup walked page by page from the first
// disk, the installed game played from its icon, and the uninstaller started
// from the system's list of programs. Each step reports what went wrong as a
// sentence; an empty text means it went as a user expects.
#pragma once
#include <functional>
#include <string>

// Where the walk through setup ends: at the finished page, or by Cancel
// (and Yes to the quit question) on a page, at the disk prompt, or on the
// progress form as soon as it shows.
enum class SetupStop { Finished, Welcome, Licence, InfoBefore, Directory, Group, Ready, DiskPrompt, Progress };

// Called with a name at each moment worth a picture.
using ShotHook = std::function<void(const char* name)>;

struct SetupWalk {
  std::string disk1;  // Windows paths of the two disk folders
  std::string disk2;
  SetupStop stop = SetupStop::Finished;
  ShotHook shot;
};

// Runs setup.exe from disk1 and walks it; returns when setup has ended.
std::string WalkSetup(const SetupWalk& walk);

// The installed game started from its link in the start menu: its window
// shown, one roll, then closed.
std::string PlayFromLink(const std::string& linkPath, const ShotHook& shot);

// The uninstaller started by the registration's command, answered Yes, and
// its report acknowledged.
std::string Uninstall(const std::string& command, const ShotHook& shot);
