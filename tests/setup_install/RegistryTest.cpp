// Registry entries and the uninstall registration against Wine's registry.
#include <gtest/gtest.h>

#include <functional>

#include "RegistryEntries.h"
#include "RegistryKeys.h"
#include "SharedFiles.h"
#include "UninstallEntry.h"
#include "WinRegIni.h"
#include "WinTestSupport.h"

namespace {

// Deleted with its whole tree before and after each test, so every test starts without the key.
const char kTestKey[] = "Software\\Quaderon-Test";

// Reads a value back: its type and bytes; false when it is missing.
bool ReadValue(HKEY root, const std::string& key, const std::string& name, DWORD& type,
               std::string& data) {
  // Values over 1024 bytes make the query fail, and the function then returns false.
  char buf[1024];
  DWORD size = sizeof buf;
  HKEY h;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
  LONG rc = RegQueryValueExA(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  // On failure the data is cleared, so a value left from an earlier read is never compared; on
  // success it holds the stored bytes, terminators included.
  data.assign(buf, rc == ERROR_SUCCESS ? size : 0);
  return rc == ERROR_SUCCESS;
}

bool KeyExists(HKEY root, const std::string& key) {
  HKEY h;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

// Returns the message of an Exception thrown by the action, or empty text when none is thrown;
// other exception types pass through.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

RegistryItem Item(uint8_t type, const std::string& name, const std::string& data, uint8_t options = 0) {
  RegistryItem item;
  item.Root = rootCurrentUser;
  item.KeyPath = kTestKey;
  item.ValueName = name;
  item.DataType = type;
  item.Data = data;
  item.Options = options;
  return item;
}

class RegistryTest : public TPlatformTest {
 protected:
  void SetUp() override {
    TPlatformTest::SetUp();
    DeleteRegKeyTree(Setup.System.Version, HKEY_CURRENT_USER, kTestKey);
  }
  void TearDown() override {
    DeleteRegKeyTree(Setup.System.Version, HKEY_CURRENT_USER, kTestKey);
    TPlatformTest::TearDown();
  }
  // Passes the item's own key path and value name, so each test sets only the fields it varies.
  void Write(const RegistryItem& item) { WriteRegistryItem(Setup.Dirs, nullptr, item, item.KeyPath, item.ValueName); }
};

}  // namespace

// Strings read back with their terminating null: "Wert \xE4" is six characters, so seven bytes. An
// empty name writes the key's unnamed value. A DWORD keeps the first four of five bytes. The 300
// binary bytes are i*7 wrapped to a byte.
TEST_F(RegistryTest, EveryValueTypeReadsBack) {
  std::string binary(300, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = char(i * 7);
  struct Case {
    RegistryItem item;
    DWORD type;
    std::string data;
  } cases[] = {
      {Item(rdtString, "Text", "Wert \xE4"), REG_SZ, std::string("Wert \xE4", 7)},
      {Item(rdtString, "", "unbenannt"), REG_SZ, std::string("unbenannt", 10)},
      {Item(rdtExpandString, "Pfad", "%SystemRoot%\\x"), REG_EXPAND_SZ,
       std::string("%SystemRoot%\\x", 15)},
      {Item(rdtDWord, "Zahl", std::string("\x01\x02\x03\x04\x05", 5)), REG_DWORD,
       "\x01\x02\x03\x04"},
      {Item(rdtBinary, "Daten", binary), REG_BINARY, binary},
  };
  for (const Case& c : cases) {
    Write(c.item);
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, kTestKey, c.item.ValueName, type, data)) << c.item.ValueName;
    EXPECT_EQ(type, c.type) << c.item.ValueName;
    EXPECT_EQ(data, c.data) << c.item.ValueName;
  }
}

// rdtNone creates only the key, so no unnamed value exists. regCreateOnlyIfMissing leaves the
// existing "alt", and a plain write then replaces it with "neu".
TEST_F(RegistryTest, KeyOnlyAndCreateOnlyIfMissing) {
  Write(Item(rdtNone, "", "", 0));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kTestKey));
  DWORD type = 0;
  std::string data;
  EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kTestKey, "", type, data));

  Write(Item(rdtString, "Text", "alt"));
  Write(Item(rdtString, "Text", "neu", regCreateOnlyIfMissing));
  ReadValue(HKEY_CURRENT_USER, kTestKey, "Text", type, data);
  EXPECT_EQ(data, std::string("alt", 4));
  Write(Item(rdtString, "Text", "neu"));
  ReadValue(HKEY_CURRENT_USER, kTestKey, "Text", type, data);
  EXPECT_EQ(data, std::string("neu", 4));
}

