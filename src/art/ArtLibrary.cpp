#include "art/ArtLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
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

namespace art {

namespace {

static_assert(ArtLibrary::kBlockSchemes == BlockPainter::kSchemeCount);
static_assert(ArtLibrary::kShooterLooks == ShooterPainter::kLookCount);
static_assert(ArtLibrary::kBulletLooks == BulletPainter::kLookCount);
static_assert(ArtLibrary::kBackgrounds == BackgroundPainter::kCount);

constexpr float kSharp = 128.0f;  // Pixels per unit of sprites seen up close.

int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}

const engine::Sprite& Empty() {
    static const engine::Sprite empty;
    return empty;
}

}  // namespace

ArtLibrary::ArtLibrary(unsigned threads) {
    // What to paint, the full-screen pictures first: the largest jobs go out before the small
    // ones so that no thread is left with a big one at the end.
    struct Job {
        std::string name;
        float pixelsPerUnit;
        std::function<engine::Image()> paint;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < kBackgrounds; ++i) {
        jobs.push_back({"background/" + std::to_string(i), BackgroundPainter::kPixelsPerUnit,
                        [i] { return BackgroundPainter::Paint(i); }});
    }
    jobs.push_back({"floor", FloorPainter::kPixelsPerUnit, [] { return FloorPainter::Paint(); }});
    for (int i = 0; i < kShooterLooks; ++i) {
        jobs.push_back({"shooter/" + std::to_string(i), ShooterPainter::kPixelsPerUnit,
                        [i] { return ShooterPainter::Paint(i); }});
    }
    jobs.push_back({"forcefield", EffectPainter::kPixelsPerUnit,
                    [] { return EffectPainter::PaintForceField(); }});
    for (int i = 0; i < kBackgrounds; ++i) {
        jobs.push_back({"background/" + std::to_string(i) + "/icon",
                        BackgroundPainter::kIconPixelsPerUnit,
                        [i] { return BackgroundPainter::PaintIcon(i); }});
    }
    jobs.push_back({"block/neutral", kSharp, [] { return BlockPainter::PaintNeutral(); }});
    for (int i = 0; i < kBlockSchemes; ++i) {
        jobs.push_back({"block/" + std::string(BlockPainter::SchemeName(i)), kSharp,
                        [i] { return BlockPainter::PaintScheme(i); }});
    }
    jobs.push_back(
        {"gemgain", EffectPainter::kPixelsPerUnit, [] { return EffectPainter::PaintGemGain(); }});
    jobs.push_back(
        {"ui/button", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintButton(); }});
    jobs.push_back({"ui/panel", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintPanel(); }});
    jobs.push_back(
        {"ui/bar_back", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintBarBack(); }});
    jobs.push_back(
        {"ui/bar_fill", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintBarFill(); }});
    jobs.push_back({"ui/lock", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintLock(); }});
    jobs.push_back({"ui/ring", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintRing(); }});
    jobs.push_back({"ui/disc", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintDisc(); }});
    jobs.push_back(
        {"ui/outline", ShopPainter::kPixelsPerUnit, [] { return ShopPainter::PaintOutline(); }});
    jobs.push_back({"ui/icon/firespeed", ShopPainter::kPixelsPerUnit,
                    [] { return ShopPainter::PaintFireSpeedIcon(); }});
    jobs.push_back({"ui/icon/firepower", ShopPainter::kPixelsPerUnit,
                    [] { return ShopPainter::PaintFirePowerIcon(); }});
    jobs.push_back({"ui/icon/goldmultiplier", ShopPainter::kPixelsPerUnit,
                    [] { return ShopPainter::PaintGoldMultiplierIcon(); }});
    jobs.push_back(
        {"ui/icon/settings", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintGear(); }});
    jobs.push_back({"ui/shade", UiPainter::kPixelsPerUnit, [] { return UiPainter::PaintShade(); }});
    jobs.push_back(
        {"ui/icon/gold", CoinPainter::kPixelsPerUnit, [] { return CoinPainter::PaintGold(); }});
    jobs.push_back(
        {"coin", CoinPainter::kPixelsPerUnit, [] { return CoinPainter::PaintTintable(); }});
    for (int i = 0; i < kBulletLooks; ++i) {
        jobs.push_back({"bullet/" + std::to_string(i), BulletPainter::kPixelsPerUnit,
                        [i] { return BulletPainter::Paint(i); }});
    }
    jobs.push_back({"particle/spark", EffectPainter::kPixelsPerUnit,
                    [] { return EffectPainter::PaintSpark(); }});
    jobs.push_back({"particle/shard", EffectPainter::kPixelsPerUnit,
                    [] { return EffectPainter::PaintShard(); }});

    // Each job writes only its own slot, so the result does not depend on which thread ran it.
    std::vector<engine::Image> images(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1))
            images[i] = jobs[i].paint();
    };
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    for (size_t i = 0; i < jobs.size(); ++i)
        Add(std::move(jobs[i].name), std::move(images[i]), jobs[i].pixelsPerUnit);
    // A cannon for sale shows its shape, not its colours.
    for (int i = 0; i < kShooterLooks; ++i) {
        const engine::Sprite& look = Named("shooter/" + std::to_string(i));
        Add("shooter/" + std::to_string(i) + "/locked", ShopPainter::Silhouette(*look.image),
            look.pixelsPerUnit);
    }

    blockNeutral_ = &Named("block/neutral");
    for (int i = 0; i < kBlockSchemes; ++i) {
        blocks_[static_cast<size_t>(i)] =
            &Named("block/" + std::string(BlockPainter::SchemeName(i)));
    }
    for (int i = 0; i < kShooterLooks; ++i)
        shooters_[static_cast<size_t>(i)] = &Named("shooter/" + std::to_string(i));
    for (int i = 0; i < kBulletLooks; ++i)
        bullets_[static_cast<size_t>(i)] = &Named("bullet/" + std::to_string(i));
    for (int i = 0; i < kBackgrounds; ++i) {
        backgrounds_[static_cast<size_t>(i)] = &Named("background/" + std::to_string(i));
        backgroundIcons_[static_cast<size_t>(i)] =
            &Named("background/" + std::to_string(i) + "/icon");
    }
    coin_ = &Named("coin");
    floor_ = &Named("floor");
}

