// The distribution of Quaderon as the build made it: two disks, the setup
// data loading on a current system and naming what the game needs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EmbeddedSetup.h"
#include "SetupLoader.h"

namespace {

// Disk directories under QUADERON_DIST; the trailing slash lets file names be appended directly.
const std::string Disk1 = QUADERON_DIST "/disk 1/";
const std::string Disk2 = QUADERON_DIST "/disk 2/";
const TSystemVersion CurrentSystem = {true, 0x0600, true};

// True only for a regular file; a missing path or a directory gives false.
bool FileExists(const std::string& path) {
  struct stat sb;
  return stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// Every test loads the setup data afresh from SETUP.0 on disk 1, starting at offset 0, with the
// same CurrentSystem.
TSetupData LoadDistribution() {
  TFileSource source(Disk1 + "SETUP.0");
  return LoadSetupData(source, 0, CurrentSystem);
}

// A text in code page 1252 with CR LF line ends only.
void ExpectWindowsText(const std::string& text, const std::string& word, const char* what) {
  EXPECT_NE(text.find(word), std::string::npos) << what;
  // Every LF must directly follow a CR, and i > 0 also rejects an LF at the very start. The word
  // is given as code page 1252 bytes, so finding it checks the encoding.
  for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << what << ": a line end without CR at " << i;
}

}  // namespace

// Disk 1 holds setup.exe and SETUP.1, and disk 2 holds SETUP.2. The highest LastSlice of any file
// location must be 2, so the data reach the second disk.
TEST(QuaderonDistribution, TwoDisks) {
  EXPECT_TRUE(FileExists(Disk1 + "setup.exe"));
  EXPECT_TRUE(FileExists(Disk1 + "SETUP.1"));
  EXPECT_FALSE(FileExists(Disk1 + "SETUP.2"));
  EXPECT_TRUE(FileExists(Disk2 + "SETUP.2"));
  TSetupData d = LoadDistribution();
  uint32_t lastSlice = 0;
  for (const FileLocation& l : d.FileLocations) lastSlice = std::max(lastSlice, l.LastSlice);
  EXPECT_EQ(lastSlice, 2u);
}

TEST(QuaderonDistribution, NamesTheGame) {
  TSetupData d = LoadDistribution();
  EXPECT_EQ(d.Header.AppTitle, "Quaderon");
  EXPECT_EQ(d.Header.AppTitleWithVersion, "Quaderon 1.0");
  EXPECT_EQ(d.Header.DefaultAppDir, "{pf}\\Quaderon");
  EXPECT_EQ(d.Header.DefaultGroup, "Quaderon");
  EXPECT_EQ(d.Header.UninstallIconTitle, "Quaderon entfernen");
  EXPECT_EQ(d.Header.FooterText, "Quaderon \x96 das W\xFCrfelspiel");
  // Only these three option bits must be set; others may be set too.
  const uint16_t wanted = hoWriteUninstallData | hoUseAppDir | hoUninstallIconAlways;
  EXPECT_EQ(d.Header.Options & wanted, wanted);

  std::vector<std::string> targets;
  int uninstallers = 0;
  // The uninstaller is counted apart; all other items keep their order as targets.
  for (const FileItem& f : d.FileItems) {
    if (f.Options & foUninstallerExe) ++uninstallers;
    else targets.push_back(f.TargetPath);
  }
  EXPECT_EQ(uninstallers, 1);
  EXPECT_EQ(targets, (std::vector<std::string>{"{app}\\Quaderon.exe", "{app}\\Quaderon.HLP",
                                               "{app}\\Quaderon.dat",
                                               "{app}\\Liesmich.txt", "{app}\\Lizenz.txt"}));
  // These indices count every entry of FileItems, the uninstaller's included.
  EXPECT_EQ(d.FileItems[2].UnpackedSize, 1100u);
  EXPECT_EQ(d.FileItems[2].OverwriteMode, omCopyIfMissing);
  EXPECT_TRUE(d.FileItems[3].Options & foReadmeFile);

  ASSERT_GE(d.IconItems.size(), 1u);
  EXPECT_EQ(d.IconItems[0].LinkPath, "{group}\\Quaderon");
  EXPECT_EQ(d.IconItems[0].TargetFile, "{app}\\Quaderon.exe");
  EXPECT_EQ(d.IconItems[0].StartDir, "{app}");
}

TEST(QuaderonDistribution, GermanTextsInCodePage1252) {
  TSetupData d = LoadDistribution();
  ExpectWindowsText(d.LicenseText, "Lizenzvereinbarung f\xFCr Quaderon", "licence");
  ExpectWindowsText(d.InfoBeforeText, "Willkommen bei Quaderon", "information before");
  ExpectWindowsText(d.InfoAfterText, "Quaderon ist jetzt installiert.", "information after");
}

// The one file to download, and its signed copy: setup in front, the setup
// data found by the trailer, the same data as on the disks.
TEST(QuaderonDistribution, OneFileFindsItsDataAlsoWhenSigned) {
  const size_t disks = LoadDistribution().FileItems.size();
  for (const char* name : {"/QuaderonSetup.exe", "/signed/QuaderonSetup.exe"}) {
    SCOPED_TRACE(name);
    TFileSource source(QUADERON_DIST + std::string(name));
    TEmbeddedSetup found;
    ASSERT_TRUE(FindEmbeddedSetup(source, found));
    struct stat setup;
    ASSERT_EQ(stat((Disk1 + "setup.exe").c_str(), &setup), 0);
    EXPECT_EQ(found.DataOffset, uint32_t(setup.st_size));
    TSetupData d = LoadSetupData(source, found.DataOffset, CurrentSystem);
    EXPECT_EQ(d.FileItems.size(), disks);
  }
}
