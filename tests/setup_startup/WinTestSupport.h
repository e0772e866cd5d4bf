#pragma once
// Scratch places for the tests under Wine; each removes what it made.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "SetupContext.h"
#include "WinPlatform.h"

// A test's own setup context with the platform as detected.
class TPlatformTest : public testing::Test {
protected:
  void SetUp() override {
    Setup.System = DetectPlatform();
    Setup.System.IsAdmin = HasAdminRights(Setup.System.Version);
  }
  TSetupContext Setup;
};

// Equal ignoring case, as Windows compares paths.
inline bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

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

// Wine's Windows version for one program (nullptr: the prefix's own),
// restored on destruction.
class TWineVersionFor {
public:
  TWineVersionFor(const std::string& exe, const char* version);
  ~TWineVersionFor();

private:
  std::string FKey, FOld;
  bool FExisted = false, FHadValue = false, FSet = false;
};

// Deletes a file or a directory with everything below it.
void RemoveTree(const std::string& path);

// Points this program's import of function name from dll at replacement
// while it lives, so that a test can make a system call fail.
class TImportPatch {
public:
  TImportPatch(const char* dll, const char* name, void* replacement);
  ~TImportPatch();
  TImportPatch(const TImportPatch&) = delete;
  TImportPatch& operator=(const TImportPatch&) = delete;
  bool Patched() const { return FSlot != nullptr; }

private:
  void Write(void* address);
  void** FSlot = nullptr;
  void* FOld = nullptr;
};
