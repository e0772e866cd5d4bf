// The install journal's bytes against the layout written by hand, a journal
// cut at every byte, and the damage that refuses it whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandMadeJournal.h"
#include "JournalFormat.h"

namespace {

// A run that replaced a file and set a registry value, as its writer leaves it.
std::string SampleJournal() {
  return JournalHeaderBytes() +
         JournalEntryBytes({jkRun, JournalWriterElevated, {"Quaderon", "C:\\TEMP\\is-1", "S-1-5-18"}}) +
         JournalEntryBytes({jkFileReplaced, 0x21, {"C:\\Spiele\\a.dll", "C:\\TEMP\\is-1\\1.bak"}}) +
         JournalEntryBytes({jkRegistryValueSet, 0x80000001u, {"Software\\Q", "Pfad", std::string("x\0y", 3)}});
}

}  // namespace

TEST(Journal, BytesByTheLayout) {
  EXPECT_EQ(JournalHeaderBytes(), HeaderOfVersion(3));
  EXPECT_EQ(JournalEntryBytes({jkFileCreated, 7, {"C:\\a"}}),
            WithCrc(Le(8, 4) + "\x02" + Le(7, 4) + Le(4, 4) + "C:\\a"));
  EXPECT_EQ(JournalEntryBytes({jkRunFinished, 0, {}}), WithCrc(Le(0, 4) + "\x09" + Le(0, 4)));
}

TEST(Journal, ReadsBackWhatWasWritten) {
  const TJournal journal = ParseJournal(SampleJournal());
  EXPECT_FALSE(journal.TornTail);
  ASSERT_EQ(journal.Entries.size(), 3u);
  EXPECT_EQ(journal.Entries[1].Kind, jkFileReplaced);
  EXPECT_EQ(journal.Entries[1].Number, 0x21u);
  EXPECT_EQ(journal.Entries[2].Number, 0x80000001u);
  EXPECT_EQ(journal.Entries[2].Fields, (std::vector<std::string>{"Software\\Q", "Pfad", std::string("x\0y", 3)}));
}

// Killed while writing an entry: the entries before it are undone, the cut one
// (its change had not begun) is left out, wherever the cut lies.
TEST(Journal, CutAnywhereInTheLastEntryLeavesItOut) {
  const std::string whole = SampleJournal();
  const size_t lastStart = whole.size() - JournalEntryBytes({jkRegistryValueSet, 0x80000001u,
                                                             {"Software\\Q", "Pfad", std::string("x\0y", 3)}})
                                              .size();
  for (size_t size = lastStart + 1; size < whole.size(); ++size) {
    const TJournal journal = ParseJournal(whole.substr(0, size));
    EXPECT_TRUE(journal.TornTail) << size;
    EXPECT_EQ(journal.Entries.size(), 2u) << size;
  }
  std::string garbled = whole;
  garbled[garbled.size() - 6] ^= 0x55;
  EXPECT_EQ(ParseJournal(garbled).Entries.size(), 2u);
}

TEST(Journal, DamageRefusesTheWholeJournal) {
  const std::string whole = SampleJournal();
  const std::string start =
      JournalHeaderBytes() + JournalEntryBytes({jkRun, 0, {"Quaderon", "C:\\TEMP\\is-1", "S-1-5-18"}});
  const std::string finished = JournalEntryBytes({jkRunFinished, 0, {}});
  const size_t second = start.size();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"too short for a header", whole.substr(0, 10)},
      {"foreign signature", "XSJour" + whole.substr(6)},
      {"header checksum", whole.substr(0, 10) + "\x01" + whole.substr(11)},
      {"entry before the last fails its checksum",
       whole.substr(0, second + 12) + char(whole[second + 12] ^ 1) + whole.substr(second + 13)},
      {"first entry not a run", JournalHeaderBytes() + JournalEntryBytes({jkFileCreated, 0, {"C:\\a"}})},
      {"unknown kind", start + WithCrc(Le(0, 4) + "\x10" + Le(0, 4)) + finished},
      {"wrong field count", start + WithCrc(Le(8, 4) + "\x03" + Le(0, 4) + Le(4, 4) + "C:\\a") + finished},
      {"field past its entry", start + WithCrc(Le(4, 4) + "\x02" + Le(0, 4) + Le(9, 4)) + finished},
      {"entry over the limit", start + Le(MaxJournalEntrySize, 4) + std::string(20, '\0')},
      {"journal over the limit", whole + std::string(MaxJournalSize, '\0')},
  };
  for (const Case& c : cases) EXPECT_THROW(ParseJournal(c.bytes), EJournalRefused) << c.what;
}

