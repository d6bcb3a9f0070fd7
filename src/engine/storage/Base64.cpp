/*
 * Converts between bytes and Base64 text, three bytes to four characters at a time, through a
 * 24-bit group held in an integer. Encode pads a final group of one or two bytes with "=". Decode
 * works out the padding first, maps each remaining character back through a reverse table, and
 * gives up at the first character or leftover bit that Encode would not have produced. Both
 * directions share one alphabet string, so they cannot drift apart.
 */
#include "engine/storage/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kInvalid = -1;

// Built at compile time by inverting kAlphabet; entries not in the alphabet, "=" among them, stay
// kInvalid.
constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> table{};
    for (int& entry : table)
        entry = kInvalid;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> kReverse = MakeReverse();

// The cast keeps the index within 0 to 255 where char is signed; a byte such as 0xC3 would
// otherwise index below the table.
int SextetOf(char c) {
    return kReverse[static_cast<unsigned char>(c)];
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                         static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                         static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += kAlphabet[(group >> 6) & 0x3F];
        out += kAlphabet[group & 0x3F];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The leftover bytes sit at the top of the group as in a full one, so the same shifts
        // apply and the missing low bits are zero.
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // A non-empty text has at least four characters by now, so size() - 2 is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Everything before the padding must be alphabet; a stray "=" there fails this check too.
    size_t dataLength = text.size() - padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < dataLength; ++i) {
        int sextet = SextetOf(text[i]);
        if (sextet == kInvalid) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(sextet);
        if (i % 4 == 3) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
        }
    }
    // The bits of the last character that no byte uses must be zero, or several texts would
    // decode to the same bytes.
    if (padding == 2) {
        // Two characters carry 12 bits for one byte. "QQ==" gives 16 << 6 | 16 = 1040, whose low
        // four bits are zero, and 1040 >> 4 = 65, "A"; "QR==" gives 1041 and is refused.
        if ((group & 0x0F) != 0) return std::nullopt;
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (padding == 1) {
        // Three characters carry 18 bits for two bytes, so two bits are left over.
        if ((group & 0x03) != 0) return std::nullopt;
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

}  // namespace engine
