#include "WinTestSupport.h"

#include "PathUtil.h"
#include "UniqueName.h"
#include "WinFiles.h"

TScratchDir::TScratchDir() {
  FPath = MakeUniqueTempName(TempBaseDirectory(), ".dir");
  CreateDirectoryA(FPath.c_str(), nullptr);
}

TScratchDir::~TScratchDir() { RemoveTree(FPath); }

void RemoveTree(const std::string& path) {
  if (!IsExistingDir(path)) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((AppendSlash(path) + "*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name != "." && name != "..") RemoveTree(AppendSlash(path) + name);
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  RemoveDirectoryA(path.c_str());
}

TEnvOverride::TEnvOverride(const std::string& name, const char* value) : FName(name) {
  char probe[1];
  FHadOld = GetEnvironmentVariableA(name.c_str(), probe, 0) != 0;
  FOld = EnvValue(name);
  SetEnvironmentVariableA(name.c_str(), value);
}

TEnvOverride::~TEnvOverride() { SetEnvironmentVariableA(FName.c_str(), FHadOld ? FOld.c_str() : nullptr); }
