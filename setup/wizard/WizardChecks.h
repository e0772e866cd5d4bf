// The rules of the directory and group pages that need no look at the
// disk: trimming, the character sets of each Windows version, and the texts
// of every refusal.
#pragma once
#include <cstdint>
#include <string>

extern const char* const UncPathMessage;
extern const char* const FullPathMessage;
extern const char* const NoSuchDriveMessage;
extern const char* const NoGroupNameMessage;
extern const char* const NotEnoughSpaceCaption;
extern const char* const DirExistsCaption;

// s without leading and trailing blanks and control characters.
std::string TrimBlanks(const std::string& s);
// The characters a name must not contain, in the order the message lists them.
std::string InvalidDirectoryChars(bool newShell);
std::string InvalidGroupChars(bool newShell);
// The characters of s, blanks dropped, joined by single blanks.
std::string SpaceOutChars(const std::string& s);

// The refusal of a trimmed directory text by its form alone: a UNC path, no
// full path with drive letter, or a forbidden character; empty when the
// text passes.
std::string DirectoryTextProblem(const std::string& dir, bool newShell);
// A group name trimmed, its backslash runs collapsed, without one leading
// and one trailing backslash.
std::string NormalizeGroupName(const std::string& name);
// The refusal of a normalised group name; empty when it passes.
std::string GroupNameProblem(const std::string& name, bool newShell);

std::string NotEnoughSpaceQuestion(uint32_t required, uint64_t freeBytes);
std::string DirExistsQuestion(const std::string& dir);
