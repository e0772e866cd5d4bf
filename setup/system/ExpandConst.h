#pragma once
// Expansion of the directory constants ("{app}\x") and the message tokens
// ("[name]"). The constants over the setup-wide values and the environment:
// ExpandConstants in Directories.h.
#include <cstdint>
#include <functional>
#include <string>
#include "SetupContext.h"

// The value of an environment variable; empty when it is not defined.
using EnvLookup = std::function<std::string(const std::string& name)>;

// Raised for a folder constant without a value.
extern const char* const MissingFolderMessage;  // "Interner Fehler C100"

// text with its constants replaced by the values of dirs; "{{" stands for "{".
// Raises Exception(MissingFolderMessage) for {group} or a shell-folder
// constant without a value.
std::string ExpandConstantsWith(const std::string& text, const TSetupDirs& dirs,
                                const EnvLookup& env);

// The bytes to install in megabytes, rounded up to the next tenth: "1.1".
std::string RequiredSpaceText(uint32_t totalUnpackedSize);

// "[name]", then "[name/ver]", then "[mb]" replaced by the titles of the
// loaded SetupData and the size of its files.
std::string ExpandMessageTokens(const std::string& text, const TSetupData& data);
// The same over values passed in.
std::string ExpandMessageTokensWith(const std::string& text, const std::string& appTitle,
                                    const std::string& appTitleWithVersion,
                                    uint32_t totalUnpackedSize);
