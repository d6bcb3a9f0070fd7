#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"

namespace art {

// Every sprite of the game, painted from code once when the library is built and then looked up
// by a stable name. Painting uses no clock and no library randomness, so the pixels are the same
// on every run; sprites are painted independently of each other, so spreading them over threads
// changes only how long it takes.
//
// Names:
//   block/neutral, block/<scheme>       round blocks, 1 unit across; schemes in BlockSchemeName
//   shooter/0 .. shooter/7              cannons, about 1.4 x 1.2 units; shooter/<i>/locked is the
//                                       silhouette the shop shows until it is bought
//   bullet/0 .. bullet/7                about 0.18 x 0.4 units
//   coin                                a light grey gem, for the game's value tint; 0.45 units
//   floor                               9 x 1 units, tiles horizontally
//   background/0 .. background/5        9 x 16 units; background/<i>/icon for the shop
//   particle/spark, particle/shard      white, for the particle's tint
//   forcefield                          2 units across
//   gemgain                             0.8 units, behind a "+N" label
//   ui/button, ui/panel                 nine-slice pieces, see UiPainter for the borders
//   ui/bar_back, ui/bar_fill            progress bar
//   ui/icon/gold, ui/icon/settings, ui/lock   icons
//   ui/shade                            a screen-high dimming gradient, stretched behind menus
//   ui/outline                          white ring around a selected shop button, nine-sliced
//   ui/icon/firespeed, .../firepower,   the upgrade panel's icons
//   ui/icon/goldmultiplier
// All sprites pivot on their centre.
class ArtLibrary {
  public:
    static constexpr int kBlockSchemes = 8;
    static constexpr int kShooterLooks = 8;
    static constexpr int kBulletLooks = 8;
    static constexpr int kBackgrounds = 6;

    // Paints on up to `threads` threads, the calling one included; 0 picks one per core, up
    // to eight.
    explicit ArtLibrary(unsigned threads = 0);
    // The typed accessors point into the library's own map, which a move carries along intact
    // and a copy would not.
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;
    ArtLibrary(ArtLibrary&&) = default;
    ArtLibrary& operator=(ArtLibrary&&) = default;

    // The sprite of that name, or an empty sprite (false when tested) for an unknown name.
    const engine::Sprite& Get(std::string_view name) const;
    const engine::Sprite* Find(std::string_view name) const;
    // Every name, sorted.
    std::vector<std::string> Names() const;

    static std::string_view BlockSchemeName(int scheme);
    // Out-of-range indices wrap, so the game may pass any counter.
    const engine::Sprite& BlockNeutral() const { return *blockNeutral_; }
    const engine::Sprite& Block(int scheme) const;
    const engine::Sprite& Shooter(int look) const;
    const engine::Sprite& Bullet(int look) const;
    const engine::Sprite& Background(int index) const;
    const engine::Sprite& BackgroundIcon(int index) const;
    const engine::Sprite& Coin() const { return *coin_; }
    const engine::Sprite& Floor() const { return *floor_; }

    // Left, middle and right barrel tips of a shooter look, in world units from its pivot.
    static std::array<engine::Vec2, 3> ShooterMuzzles(int look);

  private:
    const engine::Sprite& Add(std::string name, engine::Image image, float pixelsPerUnit);
    const engine::Sprite& Named(std::string_view name) const;

    std::map<std::string, engine::Sprite, std::less<>> sprites_;
    const engine::Sprite* blockNeutral_ = nullptr;
    std::array<const engine::Sprite*, kBlockSchemes> blocks_{};
    std::array<const engine::Sprite*, kShooterLooks> shooters_{};
    std::array<const engine::Sprite*, kBulletLooks> bullets_{};
    std::array<const engine::Sprite*, kBackgrounds> backgrounds_{};
    std::array<const engine::Sprite*, kBackgrounds> backgroundIcons_{};
    const engine::Sprite* coin_ = nullptr;
    const engine::Sprite* floor_ = nullptr;
};

}  // namespace art
