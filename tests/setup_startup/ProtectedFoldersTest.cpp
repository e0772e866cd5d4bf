// The folders no uninstallation removes: Windows' own and drive roots,
// compared without case or trailing backslash.
#include <gtest/gtest.h>

#include "ProtectedFolders.h"

// The list holds an empty entry. The cases expect drive roots ("C:\", "D:"), a UNC share root and
// the empty directory to count as protected, while folders above or below a listed one do not.
TEST(ProtectedFolders, WindowsFoldersAndDriveRootsWhateverTheirSpelling) {
  const std::vector<std::string> folders = {"C:\\users\\Public\\Desktop", "C:\\windows", ""};
  struct Case {
    const char* dir;
    bool protectedFolder;
  } cases[] = {
      {"C:\\users\\Public\\Desktop", true}, {"c:\\USERS\\public\\desktop\\", true},
      {"C:\\Windows", true},                {"C:\\", true},
      {"D:", true},                         {"\\\\server\\share", true},
      {"", true},                           {"C:\\users\\Public\\Desktop\\Minen", false},
      {"C:\\users\\Public", false},         {"C:\\Program Files\\Minen", false},
      {"\\\\server\\share\\Minen", false},
  };
  // Streaming c.dir names the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(IsProtectedFolder(c.dir, folders), c.protectedFolder) << c.dir;
}
