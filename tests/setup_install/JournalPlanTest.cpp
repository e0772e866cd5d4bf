// What the next start makes of a killed run's journal: the changes newest
// first, nothing but the temporary folder for a run that had ended, and a
// refusal for what its writer cannot have written.
#include <gtest/gtest.h>

#include "JournalPlan.h"

namespace {

// The folder of copies the run entries name, and the folder each test passes to the plan as the
// expected one.
const char kCopies[] = "C:\\WINDOWS\\SetupJournal\\vs-00001";

// A run entry with two fields, the application name and the copies folder, and no writer.
TJournalEntry RunEntry(const std::string& copies = kCopies) { return {jkRun, 0, {"Quaderon", copies}}; }
// The replaced path comes first, so Paths reports it; the copy path is what the plan checks
// against the folder.
TJournalEntry Replaced(const std::string& path, const std::string& copy) {
  return {jkFileReplaced, 0x21, {path, copy}};
}

TJournal Journal(std::vector<TJournalEntry> entries) {
  TJournal journal;
  journal.Entries = std::move(entries);
  return journal;
}

// Lists the first field of each undo entry in plan order, which is how the tests compare both
// order and content.
std::vector<std::string> Paths(const TJournalPlan& plan) {
  std::vector<std::string> out;
  for (const TJournalEntry& entry : plan.Undo) out.push_back(entry.Fields[0]);
  return out;
}

}  // namespace

TEST(JournalPlan, UndoesNewestFirstWithoutTheRunEntry) {
  // The expected folder differs from the run entry's only in case and is still accepted; the undo
  // list is the entries newest first, with the run entry left out: key, file, then directory.
  const TJournalPlan plan = PlanJournalUndo(
      Journal({RunEntry(), {jkDirectoryCreated, 0, {"C:\\Spiele"}},
               Replaced("C:\\Spiele\\a.dll", std::string(kCopies) + "\\vs-00A01.bak"),
               {jkRegistryKeyCreated, 0x80000001u, {"Software\\Q"}}}),
      "c:\\windows\\setupjournal\\VS-00001");
  EXPECT_EQ(plan.AppId, "Quaderon");
  EXPECT_FALSE(plan.Finished);
  EXPECT_EQ(Paths(plan), (std::vector<std::string>{"Software\\Q", "C:\\Spiele\\a.dll", "C:\\Spiele"}));
}

TEST(JournalPlan, AnEndedRunOrAnEmptyJournalUndoesNothing) {
  // A run that reached its end leaves nothing to undo.
  const TJournalPlan ended = PlanJournalUndo(
      Journal({RunEntry(), {jkFileCreated, 0, {"C:\\a"}}, {jkRunFinished, 0, {}}}), kCopies);
  EXPECT_TRUE(ended.Finished);
  EXPECT_TRUE(ended.Undo.empty());
  // Even with no run entry, the plan keeps the folder it was given.
  const TJournalPlan empty = PlanJournalUndo(Journal({}), kCopies);
  EXPECT_TRUE(empty.Undo.empty());
  EXPECT_EQ(empty.CopiesFolder, kCopies);
}

