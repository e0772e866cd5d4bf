// Undo in full-uninstall mode on single records: the shared-file question
// when a count reaches 0, help files with their companions, programs run at
// uninstall, and the "Deinstallation" box for a record that fails.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>

#include <fstream>

#include "BoxAnswerer.h"
#include "Forms.h"
#include "SharedFiles.h"
#include "Undo.h"
#include "WinFiles.h"
#include "WinTestSupport.h"

namespace {


// Writes the count as a DWORD value named by the full path under SharedDllsKey in
// HKEY_LOCAL_MACHINE, creating the key if needed.
void SetSharedCount(const std::string& path, DWORD count) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                           &key, nullptr));
  RegSetValueExA(key, path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
  RegCloseKey(key);
}

// True only when the key opens and holds a value for the path; a key that cannot be opened counts
// as no count.
bool HasSharedCount(const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  const bool present = RegQueryValueExA(key, path.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return present;
}

class FullUninstallTest : public TPlatformTest {
 protected:
  // A function-local static, made in the first SetUp and kept for every later test in the process.
  void SetUp() override {
    TPlatformTest::SetUp();
    static TApplication application;
  }
  // The file holds its own name; an existing file is overwritten.
  std::string MakeFile(const std::string& name) {
    std::ofstream(Dir.File(name), std::ios::binary) << name;
    return Dir.File(name);
  }
  // Undoes the records in full-uninstall mode, answering its boxes.
  bool Uninstall(std::vector<int> answers) {
    // The answerer lives through Undo and its boxes are copied before it is destroyed, so every
    // box shown during Undo is answered and kept.
    TBoxAnswerer answerer(std::move(answers));
    const bool result = Undo(Log, Setup.System.Version);
    Boxes = answerer.Boxes();
    return result;
  }
  TScratchDir Dir;
  TUndoChanges Log;
  std::vector<guidrv::MessageBoxInfo> Boxes;
};

}  // namespace

TEST_F(FullUninstallTest, SharedFileWhoseCountReachesZeroIsRemovedOnlyWhenTheUserSaysYes) {
  const std::string file = MakeFile("geteilt.dll");
  const std::string question =
      "Das System zeigt an, da\xDF die folgende freigegebene Datei von keiner anderen Anwendung mehr benutzt wird. "
      "Sind Sie sicher, da\xDF Sie diese freigegebene Datei entfernen m\xF6" "chten?\r\n\r\n" + file +
      "\r\n\r\nWenn diese Datei entfernt wird und andere Programme diese Datei noch ben\xF6tigen, funktionieren "
      "diese Programme unter Umst\xE4nden nicht mehr richtig. Falls Sie sich nicht sicher sind, w\xE4hlen Sie nein";
  // IDNO comes first, so the file it keeps is there again for the IDYES round; the count is gone
  // after either answer.
  for (int answer : {IDNO, IDYES}) {
    SetSharedCount(file, 1);
    // Each round adds its record again, because Undo empties the log.
    Log.AddRecord(rkRemoveFile, {file, "", "", ""}, ffShared);
    EXPECT_TRUE(Uninstall({answer}));
    ASSERT_EQ(1u, Boxes.size()) << answer;
    EXPECT_EQ("Freigegebene Datei entfernen?", Boxes[0].caption);
    EXPECT_EQ(question, Boxes[0].text);
    EXPECT_FALSE(HasSharedCount(file));
    EXPECT_EQ(answer == IDNO, IsExistingPath(file));
  }
  // Still used by another program: no question, the file stays.
  MakeFile("geteilt.dll");
  // With the count at 2, the file is used elsewhere: no box, and the file stays.
  SetSharedCount(file, 2);
  Log.AddRecord(rkRemoveFile, {file, "", "", ""}, ffShared);
  EXPECT_TRUE(Uninstall({IDYES}));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(IsExistingPath(file));
  // Cleanup of the registry value this test made for the path.
  SetSharedCount(file, 0);
  ReleaseSharedFileUse(file);
}

TEST_F(FullUninstallTest, HelpFileGoesWithItsCompanionsInAnyCase) {
  // Only the .GID and .FTS files with the help file's name go with it; Hilfe.txt and Text.GID
  // stay.
  for (const char* name : {"Hilfe.hlp", "Hilfe.GID", "Hilfe.FTS", "Hilfe.txt", "Text.GID"}) MakeFile(name);
  Log.AddRecord(rkRemoveFile, {Dir.File("Hilfe.hlp"), "", "", ""}, 0);
  // Text.txt was never made; removing a file that is not there still lets Undo return true.
  Log.AddRecord(rkRemoveFile, {Dir.File("Text.txt"), "", "", ""}, 0);
  EXPECT_TRUE(Uninstall({}));
  for (const char* gone : {"Hilfe.hlp", "Hilfe.GID", "Hilfe.FTS"}) EXPECT_FALSE(IsExistingPath(Dir.File(gone))) << gone;
  for (const char* kept : {"Hilfe.txt", "Text.GID"}) EXPECT_TRUE(IsExistingPath(Dir.File(kept))) << kept;
}

