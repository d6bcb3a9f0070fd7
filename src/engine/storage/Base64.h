#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding, one line). Decoding accepts only the one
// canonical encoding of some bytes, so a tampered or hand-edited text is refused rather than
// silently read as something close to it.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or nothing when the text is not the canonical encoding of any bytes.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
