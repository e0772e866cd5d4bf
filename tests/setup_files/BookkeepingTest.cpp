// The file step's system bookkeeping against Wine's registry, INI files and
// delayed moves: replacement at restart on both Windows families, shared
// counts in every value kind, font table entries, self-registration.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Fonts.h"
#include "RestartReplace.h"
#include "SelfRegistration.h"
#include "SharedFiles.h"
#include "WinFiles.h"
#include "WinTestSupport.h"

namespace {

const char SharedKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const char SessionManagerKey[] = "System\\CurrentControlSet\\Control\\Session Manager";

// Reads the whole file in binary. A missing file gives an empty string.
std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileText(const std::string& path, const std::string& text) {
  // Writes through a temporary binary stream, so "\r\n" lands unchanged and the file is closed at
  // the end of the statement.
  std::ofstream(path, std::ios::binary) << text;
}

// A registry value's type and bytes.
bool ReadValue(HKEY root, const char* key, const std::string& name, DWORD& type, std::string& data) {
  HKEY handle;
  if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return false;
  BYTE buffer[8192];
  DWORD size = sizeof buffer;
  // size goes in as the buffer's capacity and comes back as the value's length. The data is kept
  // only on success.
  LONG result = RegQueryValueExA(handle, name.c_str(), nullptr, &type, buffer, &size);
  RegCloseKey(handle);
  data.assign(reinterpret_cast<char*>(buffer), result == ERROR_SUCCESS ? size : 0);
  return result == ERROR_SUCCESS;
}

void SetValue(HKEY root, const char* key, const std::string& name, DWORD type, const std::string& data) {
  HKEY handle;
  // An ASSERT inside a void helper ends only this helper, not the calling test.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr));
  RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()));
  RegCloseKey(handle);
}

void DeleteValue(HKEY root, const char* key, const std::string& name) {
  HKEY handle;
  // A missing key is ignored, so cleanup can run before any value exists.
  if (RegOpenKeyExA(root, key, 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS) return;
  RegDeleteValueA(handle, name.c_str());
  RegCloseKey(handle);
}

bool ReadShared(const std::string& name, DWORD& type, std::string& data) {
  return ReadValue(HKEY_LOCAL_MACHINE, SharedKey, name, type, data);
}

class Bookkeeping : public TPlatformTest {};

TEST_F(Bookkeeping, RestartReplaceOnNTIsADelayedMove) {
  Setup.System.Version.IsNT = true;
  TScratchDir dir;
  const std::string temp = dir.File("vs-00001.tmp"), dest = dir.File("in use.dll");
  WriteFileText(temp, "new");
  RestartReplace(Setup.System.Version, temp, dest);
  RestartReplace(Setup.System.Version, temp, "");
  DWORD type;
  std::string moves;
  ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, SessionManagerKey, "PendingFileRenameOperations", type, moves));
  // Pairs of source and target ("!" marks replacing), an empty target deletes.
  EXPECT_NE(std::string::npos, moves.find("\\??\\" + temp + std::string(1, '\0') + "!\\??\\" + dest)) << moves;
  // Calling with an empty target adds temp followed by an empty string, which shows as two zero
  // bytes. The value is deleted afterward so later runs start clean.
  EXPECT_NE(std::string::npos, moves.find("\\??\\" + temp + std::string(2, '\0'))) << moves;
  DeleteValue(HKEY_LOCAL_MACHINE, SessionManagerKey, "PendingFileRenameOperations");
}

TEST_F(Bookkeeping, RestartReplaceOnWindows95WritesShortPathsIntoWinInit) {
  Setup.System.Version.IsNT = false;
  TScratchDir dir;
  const std::string ini = WindowsDirectory() + "\\WININIT.INI";
  const std::string temp = dir.File("vs-00002.tmp"), dest = dir.File("Lange Datei.dll");
  WriteFileText(temp, "new");
  WriteFileText(dest, "old");
  // Removing WININIT.INI first makes the call create the file, which must then hold exactly one
  // rename section.
  DeleteFileA(ini.c_str());
  RestartReplace(Setup.System.Version, temp, dest);
  EXPECT_EQ("[rename]\r\n" + ShortPathOf(dest) + "=" + ShortPathOf(temp) + "\r\n", ReadFileText(ini));
  // The destination name is long and contains a space, so its short form differs. This shows the
  // entry really uses short paths.
  EXPECT_NE(ShortPathOf(dest), dest);
  // An existing file gets the line at the end of its rename section.
  WriteFileText(ini, "[Rename]\r\nNUL=C:\\A.TMP\r\n[boot]\r\nx=1\r\n");
  RestartReplace(Setup.System.Version, temp, "");
  EXPECT_EQ("[Rename]\r\nNUL=C:\\A.TMP\r\nNUL=" + ShortPathOf(temp) + "\r\n[boot]\r\nx=1\r\n", ReadFileText(ini));
  DeleteFileA(ini.c_str());
}

