#pragma once
// The big steps of the install run, called in this order by
// TInstallForm::RunSteps (Install.cpp), each reaching the run's state
// through InstallRun (InstallRun.h). Each step takes its body from the file
// that builds it; until then it does nothing here.

// The FileItems: extraction, copy rules, restart replacement, shared files.
// Sets InstallRun.UninstallExeInstalled for the uninstaller program.
void InstallFiles();