// Each message must start with the prefix, the root and the key path, then a line break. The first
// check also requires text after that line, a reason. An empty key path and a 300-character key
// fail creation; a 20000-character value name fails writing, with the message naming the key, not
// the value.
TEST_F(RegistryTest, RefusedNamesGiveTheMessageWithTheReason) {
  RegistryItem empty = Item(rdtString, "x", "y");
  empty.KeyPath = "";
  std::string message = MessageOf([&] { Write(empty); });
  EXPECT_EQ(message.rfind("Fehler beim Erstellen des Registrierungsschl\xFCssels: HKEY_CURRENT_USER\\\r\n", 0), 0u)
      << message;
  EXPECT_GT(message.size(), std::string("Fehler beim Erstellen des Registrierungsschl\xFCssels: HKEY_CURRENT_USER\\\r\n").size());

  RegistryItem longKey = Item(rdtString, "x", "y");
  longKey.KeyPath = std::string(kTestKey) + "\\" + std::string(300, 'k');
  message = MessageOf([&] { Write(longKey); });
  EXPECT_EQ(message.rfind("Fehler beim Erstellen des Registrierungsschl\xFCssels: HKEY_CURRENT_USER\\" + longKey.KeyPath + "\r\n", 0), 0u);

  RegistryItem longName = Item(rdtString, std::string(20000, 'n'), "y");
  message = MessageOf([&] { Write(longName); });
  EXPECT_EQ(message.rfind(std::string("Fehler beim Schreiben des Registrierungsschl\xFCssels: HKEY_CURRENT_USER\\") + kTestKey + "\r\n", 0), 0u)
      << message;
}

// A root without a name is written as "0x" and eight uppercase hex digits.
TEST(RootKeyNames, NamedAndOthers) {
  EXPECT_EQ(RootKeyName(0x80000000), "HKEY_CLASSES_ROOT");
  EXPECT_EQ(RootKeyName(0x80000001), "HKEY_CURRENT_USER");
  EXPECT_EQ(RootKeyName(0x80000002), "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(RootKeyName(0x12345678), "0x12345678");
}

namespace {

const char kTitle[] = "Quaderon-Test 1.1";

class UninstallEntryTest : public TPlatformTest {
 protected:
  void SetUp() override {
    TPlatformTest::SetUp();
    Clean();
  }
  void TearDown() override {
    Clean();
    TPlatformTest::TearDown();
  }
  // Removes entries _vs1 to _vs4 under both roots, covering every number the tests below create.
  void Clean() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
      for (int n = 1; n <= 4; ++n)
        DeleteRegKeyTree(Setup.System.Version, root, std::string(UninstallKeyPath) + "\\" + kTitle + "_vs" + std::to_string(n));
  }
  static std::string Entry(int n) {
    return std::string(UninstallKeyPath) + "\\" + kTitle + "_vs" + std::to_string(n);
  }
  TInstallRun Run;
};

}  // namespace

