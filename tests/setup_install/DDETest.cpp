// The DDE client against the Program Manager that Wine provides. Wine keeps
// each group as a folder of the user's start menu and answers "GROUPS", but
// not the request for one group's items: those are looked for as files.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>

#include "DDE.h"
#include "ProgManCommands.h"
#include "SetupErrors.h"

namespace {

const char kGroup[] = "Quaderon DDE-Test";

std::string GroupFolderFile(const std::string& name) {
  char programs[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE);
  return std::string(programs) + "\\" + kGroup + "\\" + name;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Wine's Program Manager makes and removes the files a little later.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 50; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

// A conversation with PROGMAN, closed at the end.
class DDETest : public testing::Test {
 protected:
  void SetUp() override {
    Service = Dde.CreateStringHandle("PROGMAN");
    Conversation = Dde.Connect(Service, Service);
  }
  void TearDown() override {
    Dde.Execute(Conversation, DeleteGroupCommand(kGroup), true);
    Dde.Disconnect(Conversation);
    Dde.FreeStringHandle(Service);
    EXPECT_EQ(Conversation, nullptr);
    EXPECT_EQ(Service, nullptr);
  }
  std::string Groups() {
    HSZ item = Dde.CreateStringHandle("GROUPS");
    HDDEDATA data = nullptr;
    const BYTE* bytes = nullptr;
    DWORD size = 0;
    Dde.Request(Conversation, item, CF_TEXT, data, bytes, size);
    std::string text(reinterpret_cast<const char*>(bytes), size);
    Dde.UnaccessData(data);
    DdeFreeDataHandle(data);
    Dde.FreeStringHandle(item);
    return text.c_str();
  }

  TDDE Dde;
  HSZ Service = nullptr;
  HCONV Conversation = nullptr;
};

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

}  // namespace

TEST_F(DDETest, GroupWithItemsCreatedAndRemoved) {
  ASSERT_TRUE(Dde.Execute(Conversation, CreateGroupCommand(kGroup), false));
  EXPECT_NE(Groups().find(kGroup), std::string::npos);

  TProgManItem item{"Spiel", "C:\\windows\\notepad.exe", "", "", 0, "C:\\windows", false};
  ASSERT_TRUE(Dde.Execute(Conversation, AddItemCommand(item), false));
  EXPECT_TRUE(Eventually([] { return FileExists(GroupFolderFile("Spiel.lnk")); }));

  ASSERT_TRUE(Dde.Execute(Conversation, DeleteGroupCommand(kGroup), false));
  EXPECT_TRUE(Eventually([] { return !FileExists(GroupFolderFile("")); }));
}

TEST_F(DDETest, RefusedCommandRaisesUnlessIgnored) {
  EXPECT_FALSE(Dde.Execute(Conversation, "[KeinBefehl()]", true));
  EXPECT_EQ(MessageOf([&] { Dde.Execute(Conversation, "[KeinBefehl()]", false); }),
            "DDE: Anweisung fehlgeschlagen");
}

TEST(DDEClient, MissingServerNamesTheErrorCode) {
  TDDE dde;
  HSZ service = dde.CreateStringHandle("QUADERON_KEIN_DIENST");
  EXPECT_EQ(MessageOf([&] { dde.Connect(service, service); }),
            "DDE: Fehler beim Verbindungsaufbau (code: 16394)");
  dde.FreeStringHandle(service);
}
