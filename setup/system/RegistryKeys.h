// Registry roots and keys as the setup data names them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "Handles.h"
#include "SetupErrors.h"

// The two key messages, with the root's name and the key path.
extern const char* const CreateKeyMessage;
extern const char* const WriteKeyMessage;

// "HKEY_LOCAL_MACHINE" and the other names of the roots that messages show.
std::string RootKeyName(uint32_t root);
HKEY RootKey(uint32_t root);
// format (one of the two above) filled in, followed by the system's reason
// for code.
Exception RegistryKeyError(const char* format, uint32_t root, const std::string& keyPath,
                           long code);