// Entries are numbered per title from _vs1, each call taking the next free number, under HKLM for
// an administrator and HKCU otherwise, never the other root. Values keep their terminator; a path
// with a space is quoted, one without is not. With the last argument true the call returns _vs1,
// and afterwards _vs2 and _vs3 are gone.
TEST_F(UninstallEntryTest, NumberedEntriesUnderTheRootOfTheRights) {
  const std::string exe = "C:\\Program Files\\Quaderon\\unins000.exe";
  for (bool admin : {true, false}) {
    HKEY root = admin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    EXPECT_EQ(CreateUninstallEntry(Run, Setup.System.Version, admin, kTitle, exe, false), Entry(1));
    EXPECT_EQ(CreateUninstallEntry(Run, Setup.System.Version, admin, kTitle, "C:\\Q\\unins001.exe", false), Entry(2));
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(root, Entry(1), "DisplayName", type, data));
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(data, std::string(kTitle, sizeof kTitle));
    ASSERT_TRUE(ReadValue(root, Entry(1), "UninstallString", type, data));
    EXPECT_EQ(data, std::string("\"" + exe + "\"").append(1, '\0'));
    ASSERT_TRUE(ReadValue(root, Entry(2), "UninstallString", type, data));
    EXPECT_EQ(data, std::string("C:\\Q\\unins001.exe", 18));
    EXPECT_EQ(KeyExists(admin ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, Entry(1)), false);

    EXPECT_EQ(CreateUninstallEntry(Run, Setup.System.Version, admin, kTitle, exe, false), Entry(3));
    EXPECT_EQ(CreateUninstallEntry(Run, Setup.System.Version, admin, kTitle, exe, true), Entry(1));
    EXPECT_TRUE(KeyExists(root, Entry(1)));
    EXPECT_FALSE(KeyExists(root, Entry(2)));
    EXPECT_FALSE(KeyExists(root, Entry(3)));
    // Cleared inside the loop, so the second root also starts numbering at _vs1.
    Clean();
  }
}

// Without the new shell the call returns empty text and creates no key.
TEST_F(UninstallEntryTest, NoEntryWithoutTheNewShell) {
  Setup.System.Version.IsNewShell = false;
  EXPECT_EQ(CreateUninstallEntry(Run, Setup.System.Version, true, kTitle, "C:\\Q\\unins000.exe", false), "");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Entry(1)));
}

namespace {

const char kSharedFile[] = "C:\\Quaderon-Test\\geteilt.dll";
const char SharedDllsKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

class SharedFilesTest : public testing::Test {
 protected:
  void SetUp() override { Delete(); }
  void TearDown() override { Delete(); }
  // Deletes just the one value, leaving any other counts in the shared key as they were.
  void Delete() {
    HKEY h;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, 0, KEY_SET_VALUE, &h) != ERROR_SUCCESS) return;
    RegDeleteValueA(h, kSharedFile);
    RegCloseKey(h);
  }
  // Writes raw type and bytes, to plant counts of kinds that AddSharedFileUse would not create.
  void Set(DWORD type, const std::string& data) {
    HKEY h;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
    RegSetValueExA(h, kSharedFile, 0, type, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()));
    RegCloseKey(h);
  }
  bool Get(DWORD& type, std::string& data) { return ReadValue(HKEY_LOCAL_MACHINE, SharedDllsKeyPath, kSharedFile, type, data); }
};

}  // namespace

// A true flag on a missing value creates the DWORD 2. A release returns true only when it takes
// the count to zero and deletes the value, and false on a missing value. Counts keep their type:
// the string "3" becomes "4", and binary 05 01, read as 0x0105, becomes 0x0106 written in four
// bytes. An unreadable string becomes the DWORD 1.
TEST_F(SharedFilesTest, CountsKeepTheirKind) {
  DWORD type = 0;
  std::string data;
  AddSharedFileUse(kSharedFile, true);
  ASSERT_TRUE(Get(type, data));
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(data, std::string("\x02\0\0\0", 4));
  EXPECT_FALSE(ReleaseSharedFileUse(kSharedFile));
  Get(type, data);
  EXPECT_EQ(data, std::string("\x01\0\0\0", 4));
  EXPECT_TRUE(ReleaseSharedFileUse(kSharedFile));
  EXPECT_FALSE(Get(type, data));
  EXPECT_FALSE(ReleaseSharedFileUse(kSharedFile));

  Set(REG_SZ, std::string("3", 2));
  AddSharedFileUse(kSharedFile, false);
  Get(type, data);
  EXPECT_EQ(type, DWORD(REG_SZ));
  EXPECT_EQ(data, std::string("4", 2));

  Set(REG_BINARY, std::string("\x05\x01", 2));
  AddSharedFileUse(kSharedFile, false);
  Get(type, data);
  EXPECT_EQ(type, DWORD(REG_BINARY));
  EXPECT_EQ(data, std::string("\x06\x01\0\0", 4));

  Set(REG_SZ, std::string("kaputt", 7));
  EXPECT_FALSE(ReleaseSharedFileUse(kSharedFile));
  Get(type, data);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(data, std::string("\x01\0\0\0", 4));
}
