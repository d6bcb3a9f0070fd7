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
    std::string error;
    std::vector<std::string> warnings;
    std::optional<core::Player> player = core::Player::FromJson(text, error, &warnings);
    if (!player) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::optional<std::string> saved = player->ToJson(error);
    if (!saved) std::abort();
    std::vector<std::string> again;
    std::optional<core::Player> back = core::Player::FromJson(*saved, error, &again);
    if (!back || !(*back == *player) || !again.empty()) std::abort();
    return 0;
}
