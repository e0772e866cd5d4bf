/*
 * Checks the settings file format and its reading and writing on disk. ExampleFile gives a valid
 * file whose check byte CheckOf recomputes. Tests alter single bytes, then either parse them in
 * memory with ParseSettings or store them in a per-test directory and go through ReadSettings and
 * WriteSettings. Messages from those calls land in shown, and tests that expect no message check
 * that it stayed empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Random.h"
#include "Settings.h"
#include "TestState.h"

namespace fs = std::filesystem;

namespace {

typedef std::vector<uint8_t> Bytes;

// Holds each message passed to RecordMessage, as "caption: text". SetUp clears it, so each test
// sees only its own messages.
std::vector<std::string> shown;

void RecordMessage(const char* text, const char* caption) {
  shown.push_back(std::string(caption) + ": " + text);
}

// The example file: one player, sound on, three columns, filler summing to
// 700, name "Abc".
Bytes ExampleFile() {
  // As the tests use the file: byte 0 holds the player count, byte 1 the sound flag, byte 2 the
  // reserved byte and byte 3 the column count. Bytes 4 to 1027 are filler, byte 1028 is the check,
  // and the name starts at 1029.
  Bytes b(SettingsFileSize, 0);
  b[0] = 1;
  b[1] = 1;
  b[2] = 0;
  b[3] = 3;
  b[4] = 217;
  b[5] = 217;
  b[6] = 217;
  // 217 times three plus 49 makes the filler sum of 700.
  b[1027] = 49;
  // The check worked out: 1 + 0 + 3 + 700 = 704, and 704 mod 256 = 192.
  b[1028] = 192;
  // Copying four bytes takes the terminating zero along.
  std::memcpy(&b[1029], "Abc", 4);
  return b;
}

uint8_t CheckOf(const Bytes& b) {
  // Byte 1 is left out, so the sound flag can change without touching the check.
  unsigned sum = b[0] + b[2] + b[3];
  for (int i = 4; i < 1028; ++i) sum += b[i];
  return static_cast<uint8_t>(sum % 256);
}

class Settings_ : public ::testing::Test {
 protected:
  void SetUp() override {
    // One directory per test, named after it, below the working directory. Anything left there
    // from an earlier run is removed first.
    dir = fs::path("settings_") += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveDir();
    fs::create_directory(dir);
    file = (dir / "Quaderon.dat").string();
    shown.clear();
    gs = FreshGame();
    // A sound value of 2 differs from anything a read file yields (0 or 1), so ExpectDefaults can
    // tell untouched settings from read ones.
    InitSettings(st, 2);
  }
  void TearDown() override { RemoveDir(); }

  // Read-only files of an earlier run cannot be removed under Windows.
  void RemoveDir() {
    // The error_code overloads keep a missing directory from throwing.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  void Store(const Bytes& b) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  Bytes Load() {
    std::ifstream in(file, std::ios::binary);
    // Yields no bytes when the path cannot be opened.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Read() { return ReadSettings(gs, st, RecordMessage, file.c_str()); }
  void Write() { WriteSettings(gs, st, RecordMessage, file.c_str()); }

  // These are the values FreshGame and InitSettings(st, 2) leave; a failed read must keep every
  // one of them.
  void ExpectDefaults() {
    EXPECT_FALSE(st.file_read);
    EXPECT_EQ(1, gs.PlayerCount);
    EXPECT_EQ(1, gs.ColumnCount);
    EXPECT_FALSE(gs.MultiColumn);
    EXPECT_EQ(2, st.sound_on);
    EXPECT_STREQ("Nelo", gs.PlayerName);
  }

  fs::path dir;
  std::string file;
  GameState gs;
  Settings st;
};

}  // namespace

TEST_F(Settings_, WorkedExample) {
  Bytes b = ExampleFile();
  EXPECT_EQ(192, CheckOf(b));
  Store(b);
  EXPECT_TRUE(Read());
  EXPECT_TRUE(st.file_read);
  EXPECT_EQ(1, gs.PlayerCount);
  EXPECT_EQ(3, gs.ColumnCount);
  // One player with three columns means MultiColumn.
  EXPECT_TRUE(gs.MultiColumn);
  EXPECT_EQ(1, st.sound_on);
  EXPECT_STREQ("Abc", gs.PlayerName);
  EXPECT_TRUE(shown.empty());
}

TEST_F(Settings_, SoundByteIsOutsideTheCheck) {
  Bytes b = ExampleFile();
  b[1] = 0;
  EXPECT_TRUE(ParseSettings(b.data(), b.size(), gs, st));
  EXPECT_EQ(0, st.sound_on);
  // Any nonzero sound byte reads as 1.
  b[1] = 200;
  EXPECT_TRUE(ParseSettings(b.data(), b.size(), gs, st));
  EXPECT_EQ(1, st.sound_on);

  // Flipping one bit in any checked byte, the check byte included, makes the parse fail and leaves
  // the fresh state untouched.
  for (int offset : {0, 2, 3, 4, 700, 1027, 1028}) {
    Bytes changed = ExampleFile();
    changed[offset] ^= 0x10;
    GameState fresh = FreshGame();
    Settings kept;
    InitSettings(kept, 1);
    EXPECT_FALSE(ParseSettings(changed.data(), changed.size(), fresh, kept)) << offset;
    EXPECT_EQ(1, fresh.ColumnCount) << offset;
    EXPECT_STREQ("Nelo", fresh.PlayerName) << offset;
  }
}

TEST_F(Settings_, ReservedByteIsWrittenBackAsRead) {
  Bytes b = ExampleFile();
  b[2] = 7;
  // Changing byte 2 moves the check to 711 mod 256 = 199, so the check is recomputed.
  b[1028] = CheckOf(b);
  Store(b);
  EXPECT_TRUE(Read());
  EXPECT_EQ(7, st.reserved_byte);
  Write();
  EXPECT_EQ(7, Load()[2]);
}

TEST_F(Settings_, TwoWritesDifferButReadBackEqual) {
  // Fixing the seed makes the random filler the same on every run.
  SeedRandom(11);
  Store(ExampleFile());
  ASSERT_TRUE(Read());
  // A byte above 127 in the name must survive the round trip.
  std::strcpy(gs.PlayerName, "M\xFCller");  // cp1252
  st.sound_on = 0;
  Write();
  Bytes first = Load();
  Write();
  Bytes second = Load();
  ASSERT_EQ(1100u, first.size());
  ASSERT_EQ(1100u, second.size());
  // Two writes of the same state differ in their filler. Yet each carries a correct check and
  // filler bytes below 218, and each parses back to the same values.
  EXPECT_NE(first, second);
  for (const Bytes& b : {first, second}) {
    EXPECT_EQ(CheckOf(b), b[1028]);
    for (int i = 4; i < 1028; ++i) ASSERT_LT(b[i], 218) << i;
    GameState again = FreshGame();
    Settings st_again;
    InitSettings(st_again, 1);
    ASSERT_TRUE(ParseSettings(b.data(), b.size(), again, st_again));
    EXPECT_EQ(3, again.ColumnCount);
    EXPECT_TRUE(again.MultiColumn);
    EXPECT_EQ(1, again.PlayerCount);
    EXPECT_EQ(0, st_again.sound_on);
    EXPECT_STREQ("M\xFCller", again.PlayerName);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(Settings_, ElevenCharacterName) {
  std::strcpy(gs.PlayerName, "Bartholomew");
  Bytes b(SettingsFileSize);
  FormatSettings(gs, st, b.data());
  EXPECT_EQ(0, std::memcmp(&b[1029], "Bartholomew", 11));
  // Eleven characters fill bytes 1029 to 1039, and the zero follows at 1040.
  EXPECT_EQ(0, b[1040]);
  GameState again = FreshGame();
  ASSERT_TRUE(ParseSettings(b.data(), b.size(), again, st));
  EXPECT_STREQ("Bartholomew", again.PlayerName);
}

TEST_F(Settings_, BadFilesKeepTheDefaults) {
  Bytes short_file = ExampleFile();
  // 1029 bytes end just before the name; with a single name byte, at size 1030, the parse
  // succeeds.
  short_file.resize(1029);
  Bytes random_file(SettingsFileSize);
  SeedRandom(8);
  for (uint8_t& byte : random_file) byte = static_cast<uint8_t>(NextRandom());
  // Setting the check one above the correct value makes sure the random file fails.
  random_file[1028] = static_cast<uint8_t>(CheckOf(random_file) + 1);
  for (const Bytes& b : {Bytes(), short_file, random_file}) {
    // Calling SetUp again gives each bad file a fresh directory, state and message list.
    SetUp();
    Store(b);
    EXPECT_FALSE(Read()) << b.size();
    ExpectDefaults();
    // The file exists, so it is not treated as missing.
    EXPECT_FALSE(st.file_missing);
    Write();  // a file that failed its check is left as it is
    EXPECT_EQ(b, Load());
    EXPECT_TRUE(shown.empty());
  }
}

TEST_F(Settings_, NameWithoutItsZeroIsCutToElevenCharacters) {
  Bytes b = ExampleFile();
  // The name runs without a zero to the end of the file. The name bytes lie outside the check, so
  // the file still passes.
  std::memset(&b[1029], 'x', SettingsFileSize - 1029);
  Store(b);
  EXPECT_TRUE(Read());
  EXPECT_STREQ("xxxxxxxxxxx", gs.PlayerName);

  b.resize(1033);  // the name runs to the end of the file
  EXPECT_TRUE(ParseSettings(b.data(), b.size(), gs, st));
  EXPECT_STREQ("xxxx", gs.PlayerName);
  b.resize(1030);
  EXPECT_TRUE(ParseSettings(b.data(), b.size(), gs, st));
  EXPECT_STREQ("x", gs.PlayerName);
}

TEST_F(Settings_, CountsOutsideTheSheetKeepTheirDefault) {
  // Counts of 0, 5 and 255 are ignored, while the rest of the file, the name included, is still
  // taken.
  for (uint8_t count : {0, 5, 255}) {
    Bytes b = ExampleFile();
    b[0] = count;
    b[3] = count;
    b[1028] = CheckOf(b);
    GameState fresh = FreshGame();
    EXPECT_TRUE(ParseSettings(b.data(), b.size(), fresh, st)) << int(count);
    EXPECT_EQ(1, fresh.PlayerCount);
    EXPECT_EQ(1, fresh.ColumnCount);
    EXPECT_STREQ("Abc", fresh.PlayerName);
  }
  Bytes b = ExampleFile();
  b[0] = 4;
  b[1028] = CheckOf(b);
  GameState players = FreshGame();
  EXPECT_TRUE(ParseSettings(b.data(), b.size(), players, st));
  EXPECT_EQ(4, players.PlayerCount);
  EXPECT_EQ(3, players.ColumnCount);
  // ColumnCount 3 is read, yet MultiColumn stays off with four players.
  EXPECT_FALSE(players.MultiColumn);  // several players play one column each
}

TEST_F(Settings_, DirectoryOfThatName) {
  // Reading fails but the file does not count as missing. Writing then neither replaces the
  // directory nor shows a message, since nothing was read.
  fs::create_directory(file);
  EXPECT_FALSE(Read());
  ExpectDefaults();
  EXPECT_FALSE(st.file_missing);
  Write();
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(shown.empty());
}

TEST_F(Settings_, FirstRunWritesTheFile) {
  EXPECT_FALSE(Read());
  ExpectDefaults();
  EXPECT_TRUE(st.file_missing);
  std::strcpy(gs.PlayerName, "Ida");
  Write();
  GameState again = FreshGame();
  Settings st_again;
  InitSettings(st_again, 0);
  EXPECT_TRUE(ReadSettings(again, st_again, RecordMessage, file.c_str()));
  EXPECT_STREQ("Ida", again.PlayerName);
  // The sound value 2 from SetUp was written as nonzero and reads back as 1.
  EXPECT_EQ(1, st_again.sound_on);
  EXPECT_TRUE(shown.empty());
}

TEST_F(Settings_, FailedCreateIsShownOnlyForAFileThatWasRead) {
  std::string nowhere = (dir / "missing" / "Quaderon.dat").string();
  EXPECT_FALSE(ReadSettings(gs, st, RecordMessage, nowhere.c_str()));
  EXPECT_TRUE(st.file_missing);
  // A file that cannot be created is not reported when it was never read.
  WriteSettings(gs, st, RecordMessage, nowhere.c_str());
  EXPECT_TRUE(shown.empty());

  Store(ExampleFile());
  ASSERT_TRUE(Read());
  fs::remove(file);
  // Replacing a file that was read by a directory makes the write fail, and this time exactly one
  // message is shown.
  fs::create_directory(file);
  Write();
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("Quintolo: Datei Quaderon.dat konnte nicht erstellt werden!", shown[0]);
}

TEST_F(Settings_, ReadOnlyFileIsReplaced) {
  Store(ExampleFile());
  ASSERT_TRUE(Read());
  // With write permission removed for everyone, the write must still replace the file without any
  // message.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::strcpy(gs.PlayerName, "Ro");
  Write();
  EXPECT_TRUE(shown.empty());
  GameState again = FreshGame();
  EXPECT_TRUE(ReadSettings(again, st, RecordMessage, file.c_str()));
  EXPECT_STREQ("Ro", again.PlayerName);
}