const engine::Sprite& ArtLibrary::Add(std::string name, engine::Image image, float pixelsPerUnit) {
    engine::Sprite sprite;
    sprite.name = name;
    sprite.image = std::make_shared<const engine::Image>(std::move(image));
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.pivot = {0.5f, 0.5f};
    // std::map never moves its nodes, so the pointers kept for the typed accessors stay valid.
    return sprites_.insert_or_assign(std::move(name), std::move(sprite)).first->second;
}

const engine::Sprite& ArtLibrary::Named(std::string_view name) const {
    const engine::Sprite* s = Find(name);
    return s ? *s : Empty();
}

const engine::Sprite& ArtLibrary::Get(std::string_view name) const {
    const engine::Sprite* s = Find(name);
    return s ? *s : Empty();
}

const engine::Sprite* ArtLibrary::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& entry : sprites_)
        names.push_back(entry.first);
    return names;
}

std::string_view ArtLibrary::BlockSchemeName(int scheme) {
    return BlockPainter::SchemeName(Wrap(scheme, kBlockSchemes));
}

const engine::Sprite& ArtLibrary::Block(int scheme) const {
    return *blocks_[static_cast<size_t>(Wrap(scheme, kBlockSchemes))];
}

const engine::Sprite& ArtLibrary::Shooter(int look) const {
    return *shooters_[static_cast<size_t>(Wrap(look, kShooterLooks))];
}

const engine::Sprite& ArtLibrary::Bullet(int look) const {
    return *bullets_[static_cast<size_t>(Wrap(look, kBulletLooks))];
}

const engine::Sprite& ArtLibrary::Background(int index) const {
    return *backgrounds_[static_cast<size_t>(Wrap(index, kBackgrounds))];
}

const engine::Sprite& ArtLibrary::BackgroundIcon(int index) const {
    return *backgroundIcons_[static_cast<size_t>(Wrap(index, kBackgrounds))];
}

std::array<engine::Vec2, 3> ArtLibrary::ShooterMuzzles(int look) {
    return ShooterPainter::Muzzles(Wrap(look, kShooterLooks));
}

}  // namespace art
