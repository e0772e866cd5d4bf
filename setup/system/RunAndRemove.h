// Starting a program (optionally waiting for it) and removing files and
// directories by pattern: used at the end of setup and by the uninstall log.
#pragma once
#include <functional>
#include <string>

#include "SimpleStringList.h"

// Removes one directory, given the directories removed so far; false when
// it stayed.
using TDirectoryRemover = std::function<bool(const std::string& dir, TSimpleStringList* removed)>;

// Called with each file before it is deleted; false keeps the file.
using TFileWatcher = std::function<bool(const std::string& file)>;

// Deletes the files matching path (is directory: everything in it), clearing
// read-only attributes, each shown to watcher first when one is given (and
// kept when it says so); never entering a junction or link; with
// recurse also matching subdirectories; with is directory finally the
// directory itself, by remover when one is given (which is handed removed).
// False when a directory stayed.
bool RemoveFilesAndDirs(const std::string& path, bool isDirectory, bool deleteFiles, bool recurse,
                        TSimpleStringList* removed = nullptr,
                        const TDirectoryRemover& remover = nullptr,
                        const TFileWatcher& watcher = nullptr);

// Starts program with parameters in workingDir (empty: the program's own
// directory). With wait, returns when the program has ended, calling server
// (if any) to serve the caller's messages meanwhile. False with the system's
// error code in errorCode when the program cannot be started.
bool StartProgram(const std::string& program, const std::string& parameters,
                  const std::string& workingDir, bool wait, const std::function<void()>& server,
                  unsigned long& errorCode);
