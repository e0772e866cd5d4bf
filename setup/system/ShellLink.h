// Shell link files (.lnk) through the shell's COM interfaces.
#pragma once
#include <string>

// Writes linkFile pointing at target; empty parameters, working directory or
// icon file are left unset. Raises when the shell link object cannot be made.
void WriteShellLink(const std::string& linkFile, const std::string& description,
                    const std::string& target, const std::string& parameters,
                    const std::string& workingDir, const std::string& iconFile, int iconIndex,
                    bool minimized);
