#pragma once
// The names of the uninstaller program and its data file in the application
// directory: unins000.exe and unins000.dat, or the first free number.
#include <string>

// Sets UninstallExeName and UninstallDataName of the install run to the
// first base dir\unins%.3d for which nothing matches base.* and creates the
// data file empty, so that the name is taken. Raises Exception when all
// 1000 names are taken or the file cannot be created.
void ChooseUninstallFileNames(const std::string& dir);
