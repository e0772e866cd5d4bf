/*
 * Keeps one Program Manager conversation over a shared TDDE. Execute and Request open it on demand
 * with "PROGMAN" as both service and topic, and the destructor disconnects and frees the service
 * handle. RemoveEntry builds delete commands and decides emptiness from the group's description
 * text.
 */
#include "ProgMan.h"

#include "ProgManCommands.h"

TProgManConversation::~TProgManConversation() {
  FDde.Disconnect(FConversation);
  FDde.FreeStringHandle(FService);
}

void TProgManConversation::Open() {
  // Opening again does nothing. If Connect raises, the service handle is kept for the next
  // attempt.
  if (FConversation) return;
  if (!FService) FService = FDde.CreateStringHandle("PROGMAN");
  FConversation = FDde.Connect(FService, FService);
}

bool TProgManConversation::Execute(const std::string& command, bool ignoreNotProcessed) {
  Open();
  return FDde.Execute(FConversation, command, ignoreNotProcessed);
}

std::string TProgManConversation::Request(const std::string& itemName) {
  Open();
  // The item handle and the answer are released on every path.
  struct TAnswer {
    TDDE& Dde;
    HSZ Item = nullptr;
    HDDEDATA Data = nullptr;
    // Frees the answer before the item handle; both are skipped when never set.
    ~TAnswer() {
      if (Data) DdeFreeDataHandle(Data);
      Dde.FreeStringHandle(Item);
    }
  } answer{FDde};
  answer.Item = FDde.CreateStringHandle(itemName);
  const BYTE* bytes = nullptr;
  DWORD size = 0;
  FDde.Request(FConversation, answer.Item, CF_TEXT, answer.Data, bytes, size);
  std::string text(reinterpret_cast<const char*>(bytes), size);
  FDde.UnaccessData(answer.Data);
  // Returning c_str() cuts the copy at its first NUL, dropping the text's terminator and anything
  // after it.
  return text.c_str();
}

bool TProgManConversation::GroupIsEmpty(const std::string& group) {
  bool empty = false;
  // An unreadable description counts as not empty, so the group is kept.
  return ReadGroupIsEmpty(Request(group), empty) && empty;
}

void TProgManConversation::RemoveEntry(const std::string& group, const std::string& item) {
  // A refused delete returns false and is ignored.
  if (!item.empty())
    Execute(DeleteItemCommand(group, item), true);
  else if (GroupIsEmpty(group))
    Execute(DeleteGroupCommand(group), true);
}