TEST_F(Bookkeeping, SharedCountsKeepTheirKind) {
  const std::string name = "C:\\Quaderon Test\\shared.dll";
  const struct {
    const char* Case;
    DWORD Type;  // 0: no value before
    std::string Before;
    bool Existed;
    DWORD TypeAfter;
    std::string After;
  } cases[] = {
      {"new file", 0, "", false, REG_DWORD, std::string("\1\0\0\0", 4)},
      {"existing file without count", 0, "", true, REG_DWORD, std::string("\2\0\0\0", 4)},
      {"string count", REG_SZ, std::string("3", 2), true, REG_SZ, std::string("4", 2)},
      {"two bytes of binary", REG_BINARY, std::string("\x01\x01", 2), false, REG_BINARY, std::string("\x02\x01\0\0", 4)},
      {"dword count", REG_DWORD, std::string("\x05\0\0\0", 4), false, REG_DWORD, std::string("\6\0\0\0", 4)},
      {"negative count", REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4), true, REG_DWORD, std::string("\2\0\0\0", 4)},
      {"string that is no number", REG_SZ, std::string("x", 2), false, REG_DWORD, std::string("\1\0\0\0", 4)},
      {"five bytes of binary", REG_BINARY, std::string("\1\0\0\0\0", 5), false, REG_DWORD, std::string("\1\0\0\0", 4)},
  };
  // Each case deletes the value first, so cases do not see each other's counts. Worked examples:
  // two binary bytes 01 01 read as 0x0101, plus 1 gives 02 01 00 00, still binary. An existing
  // file with no count, or a negative count, becomes 2. A string that is no number, or five binary
  // bytes, is replaced by DWORD 1.
  for (const auto& c : cases) {
    DeleteValue(HKEY_LOCAL_MACHINE, SharedKey, name);
    if (c.Type) SetValue(HKEY_LOCAL_MACHINE, SharedKey, name, c.Type, c.Before);
    AddSharedFileUse(name, c.Existed);
    DWORD type;
    std::string data;
    ASSERT_TRUE(ReadShared(name, type, data)) << c.Case;
    EXPECT_EQ(c.TypeAfter, type) << c.Case;
    EXPECT_EQ(c.After, data) << c.Case;
  }
  DeleteValue(HKEY_LOCAL_MACHINE, SharedKey, name);
}

TEST_F(Bookkeeping, ReleasingCountsDownAndRemovesTheLastUse) {
  const std::string name = "C:\\Quaderon Test\\released.dll";
  DeleteValue(HKEY_LOCAL_MACHINE, SharedKey, name);
  // With no value, releasing reports false and leaves nothing behind.
  EXPECT_FALSE(ReleaseSharedFileUse(name));
  AddSharedFileUse(name, true);  // 2: the copy that was there, and ours
  EXPECT_FALSE(ReleaseSharedFileUse(name));
  DWORD type;
  std::string data;
  ASSERT_TRUE(ReadShared(name, type, data));
  EXPECT_EQ(std::string("\1\0\0\0", 4), data);
  // The last use reports true and removes the value.
  EXPECT_TRUE(ReleaseSharedFileUse(name));
  EXPECT_FALSE(ReadShared(name, type, data));
  // An unreadable count counts as 2: one use is left and the file stays.
  SetValue(HKEY_LOCAL_MACHINE, SharedKey, name, REG_SZ, std::string("kaputt", 7));
  EXPECT_FALSE(ReleaseSharedFileUse(name));
  ASSERT_TRUE(ReadShared(name, type, data));
  EXPECT_EQ(DWORD(REG_DWORD), type);
  EXPECT_EQ(std::string("\1\0\0\0", 4), data);
  DeleteValue(HKEY_LOCAL_MACHINE, SharedKey, name);
}

