// Base64: decoding accepts only canonical text (so it encodes back to itself), and any bytes
// encode to text that decodes back to them.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/storage/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    if (std::optional<std::string> bytes = engine::Base64::Decode(input))
        if (engine::Base64::Encode(*bytes) != input) std::abort();
    std::optional<std::string> back = engine::Base64::Decode(engine::Base64::Encode(input));
    if (!back || *back != input) std::abort();
    return 0;
}
