#pragma once
// The big steps of the install run, called in this order by
// TInstallForm::RunSteps (Install.cpp), each reaching the run's state
// through InstallRun (InstallRun.h). Each step takes its body from the file
// that builds it; until then it does nothing here.
#include <string>

// The FileItems: extraction, copy rules, restart replacement, shared files.
// Sets InstallRun.UninstallExeInstalled for the uninstaller program.
void InstallFiles();

// Asks for the disk that holds fileName, proposing dir; true with dir set to
// the confirmed directory. The program sets the next-disk dialog; without
// one a missing disk ends the run.
using TDiskPrompt = bool (*)(int disk, const std::string& fileName, std::string& dir);
void SetDiskPrompt(TDiskPrompt prompt);
