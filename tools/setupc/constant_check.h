// The constants in the fields that setup expands, checked against the names
// setup knows.
#pragma once

#include "block_reader.h"

namespace setupc {

// Fails at the first constant of an expanded field of the block that setup
// would leave as it stands (unknown, unclosed) or that has no sensible value
// where the field is used.
void CheckConstants(const BlockReader& r);

}  // namespace setupc
