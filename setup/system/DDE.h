// A small DDE client: the conversation with Program Manager about program
// groups and their items.
#pragma once
#include <windows.h>
#include <ddeml.h>

#include <string>

class TDDE {
 public:
  TDDE();
  ~TDDE();
  TDDE(const TDDE&) = delete;
  TDDE& operator=(const TDDE&) = delete;

  HSZ CreateStringHandle(const std::string& text);
  void FreeStringHandle(HSZ& handle);
  HCONV Connect(HSZ service, HSZ topic);
  void Disconnect(HCONV& conversation);
  // Sends command; false when the server did not process it and
  // ignoreNotProcessed is set, otherwise that raises as well.
  bool Execute(HCONV conversation, const std::string& command, bool ignoreNotProcessed);
  // Asks for item and gives access to the answer; the caller ends the
  // access with UnaccessData.
  void Request(HCONV conversation, HSZ item, UINT format, HDDEDATA& data, const BYTE*& bytes,
               DWORD& size);
  void UnaccessData(HDDEDATA data);

 private:
  DWORD FInstance = 0;
};
