/*
 * Helpers that let a test run setup as an administrator would: a fresh folder is made in the
 * temporary folder, filled with the files of one or more disk folders, and setup is started there
 * with a /LOG switch and polled until it exits. The folder is removed again through cmd, and a log
 * is read back whole.
 */
#include "UnattendedSetup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GuiDriver.h"

using namespace guidrv;

namespace {

const DWORD RunTimeoutMs = 120000;

}  // namespace

std::string MakeSetupFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // Counts the calls in this process; with the process id in the name, two test processes never
  // share a folder. For example, process 1234's third call gives "<temp>unattended_1234_2".
  // GetTempPathA's result already ends in a backslash.
  static int n = 0;
  std::string dir = std::string(temp) + "unattended_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(n++);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

void CopyDisk(const std::string& disk, const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((disk + "\\*").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << disk;
  do {
    // Subfolders of the disk are skipped; only the files at its top are copied, and FALSE
    // overwrites any file of the same name.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = found.cFileName;
    EXPECT_TRUE(CopyFileA((disk + "\\" + name).c_str(), (dir + "\\" + name).c_str(), FALSE)) << name;
  } while (FindNextFileA(h, &found));
  FindClose(h);
}

DWORD RunSetup(const std::string& dir, const std::string& switches, const std::string& log, bool& showedWindow,
               const std::string& program) {
  Program setup;
  EXPECT_TRUE(StartProgram("\"" + dir + "\\" + program + "\" " + switches + " \"/LOG=" + log + "\"", dir, setup));
  showedWindow = false;
  WaitUntil([&] {
    // Once a top window is seen, the flag stays set, even if the window is gone by the next poll.
    showedWindow = showedWindow || !TopWindows(setup.pid, true).empty();
    return WaitForExit(setup, 0) != STILL_ACTIVE;
  }, RunTimeoutMs);
  // If the timeout passed first, this is still STILL_ACTIVE, which then serves as the returned
  // code.
  DWORD code = WaitForExit(setup, 0);
  EndProgram(setup);
  return code;
}

void RemoveFolder(const std::string& dir) {
  Program rm;
  // rmdir /s /q deletes the whole tree without asking; if cmd cannot be started, the folder is
  // left.
  if (StartProgram("cmd /c rmdir /s /q \"" + dir + "\"", "", rm)) {
    WaitForExit(rm, RunTimeoutMs);
    EndProgram(rm);
  }
}

std::string ReadText(const std::string& path) {
  // Binary mode keeps the log's "\r\n", which the tests search for; a missing file gives an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
