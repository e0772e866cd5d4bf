#include "ProtectedFolders.h"

#include <algorithm>
#include <cctype>

#include "PathUtil.h"

// Desktop, start menu, programs, startup (each the user's and the common
// one), send-to, fonts, documents, favourites, recent, templates, the
// application data folders, Windows, system, program files, common files,
// the profiles and their parent, network and printer neighbourhood, the
// caches, pictures, music, video and the administrative tools.
const int ProtectedFolderIds[] = {0x10, 0x19, 0x0B, 0x16, 0x02, 0x17, 0x07, 0x18, 0x1D, 0x1E, 0x09,
                                  0x14, 0x05, 0x2E, 0x06, 0x1F, 0x08, 0x15, 0x2D, 0x1A, 0x1C, 0x23,
                                  0x24, 0x25, 0x29, 0x26, 0x2A, 0x2B, 0x2C, 0x28, 0x3E, 0x13, 0x1B,
                                  0x20, 0x21, 0x22, 0x27, 0x0D, 0x0E, 0x30, 0x2F};
const int ProtectedFolderIdCount = sizeof ProtectedFolderIds / sizeof ProtectedFolderIds[0];

namespace {

std::string Comparable(const std::string& path) {
  std::string s = DropSlash(path);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

bool IsProtectedFolder(const std::string& dir, const std::vector<std::string>& folders) {
  const std::string d = Comparable(dir);
  if (d.empty() || d == Comparable(DrivePart(dir))) return true;
  return std::any_of(folders.begin(), folders.end(),
                     [&](const std::string& f) { return !f.empty() && Comparable(f) == d; });
}
