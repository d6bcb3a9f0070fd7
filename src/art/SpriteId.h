#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace art {

// How many members each indexed family of sprites has.
inline constexpr int kBlockSchemes = 8;
inline constexpr int kShooterLooks = 8;
inline constexpr int kBulletLooks = 8;
inline constexpr int kBackgrounds = 6;

// Every sprite of the game, one id each: the painters paint under these ids (ArtLibrary's plan)
// and the scenes look up by them, so a misspelt sprite does not compile. The sprites that come
// in numbered families (block schemes, cannons, bullets, backgrounds) are runs of ids, reached
// through the functions below. To add a sprite: an id here, its name in kSpriteNames (or a
// family in kSpriteFamilies), and one job in ArtLibrary::Plan that paints it.
enum class SpriteId : uint8_t {
    BlockNeutral,
    Coin,
    CoinGlint,
    Floor,
    ForceField,
    GemGain,
    ParticleSpark,
    ParticleShard,
    UiButton,
    UiPanel,
    UiBarBack,
    UiBarFill,
    UiLock,
    UiRing,
    UiDisc,
    UiOutline,
    UiShade,
    UiIconGold,
    UiIconSettings,
    UiIconFireSpeed,
    UiIconFirePower,
    UiIconGoldMultiplier,
    // The families, each named by its first member.
    BlockScheme,
    ShooterLook = BlockScheme + kBlockSchemes,
    ShooterLocked = ShooterLook + kShooterLooks,
    BulletLook = ShooterLocked + kShooterLooks,
    Background = BulletLook + kBulletLooks,
    BackgroundIcon = Background + kBackgrounds,
    Count = BackgroundIcon + kBackgrounds,
};

inline constexpr int kSpriteCount = static_cast<int>(SpriteId::Count);

constexpr int Index(SpriteId id) {
    return static_cast<int>(id);
}

// The names: what logs, tools and the look-up by name use. All sprites pivot on their centre;
// the sizes are in world units.
struct SpriteNaming {
    SpriteId id;
    std::string_view name;
};
inline constexpr std::array<SpriteNaming, Index(SpriteId::BlockScheme)> kSpriteNames{{
    {SpriteId::BlockNeutral, "block/neutral"},    // 1 across, white to grey for the game's tint
    {SpriteId::Coin, "coin"},                     // a light grey gem for the value's tint; 0.45
    {SpriteId::CoinGlint, "coin/glint"},          // untinted light and edge over the coin; 0.45
    {SpriteId::Floor, "floor"},                   // 9 x 1, tiles horizontally
    {SpriteId::ForceField, "forcefield"},         // 2 across
    {SpriteId::GemGain, "gemgain"},               // 0.8, behind a "+N" label
    {SpriteId::ParticleSpark, "particle/spark"},  // white, for the particle's tint
    {SpriteId::ParticleShard, "particle/shard"},
    {SpriteId::UiButton, "ui/button"},  // nine-slice pieces, see UiPainter for the borders
    {SpriteId::UiPanel, "ui/panel"},
    {SpriteId::UiBarBack, "ui/bar_back"},  // the progress bar
    {SpriteId::UiBarFill, "ui/bar_fill"},
    {SpriteId::UiLock, "ui/lock"},
    {SpriteId::UiRing, "ui/ring"},  // the second chance's countdown ring and its disc
    {SpriteId::UiDisc, "ui/disc"},
    {SpriteId::UiOutline, "ui/outline"},  // white ring around a selected shop button, nine-sliced
    {SpriteId::UiShade, "ui/shade"},      // a screen-high dimming gradient behind menus
    {SpriteId::UiIconGold, "ui/icon/gold"},
    {SpriteId::UiIconSettings, "ui/icon/settings"},
    {SpriteId::UiIconFireSpeed, "ui/icon/firespeed"},  // the upgrade panel's icons
    {SpriteId::UiIconFirePower, "ui/icon/firepower"},
    {SpriteId::UiIconGoldMultiplier, "ui/icon/goldmultiplier"},
}};

// A family's member i is named prefix + i + suffix; the block schemes use their scheme's word
// (BlockPainter::SchemeName) for i: "block/coral".
struct SpriteFamily {
    SpriteId first;
    int count;
    std::string_view prefix;
    std::string_view suffix;
};
inline constexpr std::array<SpriteFamily, 6> kSpriteFamilies{{
    {SpriteId::BlockScheme, kBlockSchemes, "block/", ""},              // 1 across
    {SpriteId::ShooterLook, kShooterLooks, "shooter/", ""},            // about 1.4 x 1.2
    {SpriteId::ShooterLocked, kShooterLooks, "shooter/", "/locked"},   // the shop's silhouette
    {SpriteId::BulletLook, kBulletLooks, "bullet/", ""},               // about 0.18 x 0.4
    {SpriteId::Background, kBackgrounds, "background/", ""},           // 9 x 16
    {SpriteId::BackgroundIcon, kBackgrounds, "background/", "/icon"},  // the shop's picture
}};

namespace detail {

// The names and families cover every id once, in order: a new id without a name does not build.
constexpr bool NamesCoverEveryId() {
    for (size_t i = 0; i < kSpriteNames.size(); ++i)
        if (Index(kSpriteNames[i].id) != static_cast<int>(i)) return false;
    int next = static_cast<int>(kSpriteNames.size());
    for (const SpriteFamily& family : kSpriteFamilies) {
        if (Index(family.first) != next) return false;
        next += family.count;
    }
    return next == kSpriteCount;
}
static_assert(NamesCoverEveryId());

// Member `index` of the family starting at `first`; SpriteId::Count (a miss that the library
// reports and shows as its placeholder) when the index is outside the family.
constexpr SpriteId Member(SpriteId first, int count, int index) {
    if (index < 0 || index >= count) return SpriteId::Count;
    return static_cast<SpriteId>(Index(first) + index);
}

}  // namespace detail

constexpr SpriteId BlockSprite(int scheme) {
    return detail::Member(SpriteId::BlockScheme, kBlockSchemes, scheme);
}
constexpr SpriteId ShooterSprite(int look) {
    return detail::Member(SpriteId::ShooterLook, kShooterLooks, look);
}
constexpr SpriteId ShooterLockedSprite(int look) {
    return detail::Member(SpriteId::ShooterLocked, kShooterLooks, look);
}
constexpr SpriteId BulletSprite(int look) {
    return detail::Member(SpriteId::BulletLook, kBulletLooks, look);
}
constexpr SpriteId BackgroundSprite(int index) {
    return detail::Member(SpriteId::Background, kBackgrounds, index);
}
constexpr SpriteId BackgroundIconSprite(int index) {
    return detail::Member(SpriteId::BackgroundIcon, kBackgrounds, index);
}

// The name of `id` ("shooter/3"); empty for an id outside the list.
std::string_view SpriteName(SpriteId id);
// The id of that name, if the list has it.
std::optional<SpriteId> SpriteNamed(std::string_view name);

}  // namespace art
