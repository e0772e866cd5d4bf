// The Program Manager command texts and the reading of a group's description.
#include <gtest/gtest.h>

#include "ProgManCommands.h"

// DeleteItemCommand returns two commands in one text: the group is shown first, so that the
// deletion applies to that group.
TEST(ProgManCommands, GroupAndItemCommands) {
  EXPECT_EQ(CreateGroupCommand("Quaderon"), "[CreateGroup(\"Quaderon\")]");
  EXPECT_EQ(ShowGroupCommand("Quaderon"), "[ShowGroup(\"Quaderon\",5)]");
  EXPECT_EQ(ReplaceItemCommand("Spiel"), "[ReplaceItem(\"Spiel\")]");
  EXPECT_EQ(DeleteItemCommand("Quaderon", "Spiel"),
            "[ShowGroup(\"Quaderon\",5)][DeleteItem(\"Spiel\")]");
  EXPECT_EQ(DeleteGroupCommand("Quaderon"), "[DeleteGroup(\"Quaderon\")]");
}

// The path is trimmed and quoted only when it holds a space, with the arguments after the closing
// quote; the icon file and the working directory are quoted, and empty fields stay as bare commas.
// A true last flag adds two more fields ending in 1; without it, the command ends at the working
// directory.
TEST(ProgManCommands, AddItemFields) {
  struct Case {
    TProgManItem item;
    const char* command;
  } cases[] = {
      {{"Spiel", "C:\\Q\\Q.EXE", "", "", 0, "", false}, "[AddItem(C:\\Q\\Q.EXE,\"Spiel\",,,,,)]"},
      {{"Spiel", " C:\\Mein Spiel\\Q.EXE ", "/x", "", 0, "", false},
       "[AddItem(\"C:\\Mein Spiel\\Q.EXE\" /x,\"Spiel\",,,,,)]"},
      {{"Spiel", "C:\\Q\\Q.EXE", "", "C:\\Q\\I.ICO", 3, "C:\\Q", true},
       "[AddItem(C:\\Q\\Q.EXE,\"Spiel\",\"C:\\Q\\I.ICO\",3,,,\"C:\\Q\",,1)]"},
      {{"Spiel", "C:\\Q\\Q.EXE", "", "", 0, "C:\\Q", false},
       "[AddItem(C:\\Q\\Q.EXE,\"Spiel\",,,,,\"C:\\Q\")]"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddItemCommand(c.item), c.command);
}

// The expected length is the short command, which has a space between the path and the empty
// arguments, plus the 5000 argument characters; the tail shows that the fields after the arguments
// survive.
TEST(ProgManCommands, LongAddItemIsNeverCut) {
  TProgManItem item{"Spiel", "C:\\Q\\Q.EXE", std::string(5000, 'a'), "", 0, "", true};
  std::string command = AddItemCommand(item);
  EXPECT_EQ(command.size(), std::string("[AddItem(C:\\Q\\Q.EXE ,\"Spiel\",,,,,,,1)]").size() + 5000);
  EXPECT_EQ(command.substr(command.size() - 6), ",,,1)]");
}

// Only the exact lowercase "{group}\" prefix is removed: no backslash, another case or another
// constant leaves the name unchanged.
TEST(ProgManCommands, ItemNameLosesOnlyTheGroupPrefix) {
  EXPECT_EQ(ItemNameInGroup("{group}\\Quaderon"), "Quaderon");
  EXPECT_EQ(ItemNameInGroup("{group}Quaderon"), "{group}Quaderon");
  EXPECT_EQ(ItemNameInGroup("{GROUP}\\Quaderon"), "{GROUP}\\Quaderon");
  EXPECT_EQ(ItemNameInGroup("{userdesktop}\\Quaderon"), "{userdesktop}\\Quaderon");
}

// Readable needs a quoted group name, a path and a third field; empty means that field is 0. A
// comma inside the quotes does not split the name. An empty third field reads, but as not empty.
// An unquoted name, a missing field or empty text is unreadable.
TEST(ProgManCommands, GroupDescription) {
  struct Case {
    const char* text;
    bool readable, empty;
  } cases[] = {
      {"\"Quaderon\",C:\\WINDOWS\\QUADERON.GRP,0,0,0,0,0,0,0\r\n", true, true},
      {"\"Quaderon\",C:\\WINDOWS\\QUADERON.GRP,2,0,0,0,0,0,0\r\n\"Spiel\",\"Q.EXE\",,0,0,0,0,0",
       true, false},
      {"\"Ein, zwei\",C:\\G.GRP,0", true, true},
      {"\"Quaderon\",C:\\G.GRP,", true, false},
      {"\"Quaderon\",C:\\G.GRP", false, false},
      {"Quaderon,C:\\G.GRP,0", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    bool empty = false;
    EXPECT_EQ(ReadGroupIsEmpty(c.text, empty), c.readable) << c.text;
    // Empty is only checked after a successful read, because the test does not define its value
    // after a failed one.
    if (c.readable) {
      EXPECT_EQ(empty, c.empty) << c.text;
    }
  }
}
