#pragma once
// The uninstaller, unins###.exe beside its unins###.dat. Started without
// RemoveSwitch it checks the data file and the rights it needs, asks, and
// hands over to a copy of itself in the temporary folder; the copy
// (RemoveSwitch, the first run's process id and program path) applies the
// log in full-uninstall mode, sends its result back to the first run, and
// deletes the installed uninstaller and its data file.
// "/SILENT" and "/VERYSILENT" answer every question with its default and
// show no box; "/LOG=file" writes a log. It never restarts the computer.
// Exit codes: 0 removed, 1 failed or only partly removed, 2 not wanted or
// cancelled, 3 removed but a restart completes it.
int UninstallMain();
