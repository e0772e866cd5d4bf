#pragma once
// Path and string helpers on byte strings in the Windows ANSI code page.
#include <string>

// s with a backslash appended unless empty or already ending in one.
std::string AppendSlash(const std::string& s);
// s without one final backslash.
std::string DropSlash(const std::string& s);
// Removes one final backslash unless s is a drive root ("C:\") or a lone backslash.
std::string DropSlashUnlessRoot(const std::string& s);
// Trims blanks and control characters; quotes the rest when it holds a space
// and is not quoted already.
std::string QuoteIfSpaced(const std::string& s);
// The directory part of a path: up to and including its last backslash or colon.
std::string DirectoryPart(const std::string& path);
// The drive of a path: "C:" for "C:\...", "\\server\share" for a network path,
// empty otherwise.
std::string DrivePart(const std::string& path);