TEST(JournalPlan, RefusesWhatTheWriterCannotHaveWritten) {
  // A copy named as the writer names it, directly in the folder; the last step shows it passes
  // where the cases below fail.
  const std::string copy = std::string(kCopies) + "\\vs-0000V.bak";
  struct Case {
    const char* what;
    TJournal journal;
  } cases[] = {
      {"another folder of copies", Journal({RunEntry("C:\\WINDOWS\\SetupJournal\\vs-00002")})},
      {"a second run", Journal({RunEntry(), RunEntry()})},
      {"an entry after the end", Journal({RunEntry(), {jkRunFinished, 0, {}}, {jkFileCreated, 0, {"C:\\a"}}})},
      {"a copy elsewhere", Journal({RunEntry(), Replaced("C:\\a", "C:\\WINDOWS\\win.ini")})},
      {"a copy below the folder", Journal({RunEntry(), Replaced("C:\\a", std::string(kCopies) + "\\x\\y.bak")})},
      {"a copy leaving the folder", Journal({RunEntry(), Replaced("C:\\a", std::string(kCopies) + "\\..")})},
      {"the folder itself", Journal({RunEntry(), {jkFileDeleted, 0, {"C:\\a", std::string(kCopies) + "\\"}}})},
      {"a copy the writer would not name", Journal({RunEntry(), Replaced("C:\\a", std::string(kCopies) + "\\win.ini")})},
      {"no such root", Journal({RunEntry(), {jkRegistryKeyCreated, 0xA0, {"Software\\Q"}}})},
      {"performance data", Journal({RunEntry(), {jkRegistryValueSet, RegistryValueNumber(0x80000004, 1), {"K", "V", ""}}})},
      {"a value under no root", Journal({RunEntry(), {jkRegistryValueSet, RegistryValueNumber(0x800000A0, 1), {"K", "V", ""}}})},
      {"a whole root", Journal({RunEntry(), {jkRegistryKeyCreated, 0x80000001, {""}}})},
      {"a key from the root up", Journal({RunEntry(), {jkRegistryKeyDeleted, 0x80000002, {"\\SYSTEM"}}})},
      {"a relative path", Journal({RunEntry(), {jkFileCreated, 0, {"system32\\x.sys"}}})},
      {"a path that climbs", Journal({RunEntry(), {jkFileCreated, 0, {"C:\\Spiele\\..\\Windows\\x.sys"}}})},
      {"a device path", Journal({RunEntry(), {jkDirectoryCreated, 0, {"\\\\?\\C:\\x"}}})},
      {"an INI file that climbs", Journal({RunEntry(), {jkIniEntrySet, 0, {"..\\win.ini", "S", "K", ""}}})},
      {"a temporary folder setup would not name",
       Journal({RunEntry(), {jkTempFolder, 0, {"C:\\Windows\\System32"}}})},
      {"a relative library", Journal({RunEntry(), {jkLibraryRegistered, 0, {"system32\\x.dll"}}})},
      {"a font that climbs", Journal({RunEntry(), {jkFontAdded, 0, {"C:\\Fonts\\..\\x.ttf"}}})},
      {"no font", Journal({RunEntry(), {jkFontAdded, 0, {""}}})},
      {"a group without a name", Journal({RunEntry(), {jkProgManEntry, 0, {"", "Spiel"}}})},
      {"a quote ending a command", Journal({RunEntry(), {jkProgManEntry, 0, {"Q\")][ExitProgman(0", ""}}})},
  };
  // Each case must throw EJournalRefused; the streamed text names the case that failed.
  for (const Case& c : cases) EXPECT_THROW(PlanJournalUndo(c.journal, kCopies), EJournalRefused) << c.what;
  EXPECT_NO_THROW(PlanJournalUndo(Journal({RunEntry(), Replaced("C:\\a", copy)}), kCopies));
}

TEST(JournalPlan, TellsWhichInstallationAndHowManyChanges) {
  const TJournalPlan plan =
      PlanJournalUndo(Journal({RunEntry(), {jkFileCreated, 0, {"C:\\a"}}, {jkFileCreated, 0, {"C:\\b"}}}), kCopies);
  // Two file entries give a count of two; \xC4 is the Windows-1252 Ä.
  const std::string text = RecoveryText(plan);
  EXPECT_NE(text.find("\"Quaderon\""), std::string::npos) << text;
  EXPECT_NE(text.find("die 2 \xC4nderungen"), std::string::npos) << text;
}

// Every root setup writes to, and paths, INI files, fonts and Program Manager
// names as the writer names them.
TEST(JournalPlan, AcceptsWhatTheWriterWrites) {
  std::vector<TJournalEntry> entries{RunEntry()};
  // Six roots are accepted; 0x80000004, the performance data case above, is refused.
  for (uint32_t root : {0x80000000u, 0x80000001u, 0x80000002u, 0x80000003u, 0x80000005u, 0x80000006u}) {
    entries.push_back({jkRegistryKeyCreated, root, {"Software\\Q"}});
    entries.push_back({jkRegistryValueSet, RegistryValueNumber(root, JournalNoOldValue), {"", "V", ""}});
  }
  // An empty name, a bare file name, an absolute path and a share path are all accepted as INI
  // files.
  for (const char* file : {"", "quaderon.ini", "C:\\Spiele\\q.ini", "\\\\server\\share\\q.ini"})
    entries.push_back({jkIniEntrySet, 0, {file, "S", "K", ""}});
  entries.push_back({jkDirectoryCreated, 0, {"\\\\server\\share\\Spiele"}});
  entries.push_back({jkTempFolder, 0, {"C:\\TEMP\\vs-1A2B3.tmp"}});
  entries.push_back({jkLibraryRegistered, 0, {"C:\\Spiele\\q.ocx"}});
  for (const char* font : {"quader.ttf", "C:\\Spiele\\quader.ttf"}) entries.push_back({jkFontAdded, 0, {font}});
  for (const char* item : {"", "Quaderon spielen"}) entries.push_back({jkProgManEntry, 0, {"Quaderon", item}});
  // Every entry but the run entry lands in the undo list.
  EXPECT_EQ(PlanJournalUndo(Journal(entries), kCopies).Undo.size(), entries.size() - 1);
}

