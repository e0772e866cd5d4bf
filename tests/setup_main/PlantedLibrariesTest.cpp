// setup.exe and the uninstaller are started from folders anyone may write
// to. Their import tables name only libraries that Windows always takes from
// the system directory (its known libraries), and a library of each name
// they load at run time, planted beside setup.exe, beside the installed
// uninstaller and in the temporary folder, and preferred to Wine's own copy
// as Windows prefers a library found on disk (the ctest entry sets "name=n,b"
// for each), is never loaded: it would leave its mark.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "UnattendedSetup.h"
#include "UserWalk.h"
#include "WholePathSupport.h"
#include "compile.h"

namespace {

// The libraries setup or the uninstaller loads at run time, itself or through
// a system library, that are not among the system's known libraries.
const char* const kPlanted[] = {PLANTED_NAMES};

// Libraries on the known list of every Windows NT since 4.0.
const char* const kKnown[] = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
                              "ole32.dll",    "oleaut32.dll", "shell32.dll", "user32.dll"};

uint32_t At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  if (offset + 4 <= bytes.size()) memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// The names in the import table of a PE file, in lower case.
std::vector<std::string> ImportedLibraries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t pe = At(bytes, 0x3C), optional = pe + 24;
  const bool wide = (At(bytes, optional) & 0xFFFF) == 0x20B;
  const uint32_t importRva = At(bytes, optional + (wide ? 120 : 104));
  const size_t sections = optional + (At(bytes, pe + 20) & 0xFFFF);
  auto fileOffset = [&](uint32_t rva) -> size_t {
    for (size_t i = 0, n = (At(bytes, pe + 4) >> 16); i < n; ++i) {
      const size_t header = sections + 40 * i;
      const uint32_t start = At(bytes, header + 12), size = At(bytes, header + 8);
      if (rva >= start && rva < start + size) return rva - start + At(bytes, header + 20);
    }
    return bytes.size();
  };
  std::vector<std::string> names;
  for (size_t entry = fileOffset(importRva); entry + 20 <= bytes.size() && At(bytes, entry + 12); entry += 20) {
    std::string name = bytes.c_str() + std::min(fileOffset(At(bytes, entry + 12)), bytes.size());
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(tolower(c)); });
    names.push_back(name);
  }
  return names;
}

void Plant(const std::string& dir) {
  const std::string library = WindowsPath(PLANTED_LIBRARY);
  for (const char* name : kPlanted)
    ASSERT_TRUE(CopyFileA(library.c_str(), (dir + "\\" + name + ".dll").c_str(), FALSE)) << dir << " " << name;
}

// The marks of the planted libraries that were loaded; removes the libraries.
std::vector<std::string> LoadedAndUnplanted(const std::string& dir) {
  std::vector<std::string> loaded;
  for (const char* name : kPlanted) {
    const std::string library = dir + "\\" + name + ".dll";
    if (DeleteFileA((library + ".loaded").c_str())) loaded.push_back(library);
    DeleteFileA(library.c_str());
  }
  return loaded;
}

}  // namespace

TEST(PlantedLibraries, ProgramsImportOnlyKnownLibraries) {
  for (const char* program : {SETUP_EXE, UNINSTALLER_EXE}) {
    const std::vector<std::string> imported = ImportedLibraries(WindowsPath(program));
    EXPECT_FALSE(imported.empty()) << program;
    for (const std::string& name : imported)
      EXPECT_NE(std::find(std::begin(kKnown), std::end(kKnown), name), std::end(kKnown)) << program << ": " << name;
  }
}

TEST(PlantedLibraries, NeitherSetupNorTheUninstallerLoadsOne) {
  char overrides[2048] = "";
  GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
  for (const char* name : kPlanted)
    ASSERT_NE(std::string(overrides).find(std::string(name) + "=n,b"), std::string::npos) << name;

  const std::string dir = MakeSetupFolder(), app = dir + "\\App";
  char tempPath[MAX_PATH] = "";
  GetTempPathA(MAX_PATH, tempPath);
  std::string temp = tempPath;
  if (!temp.empty() && temp.back() == '\\') temp.pop_back();
  ASSERT_TRUE(CopyFileA(WindowsPath(SETUP_EXE).c_str(), (dir + "\\setup.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(WindowsPath(UNINSTALLER_EXE).c_str(), (dir + "\\uninst.exe").c_str(), FALSE));
  std::ofstream(dir + "\\liesmich.txt") << "Gepflanzt";
  setupc::CompileSetup("setup\n  title = Gepflanzt\n  default-dir = {pf}\\Gepflanzt\n"
                       "  flags = write-uninstall-data use-app-dir\n"
                       "file\n  source = liesmich.txt\n  target = {app}\\liesmich.txt\n"
                       "file\n  source = uninst.exe\n  flags = uninstaller\n",
                       dir, dir, {});
  Plant(dir);
  Plant(temp);
  bool showed = true;
  EXPECT_EQ(RunSetup(dir, "/VERYSILENT \"/DIR=" + app + "\"", dir + "\\setup.log", showed), 0u)
      << ReadText(dir + "\\setup.log");
  ASSERT_NE(GetFileAttributesA((app + "\\unins000.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  Plant(app);
  EXPECT_EQ(Uninstall("\"" + app + "\\unins000.exe\"", nullptr), "");

  std::vector<std::string> loaded;
  for (const std::string& place : {dir, app, temp})
    for (const std::string& library : LoadedAndUnplanted(place)) loaded.push_back(library);
  EXPECT_EQ(loaded, std::vector<std::string>());
  RemoveDirectoryA(app.c_str());
  RemoveFolder(dir);
}
