#pragma once
// The folders of Windows and of its users, which no uninstallation removes,
// whatever its log says.
#include <string>
#include <vector>

// Shell folder identifiers (CSIDL) of the folders Windows keeps for itself
// and its users.
extern const int ProtectedFolderIds[];
extern const int ProtectedFolderIdCount;

// Whether dir is one of folders or a drive root: compared without case and
// without a trailing backslash.
bool IsProtectedFolder(const std::string& dir, const std::vector<std::string>& folders);
