// What the next start makes of a killed run's journal: the changes newest
// first, nothing for a run that had ended, and a refusal for what its writer
// cannot have written.
#include <gtest/gtest.h>

#include "JournalPlan.h"

namespace {

const char kCopies[] = "C:\\WINDOWS\\SetupJournal\\vs-00001";

TJournalEntry RunEntry(const std::string& copies = kCopies) { return {jkRun, 0, {"Quaderon", copies}}; }
TJournalEntry Replaced(const std::string& path, const std::string& copy) {
  return {jkFileReplaced, 0x21, {path, copy}};
}

TJournal Journal(std::vector<TJournalEntry> entries) {
  TJournal journal;
  journal.Entries = std::move(entries);
  return journal;
}

std::vector<std::string> Paths(const TJournalPlan& plan) {
  std::vector<std::string> out;
  for (const TJournalEntry& entry : plan.Undo) out.push_back(entry.Fields[0]);
  return out;
}

}  // namespace

TEST(JournalPlan, UndoesNewestFirstWithoutTheRunEntry) {
  const TJournalPlan plan = PlanJournalUndo(
      Journal({RunEntry(), {jkDirectoryCreated, 0, {"C:\\Spiele"}},
               Replaced("C:\\Spiele\\a.dll", std::string(kCopies) + "\\vs-1.bak"),
               {jkRegistryKeyCreated, 0x80000001u, {"Software\\Q"}}}),
      "c:\\windows\\setupjournal\\VS-00001");
  EXPECT_EQ(plan.AppId, "Quaderon");
  EXPECT_FALSE(plan.Finished);
  EXPECT_EQ(Paths(plan), (std::vector<std::string>{"Software\\Q", "C:\\Spiele\\a.dll", "C:\\Spiele"}));
}

TEST(JournalPlan, AnEndedRunOrAnEmptyJournalUndoesNothing) {
  const TJournalPlan ended = PlanJournalUndo(
      Journal({RunEntry(), {jkFileCreated, 0, {"C:\\a"}}, {jkRunFinished, 0, {}}}), kCopies);
  EXPECT_TRUE(ended.Finished);
  EXPECT_TRUE(ended.Undo.empty());
  const TJournalPlan empty = PlanJournalUndo(Journal({}), kCopies);
  EXPECT_TRUE(empty.Undo.empty());
  EXPECT_EQ(empty.CopiesFolder, kCopies);
}

TEST(JournalPlan, RefusesWhatTheWriterCannotHaveWritten) {
  const std::string copy = std::string(kCopies) + "\\vs-1.bak";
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
  };
  for (const Case& c : cases) EXPECT_THROW(PlanJournalUndo(c.journal, kCopies), EJournalRefused) << c.what;
  EXPECT_NO_THROW(PlanJournalUndo(Journal({RunEntry(), Replaced("C:\\a", copy)}), kCopies));
}

TEST(JournalPlan, TellsWhichInstallationAndHowManyChanges) {
  const TJournalPlan plan =
      PlanJournalUndo(Journal({RunEntry(), {jkFileCreated, 0, {"C:\\a"}}, {jkFileCreated, 0, {"C:\\b"}}}), kCopies);
  const std::string text = RecoveryText(plan);
  EXPECT_NE(text.find("\"Quaderon\""), std::string::npos) << text;
  EXPECT_NE(text.find("die 2 \xC4nderungen"), std::string::npos) << text;
}
