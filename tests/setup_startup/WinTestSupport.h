#pragma once
// Scratch places for the tests under Wine; each removes what it made.
#include <windows.h>

#include <string>

// A fresh directory under the temporary directory, removed with its files.
class TScratchDir {
public:
  TScratchDir();
  ~TScratchDir();
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& name) const { return FPath + "\\" + name; }

private:
  std::string FPath;
};

// Sets an environment variable (nullptr: removes it) and restores it on destruction.
class TEnvOverride {
public:
  TEnvOverride(const std::string& name, const char* value);
  ~TEnvOverride();

private:
  std::string FName, FOld;
  bool FHadOld;
};

// Deletes a file or a directory with everything below it.
void RemoveTree(const std::string& path);
