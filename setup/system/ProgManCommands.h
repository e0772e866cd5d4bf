// The command texts of the Program Manager conversation, and the reading of
// a group's description.
#pragma once
#include <string>

// "{group}\" with which an icon name may begin.
extern const char* const GroupPrefix;

std::string CreateGroupCommand(const std::string& group);
std::string ShowGroupCommand(const std::string& group);
std::string ReplaceItemCommand(const std::string& item);
std::string DeleteItemCommand(const std::string& group, const std::string& item);
std::string DeleteGroupCommand(const std::string& group);

struct TProgManItem {
  std::string Name;  // without the group prefix
  std::string Target;
  std::string Parameters;
  std::string IconFile;  // empty: the target's icon
  int IconIndex = 0;
  std::string WorkingDir;
  bool Minimized = false;
};
// The add command for item, whatever its length.
std::string AddItemCommand(const TProgManItem& item);

// The icon name with a leading "{group}\" removed.
std::string ItemNameInGroup(const std::string& name);

// Reads a group's description ("name",path,count,...): false when it has
// not that form; otherwise empty tells whether the group holds no item.
bool ReadGroupIsEmpty(const std::string& description, bool& empty);
