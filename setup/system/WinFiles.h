#pragma once
// Files, environment, system directories and the command line of this process.
#include <cstdint>
#include <string>

#include "SetupLoader.h"

// The file attributes of path, or -1; never shows a system error box (an
// empty floppy or CD drive just gives -1). One final backslash is ignored
// except on a root.
int32_t QuietAttributes(const std::string& path);
bool IsExistingDir(const std::string& path);
bool IsExistingPath(const std::string& path);
// A junction or symbolic link: setup never reaches through one it did not make.
bool IsReparsePoint(const std::string& path);
// path made absolute, "." and ".." resolved; path itself when the system cannot.
std::string FullPath(const std::string& path);
// The short (8.3) form of path; path itself when the system gives none.
std::string ShortPathOf(const std::string& path);

// Whether a new file can be created in dir; leaves nothing behind.
bool CanCreateFileIn(const std::string& dir);

// The value of an environment variable of any length; empty when undefined.
std::string EnvValue(const std::string& name);
std::string WindowsDirectory();
std::string SystemDirectory();
// TMP, else TEMP (each only when it names an existing directory), else the
// Windows directory; a full path with a trailing backslash.
std::string TempBaseDirectory();
// The path of a shell folder (CSIDL); empty without the new shell or when
// the system has none.
std::string ShellFolderPath(const TSystemVersion& system, int csidl);

// A path in dir ending in ext that no file or directory has yet; draws from
// the setup's random generator. Raises Exception when the directory is full.
std::string MakeUniqueTempName(const std::string& dir, const std::string& ext);

// The parameters of this process's command line; GetParam(0) is the
// program's own path.
size_t CountParams();
std::string GetParam(size_t n);
