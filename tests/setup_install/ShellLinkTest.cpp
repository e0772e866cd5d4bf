// Shell links written and read back through the shell's own interfaces.
#include <gtest/gtest.h>
#include <objidl.h>
#include <shlobj.h>

#include <cstdio>

#include "ShellLink.h"
#include "WinTestSupport.h"

namespace {

// Index and show command start at -1, so a field the reader never set differs from a real 0.
struct TLinkFields {
  std::string Path, Arguments, WorkingDir, IconFile, Description;
  int IconIndex = -1, ShowCmd = -1;
};

// Goes through the shell's own link object, loaded via IPersistFile with the path widened in the
// ANSI code page. Fields are read only after a successful load. SLGP_RAWPATH returns the path
// without expanding environment strings. COM must already be initialised.
bool ReadLink(const std::string& file, TLinkFields& out) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return false;
  IPersistFile* persist = nullptr;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
  WCHAR wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
  bool ok = SUCCEEDED(persist->Load(wide, STGM_READ));
  char buf[MAX_PATH];
  if (ok) {
    link->GetPath(buf, MAX_PATH, nullptr, SLGP_RAWPATH);
    out.Path = buf;
    link->GetArguments(buf, MAX_PATH);
    out.Arguments = buf;
    link->GetWorkingDirectory(buf, MAX_PATH);
    out.WorkingDir = buf;
    link->GetIconLocation(buf, MAX_PATH, &out.IconIndex);
    out.IconFile = buf;
    link->GetDescription(buf, MAX_PATH);
    out.Description = buf;
    link->GetShowCmd(&out.ShowCmd);
  }
  persist->Release();
  link->Release();
  return ok;
}

// Wine's shell link reads every show command back as "normal", so the
// minimised one is read from the file's header (offset 60, 32 bits).
int ShowCommandInFile(const std::string& link) {
  unsigned char header[64] = {};
  FILE* f = fopen(link.c_str(), "rb");
  // A missing file or one shorter than the 64-byte header gives -1, which no show command uses.
  if (!f) return -1;
  size_t got = fread(header, 1, sizeof header, f);
  fclose(f);
  if (got != sizeof header) return -1;
  // The four bytes are little-endian, lowest first.
  return header[60] | header[61] << 8 | header[62] << 16 | header[63] << 24;
}

class ShellLinkTest : public testing::Test {
 protected:
  // COM is initialised per test, because ReadLink creates the link object with CoCreateInstance.
  void SetUp() override { CoInitialize(nullptr); }
  void TearDown() override { CoUninitialize(); }
  TScratchDir Dir;
};

}  // namespace

// Paths are compared with SameText, ignoring case. The minimised flag must leave
// SW_SHOWMINNOACTIVE in the file header, which is read directly because of the limit noted above.
TEST_F(ShellLinkTest, EveryFieldReadsBack) {
  std::string target = Dir.File("Quaderon.exe");
  std::string link = Dir.File("Quaderon spielen.lnk");
  WriteShellLink(link, "Quaderon spielen", target, "/x \"a b\"", Dir.Path(), Dir.File("q.ico"), 2,
                 true);
  TLinkFields f;
  ASSERT_TRUE(ReadLink(link, f));
  EXPECT_TRUE(SameText(f.Path, target)) << f.Path;
  EXPECT_EQ(f.Arguments, "/x \"a b\"");
  EXPECT_TRUE(SameText(f.WorkingDir, Dir.Path()));
  EXPECT_TRUE(SameText(f.IconFile, Dir.File("q.ico")));
  EXPECT_EQ(f.IconIndex, 2);
  EXPECT_EQ(ShowCommandInFile(link), SW_SHOWMINNOACTIVE);
  EXPECT_EQ(f.Description, "Quaderon spielen");
}

// With empty optional fields and no minimised flag, the fields read back empty, and both the
// interface and the file header give SW_SHOWNORMAL.
TEST_F(ShellLinkTest, UnsetFieldsStayEmpty) {
  std::string link = Dir.File("Spiel.lnk");
  WriteShellLink(link, "Spiel", Dir.File("Quaderon.exe"), "", "", "", 0, false);
  TLinkFields f;
  ASSERT_TRUE(ReadLink(link, f));
  EXPECT_EQ(f.Arguments, "");
  EXPECT_EQ(f.WorkingDir, "");
  EXPECT_EQ(f.IconFile, "");
  EXPECT_EQ(f.ShowCmd, SW_SHOWNORMAL);
  EXPECT_EQ(ShowCommandInFile(link), SW_SHOWNORMAL);
}
