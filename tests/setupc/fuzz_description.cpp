// Any bytes as a description: it is read into a model or refused with a
// CompileError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "description.h"
#include "model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        setupc::Description d = setupc::ParseDescription(text, "fuzz", {{"v", "x"}});
        setupc::BuildModel(d, "/nonexistent-setupc-fuzz");
    } catch (const setupc::CompileError&) {
    }
    return 0;
}
