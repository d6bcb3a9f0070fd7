#include "art/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "art/BackgroundPainter.h"
#include "art/BlockPainter.h"
#include "art/BulletPainter.h"
#include "art/CoinPainter.h"
#include "art/EffectPainter.h"
#include "art/FloorPainter.h"
#include "art/ShooterPainter.h"
#include "art/ShopPainter.h"
#include "art/UiPainter.h"
#include "engine/log/Log.h"
#include "engine/threads/Threads.h"

namespace art {

namespace {

static_assert(kBlockSchemes == BlockPainter::kSchemeCount);
static_assert(kShooterLooks == ShooterPainter::kLookCount);
static_assert(kBulletLooks == BulletPainter::kLookCount);
static_assert(kBackgrounds == BackgroundPainter::kCount);

constexpr float kSharp = 128.0f;  // Pixels per unit of sprites seen up close.

int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}

bool InList(SpriteId id) {
    return Index(id) >= 0 && Index(id) < kSpriteCount;
}

std::string Quoted(SpriteId id) {
    return "'" + std::string(SpriteName(id)) + "'";
}

}  // namespace

ArtLibrary::Plan ArtLibrary::GamePlan() {
    // The full-screen pictures first: the largest jobs go out before the small ones so that no
    // thread is left with a big one at the end.
    Plan plan;
    auto paint = [&plan](SpriteId id, float pixelsPerUnit, std::function<engine::Image()> job) {
        plan.painted.push_back({id, pixelsPerUnit, std::move(job)});
    };
    for (int i = 0; i < kBackgrounds; ++i) {
        paint(BackgroundSprite(i), BackgroundPainter::kPixelsPerUnit,
              [i] { return BackgroundPainter::Paint(i); });
    }
    paint(SpriteId::Floor, FloorPainter::kPixelsPerUnit, [] { return FloorPainter::Paint(); });
    for (int i = 0; i < kShooterLooks; ++i) {
        paint(ShooterSprite(i), ShooterPainter::kPixelsPerUnit,
              [i] { return ShooterPainter::Paint(i); });
    }
    paint(SpriteId::ForceField, EffectPainter::kPixelsPerUnit,
          [] { return EffectPainter::PaintForceField(); });
    for (int i = 0; i < kBackgrounds; ++i) {
        paint(BackgroundIconSprite(i), BackgroundPainter::kIconPixelsPerUnit,
              [i] { return BackgroundPainter::PaintIcon(i); });
    }
    paint(SpriteId::BlockNeutral, kSharp, [] { return BlockPainter::PaintNeutral(); });
    for (int i = 0; i < kBlockSchemes; ++i)
        paint(BlockSprite(i), kSharp, [i] { return BlockPainter::PaintScheme(i); });
    paint(SpriteId::GemGain, EffectPainter::kPixelsPerUnit,
          [] { return EffectPainter::PaintGemGain(); });
    paint(SpriteId::UiButton, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintButton(); });
    paint(SpriteId::UiPanel, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintPanel(); });
    paint(SpriteId::UiBarBack, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintBarBack(); });
    paint(SpriteId::UiBarFill, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintBarFill(); });
    paint(SpriteId::UiLock, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintLock(); });
    paint(SpriteId::UiRing, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintRing(); });
    paint(SpriteId::UiDisc, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintDisc(); });
    paint(SpriteId::UiOutline, ShopPainter::kPixelsPerUnit,
          [] { return ShopPainter::PaintOutline(); });
    paint(SpriteId::UiIconFireSpeed, ShopPainter::kPixelsPerUnit,
          [] { return ShopPainter::PaintFireSpeedIcon(); });
    paint(SpriteId::UiIconFirePower, ShopPainter::kPixelsPerUnit,
          [] { return ShopPainter::PaintFirePowerIcon(); });
    paint(SpriteId::UiIconGoldMultiplier, ShopPainter::kPixelsPerUnit,
          [] { return ShopPainter::PaintGoldMultiplierIcon(); });
    paint(SpriteId::UiIconSettings, UiPainter::kPixelsPerUnit,
          [] { return UiPainter::PaintGear(); });
    paint(SpriteId::UiShade, UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintShade(); });
    paint(SpriteId::UiIconGold, CoinPainter::kPixelsPerUnit,
          [] { return CoinPainter::PaintGold(); });
    paint(SpriteId::Coin, CoinPainter::kPixelsPerUnit, [] { return CoinPainter::PaintTintable(); });
    paint(SpriteId::CoinGlint, CoinPainter::kPixelsPerUnit,
          [] { return CoinPainter::PaintGlint(); });
    for (int i = 0; i < kBulletLooks; ++i) {
        paint(BulletSprite(i), BulletPainter::kPixelsPerUnit,
              [i] { return BulletPainter::Paint(i); });
    }
    paint(SpriteId::ParticleSpark, EffectPainter::kPixelsPerUnit,
          [] { return EffectPainter::PaintSpark(); });
    paint(SpriteId::ParticleShard, EffectPainter::kPixelsPerUnit,
          [] { return EffectPainter::PaintShard(); });

    // A cannon for sale shows its shape, not its colours.
    for (int i = 0; i < kShooterLooks; ++i) {
        plan.derived.push_back(
            {ShooterLockedSprite(i), ShooterSprite(i),
             [](const engine::Image& look) { return ShopPainter::Silhouette(look); }});
    }
    return plan;
}

ArtLibrary::ArtLibrary(unsigned threads) : ArtLibrary(GamePlan(), threads) {}

