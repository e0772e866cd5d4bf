// The number by which jumps name a topic: its name, case aside, as a number
// of base 43 (digits 1..10, "." 12, "_" 13, letters 17..42), kept to 31 bits
// so that signed and unsigned order agree in the |CONTEXT tree.
#pragma once

#include <cstdint>
#include <string>

// Whether a name can be hashed: letters, digits, "." and "_" only.
bool IsContextName(const std::string& name);
uint32_t ContextHash(const std::string& name);
