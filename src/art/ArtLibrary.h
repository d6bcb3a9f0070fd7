#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "art/SpriteId.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/threads/LaterWork.h"

namespace art {

// Every sprite of the game, painted from code once per process and then looked up by its id. The
// ids and their names are the list in SpriteId.h; what paints each of them is the library's plan
// (GamePlan in ArtLibrary.cpp), one job per id. Painting uses no clock and no library randomness,
// so the pixels are the same on every run; sprites are painted independently of each other, so
// spreading them over threads changes only how long it takes.
//
// A library painted in the background hands out every sprite at once, at its final size, and
// paints the pixels on a worker thread in the plan's order; whoever reads a picture's pixels
// first (the renderer, as it makes its texture) finishes it through engine::Image::Finish, so a
// screen never waits for more than the pictures it shows. The start does not wait for any.
//
// A sprite that is asked for and does not exist (a name not in the list, an id outside it, an id
// that nothing in the plan paints) is never an empty sprite: the look-up says so in the log, once
// per name, and gives Placeholder(), a magenta and black checker that stands out wherever it is
// drawn.
class ArtLibrary {
  public:
    static constexpr int kBlockSchemes = art::kBlockSchemes;
    static constexpr int kShooterLooks = art::kShooterLooks;
    static constexpr int kBulletLooks = art::kBulletLooks;
    static constexpr int kBackgrounds = art::kBackgrounds;

    // What a library paints. A painted job makes its picture from nothing (these run spread over
    // threads); a derived job makes its picture from another sprite's finished one, at that
    // sprite's scale (the shop's silhouettes of the cannons).
    // A job painted in the background must say the size it paints at (the sprite's size is
    // known before its pixels); one that does not is painted at once.
    struct PaintJob {
        SpriteId id;
        float pixelsPerUnit;
        std::function<engine::Image()> paint;
        int width = 0;
        int height = 0;
    };
    struct DerivedJob {
        SpriteId id;
        SpriteId from;
        std::function<engine::Image(const engine::Image&)> derive;
    };
    struct Plan {
        std::vector<PaintJob> painted;
        std::vector<DerivedJob> derived;
    };
    // The game's art: every id of the list, each exactly once.
    static Plan GamePlan();

    enum class Painting { Now, InBackground };

    // Paints on up to `threads` threads, the calling one included; 0 picks one per core, up
    // to two.
    explicit ArtLibrary(unsigned threads = 0);
    // Paints `plan`; an id it leaves out, or paints twice, is logged once as the library is
    // built (the one left out shows the placeholder, the second painting is dropped).
    ArtLibrary(Plan plan, unsigned threads);
    // In the background: on `threads` worker threads (0: one), the caller going on at once.
    ArtLibrary(Plan plan, Painting painting, unsigned threads = 0);
    // Waits until every picture is painted (painting those not begun on this thread).
    void FinishPainting() const;
    // One library is painted per process; a move hands it over, a copy would be a mistake.
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;
    ArtLibrary(ArtLibrary&&) = default;
    ArtLibrary& operator=(ArtLibrary&&) = default;

    // The sprite of `id`. The look-ups that may miss (by name, an id outside the list) write to
    // the log: main thread only.
    const engine::Sprite& Get(SpriteId id) const;
    // By name, for tools and debugging: the placeholder, with one warning per name, for a name
    // that is not in the list.
    const engine::Sprite& Get(std::string_view name) const;
    // By name, null for a name that is not in the list; says nothing (for a tool that asks).
    const engine::Sprite* Find(std::string_view name) const;
    // Every name, sorted.
    std::vector<std::string> Names() const;

    // Shown for whatever does not exist; painted once per process.
    static const engine::Sprite& Placeholder();
    static bool IsPlaceholder(const engine::Sprite& sprite);

    static std::string_view BlockSchemeName(int scheme);
    // Out-of-range indices wrap, so the game may pass any counter.
    const engine::Sprite& BlockNeutral() const { return Get(SpriteId::BlockNeutral); }
    const engine::Sprite& Block(int scheme) const;
    const engine::Sprite& Shooter(int look) const;
    const engine::Sprite& ShooterLocked(int look) const;
    const engine::Sprite& Bullet(int look) const;
    const engine::Sprite& Background(int index) const;
    const engine::Sprite& BackgroundIcon(int index) const;
    const engine::Sprite& Coin() const { return Get(SpriteId::Coin); }
    const engine::Sprite& Floor() const { return Get(SpriteId::Floor); }

    // Left, middle and right barrel tips of a shooter look, in world units from its pivot.
    static std::array<engine::Vec2, 3> ShooterMuzzles(int look);

  private:
    // False when the id is not in the list or is painted already (both logged).
    bool Register(SpriteId id, std::shared_ptr<const engine::Image> image, float pixelsPerUnit);
    void Complete();
    const engine::Sprite& Miss(std::string what) const;

    std::array<engine::Sprite, kSpriteCount> sprites_;
    std::array<bool, kSpriteCount> painted_{};
    // What was asked for and missed, so that each is logged once.
    mutable std::set<std::string, std::less<>> missed_;
    // Last, so that it stops before the sprites go.
    std::unique_ptr<engine::BackgroundWork> painting_;
};

}  // namespace art