// setup's own temporary folder is cleared last and not counted as a change;
// of a run that ended, it is all that is left to clear.
TEST(JournalPlan, TheTemporaryFolderGoesLastAndUncounted) {
  const TJournalEntry temp{jkTempFolder, 0, {"C:\\TEMP\\vs-00001.tmp"}};
  const TJournalPlan killed =
      PlanJournalUndo(Journal({RunEntry(), temp, {jkFileCreated, 0, {"C:\\a"}}}), kCopies);
  // The temporary folder was written before the file, yet it is undone after it.
  EXPECT_EQ(Paths(killed), (std::vector<std::string>{"C:\\a", "C:\\TEMP\\vs-00001.tmp"}));
  // Only the created file counts as a change.
  EXPECT_EQ(killed.Changes, 1);
  const TJournalPlan ended =
      PlanJournalUndo(Journal({RunEntry(), temp, {jkFileCreated, 0, {"C:\\a"}}, {jkRunFinished, 0, {}}}), kCopies);
  EXPECT_TRUE(ended.Finished);
  // The ended run still clears the temporary folder, and nothing else.
  EXPECT_EQ(Paths(ended), (std::vector<std::string>{"C:\\TEMP\\vs-00001.tmp"}));
  EXPECT_EQ(ended.Changes, 0);
}

// The writer named in the run entry, and whether anything reaches the hive of
// whoever undoes the journal.
TEST(JournalPlan, TellsTheWriterAndTheUserHive) {
  // The elevated flag rides in the run entry's Number and the writer's SID in its third field.
  const TJournalEntry run{jkRun, JournalWriterElevated, {"Quaderon", kCopies, "S-1-5-21-1-2-3-1001"}};
  const TJournalPlan machine =
      PlanJournalUndo(Journal({run, {jkRegistryKeyCreated, 0x80000002, {"Software\\Q"}}}), kCopies);
  EXPECT_EQ(machine.WriterSid, "S-1-5-21-1-2-3-1001");
  EXPECT_TRUE(machine.WriterElevated);
  // A key under HKEY_LOCAL_MACHINE does not reach the user hive; the three entries under
  // HKEY_CURRENT_USER below each do.
  EXPECT_FALSE(machine.NamesUserHive);
  for (const TJournalEntry& entry :
       {TJournalEntry{jkRegistryKeyCreated, 0x80000001, {"Software\\Q"}},
        TJournalEntry{jkRegistryKeyDeleted, 0x80000001, {"Software\\Q"}},
        TJournalEntry{jkRegistryValueSet, RegistryValueNumber(0x80000001, 1), {"Software\\Q", "V", "x"}}})
    EXPECT_TRUE(PlanJournalUndo(Journal({run, entry}), kCopies).NamesUserHive) << entry.Kind;
}

// The name comes from the journal: the box says so, and no control
// character of it can pose as a line of setup's own.
TEST(JournalPlan, TheShownNameIsTheJournalsAndHarmless) {
  // The application name holds two CR LF pairs and a Windows-1252 ü.
  const TJournalPlan plan = PlanJournalUndo(
      Journal({{jkRun, 0, {"Quaderon\r\n\r\nSetup hat alles gepr\xFC" "ft", kCopies}}, {jkFileCreated, 0, {"C:\\a"}}}),
      kCopies);
  const std::string text = RecoveryText(plan);
  // Each of the four control characters shows as a question mark, so the name stays on one quoted
  // line.
  EXPECT_NE(text.find("\"Quaderon????Setup hat alles gepr\xFC" "ft\""), std::string::npos) << text;
  EXPECT_NE(text.find("Den Namen nennt ihr Protokoll."), std::string::npos) << text;
}
