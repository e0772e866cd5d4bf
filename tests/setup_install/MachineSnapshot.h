// What an installation may change, written out as text so that a test can
// compare the machine before and after: registry trees, and file trees with
// sizes and the contents of their INI files.
#pragma once
#include <windows.h>

#include <string>

// The key (empty text when missing) with its values and subkeys, sorted.
std::string DumpRegistryTree(HKEY root, const std::string& path);
// The directory's entries below it (empty text when missing): names, sizes,
// attributes, a hash of the contents, and the lines of every .ini file.
std::string DumpFileTree(const std::string& dir);
