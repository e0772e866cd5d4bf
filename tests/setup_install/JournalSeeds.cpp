// Seeds of fuzz_journal: journals as a run leaves them, written with the
// writer's own entry bytes. A killed installation with every kind of change,
// the same run ended, cut in its last entry, and killed at its first change.
// From raw bytes the fuzzer rarely builds entries that pass their checksums
// and the plan's checks, and never an installation's worth of them.
#include <string>
#include <vector>

#include "JournalFormat.h"
#include "JournalFuzzInput.h"
#include "SeedCorpus.h"

namespace {

const uint32_t CurrentUser = 0x80000001u, LocalMachine = 0x80000002u;
const uint32_t ArchiveReadOnly = 0x21, Directory = 0x10;
const uint32_t RegSz = 1, RegDword = 4;
const char App[] = "C:\\Programme\\Quaderon";
const char Uninstall[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quaderon";

std::string Copy(const char* name) { return std::string(FuzzCopiesFolder) + "\\" + name; }
std::string InApp(const char* name) { return std::string(App) + "\\" + name; }

std::vector<TJournalEntry> KilledInstallation() {
  return {
      {jkRun, JournalWriterElevated, {"Quaderon", FuzzCopiesFolder, "S-1-5-21-1-2-3-500"}},
      {jkTempFolder, 0, {"C:\\WINDOWS\\TEMP\\vs-4C1D2.tmp"}},
      {jkFileDeleted, ArchiveReadOnly, {InApp("ALT.TXT"), Copy("vs-00A11.bak")}},
      {jkDirectoryRemoved, Directory, {InApp("Alt")}},
      {jkDirectoryCreated, 0, {App}},
      {jkFileCreated, 0, {InApp("unins000.dat")}},
      {jkFileCreated, 0, {InApp("Quaderon.exe")}},
      {jkFileReplaced, ArchiveReadOnly, {"C:\\WINDOWS\\SYSTEM\\CTL3D32.DLL", Copy("vs-00A12.bak")}},
      {jkFileCreated, 0, {"C:\\WINDOWS\\SYSTEM\\QUADER.OCX"}},
      {jkLibraryRegistered, 0, {"C:\\WINDOWS\\SYSTEM\\QUADER.OCX"}},
      {jkFileCreated, 0, {"C:\\WINDOWS\\FONTS\\QUADER.TTF"}},
      {jkFontAdded, 0, {"QUADER.TTF"}},
      {jkProgManEntry, 0, {"Quaderon", ""}},
      {jkProgManEntry, 0, {"Quaderon", "Quaderon"}},
      {jkRegistryKeyCreated, CurrentUser, {"Software\\Quaderon"}},
      {jkRegistryValueSet,
       RegistryValueNumber(CurrentUser, JournalNoOldValue),
       {"Software\\Quaderon", "Verzeichnis", ""}},
      {jkRegistryValueSet,
       RegistryValueNumber(LocalMachine, RegDword),
       {"Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
        "C:\\WINDOWS\\SYSTEM\\CTL3D32.DLL", std::string("\x02\0\0\0", 4)}},
      {jkRegistryKeyDeleted, LocalMachine, {Uninstall}},
      {jkRegistryValueSet,
       RegistryValueNumber(LocalMachine, RegSz),
       {Uninstall, "DisplayName", std::string("Quaderon 1.0\0", 13)}},
      {jkFileCreated, 0, {InApp("Quaderon.ini")}},
      {jkIniEntrySet, IniNewSection, {InApp("Quaderon.ini"), "Spiel", "Spieler", ""}},
      {jkIniEntrySet, IniHadValue, {"", "windows", "load", "C:\\WINDOWS\\ALT.EXE"}},
  };
}

std::string Bytes(const std::vector<TJournalEntry>& entries) {
  std::string bytes = JournalHeaderBytes();
  for (const TJournalEntry& entry : entries) bytes += JournalEntryBytes(entry);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<TJournalEntry> killed = KilledInstallation();
  std::vector<TJournalEntry> ended = killed;
  ended.push_back({jkRunFinished, 0, {}});
  const std::string whole = Bytes(killed);
  const std::vector<TJournalEntry> first(killed.begin(), killed.begin() + 3);
  return WriteSeedCorpus(argc, argv,
                         {whole, Bytes(ended), whole.substr(0, whole.size() - 5), Bytes(first)});
}
