// The uninstall log saved to its file, checked byte for byte against bytes
// written out by hand; removing files by pattern; starting a program.
#include <gtest/gtest.h>

#include <fstream>

#include "InstallTestSupport.h"
#include "RunAndRemove.h"
#include "SetupErrors.h"
#include "UndoChanges.h"
#include "UndoFixture.h"

namespace {

// Saves TUndoChanges logs and compares each file with the fixture header followed by records
// spelled out by hand, and checks that saving to a missing folder or to a file held open elsewhere
// throws EInOutError. The remaining tests remove a directory tree through RemoveFilesAndDirs, with
// and without a remover callback, and start a copy of cmd.exe through StartProgram from a path
// with blanks. FileBytes returns the raw bytes ReadSavedLog reads from the file.
std::string FileBytes(const std::string& path) { return ReadSavedLog(path).Bytes; }

}  // namespace

TEST(UndoLog, SavedFilesByteForByte) {
  TInstallSetup setup(0);
  const std::string file = setup.Root() + "\\unins000.dat";
  TUndoChanges log;
  log.SaveToFile(file);
  // A log with no records saves only the 340-byte header with count 0 and empty fields.
  EXPECT_EQ(FileBytes(file), HandMadeUndoHeader(0, "", "", 0));

  log.AppId = std::string(70, 'Q');
  log.AppDir = "C:\\Spiele";
  log.AdminInstall = true;
  log.AddRecord(1, {"C:\\Spiele"}, 2);
  log.AddRecord(9, {"Software\\Q", "Farbe"}, int32_t(0x80000001u));
  // This record's data is cut at 64985 bytes, so "c" and the second string's NUL never reach the
  // file.
  log.AddRecord(0, {std::string(40000, 'a'), std::string(40000, 'b'), "c"}, 1);
  log.SaveToFile(file);
  std::string expected = HandMadeUndoHeader(3, std::string(63, 'Q'), "C:\\Spiele", 1);
  // Kind 1, flags 2: the length 10 is the 9 characters of the path plus its NUL.
  expected += std::string(8, '\0') + std::string("\x02\0\0\0" "\x01" "\x0A\0", 7) + "C:\\Spiele" + '\0';
  expected += std::string(8, '\0') + std::string("\x01\0\0\x80" "\x09" "\x11\0", 7) +
              std::string("Software\\Q\0Farbe\0", 17);
  expected += std::string(8, '\0') + std::string("\x01\0\0\0" "\x00" "\xD9\xFD", 7) +
              std::string(40000, 'a') + '\0' + std::string(24984, 'b');
  EXPECT_EQ(FileBytes(file), expected);

  // Clear empties the records and resets the header fields too.
  log.Clear();
  EXPECT_TRUE(log.Records().empty());
  EXPECT_TRUE(log.AppId.empty() && log.AppDir.empty() && !log.AdminInstall);
}

TEST(UndoLog, SavingWhereNoFileCanBeMadeIsAnInputOutputError) {
  TInstallSetup setup(0);
  TUndoChanges log;
  EXPECT_THROW(log.SaveToFile(setup.Root() + "\\fehlt\\unins000.dat"), EInOutError);
  // A file open elsewhere cannot be written: the log is not shared.
  const std::string file = setup.Root() + "\\offen.dat";
  // Sharing only reads refuses any later opener asking for write access, so SaveToFile cannot open
  // the file.
  HANDLE open = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_THROW(log.SaveToFile(file), EInOutError);
  CloseHandle(open);
}

TEST(RemoveFilesAndDirs, ReadOnlyFilesGoAndADirectoryThatStaysGivesFalse) {
  TInstallSetup setup(0);
  const std::string dir = setup.Root() + "\\weg";
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "\\unter").c_str(), nullptr);
  MakeFile(dir + "\\nur-lesen.txt", FILE_ATTRIBUTE_READONLY);
  MakeFile(dir + "\\unter\\a.txt");
  MakeFile(dir + "\\offen.txt");
  HANDLE open = CreateFileA((dir + "\\offen.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // The read-only file and the subfolder go, but the open file keeps the directory alive, so the
  // call returns false.
  EXPECT_FALSE(RemoveFilesAndDirs(dir, true, true, true));
  EXPECT_FALSE(Exists(dir + "\\nur-lesen.txt"));
  EXPECT_FALSE(Exists(dir + "\\unter"));
  EXPECT_TRUE(Exists(dir + "\\offen.txt"));
  CloseHandle(open);

  // The remover, when given, removes the directories and hears of the list.
  TSimpleStringList removed;
  int calls = 0;
  // The remover is called once, for the directory itself since the subfolder is already gone, and
  // receives the list passed in.
  EXPECT_TRUE(RemoveFilesAndDirs(dir, true, true, true, &removed,
                                 [&](const std::string& d, TSimpleStringList* list) {
                                   ++calls;
                                   list->Add(d);
                                   return RemoveDirectoryA(d.c_str()) != FALSE;
                                 }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(removed.Count(), 1u);
  EXPECT_FALSE(Exists(dir));
}

TEST(StartProgram, QuotesABlankPathAndStartsInTheProgramsDirectory) {
  TInstallSetup setup(0);
  const std::string dir = setup.Root() + "\\mit Leerzeichen";
  CreateDirectoryA(dir.c_str(), nullptr);
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string program = dir + "\\kommando zeile.exe";
  ASSERT_TRUE(CopyFileA((std::string(system) + "\\cmd.exe").c_str(), program.c_str(), FALSE));
  unsigned long error = 0;
  int served = 0;
  // The program path has blanks around and inside it; cmd writes its current directory into
  // wo.txt, a path relative to that directory.
  ASSERT_TRUE(StartProgram(" " + program + " ", "/c cd > wo.txt", "", true, [&] { ++served; }, error))
      << error;
  EXPECT_GE(served, 1);
  std::ifstream in(dir + "\\wo.txt");
  std::string where;
  std::getline(in, where);
  // The current directory ends in the program's folder, so the program was started there.
  EXPECT_EQ(where.substr(where.size() - std::string("\\mit Leerzeichen").size()), "\\mit Leerzeichen");

  EXPECT_FALSE(StartProgram(dir + "\\fehlt.exe", "", "", true, nullptr, error));
  // A missing program gives false and the system error code in error.
  EXPECT_EQ(error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}
