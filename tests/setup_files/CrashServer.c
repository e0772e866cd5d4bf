/* A self-registering DLL for the tests whose exports crash. */
#include <windows.h>

static volatile int* Nowhere = 0;

__declspec(dllexport) HRESULT __stdcall DllRegisterServer(void) {
  *Nowhere = 1;
  return S_OK;
}

__declspec(dllexport) HRESULT __stdcall DllUnregisterServer(void) {
  *Nowhere = 2;
  return S_OK;
}
