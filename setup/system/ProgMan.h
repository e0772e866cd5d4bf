// The conversation with Program Manager, opened on first use and closed
// with the object.
#pragma once
#include <string>

#include "DDE.h"

class TProgManConversation {
 public:
  explicit TProgManConversation(TDDE& dde) : FDde(dde) {}
  ~TProgManConversation();
  TProgManConversation(const TProgManConversation&) = delete;
  TProgManConversation& operator=(const TProgManConversation&) = delete;

  void Open();
  bool Execute(const std::string& command, bool ignoreNotProcessed);
  // The text the server gives for itemName ("GROUPS", a group's name).
  std::string Request(const std::string& itemName);
  // Whether group holds no item; false also when its description cannot be
  // read.
  bool GroupIsEmpty(const std::string& group);
  // Deletes item from group, or with an empty item the group itself when it
  // holds nothing; Program Manager's answers do not count.
  void RemoveEntry(const std::string& group, const std::string& item);

 private:
  TDDE& FDde;
  HSZ FService = nullptr;
  HCONV FConversation = nullptr;
};
