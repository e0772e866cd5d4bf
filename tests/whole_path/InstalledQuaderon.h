// Where an installation of Quaderon leaves its marks, looked up as a user's
// tools would: the registry, the start menu and the links in it.
#pragma once
#include <windows.h>

#include <string>

// The program group "Quaderon": in the start menu of all users or of the
// user, whichever holds it (empty text when neither does).
std::string GroupFolder();
std::string CommonGroupFolder();
std::string UserGroupFolder();

struct LinkInfo {
  std::string target, arguments, workingDir;
};
bool ReadLink(const std::string& linkPath, LinkInfo& out);

// A string value (empty text when missing).
std::string ReadString(HKEY root, const std::string& key, const char* name);

// The uninstall registration's key below HKLM or HKCU, by the application's
// title with version: its root and full path (root null when there is none).
struct Registration {
  HKEY root = nullptr;
  std::string key;
};
Registration FindRegistration(const std::string& titleWithVersion);

extern const char UninstallKeys[];
extern const char QuaderonKey[];
