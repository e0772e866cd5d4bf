// The unattended run's log file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include "SetupLog.h"

namespace {

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SetupLog, OneTimedLinePerEntryAndNothingWithoutALog) {
  std::string path = testing::TempDir() + "setup_log_test.txt";
  LogLine("before the log: lost");
  ASSERT_TRUE(OpenSetupLog(path));
  LogLine("Schritt: Erstelle Verzeichnisse...");
  LogLine("Meldung: Zeile eins\r\n\r\nZeile zwei");
  CloseSetupLog();
  LogLine("after the log: lost");

  std::string text = ReadBack(path);
  std::regex expected(
      "\\d\\d:\\d\\d:\\d\\d Schritt: Erstelle Verzeichnisse\\.\\.\\.\r\n"
      "\\d\\d:\\d\\d:\\d\\d Meldung: Zeile eins  Zeile zwei\r\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
  std::remove(path.c_str());
}

TEST(SetupLog, UnwritablePlaceIsReported) {
  EXPECT_FALSE(OpenSetupLog(testing::TempDir() + "no such folder/log.txt"));
  LogLine("nowhere");
}
