// Journal bytes made by hand, by the layout and not by the writer: a journal
// of any version, as a writer of that version or anyone else leaves it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The value's low bytes, little-endian.
std::string Le(uint32_t value, int size);
// The bytes followed by their CRC-32.
std::string WithCrc(const std::string& bytes);
std::string HeaderOfVersion(uint16_t version);
std::string HandMadeEntry(uint8_t kind, const std::vector<std::string>& fields, uint32_t number = 0);
