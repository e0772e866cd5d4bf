#pragma once
// The self-registration exports of DLL and OCX files.
#include <string>

// Loads path and calls its DllRegisterServer. Empty on success, otherwise
// the reason: the stage that failed with its code.
std::string TryDllRegisterServer(const std::string& path);
// Loads path and calls its DllUnregisterServer; true only when it returned a
// success code. Asks nothing, raises nothing.
bool CallDllUnregisterServer(const std::string& path);
