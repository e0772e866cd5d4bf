#include "SelDir.h"

#include <shlobj.h>

namespace {
const char BrowseTitle[] = "Bitte geben Sie den Pfad der n\xE4" "chsten Diskette ein.";
}

bool BrowseForDirectory(std::string& dir, HWND owner) {
  char path[MAX_PATH];
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pszDisplayName = path;
  info.lpszTitle = BrowseTitle;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST list = SHBrowseForFolderA(&info);
  if (!list) return false;
  const bool chosen = SHGetPathFromIDListA(list, path) != FALSE;
  CoTaskMemFree(list);
  if (chosen) dir = path;
  return chosen;
}
