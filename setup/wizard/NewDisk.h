#pragma once
// The next-disk dialog: asks the user to insert a disk or to name the
// directory that holds the file expected on it.
#include <string>

// Shows the dialog for disk, proposing dir. True with dir set to the
// confirmed directory (a full path ending in a backslash) that contains
// fileName; false when the user cancelled and agreed to quit. newShell: the
// system's folder browser serves the Browse button. diskImage: the setup
// data's picture of a disk, empty for setup's own.
bool AskForNextDisk(bool newShell, int disk, const std::string& fileName, std::string& dir,
                    const std::string& diskImage = "");
// The full path of fileName in the directory typed as text: blanks and
// control characters trimmed, made absolute, a backslash added.
std::string DiskFilePath(const std::string& text, const std::string& fileName);