ArtLibrary::ArtLibrary(Plan plan, unsigned threads) {
    // Each job writes only its own slot, so the result does not depend on which thread ran it.
    std::vector<PaintJob>& jobs = plan.painted;
    std::vector<engine::Image> images(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1))
            images[i] = jobs[i].paint();
    };
    // Two at most: each painter holds its pictures in the making and gets a malloc arena of its
    // own that keeps their pages, so more raise the peak memory by more than they save of the
    // start, and a phone has few cores to run them on anyway.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    if (!engine::kHasThreads) threads = 1;
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    for (size_t i = 0; i < jobs.size(); ++i)
        Register(jobs[i].id, std::move(images[i]), jobs[i].pixelsPerUnit);
    for (const DerivedJob& job : plan.derived) {
        if (!InList(job.from) || !painted_[static_cast<size_t>(Index(job.from))]) continue;
        const engine::Sprite& from = sprites_[static_cast<size_t>(Index(job.from))];
        Register(job.id, job.derive(*from.image), from.pixelsPerUnit);
    }

    for (int i = 0; i < kSpriteCount; ++i) {
        if (painted_[static_cast<size_t>(i)]) continue;
        const auto id = static_cast<SpriteId>(i);
        engine::Log::Warning("ArtLibrary: nothing paints " + Quoted(id));
        missed_.emplace(SpriteName(id));
        engine::Sprite& slot = sprites_[static_cast<size_t>(i)];
        slot = Placeholder();
        slot.name = std::string(SpriteName(id));
    }
}

void ArtLibrary::Register(SpriteId id, engine::Image image, float pixelsPerUnit) {
    if (!InList(id)) {
        engine::Log::Warning("ArtLibrary: a job paints sprite id " + std::to_string(Index(id)) +
                             ", which is not in the list");
        return;
    }
    const auto slot = static_cast<size_t>(Index(id));
    if (painted_[slot]) {
        engine::Log::Warning("ArtLibrary: " + Quoted(id) + " is painted twice; the first is kept");
        return;
    }
    painted_[slot] = true;
    engine::Sprite& sprite = sprites_[slot];
    sprite.name = std::string(SpriteName(id));
    sprite.image = std::make_shared<const engine::Image>(std::move(image));
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.pivot = {0.5f, 0.5f};
}

const engine::Sprite& ArtLibrary::Miss(std::string what) const {
    if (missed_.insert(what).second) engine::Log::Warning("ArtLibrary: no sprite " + what);
    return Placeholder();
}

const engine::Sprite& ArtLibrary::Get(SpriteId id) const {
    if (!InList(id)) return Miss("with id " + std::to_string(Index(id)));
    return sprites_[static_cast<size_t>(Index(id))];
}

const engine::Sprite& ArtLibrary::Get(std::string_view name) const {
    if (const engine::Sprite* s = Find(name)) return *s;
    return Miss("named '" + std::string(name) + "'");
}

const engine::Sprite* ArtLibrary::Find(std::string_view name) const {
    const std::optional<SpriteId> id = SpriteNamed(name);
    return id ? &sprites_[static_cast<size_t>(Index(*id))] : nullptr;
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(kSpriteCount);
    for (int i = 0; i < kSpriteCount; ++i)
        names.emplace_back(SpriteName(static_cast<SpriteId>(i)));
    std::sort(names.begin(), names.end());
    return names;
}

const engine::Sprite& ArtLibrary::Placeholder() {
    // Magenta and black squares: no painted sprite looks like it, on any background.
    static const engine::Sprite placeholder = [] {
        constexpr int kPixels = 32;
        constexpr int kSquare = 8;
        engine::Image image(kPixels, kPixels);
        for (int y = 0; y < kPixels; ++y) {
            for (int x = 0; x < kPixels; ++x) {
                const bool magenta = (x / kSquare + y / kSquare) % 2 == 0;
                image.At(x, y) =
                    magenta ? engine::PackRGBA(255, 0, 255, 255) : engine::PackRGBA(0, 0, 0, 255);
            }
        }
        engine::Sprite sprite;
        sprite.name = "placeholder";
        sprite.image = std::make_shared<const engine::Image>(std::move(image));
        sprite.pixelsPerUnit = static_cast<float>(kPixels);  // one unit across
        sprite.pivot = {0.5f, 0.5f};
        return sprite;
    }();
    return placeholder;
}

bool ArtLibrary::IsPlaceholder(const engine::Sprite& sprite) {
    return sprite.image && sprite.image == Placeholder().image;
}

std::string_view ArtLibrary::BlockSchemeName(int scheme) {
    return BlockPainter::SchemeName(Wrap(scheme, kBlockSchemes));
}

const engine::Sprite& ArtLibrary::Block(int scheme) const {
    return Get(BlockSprite(Wrap(scheme, kBlockSchemes)));
}

const engine::Sprite& ArtLibrary::Shooter(int look) const {
    return Get(ShooterSprite(Wrap(look, kShooterLooks)));
}

const engine::Sprite& ArtLibrary::ShooterLocked(int look) const {
    return Get(ShooterLockedSprite(Wrap(look, kShooterLooks)));
}

const engine::Sprite& ArtLibrary::Bullet(int look) const {
    return Get(BulletSprite(Wrap(look, kBulletLooks)));
}

const engine::Sprite& ArtLibrary::Background(int index) const {
    return Get(BackgroundSprite(Wrap(index, kBackgrounds)));
}

const engine::Sprite& ArtLibrary::BackgroundIcon(int index) const {
    return Get(BackgroundIconSprite(Wrap(index, kBackgrounds)));
}

std::array<engine::Vec2, 3> ArtLibrary::ShooterMuzzles(int look) {
    return ShooterPainter::Muzzles(Wrap(look, kShooterLooks));
}

}  // namespace art
