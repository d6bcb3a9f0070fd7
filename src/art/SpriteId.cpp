/*
 * Builds the table of sprite names from the lists in the header and answers look-ups in both
 * directions from it. An id is its own index into the table, so id to name is a direct read, while
 * name to id is a scan.
 */
#include "art/SpriteId.h"

#include <string>

#include "art/BlockPainter.h"

namespace art {

static_assert(kBlockSchemes == BlockPainter::kSchemeCount);

namespace {

// Spelled out once, on first use (thread-safe), and kept for the process.
const std::array<std::string, kSpriteCount>& Names() {
    static const std::array<std::string, kSpriteCount> names = [] {
        std::array<std::string, kSpriteCount> n;
        for (const SpriteNaming& single : kSpriteNames)
            n[static_cast<size_t>(Index(single.id))] = std::string(single.name);
        // Members fill consecutive slots from the family's first id: locked cannon 3 lands at
        // Index(ShooterLocked) + 3 as "shooter/3/locked".
        for (const SpriteFamily& family : kSpriteFamilies) {
            for (int i = 0; i < family.count; ++i) {
                const std::string member = family.first == SpriteId::BlockScheme
                                               ? std::string(BlockPainter::SchemeName(i))
                                               : std::to_string(i);
                n[static_cast<size_t>(Index(family.first) + i)] =
                    std::string(family.prefix) + member + std::string(family.suffix);
            }
        }
        return n;
    }();
    return names;
}

}  // namespace

std::string_view SpriteName(SpriteId id) {
    const int i = Index(id);
    // SpriteId::Count, which the family functions return for a bad index, ends here too.
    if (i < 0 || i >= kSpriteCount) return {};
    return Names()[static_cast<size_t>(i)];
}

std::optional<SpriteId> SpriteNamed(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<SpriteId>(i);
    return std::nullopt;
}

}  // namespace art
