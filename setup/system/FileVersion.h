#pragma once
// What a file's version resource says, read with the system's version library.
#include <cstdint>
#include <string>

// The file version halves; false when the file has no version resource.
bool ReadFileVersion(const std::string& path, uint32_t& versionMS, uint32_t& versionLS);
// A text of the resource's first language ("CompanyName", "ProductVersion");
// empty when there is none.
std::string ReadVersionText(const std::string& path, const std::string& name);