TEST_F(FullUninstallTest, ProgramsRunAtUninstallAndAreWaitedFor) {
  const std::string cmd = SystemDirectory() + "\\cmd.exe";
  const std::string marker = Dir.File("gelaufen.txt");
  // cmd runs in Dir, so the relative redirect writes the marker there; the marker being present as
  // soon as Undo returns shows that Undo waited for the program.
  Log.AddRecord(rkRunProgram, {cmd, "/c echo deinstalliert>gelaufen.txt", Dir.Path()}, 0);
  EXPECT_TRUE(Uninstall({}));
  EXPECT_TRUE(IsExistingPath(marker)) << "waited for";
  Log.AddRecord(rkRunProgram, {Dir.File("fehlt.exe"), "", ""}, 0);
  // A program that cannot start makes Undo return false, and no box is shown for it.
  EXPECT_FALSE(Uninstall({}));
  EXPECT_TRUE(Boxes.empty());
}

namespace {

// The shared-file key readable but not writable while this lives.
class TReadOnlySharedKey {
 public:
  // The key is opened only for reading and changing its DACL. The old DACL points into
  // FOldSecurity, which is kept so the DACL can be put back.
  TReadOnlySharedKey() {
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKey, 0, nullptr, 0, READ_CONTROL | WRITE_DAC, nullptr, &FKey,
                    nullptr);
    if (GetSecurityInfo(FKey, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &FOldDacl, nullptr,
                        &FOldSecurity) != ERROR_SUCCESS)
      return;
    EXPLICIT_ACCESS_A access = {};
    access.grfAccessPermissions = KEY_READ;
    access.grfAccessMode = SET_ACCESS;
    access.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    access.Trustee.ptstrName = const_cast<char*>("EVERYONE");
    PACL readOnly = nullptr;
    // SET_ACCESS gives EVERYONE only KEY_READ; PROTECTED_DACL_SECURITY_INFORMATION keeps inherited
    // entries from adding write rights.
    if (SetEntriesInAclA(1, &access, nullptr, &readOnly) != ERROR_SUCCESS) return;
    Changed = SetSecurityInfo(FKey, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, readOnly, nullptr) == ERROR_SUCCESS;
    LocalFree(readOnly);
  }
  // The old DACL is restored only when the new one was set; freeing FOldSecurity also frees
  // FOldDacl.
  ~TReadOnlySharedKey() {
    if (Changed)
      SetSecurityInfo(FKey, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, FOldDacl, nullptr);
    if (FOldSecurity) LocalFree(FOldSecurity);
    RegCloseKey(FKey);
  }
  bool Changed = false;

 private:
  HKEY FKey = nullptr;
  PACL FOldDacl = nullptr;
  PSECURITY_DESCRIPTOR FOldSecurity = nullptr;
};

}  // namespace

// The shared record is the newer one and fails on the read-only key with one box; the older record
// is still undone afterwards.
TEST_F(FullUninstallTest, FailingRecordShowsTheDeinstallationBoxAndTheOlderRecordsStillGo) {
  const std::string older = MakeFile("aelter.txt");
  const std::string shared = MakeFile("geteilt.dll");
  Log.AddRecord(rkRemoveFile, {older, "", "", ""}, 0);
  Log.AddRecord(rkRemoveFile, {shared, "", "", ""}, ffShared);
  bool result;
  {
    TReadOnlySharedKey key;
    // The test stops if the DACL could not be changed.
    ASSERT_TRUE(key.Changed);
    result = Uninstall({IDOK});
  }
  EXPECT_FALSE(result);
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_EQ("Deinstallation", Boxes[0].caption);
  EXPECT_EQ(std::string("Fehler beim \xD6" "ffnen des Registrierungsschl\xFC" "ssels: HKEY_LOCAL_MACHINE\\") +
                std::string(SharedDllsKey) + ".",
            Boxes[0].text);
  EXPECT_TRUE(IsExistingPath(shared));
  EXPECT_FALSE(IsExistingPath(older));
  EXPECT_TRUE(Log.Records().empty());
}
