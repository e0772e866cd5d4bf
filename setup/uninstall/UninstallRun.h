#pragma once
// The uninstaller, unins###.exe beside its unins###.dat. Started without
// parameters it checks the data file, asks, and hands over to a copy of
// itself in the temporary folder; the copy (RemoveSwitch, the first run's
// process id and program path) applies the log in full-uninstall mode and
// deletes the installed uninstaller and its data file.
// Exit codes: 0 removed, 1 failed or only partly removed, 2 not wanted.
int UninstallMain();
