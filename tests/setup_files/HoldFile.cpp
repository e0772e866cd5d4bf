// Holds a file open without sharing, as a running program holds its DLL:
// hold_file FILE NAME. Signals the event "NAME.held" once the file is open
// and lets go when the event "NAME.free" is signalled (both made by the caller).
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(argv[2]) + ".held").c_str());
  HANDLE freed = OpenEventA(SYNCHRONIZE, FALSE, (std::string(argv[2]) + ".free").c_str());
  if (file == INVALID_HANDLE_VALUE || !held || !freed) return 1;
  SetEvent(held);
  WaitForSingleObject(freed, 120000);
  CloseHandle(file);
  return 0;
}