// The root and the old type share a registry value entry's number.
TEST(Journal, RegistryValueNumberHoldsRootAndOldType) {
  for (uint32_t root : {0x80000000u, 0x80000001u, 0x80000002u, 0x80000006u})
    for (uint32_t type : {0u, 1u, 4u, 11u, JournalNoOldValue}) {
      const uint32_t number = RegistryValueNumber(root, type);
      EXPECT_EQ(JournalValueRoot(number), root);
      EXPECT_EQ(JournalOldType(number), type);
    }
}

TEST(Journal, AnotherVersionIsNamed) {
  for (uint16_t version : {0, 4}) {
    try {
      ParseJournal(HeaderOfVersion(version));
      ADD_FAILURE() << "version " << version << " read";
    } catch (const EJournalRefused& e) {
      EXPECT_NE(e.Message().find("Version " + std::to_string(version)), std::string::npos) << e.Message();
    }
  }
}

TEST(Journal, WriterRefusesWhatAReaderWould) {
  EXPECT_THROW(JournalEntryBytes({jkRun, 0, {"nur eines"}}), EJournalRefused);
  EXPECT_THROW(JournalEntryBytes({jkFileCreated, 0, {std::string(MaxJournalEntrySize, 'x')}}), EJournalRefused);
}

// A journal of the version before still reads: its run entry names no
// writer, and it knows no temporary folder entry.
TEST(Journal, VersionOneStillReads) {
  const std::string header = HeaderOfVersion(1);
  const std::string run = HandMadeEntry(jkRun, {"Quaderon", "C:\\J\\vs-00001"});
  const TJournal journal = ParseJournal(header + run + HandMadeEntry(jkFileCreated, {"C:\\a"}));
  EXPECT_EQ(journal.Version, 1);
  ASSERT_EQ(journal.Entries.size(), 2u);
  EXPECT_EQ(journal.Entries[0].Fields.size(), 2u);
  const std::string finished = HandMadeEntry(jkRunFinished, {});
  EXPECT_THROW(ParseJournal(header + HandMadeEntry(jkRun, {"Quaderon", "C:\\J\\vs-00001", "S-1-5-18"}) + finished),
               EJournalRefused);
  EXPECT_THROW(ParseJournal(header + run + HandMadeEntry(jkTempFolder, {"C:\\T\\vs-00001.tmp"}) + finished),
               EJournalRefused);
}

// A journal of version 2 still reads, with the kinds it knew and none of
// those that came after it.
TEST(Journal, VersionTwoStillReads) {
  const std::string start = HeaderOfVersion(2) + HandMadeEntry(jkRun, {"Quaderon", "C:\\J\\vs-00001", "S-1-5-18"});
  const TJournal journal = ParseJournal(start + HandMadeEntry(jkTempFolder, {"C:\\T\\vs-00001.tmp"}));
  EXPECT_EQ(journal.Version, 2);
  ASSERT_EQ(journal.Entries.size(), 2u);
  const std::string finished = HandMadeEntry(jkRunFinished, {});
  for (const std::string& later : {HandMadeEntry(jkProgManEntry, {"Quaderon", ""}),
                                   HandMadeEntry(jkLibraryRegistered, {"C:\\q.ocx"}),
                                   HandMadeEntry(jkFontAdded, {"q.ttf"})})
    EXPECT_THROW(ParseJournal(start + later + finished), EJournalRefused) << int(later[4]);
}
