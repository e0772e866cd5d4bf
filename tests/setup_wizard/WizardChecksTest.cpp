/*
 * Checks the wizard's tests of typed directory and group names on the new and the old shell, the
 * trimming and spacing helpers behind them, and the wording of the disk-space and
 * existing-directory questions. A check returns an empty string when the text passes and the full
 * message to show otherwise, so each case compares against the exact text.
 */
#include <gtest/gtest.h>

#include "WizardChecks.h"

namespace {
const std::string NewDirChars = "Verzeichnisnamen d\xFCrfen keines der folgenden Zeichen "
                                "enthalten:\r\n\r\n/ : * ? \" < > |";
// The old shell also refuses comma, parentheses and brackets, so C:\Spiele (neu) passes only on
// the new shell.
const std::string OldDirChars = NewDirChars + " , ( ) [ ]";
const std::string NewGroupChars = "Der Gruppenname darf keines der folgenden Zeichen "
                                  "enthalten:\r\n\r\n/ : * ? \" < > | ,";
// Only the old shell's group message lists the backslash, so a nested group such as Spiele\Neu is
// refused there alone.
const std::string OldGroupChars = "Der Gruppenname darf keines der folgenden Zeichen "
                                  "enthalten:\r\n\r\n\\ / : * ? \" < > | ,";
}  // namespace

// A doubled backslash inside the path counts as a UNC path; a bare root, a bare drive, a relative
// path and a drive-relative path all get the full-path message; a control character such as a tab
// falls under the forbidden-characters message.
TEST(WizardChecks, DirectoryTexts) {
  struct {
    const char* dir;
    bool newShell;
    std::string problem;
  } cases[] = {
      {"C:\\Spiele", true, ""},
      {"C:\\Spiele (neu)", true, ""},
      {"C:\\Spiele (neu)", false, OldDirChars},
      {"C:\\a[1]", false, OldDirChars},
      {"C:\\a,b", true, ""},
      {"\\\\server\\share\\dir", true, UncPathMessage},
      {"C:\\a\\\\b", true, UncPathMessage},
      {"C:\\", true, FullPathMessage},
      {"C:", true, FullPathMessage},
      {"", true, FullPathMessage},
      {"Spiele\\Quaderon", true, FullPathMessage},
      {"C:Spiele", true, FullPathMessage},
      {"C:\\a:b", true, NewDirChars},
      {"C:\\a?b", false, OldDirChars},
      {"C:\\a\tb", true, NewDirChars},
      {"C:\\a\x7F" "b\xE4", true, ""},
      {"1:\\x", true, ""},  // refused later: no such drive
  };
  for (const auto& c : cases)
    EXPECT_EQ(DirectoryTextProblem(c.dir, c.newShell), c.problem) << c.dir << " " << c.newShell;
  EXPECT_EQ(FullPathMessage, std::string("Sie m\xFCssen einen vollst\xE4ndigen Pfad mit "
                                         "Laufwerksbuchstabe angeben, zum Beispiel:\r\nC:\\Programm"));
}

TEST(WizardChecks, TrimmingAndSpacing) {
  // Control characters such as \x01 are trimmed at either end as well, while a trailing backslash
  // stays.
  EXPECT_EQ(TrimBlanks("  \t C:\\Spiele\\ \r\n"), "C:\\Spiele\\");
  EXPECT_EQ(TrimBlanks(" \x01 "), "");
  EXPECT_EQ(SpaceOutChars("/:*?\"<>|"), "/ : * ? \" < > |");
  EXPECT_EQ(SpaceOutChars("a b"), "a b");
  EXPECT_EQ(SpaceOutChars(""), "");
}

// Normalizing trims blanks, drops leading and trailing backslashes and folds runs of them into
// one, so a name made only of backslashes becomes empty and gets the no-name message.
TEST(WizardChecks, GroupNames) {
  struct {
    const char* typed;
    const char* normalized;
    bool newShell;
    std::string problem;
  } cases[] = {
      {"\\Spiele\\\\Neu\\", "Spiele\\Neu", true, ""},
      {"\\Spiele\\\\Neu\\", "Spiele\\Neu", false, OldGroupChars},
      {"\\\\", "", true, NoGroupNameMessage},
      {"  Quaderon  ", "Quaderon", true, ""},
      {"", "", true, NoGroupNameMessage},
      {"a\\\\\\\\b", "a\\b", true, ""},
      {"Spiele, neu", "Spiele, neu", true, NewGroupChars},
      {"Spiele (neu)", "Spiele (neu)", false, ""},
      {"a\x1F" "b", "a\x1F" "b", true, NewGroupChars},
  };
  for (const auto& c : cases) {
    std::string n = NormalizeGroupName(c.typed);
    EXPECT_EQ(n, c.normalized) << c.typed;
    EXPECT_EQ(GroupNameProblem(n, c.newShell), c.problem) << c.typed << " " << c.newShell;
  }
}

// Byte counts are divided by 1024 and rounded down: 5 MiB needed gives 5120 KB, 1023 bytes free
// give 0 KB, and 0x100000400 bytes free give 4194305 KB, a figure that needs more than 32 bits.
TEST(WizardChecks, SpaceFiguresAreFormedFromSixtyFourBits) {
  EXPECT_EQ(NotEnoughSpaceQuestion(5 * 1024 * 1024, 1023),
            "Setup ben\xF6tigt mindestens 5120 KB freien Festplattenspeicher, auf dem "
            "ausgew\xE4hlten Laufwerk sind jedoch nur 0 KB vorhanden.\r\nM\xF6" "chten Sie "
            "dennoch fortfahren?");
  std::string big = NotEnoughSpaceQuestion(0xFFFFFFFFu, 0x100000400ull);
  EXPECT_NE(big.find("mindestens 4194303 KB"), std::string::npos);
  EXPECT_NE(big.find("nur 4194305 KB"), std::string::npos);
  EXPECT_EQ(DirExistsQuestion("C:\\Spiele"),
            "Das Verzeichnis C:\\Spiele ist bereits vorhanden.\r\n\r\nM\xF6" "chten Sie die "
            "Anwendung trotzdem in diesem Verzeichnis installieren?");
}
