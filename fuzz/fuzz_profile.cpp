// The profile reader, as the game loads a save: Base64 text first when it is some, then the
// JSON. Whatever reads must write, and read back the same with no repair: the game never writes
// a value it could not read.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/storage/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string text = engine::Base64::Decode(input).value_or(input);
    engine::Result<core::Player::Loaded> read = core::Player::FromJson(text);
    if (!read) {
        if (read.Reason().empty()) std::abort();
        return 0;
    }
    engine::Result<std::string> saved = read->profile.ToJson();
    if (!saved) std::abort();
    engine::Result<core::Player::Loaded> back = core::Player::FromJson(*saved);
    if (!back || !(back->profile == read->profile) || !back->warnings.empty()) std::abort();
    return 0;
}
