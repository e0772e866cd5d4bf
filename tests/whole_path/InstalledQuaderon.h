// Where an installation of Quaderon leaves its marks, looked up as a user's
// tools would: the registry, the start menu and the links in it.
#pragma once
#include <windows.h>

#include <string>

// The start menu's program folder of all users, or of the user.
std::string ProgramsFolder(bool allUsers);
// A program group ("Quaderon", "Spiele\Quaderon"): in the start menu of all
// users or of the user, whichever holds it (empty text when neither does).
std::string GroupFolder(const std::string& group);

struct LinkInfo {
  std::string target, arguments, workingDir;
};
bool ReadLink(const std::string& linkPath, LinkInfo& out);

// A string value (empty text when missing).
std::string ReadString(HKEY root, const std::string& key, const char* name);

// The uninstall registration's key below HKLM or HKCU, by the application's
// title with version, whose uninstaller lies in appDir: its root and full
// path (root null when there is none).
struct Registration {
  HKEY root = nullptr;
  std::string key;
};
Registration FindRegistration(const std::string& titleWithVersion, const std::string& appDir);

extern const char UninstallKeys[];
extern const char QuaderonKey[];
