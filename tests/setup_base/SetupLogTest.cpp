// The unattended run's log file.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "SetupLog.h"

namespace {

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as raw bytes so that the CR LF line ends can be checked.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "hh:mm:ss " stands before each line's text.
std::string WithoutTimes(const std::string& text) {
  std::string rest;
  size_t at = 0;
  while (at < text.size()) {
    // Each line must end in CR LF; a missing final one is marked "<unterminated>" instead of being
    // dropped.
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return rest + "<unterminated>";
    std::string line = text.substr(at, end - at);
    // A line counts as timed only if digits stand at 0-1, 3-4 and 6-7 with ':' at 2 and 5 and a
    // space at 8, and some text follows; the stamp is cut off and each line closed with "|".
    bool timed = line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ';
    for (size_t i : {0, 1, 3, 4, 6, 7}) timed = timed && std::isdigit(static_cast<unsigned char>(line[i]));
    rest += (timed ? line.substr(9) : "<untimed>" + line) + "|";
    at = end + 2;
  }
  return rest;
}

}  // namespace

TEST(SetupLog, OneTimedLinePerEntryAndNothingWithoutALog) {
  std::string path = testing::TempDir() + "setup_log_test.txt";
  // Lines written before the log is opened or after it is closed must leave no trace in the file.
  LogLine("before the log: lost");
  ASSERT_TRUE(OpenSetupLog(path));
  LogLine("Schritt: Erstelle Verzeichnisse...");
  LogLine("Meldung: Zeile eins\r\n\r\nZeile zwei");
  CloseSetupLog();
  LogLine("after the log: lost");

  // The two line breaks inside the message come out as two spaces, so each entry stays one timed
  // line.
  EXPECT_EQ(WithoutTimes(ReadBack(path)), "Schritt: Erstelle Verzeichnisse...|Meldung: Zeile eins  Zeile zwei|");
  std::remove(path.c_str());
}

TEST(SetupLog, UnwritablePlaceIsReported) {
  // A missing folder makes the open fail, and LogLine afterwards must still run without a log.
  EXPECT_FALSE(OpenSetupLog(testing::TempDir() + "no such folder/log.txt"));
  LogLine("nowhere");
}
