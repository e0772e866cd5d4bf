// The uninstall data file read back: what the writer's format functions make
// comes back record for record, and a file they cannot have made is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UndoFixture.h"
#include "UndoLogReader.h"

namespace {

// Each record kind is used once, with different string counts, including none. 0x80000002u is
// passed as a negative int32 flags value.
std::vector<TUndoRecord> SampleRecords() {
  return {MakeUndoRecord(rkRemoveDirectory, {"C:\\Spiele\\Quaderon"}, dfRemoveSelf | dfNotifyShell),
          MakeUndoRecord(rkRemoveFile, {"C:\\Spiele\\Quaderon\\Quaderon.exe", "", "", ""},
                         ffNotifyShell),
          MakeUndoRecord(rkRegistryValue, {"Software\\Quaderon", "Farbe"}, int32_t(0x80000002u)),
          MakeUndoRecord(rkIniSection, {"", "Quaderon"}, sfOnlyIfEmpty),
          MakeUndoRecord(rkRunProgram, {}, rfDontWait)};
}

// The count is passed apart from the records, so a test can make the header disagree with what
// follows it.
std::string FileOf(const std::vector<TUndoRecord>& records, int32_t count) {
  std::string bytes = UndoHeaderBytes("Quaderon", "C:\\Spiele\\Quaderon", true, count);
  for (const TUndoRecord& r : records) bytes += UndoRecordBytes(r);
  return bytes;
}

// Reduces the outcome to one string: the refusal's message, or "accepted".
std::string Refusal(const std::string& bytes) {
  try {
    ParseUndoLog(bytes);
  } catch (const EUndoLogRefused& e) {
    return e.Message();
  }
  return "accepted";
}

}  // namespace

TEST(UndoLogReader, WrittenFileRoundTrips) {
  std::vector<TUndoRecord> records = SampleRecords();
  TUndoLog log = ParseUndoLog(FileOf(records, int32_t(records.size())));
  EXPECT_EQ(log.AppId, "Quaderon");
  EXPECT_EQ(log.AppDir, "C:\\Spiele\\Quaderon");
  EXPECT_TRUE(log.AdminInstall);
  ASSERT_EQ(log.Records.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(log.Records[i].Kind, records[i].Kind) << i;
    EXPECT_EQ(log.Records[i].Flags, records[i].Flags) << i;
    EXPECT_EQ(log.Records[i].Data, records[i].Data) << i;
  }
}

TEST(UndoLogReader, EmptyLogAndCutNames) {
  // Names longer than the header allows come back cut: 70 characters become 63, and 300 become
  // 259.
  TUndoLog log = ParseUndoLog(UndoHeaderBytes(std::string(70, 'N'), std::string(300, 'd'), false, 0));
  EXPECT_EQ(log.AppId, std::string(63, 'N'));
  EXPECT_EQ(log.AppDir, std::string(259, 'd'));
  EXPECT_FALSE(log.AdminInstall);
  EXPECT_TRUE(log.Records.empty());
}

// The writer cuts an oversize record to the longest length the file allows;
// the reader takes exactly that back, last string without its NUL.
TEST(UndoLogReader, OversizeRecordComesBackCut) {
  TUndoRecord big = MakeUndoRecord(rkRemoveFile, {std::string(70000, 'x')}, 0);
  TUndoLog log = ParseUndoLog(FileOf({big}, 1));
  ASSERT_EQ(log.Records.size(), 1u);
  // The 70000-character string comes back as exactly MaxUndoDataLength characters.
  EXPECT_EQ(log.Records[0].Data, std::string(MaxUndoDataLength, 'x'));
}

TEST(UndoLogReader, ForeignAndDamagedFilesAreRefused) {
  const std::vector<TUndoRecord> records = SampleRecords();
  const std::string good = FileOf(records, int32_t(records.size()));
  // The first record starts right after the fixed-size header.
  const size_t firstRecord = UndoHeaderSize;

  std::string wrongSignature = good;
  wrongSignature[5] = '6';
  std::string oldSignature = good;
  oldSignature[7] = '\0';
  std::string negativeCount = FileOf({}, -1);
  std::string longName = FileOf({}, 0);
  // The first byte of the AppId field is read as the name's length. 64 is more than the 63
  // allowed.
  longName[uhAppId.Offset] = char(64);
  std::string dirWithoutEnd = FileOf({}, 0);
  // Fills the whole AppDir field with 'd', leaving it no NUL.
  dirWithoutEnd.replace(uhAppDir.Offset, uhAppDir.Size, std::string(uhAppDir.Size, 'd'));
  std::string badAdmin = FileOf({}, 0);
  // The administrator flag must be 0 or 1.
  badAdmin[uhAdminInstall.Offset] = 2;
  std::string unknownKind = good;
  unknownKind[firstRecord + urKind.Offset] = 10;
  // The header counts one record, a zeroed record header follows, and its data length's first two
  // bytes become 0xFF. Exactly 0xFFFF data bytes follow, so the file is not short and only the
  // length over the limit can cause the refusal.
  std::string overlong = FileOf({}, 1) + std::string(UndoRecordHeaderSize, '\0');
  overlong[firstRecord + urDataLength.Offset] = char(0xFF);
  overlong[firstRecord + urDataLength.Offset + 1] = char(0xFF);
  overlong += std::string(0xFFFF, 'a');

  // "record header cut" claims six records where only five exist, followed by 3 bytes. A count of
  // 0x7FFFFFFF must be refused as damage, not treated as foreign.
  const struct {
    const char* What;
    std::string Bytes;
    const char* Message;
  } cases[] = {
      {"empty", "", UndoLogForeignText},
      {"header of a count of 0 written by hand", HandMadeUndoHeader(0, "Q", "C:\\Q", 0), "accepted"},
      {"a text file", "Quaderon\r\n", UndoLogForeignText},
      {"wrong signature", wrongSignature, UndoLogForeignText},
      {"signature without 0x1A", oldSignature, UndoLogForeignText},
      {"header cut", good.substr(0, UndoHeaderSize - 1), UndoLogDamagedText},
      {"last record cut", good.substr(0, good.size() - 1), UndoLogDamagedText},
      {"record header cut", FileOf(records, 6) + std::string(3, '\0'), UndoLogDamagedText},
      {"count too high", FileOf(records, int32_t(records.size()) + 1), UndoLogDamagedText},
      {"count too low", FileOf(records, int32_t(records.size()) - 1), UndoLogDamagedText},
      {"count far too high", FileOf(records, 0x7FFFFFFF), UndoLogDamagedText},
      {"negative count", negativeCount, UndoLogDamagedText},
      {"name length over 63", longName, UndoLogDamagedText},
      {"directory without its NUL", dirWithoutEnd, UndoLogDamagedText},
      {"administrator flag 2", badAdmin, UndoLogDamagedText},
      {"unknown record kind", unknownKind, UndoLogDamagedText},
      {"data length over the limit", overlong, UndoLogDamagedText},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.Bytes), c.Message) << c.What;
  // The unaltered file is accepted, so in each case above it is the change alone that causes the
  // refusal.
  EXPECT_EQ(Refusal(good), "accepted");
}
