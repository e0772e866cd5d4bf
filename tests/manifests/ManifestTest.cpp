// Each program's application manifest, read from its resources as Windows
// reads it: the execution level and the supported Windows versions.
#include <gtest/gtest.h>

#include <windows.h>

#include <iostream>
#include <set>
#include <vector>
#include <string>

#include "Handles.h"

namespace {

const WORD ManifestId = 1;
const WORD ManifestType = 24;  // RT_MANIFEST

// Vista, 7, 8, 8.1, 10 and 11.
const std::set<std::string> AllSupported = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

std::string WindowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

std::string ManifestOf(const std::string& program) {
  TModule module(LoadLibraryExA(WindowsPath(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module.Valid()) return "";
  HRSRC found = FindResourceA(module.Get(), MAKEINTRESOURCEA(ManifestId), MAKEINTRESOURCEA(ManifestType));
  HGLOBAL loaded = found ? LoadResource(module.Get(), found) : nullptr;
  if (!loaded) return "";
  return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module.Get(), found));
}

// The value of every attribute name="..." in the text.
std::vector<std::string> Attributes(const std::string& text, const std::string& name) {
  std::vector<std::string> values;
  const std::string start = name + "=\"";
  for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    const size_t from = at + start.size();
    values.push_back(text.substr(from, text.find('"', from) - from));
  }
  return values;
}

struct Manifest {
  std::string Level;  // empty: no trustInfo, so no level stated
  std::set<std::string> Supported;
};

Manifest Read(const std::string& program) {
  const std::string text = ManifestOf(program);
  Manifest m;
  const std::vector<std::string> levels = Attributes(text, "level");
  if (!levels.empty()) m.Level = levels.front();
  for (const std::string& id : Attributes(text, "supportedOS Id")) m.Supported.insert(id);
  std::cout << program << ": " << (text.empty() ? "no manifest" : "manifest") << ", level "
            << (m.Level.empty() ? "none stated (asInvoker, file virtualisation kept)" : m.Level)
            << ", " << m.Supported.size() << " supported Windows versions\n";
  return m;
}

}  // namespace

TEST(Manifests, SetupAndUninstallerAskForTheHighestRightsTheUserHas) {
  for (const char* program : {SETUP_EXE, UNINSTALLER_EXE}) {
    const Manifest m = Read(program);
    EXPECT_EQ(m.Level, "highestAvailable") << program;
    EXPECT_EQ(m.Supported, AllSupported) << program;
  }
}

// A stated level, asInvoker included, would switch off the virtualisation
// that lets the game write its settings beside itself under Program Files.
TEST(Manifests, GameRunsAsInvokerWithoutAStatedLevel) {
  const std::string text = ManifestOf(GAME_EXE);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("trustInfo"), std::string::npos);
  const Manifest m = Read(GAME_EXE);
  EXPECT_EQ(m.Level, "");
  EXPECT_EQ(m.Supported, AllSupported);
}
