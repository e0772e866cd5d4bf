/* A small self-registering DLL for the tests, of version 2.0.0.0: its
   exports write and remove a registry value. */
#include <windows.h>

static const char Key[] = "Software\\QuaderonTests\\Server";

__declspec(dllexport) HRESULT __stdcall DllRegisterServer(void) {
  HKEY key;
  DWORD one = 1;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, Key, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL) != ERROR_SUCCESS)
    return E_FAIL;
  RegSetValueExA(key, "Registered", 0, REG_DWORD, (const BYTE*)&one, sizeof one);
  RegCloseKey(key);
  return S_OK;
}

__declspec(dllexport) HRESULT __stdcall DllUnregisterServer(void) {
  return RegDeleteKeyA(HKEY_CURRENT_USER, Key) == ERROR_SUCCESS ? S_OK : E_FAIL;
}
