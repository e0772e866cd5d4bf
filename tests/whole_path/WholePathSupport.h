// What the whole-path tests share: the built distribution and the places an
// installation writes to, as text.
#pragma once
#include <string>

// A path of the build tree as Wine's Z: drive shows it.
std::string WindowsPath(std::string unixPath);
// Windows paths of the distribution's disk folders.
std::string Disk1();
std::string Disk2();
// The one-file download, signed with the build's test certificate.
std::string SignedDownload();
// Where setup offers to install: {pf}\Quaderon.
std::string AppDir();
// The registry keys, the application folders and the start menu as text.
std::string MachineState();
