/*
 * Builds the bracketed command strings Program Manager executes and reads the item count from its
 * group descriptions. Each command is plain text, with names placed between double quotes as
 * given.
 */
#include "ProgManCommands.h"

#include "Format.h"
#include "PathUtil.h"

// Item names carrying this prefix belong to the group; ItemNameInGroup strips it.
const char* const GroupPrefix = "{group}\\";

std::string CreateGroupCommand(const std::string& group) {
  return "[CreateGroup(\"" + group + "\")]";
}

std::string ShowGroupCommand(const std::string& group) {
  return "[ShowGroup(\"" + group + "\",5)]";
}

std::string ReplaceItemCommand(const std::string& item) {
  return "[ReplaceItem(\"" + item + "\")]";
}

std::string DeleteItemCommand(const std::string& group, const std::string& item) {
  // ShowGroup comes first because DeleteItem names only the item.
  return ShowGroupCommand(group) + "[DeleteItem(\"" + item + "\")]";
}

std::string DeleteGroupCommand(const std::string& group) {
  return "[DeleteGroup(\"" + group + "\")]";
}

// Both icon branches end at the same field, so the working directory and the ",,1" minimize flag
// land at fixed positions. Name "App" alone gives [AddItem(target,"App",,,,,)].
std::string AddItemCommand(const TProgManItem& item) {
  std::string command = Format("[AddItem(%s", {QuoteIfSpaced(item.Target)});
  if (!item.Parameters.empty()) command += Format(" %s", {item.Parameters});
  command += Format(",\"%s\"", {item.Name});
  if (!item.IconFile.empty())
    command += Format(",\"%s\",%d,,,", {item.IconFile, item.IconIndex});
  else
    command += ",,,,,";
  if (!item.WorkingDir.empty()) command += Format("\"%s\"", {item.WorkingDir});
  if (item.Minimized) command += ",,1";
  return command + ")]";
}

std::string ItemNameInGroup(const std::string& name) {
  const std::string prefix = GroupPrefix;
  // Only an exact-case prefix is stripped: "{group}\Readme" gives "Readme", and other names pass
  // unchanged.
  if (name.compare(0, prefix.size(), prefix) == 0) return name.substr(prefix.size());
  return name;
}

bool ReadGroupIsEmpty(const std::string& description, bool& empty) {
  // The item count follows the quoted name and the group file's path.
  size_t at = description.find('"');
  if (at != std::string::npos) at = description.find('"', at + 1);
  if (at != std::string::npos) at = description.find(',', at + 1);
  if (at != std::string::npos) at = description.find(',', at + 1);
  // Without two quotes and two commas after them, the text is not a readable description, and
  // empty is left untouched.
  if (at == std::string::npos) return false;
  // Only the first digit is checked: in "\"Tools\",C:\WIN\TOOLS.GRP,0" the '0' means empty; a
  // count of "12" means not empty.
  empty = at + 1 < description.size() && description[at + 1] == '0';
  return true;
}
