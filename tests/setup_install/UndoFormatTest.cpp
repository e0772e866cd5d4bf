// The uninstall data file's bytes against fixtures written by hand from the
// format table (offsets as plain numbers, not the writer's constants).
#include <gtest/gtest.h>

#include <string>

#include "SimpleStringList.h"
#include "UndoFixture.h"
#include "UndoFormat.h"
#include "UndoRecordText.h"


// Checks the uninstall data encoders byte for byte against values spelled out literally: the
// 340-byte header from UndoHeaderBytes against the hand-made fixture, and the record layout from
// UndoRecordBytes. It also covers the cut of record data at 64985 bytes and how UndoRecordStrings
// reads the cut data back. The growth and uniqueness rules of TSimpleStringList and the text
// DescribeUndoRecord gives are checked too.
TEST(UndoFile, EmptyLogHeader) {
  EXPECT_EQ(UndoHeaderBytes("Quaderon", "", false, 0), HandMadeUndoHeader(0, "Quaderon", "", 0));
  EXPECT_EQ(UndoHeaderBytes("", "C:\\Spiele\\Quaderon", true, 3),
            HandMadeUndoHeader(3, "", "C:\\Spiele\\Quaderon", 1));
}

TEST(UndoFile, LongNamesAreCut) {
  std::string name70(70, 'N');
  // The name field is a length byte and 63 characters (offsets 13 to 75), so a 70-character name
  // keeps its first 63.
  EXPECT_EQ(UndoHeaderBytes(name70, "", false, 0), HandMadeUndoHeader(0, std::string(63, 'N'), "", 0));
  // AppDir keeps 259 characters and its NUL inside the 260 bytes.
  std::string dir300(300, 'd');
  std::string h = UndoHeaderBytes("", dir300, true, 0);
  EXPECT_EQ(h, HandMadeUndoHeader(0, "", std::string(259, 'd'), 1));
  EXPECT_EQ(h.size(), 340u);
}

TEST(UndoFile, RecordBytes) {
  TUndoRecord r = MakeUndoRecord(rkRemoveDirectory, {"C:\\Spiele\\*.tmp"}, 13);
  // Layout: 8 zero bytes, flags as 4 bytes low first (13), the kind byte, a 2-byte length, then
  // each string with its NUL; 15 characters plus NUL give 16, and 15 + 16 = 31 bytes.
  std::string expected("\0\0\0\0\0\0\0\0" "\x0D\0\0\0" "\x01" "\x10\0" "C:\\Spiele\\*.tmp\0", 31);
  EXPECT_EQ(UndoRecordBytes(r), expected);

  r = MakeUndoRecord(rkRegistryValue, {"Software\\Q", "Farbe"}, int32_t(0x80000002u));
  // The two strings take 11 + 6 = 17 bytes, the length 0x11.
  expected = std::string("\0\0\0\0\0\0\0\0" "\x02\0\0\x80" "\x09" "\x11\0" "Software\\Q\0Farbe\0", 32);
  EXPECT_EQ(UndoRecordBytes(r), expected);
  EXPECT_EQ(UndoRecordStrings(r), (std::vector<std::string>{"Software\\Q", "Farbe"}));

  r = MakeUndoRecord(rkRemoveFile, {"C:\\a.lnk", ""}, 0);
  EXPECT_EQ(r.Data, std::string("C:\\a.lnk\0\0", 10));
  EXPECT_EQ(UndoRecordStrings(r), (std::vector<std::string>{"C:\\a.lnk", ""}));
}

TEST(UndoFile, DataIsCutAt64985Bytes) {
  TUndoRecord r = MakeUndoRecord(rkRunProgram, {std::string(40000, 'a'), std::string(40000, 'b')}, 1);
  ASSERT_EQ(r.Data.size(), 64985u);
  std::string bytes = UndoRecordBytes(r);
  ASSERT_EQ(bytes.size(), 15u + 64985u);
  EXPECT_EQ(bytes.substr(8, 7), std::string("\x01\0\0\0" "\0" "\xD9\xFD", 7));
  // 40000 'a' plus NUL take 40001 bytes, leaving 64985 - 40001 = 24984 'b' and no room for the
  // second NUL; the length field is 0xFDD9 low byte first.
  EXPECT_EQ(bytes.substr(15), std::string(40000, 'a') + '\0' + std::string(24984, 'b'));
  // The cut string still reads back, without a NUL of its own.
  std::vector<std::string> strings = UndoRecordStrings(r);
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[1], std::string(24984, 'b'));
  // Exactly at the limit nothing is cut.
  EXPECT_EQ(MakeUndoRecord(rkRunProgram, {std::string(64984, 'c')}, 0).Data.size(), 64985u);
}

TEST(SimpleStringList, GrowsByEightAndKeepsUniqueStrings) {
  TSimpleStringList list;
  EXPECT_EQ(list.Capacity(), 0u);
  for (int i = 0; i < 9; ++i) list.Add("d" + std::to_string(i));
  EXPECT_EQ(list.Count(), 9u);
  // Nine adds pass the first block of eight, so capacity goes 0, 8, 16.
  EXPECT_EQ(list.Capacity(), 16u);
  list.AddUnique("d3");
  // AddUnique compares case-sensitively: "d3" is ignored as a duplicate, "D3" becomes the tenth
  // string.
  list.AddUnique("D3");
  EXPECT_EQ(list.Count(), 10u);
  EXPECT_EQ(list[9], "D3");
  list.SetCapacity(4);
  EXPECT_EQ(list.Count(), 4u);
  list.SetCapacity(6);
  EXPECT_EQ(list[3], "d3");
  EXPECT_EQ(list.Count(), 4u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.Capacity(), 0u);
  list.AddUnique("x");
  EXPECT_EQ(list[0], "x");
}

TEST(UndoRecordText, KindStringsAndFlagsInWords) {
  struct Case {
    TUndoRecord record;
    const char* text;
  } cases[] = {
      {MakeUndoRecord(rkRemoveFile, {"C:\\Spiele\\Quaderon.exe", ""}, 1),
       "Datei entfernen \"C:\\Spiele\\Quaderon.exe\" \"\" (Flags 1)"},
      {MakeUndoRecord(rkRegistryValue, {"Software\\Quaderon", "Verzeichnis"}, int32_t(0x80000001u)),
       "Registrierungswert \"Software\\Quaderon\" \"Verzeichnis\" (Flags -2147483647)"},
      {MakeUndoRecord(rkRunProgram, {}, 0), "Programm starten (Flags 0)"},
      {MakeUndoRecord(77, {"?"}, 0), "Art 77 \"?\" (Flags 0)"},
  };
  // Flags print as a signed decimal, so 0x80000001 shows as -2147483647, and a kind with no name
  // prints as "Art" and its number.
  for (const Case& c : cases) EXPECT_EQ(DescribeUndoRecord(c.record), c.text);
}
