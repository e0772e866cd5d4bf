// What an installation may change, written out as text so that a test can
// compare the machine before and after: registry trees, and file trees with
// sizes and the contents of their INI files.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The key (empty text when missing) with its values and subkeys, sorted.
std::string DumpRegistryTree(HKEY root, const std::string& path);
// The directory's entries below it (empty text when missing): names, sizes,
// attributes, times written and a hash of the contents; of an .ini file,
// whose entries are taken back one by one, the attributes and the lines.
std::string DumpFileTree(const std::string& dir);
// The journals, their folders of copies and the damaged journals kept, in
// the places where setup keeps them.
std::vector<std::string> JournalsLeft();