TEST_F(Bookkeeping, FontsAreEnteredByBareNameOnlyInTheFontsFolder) {
  // A bare name is given only when the directory matches exactly. The lowercase "fonts" case gets
  // the full path, so the comparison is case-sensitive.
  EXPECT_EQ("quad.ttf", FontFileValue("C:\\windows\\Fonts\\quad.ttf", "C:\\windows\\Fonts"));
  EXPECT_EQ("C:\\windows\\fonts\\quad.ttf", FontFileValue("C:\\windows\\fonts\\quad.ttf", "C:\\windows\\Fonts"));
  EXPECT_EQ("C:\\Spiel\\quad.ttf", FontFileValue("C:\\Spiel\\quad.ttf", "C:\\windows\\Fonts"));
  Setup.System.Version.IsNT = true;
  // With IsNT set, the entry lands in the Fonts profile section, where GetProfileStringA reads it
  // back. Writing a null value removes it afterward.
  EnterFontInTable(Setup.System.Version, nullptr, "Quaderon Test (TrueType)", "quad.ttf");
  char value[64];
  GetProfileStringA("Fonts", "Quaderon Test (TrueType)", "", value, sizeof value);
  EXPECT_STREQ("quad.ttf", value);
  WriteProfileStringA("Fonts", "Quaderon Test (TrueType)", nullptr);
}

TEST_F(Bookkeeping, SelfRegistrationCallsTheExports) {
  const std::string server = "test_server.dll";
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QuaderonTests\\Server");
  // An empty string means success. The test server records it as Registered = 1 under the current
  // user's key, which is deleted first so the value comes only from this call.
  EXPECT_EQ("", TryDllRegisterServer(server));
  DWORD type;
  std::string registered;
  EXPECT_TRUE(ReadValue(HKEY_CURRENT_USER, "Software\\QuaderonTests\\Server", "Registered", type, registered));
  EXPECT_EQ(std::string("\1\0\0\0", 4), registered);
  EXPECT_TRUE(CallDllUnregisterServer(server));
  EXPECT_FALSE(CallDllUnregisterServer(server));  // the key is gone: a failure code
  // The messages name the failing step: LoadLibrary fails with code 126 for a missing file, and
  // kernel32.dll loads but lacks the export.
  EXPECT_EQ("LoadLibrary fehlgeschlagen; Code 126", TryDllRegisterServer("no such server.dll"));
  EXPECT_EQ("DllRegisterServer Export nicht gefunden", TryDllRegisterServer("kernel32.dll"));
  EXPECT_FALSE(CallDllUnregisterServer("kernel32.dll"));
  // A crash inside an export is swallowed: code 0, and this process goes on.
  EXPECT_EQ("DllRegisterServer fehlgeschlagen; Code 0", TryDllRegisterServer("crash_server.dll"));
  EXPECT_FALSE(CallDllUnregisterServer("crash_server.dll"));
}

// Counts the registered announcement message on this thread's window. Everything else goes to the
// default procedure.
int Announcements = 0;
LRESULT CALLBACK CountAnnouncements(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == RegisterWindowMessageA("QuaderonTestAnnounce")) ++Announcements;
  return DefWindowProcA(window, message, w, l);
}

DWORD WINAPI EndHungTest(void* finished) {
  // If the test has not set the event within 20 seconds, the process exits with code 3. A hang
  // caused by unanswered sent messages then ends the run instead of blocking it forever.
  if (WaitForSingleObject(finished, 20000) == WAIT_TIMEOUT) {
    fprintf(stderr, "self-registration hung on a message to this thread's window\n");
    ExitProcess(3);
  }
  return 0;
}

// A server that sends a message to every window while it registers: setup's
// own windows answer it while setup waits, at registration and at removal.
TEST_F(Bookkeeping, SelfRegistrationServesMessagesSentToSetupsWindows) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CountAnnouncements;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "QuaderonAnnounceCounter";
  RegisterClassA(&windowClass);
  // The window belongs to this thread, so a message sent to it can only be handled while this
  // thread processes messages during the calls.
  HWND window = CreateWindowA("QuaderonAnnounceCounter", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  HANDLE finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE watchdog = CreateThread(nullptr, 0, EndHungTest, finished, 0, nullptr);
  Announcements = 0;
  EXPECT_EQ("", TryDllRegisterServer("broadcast_server.dll"));
  EXPECT_TRUE(CallDllUnregisterServer("broadcast_server.dll"));
  // The manual-reset event stops the watchdog once both calls return. The test waits for that
  // thread to end before closing the handles.
  SetEvent(finished);
  WaitForSingleObject(watchdog, INFINITE);
  CloseHandle(watchdog);
  CloseHandle(finished);
  DestroyWindow(window);
  // Two announcements mean one during registration and one during removal, each answered while
  // setup waited.
  EXPECT_EQ(Announcements, 2);
}

}  // namespace
