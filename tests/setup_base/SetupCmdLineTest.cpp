// setup's command line, platform-free.
#include <gtest/gtest.h>

#include "SetupCmdLine.h"
#include "SetupErrors.h"

namespace {
// The program's own directory, "C:\Quelle" without its slash, is the SourceDir whenever no valid
// "/SL" gives one.
const char kProgram[] = "C:\\Quelle\\setup.exe";
}

TEST(SetupCommandLine, SlNeedsUpperCaseAndThreeMoreParameters) {
  struct Case {
    std::vector<std::string> params;
    std::string dataFile, sourceDir;
    int32_t offset, fileOffset;
  } cases[] = {
      {{"/SL", "D:\\Daten\\paket.bin", "100", "-5"}, "D:\\Daten\\paket.bin", "D:\\Daten", 100, -5},
      {{"/SL", "D:\\paket.bin", "0", "0"}, "D:\\paket.bin", "D:\\", 0, 0},
      {{"/SL", "paket.bin", "7", "0"}, "paket.bin", "", 7, 0},
      {{"/sl", "D:\\Daten\\paket.bin", "100", "0"}, "", "C:\\Quelle", 0, 0},
      {{"/SL", "D:\\Daten\\paket.bin", "100"}, "", "C:\\Quelle", 0, 0},
      {{}, "", "C:\\Quelle", 0, 0},
  };
  for (const Case& c : cases) {
    TSetupCommandLine cl = ReadSetupCommandLine(c.params, kProgram);
    EXPECT_EQ(cl.DataFileName, c.dataFile);
    EXPECT_EQ(cl.SourceDir, c.sourceDir);
    EXPECT_EQ(cl.DataOffset, c.offset);
    EXPECT_EQ(cl.FileDataOffset, c.fileOffset);
  }
  // At a drive root the slash stays, giving "C:\".
  EXPECT_EQ(ReadSetupCommandLine({}, "C:\\setup.exe").SourceDir, "C:\\");
}

TEST(SetupCommandLine, DirAndGroupInAnyCaseTheLastWinning) {
  // Prefixes match in any case and a later option overwrites an earlier one, so "/group=" empties
  // the group; "/DIR" without "=" is not taken.
  TSetupCommandLine cl = ReadSetupCommandLine(
      {"/dir=C:\\Erst", "/GROUP=Spiele", "/Dir=D:\\Zweit Ordner", "/x", "/group=", "/DIR"}, kProgram);
  EXPECT_EQ(cl.CmdLineDir, "D:\\Zweit Ordner");
  EXPECT_EQ(cl.CmdLineGroup, "");
  // With "/SL" the options start after its three parameters.
  cl = ReadSetupCommandLine({"/SL", "/DIR=a", "1", "2", "/Group=Quaderon"}, kProgram);
  EXPECT_EQ(cl.CmdLineDir, "");
  EXPECT_EQ(cl.CmdLineGroup, "Quaderon");
}

TEST(SetupCommandLine, MalformedOffsetIsAConversionError) {
  // The offset must be a complete decimal 32-bit integer: trailing letters, blanks, hex and
  // 4294967296 all raise EConvertError with the value quoted in the message.
  for (const char* bad : {"12x", "", " ", "4294967296", "0x10"}) {
    try {
      ReadSetupCommandLine({"/SL", "a.bin", "0", bad}, kProgram);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
  // Leading spaces and a plus sign are accepted, and the lowest 32-bit value reads back unchanged.
  EXPECT_EQ(ReadSetupCommandLine({"/SL", "a.bin", "  +42", "-2147483648"}, kProgram).FileDataOffset,
            INT32_MIN);
}

TEST(SetupCommandLine, UnattendedSwitchesInAnyCase) {
  struct Case {
    std::vector<std::string> params;
    bool silent, verySilent;
    std::string log;
    std::vector<std::string> ignored;
  } cases[] = {
      {{}, false, false, "", {}},
      {{"/silent"}, true, false, "", {}},
      {{"/VERYSILENT", "/LOG=C:\\Protokoll mit Leerzeichen.txt"}, true, true, "C:\\Protokoll mit Leerzeichen.txt", {}},
      {{"/SILENTLY", "/VERY", "/log"}, false, false, "", {"/SILENTLY", "/VERY", "/log"}},
      {{"/Log=", "/SL", "a", "1", "2"}, false, false, "", {"/SL", "a", "1", "2"}},
      {{"/SILNET", "/DIR=C:\\x", "/NORESTART"}, false, false, "", {"/SILNET", "/NORESTART"}},
  };
  for (const Case& c : cases) {
    TSetupCommandLine cl = ReadSetupCommandLine(c.params, kProgram);
    EXPECT_EQ(cl.Silent, c.silent) << c.params.size();
    EXPECT_EQ(cl.VerySilent, c.verySilent);
    EXPECT_EQ(cl.LogFileName, c.log);
    EXPECT_EQ(cl.IgnoredParams, c.ignored);
  }
}
