// setup run unattended from a folder of its own that holds copies of the
// distribution's disks, as an administrator would run it.
#pragma once
#include <windows.h>

#include <string>

// A new empty folder in the temporary folder.
std::string MakeSetupFolder();
// Copies the files of the disk folder into dir (gtest failures when one fails).
void CopyDisk(const std::string& disk, const std::string& dir);
// Runs dir\program with the switches and /LOG=log; returns its exit code and
// whether it ever showed a window.
DWORD RunSetup(const std::string& dir, const std::string& switches, const std::string& log, bool& showedWindow,
               const std::string& program = "setup.exe");
void RemoveFolder(const std::string& dir);
std::string ReadText(const std::string& path);
