/* "Hallo": the small program the packaging tutorial installs, standing for
   one that is not ours. Started, it writes a greeting into Hallo.log beside
   itself, so that a test sees it ran. */
#include <windows.h>
#include <string.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  static const char greeting[] = "Hallo, Welt!\r\n";
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
  char* slash = strrchr(path, '\\');
  HANDLE log;
  DWORD written;
  (void)instance, (void)previous, (void)commandLine, (void)show;
  if (length == 0 || length >= MAX_PATH || !slash || slash + sizeof "\\Hallo.log" > path + MAX_PATH)
    return 1;
  strcpy(slash + 1, "Hallo.log");
  log = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (log == INVALID_HANDLE_VALUE) return 1;
  WriteFile(log, greeting, sizeof greeting - 1, &written, NULL);
  CloseHandle(log);
  return 0;
}
