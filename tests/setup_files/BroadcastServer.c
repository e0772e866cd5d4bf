/* A self-registering DLL for the tests whose exports send a message to every
   top-level window, as servers do that announce a change. */
#include <windows.h>

static HRESULT Announce(void) {
  SendMessageA(HWND_BROADCAST, RegisterWindowMessageA("QuaderonTestAnnounce"), 0, 0);
  return S_OK;
}

__declspec(dllexport) HRESULT __stdcall DllRegisterServer(void) { return Announce(); }

__declspec(dllexport) HRESULT __stdcall DllUnregisterServer(void) { return Announce(); }
