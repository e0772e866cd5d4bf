#pragma once
// The use counts of shared files in the system's table under
// HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\SharedDLLs".
#include <string>

extern const char* const SharedDllsKey;

// Counts one more use of path; a file that existed without a count counts
// as one use already. Raises Exception when the key cannot be opened.
void AddSharedFileUse(const std::string& path, bool existedBefore);
// Counts one use less; true when the count reached zero and was removed.
// An unreadable count is taken as 2, so that the file stays.
bool ReleaseSharedFileUse(const std::string& path);
