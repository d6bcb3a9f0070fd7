/*
 * Paints the game's sprites from code and serves them by id, name or look number. A plan lists
 * painted jobs, which stand alone, and derived jobs, which rework a picture already registered. A
 * constructor either paints them all before it returns or registers pictures of known size and
 * leaves the painting to background work. Both go through Register, which fills one slot per id,
 * and end with Complete, which puts the placeholder in the slots left over. Lookups therefore find
 * each listed id filled, and log a request for an unknown one once before answering with the
 * placeholder.
 */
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

// GamePlan and the accessors count with the list's constants but pass the index to the painters. A
// look added on one side only stops the build here, instead of leaving a picture out or asking a
// painter for one it lacks.
static_assert(kBlockSchemes == BlockPainter::kSchemeCount);
static_assert(kShooterLooks == ShooterPainter::kLookCount);
static_assert(kBulletLooks == BulletPainter::kLookCount);
static_assert(kBackgrounds == BackgroundPainter::kCount);

constexpr float kSharp = 128.0f;  // Pixels per unit of sprites seen up close.

// Brings any index into 0..n-1, negative ones too. C++'s % keeps the sign of the dividend, hence
// the second step: for i = -1 and n = 4, -1 % 4 is -1, adding 4 gives 3, and 3 % 4 is 3. `n` must
// be above zero.
int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}

// A SpriteId can be cast from any integer, so this check comes before an id is used as an index
// into `painted_` or `sprites_`.
bool InList(SpriteId id) {
    return Index(id) >= 0 && Index(id) < kSpriteCount;
}

std::string Quoted(SpriteId id) {
    return '\'' + std::string(SpriteName(id)) + '\'';
}

}  // namespace

// Only lists the jobs; no picture is painted until a constructor runs them. The order of the calls
// below is the order in which jobs are handed out.
ArtLibrary::Plan ArtLibrary::GamePlan() {
    // What the main screen shows first (the field's pictures, then the menu's), so that a window
    // finds them painted or in hand; then the largest jobs before the small ones, so that no
    // thread is left with a big one at the end.
    Plan plan;
    // Width and height repeat what the painter will produce. Painting at once ignores them, but
    // painting later needs them, because the image is registered with its size before its pixels
    // exist.
    auto paint = [&plan](SpriteId id, float pixelsPerUnit, int width, int height,
                         std::function<engine::Image()> job) {
        plan.painted.push_back({id, pixelsPerUnit, std::move(job), width, height});
    };
    using BP = BackgroundPainter;
    using UP = UiPainter;
    using EP = EffectPainter;
    using SP = ShopPainter;
    using CP = CoinPainter;
    constexpr float kUi = UP::kPixelsPerUnit;
    paint(BackgroundSprite(0), BP::kPixelsPerUnit, BP::kWidth, BP::kHeight,
          [] { return BP::Paint(0); });
    paint(SpriteId::Floor, FloorPainter::kPixelsPerUnit, FloorPainter::kWidth,
          FloorPainter::kHeight, [] { return FloorPainter::Paint(); });
    paint(ShooterSprite(0), ShooterPainter::kPixelsPerUnit, ShooterPainter::kWidth,
          ShooterPainter::kHeight, [] { return ShooterPainter::Paint(0); });
    paint(SpriteId::UiButton, kUi, UP::kButtonPixels, UP::kButtonPixels,
          [] { return UP::PaintButton(); });
    paint(SpriteId::UiIconSettings, kUi, UP::kGearPixels, UP::kGearPixels,
          [] { return UP::PaintGear(); });
    paint(BackgroundIconSprite(0), BP::kIconPixelsPerUnit, BP::kIconWidth, BP::kIconHeight,
          [] { return BP::PaintIcon(0); });
    paint(SpriteId::UiIconGold, CP::kPixelsPerUnit, CP::kIconPixels, CP::kIconPixels,
          [] { return CP::PaintGold(); });
    paint(SpriteId::UiIconFireSpeed, SP::kPixelsPerUnit, SP::kIconPixels, SP::kIconPixels,
          [] { return SP::PaintFireSpeedIcon(); });
    paint(SpriteId::UiIconFirePower, SP::kPixelsPerUnit, SP::kIconPixels, SP::kIconPixels,
          [] { return SP::PaintFirePowerIcon(); });
    paint(SpriteId::UiIconGoldMultiplier, SP::kPixelsPerUnit, SP::kIconPixels, SP::kIconPixels,
          [] { return SP::PaintGoldMultiplierIcon(); });

    // Starts at 1 because background 0 is queued above. Starting at 0 would queue it twice, and
    // Register would drop the second picture with a warning after the work of painting it. The
    // cannon and background icon loops below start at 1 for the same reason.
    for (int i = 1; i < kBackgrounds; ++i) {
        paint(BackgroundSprite(i), BP::kPixelsPerUnit, BP::kWidth, BP::kHeight,
              [i] { return BP::Paint(i); });
    }
    for (int i = 1; i < kShooterLooks; ++i) {
        paint(ShooterSprite(i), ShooterPainter::kPixelsPerUnit, ShooterPainter::kWidth,
              ShooterPainter::kHeight, [i] { return ShooterPainter::Paint(i); });
    }
    paint(SpriteId::ForceField, EP::kPixelsPerUnit, EP::kForceFieldPixels, EP::kForceFieldPixels,
          [] { return EP::PaintForceField(); });
    for (int i = 1; i < kBackgrounds; ++i) {
        paint(BackgroundIconSprite(i), BP::kIconPixelsPerUnit, BP::kIconWidth, BP::kIconHeight,
              [i] { return BP::PaintIcon(i); });
    }
    paint(SpriteId::BlockNeutral, kSharp, BlockPainter::kPixels, BlockPainter::kPixels,
          [] { return BlockPainter::PaintNeutral(); });
    // No scheme is queued earlier, so this loop starts at 0, as the bullets' does.
    for (int i = 0; i < kBlockSchemes; ++i) {
        paint(BlockSprite(i), kSharp, BlockPainter::kPixels, BlockPainter::kPixels,
              [i] { return BlockPainter::PaintScheme(i); });
    }
    paint(SpriteId::GemGain, EP::kPixelsPerUnit, EP::kGemGainPixels, EP::kGemGainPixels,
          [] { return EP::PaintGemGain(); });
    paint(SpriteId::UiPanel, kUi, UP::kPanelPixels, UP::kPanelPixels,
          [] { return UP::PaintPanel(); });
    paint(SpriteId::UiBarBack, kUi, UP::kBarWidth, UP::kBarHeight,
          [] { return UP::PaintBarBack(); });
    // The fill lies inside the bar's back, so the inset comes off both ends of each side: with an
    // inset of 3, a back of 40 by 12 would leave a fill of 34 by 6.
    paint(SpriteId::UiBarFill, kUi, UP::kBarWidth - 2 * UP::kBarInset,
          UP::kBarHeight - 2 * UP::kBarInset, [] { return UP::PaintBarFill(); });
    paint(SpriteId::UiLock, kUi, UP::kLockWidth, UP::kLockHeight, [] { return UP::PaintLock(); });
    paint(SpriteId::UiRing, kUi, UP::kRingPixels, UP::kRingPixels, [] { return UP::PaintRing(); });
    paint(SpriteId::UiDisc, kUi, UP::kRingPixels, UP::kRingPixels, [] { return UP::PaintDisc(); });
    paint(SpriteId::UiOutline, SP::kPixelsPerUnit, SP::kOutlinePixels, SP::kOutlinePixels,
          [] { return SP::PaintOutline(); });
    paint(SpriteId::UiShade, kUi, UP::kShadeWidth, UP::kShadeHeight,
          [] { return UP::PaintShade(); });
    paint(SpriteId::Coin, CP::kPixelsPerUnit, CP::kPixels, CP::kPixels,
          [] { return CP::PaintTintable(); });
    paint(SpriteId::CoinGlint, CP::kPixelsPerUnit, CP::kPixels, CP::kPixels,
          [] { return CP::PaintGlint(); });
    for (int i = 0; i < kBulletLooks; ++i) {
        paint(BulletSprite(i), BulletPainter::kPixelsPerUnit, BulletPainter::kWidth,
              BulletPainter::kHeight, [i] { return BulletPainter::Paint(i); });
    }
    paint(SpriteId::ParticleSpark, EP::kPixelsPerUnit, EP::kSparkPixels, EP::kSparkPixels,
          [] { return EP::PaintSpark(); });
    paint(SpriteId::ParticleShard, EP::kPixelsPerUnit, EP::kShardPixels, EP::kShardPixels,
          [] { return EP::PaintShard(); });

    // A cannon for sale shows its shape, not its colours.
    for (int i = 0; i < kShooterLooks; ++i) {
        // The source is named by id, not by picture: derived jobs run after all the painted ones
        // are registered, so the cannon's sprite is looked up then.
        plan.derived.push_back(
            {ShooterLockedSprite(i), ShooterSprite(i),
             [](const engine::Image& look) { return ShopPainter::Silhouette(look); }});
    }
    return plan;
}

// Paints the whole game plan before returning; 0 threads lets the library choose the number.
ArtLibrary::ArtLibrary(unsigned threads) : ArtLibrary(GamePlan(), threads) {}

ArtLibrary::ArtLibrary(Plan plan, unsigned threads) {
    // Each job writes only its own slot, so the result does not depend on which thread ran it.
    std::vector<PaintJob>& jobs = plan.painted;
    // Sized before any thread starts, so the slots never move while threads write to them.
    std::vector<engine::Image> images(jobs.size());
    // Hands out each job index once. A worker stops at the first index past the end, so with 3
    // jobs and 2 workers the counter finishes at 5.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1))
            images[i] = jobs[i].paint();
    };
    // Two at most: each painter holds its pictures in the making and gets a malloc arena of its
    // own that keeps their pages, so more raise the peak memory by more than they save of the
    // start, and a phone has few cores to run them on anyway.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    // Overrides a number the caller asked for as well, so that no std::thread is created where
    // threads do not exist.
    if (!engine::kHasThreads) threads = 1;
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread is a worker too: 2 threads means one helper.
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    // Registering waits until every helper has been joined and runs on this thread in plan order.
    // When two jobs name the same id, the one listed first therefore wins, whichever was painted
    // first.
    for (size_t i = 0; i < jobs.size(); ++i) {
        Register(jobs[i].id, std::make_shared<const engine::Image>(std::move(images[i])),
                 jobs[i].pixelsPerUnit);
    }
    // A job whose source was never registered is skipped, and Complete then gives its id the
    // placeholder. Register marks derived sprites as painted too, so a derived job may build on
    // one listed before it.
    for (const DerivedJob& job : plan.derived) {
        if (!InList(job.from) || !painted_[static_cast<size_t>(Index(job.from))]) continue;
        const engine::Sprite& from = sprites_[static_cast<size_t>(Index(job.from))];
        Register(job.id, std::make_shared<const engine::Image>(job.derive(*from.image)),
                 from.pixelsPerUnit);
    }
    Complete();
}

// With Painting::Now this does the same as the constructor above. Otherwise it returns with every
// slot filled while pictures may still be unpainted; their sizes are already known. Here 0 threads
// means one, not a number chosen from the hardware.
ArtLibrary::ArtLibrary(Plan plan, Painting painting, unsigned threads) {
    if (painting == Painting::Now) {
        *this = ArtLibrary(std::move(plan), threads);
        // `painting_` stays null on this path, which FinishPainting relies on.
        return;
    }
    std::vector<std::shared_ptr<engine::LaterWork>> works;
    for (PaintJob& job : plan.painted) {
        // Without a declared size the image cannot be registered ahead of its pixels, so this job
        // is painted here, on the calling thread.
        if (job.width <= 0 || job.height <= 0) {
            Register(job.id, std::make_shared<const engine::Image>(job.paint()), job.pixelsPerUnit);
            continue;
        }
        auto image = engine::Image::Later(job.width, job.height, std::move(job.paint));
        // Taken before the image is moved into Register. The work is queued only if the sprite was
        // accepted, so nothing is painted for a duplicate or unlisted id.
        std::shared_ptr<engine::LaterWork> work = image->Work();
        if (Register(job.id, std::move(image), job.pixelsPerUnit)) works.push_back(std::move(work));
    }
    for (DerivedJob& job : plan.derived) {
        if (!InList(job.from) || !painted_[static_cast<size_t>(Index(job.from))]) continue;
        const engine::Sprite& from = sprites_[static_cast<size_t>(Index(job.from))];
        // The closure below holds a share of the source picture, so the source lives until the
        // derived picture is made, whatever happens to the sprite's slot.
        std::shared_ptr<const engine::Image> source = from.image;
        auto image = engine::Image::Later(source->width, source->height,
                                          [source, derive = std::move(job.derive)] {
                                              // The source may itself still be waiting for its
                                              // pixels when a thread reaches this job, so it is
                                              // finished first; otherwise `derive` would read an
                                              // unpainted picture.
                                              source->Finish();
                                              return derive(*source);
                                          });
        std::shared_ptr<engine::LaterWork> work = image->Work();
        if (Register(job.id, std::move(image), from.pixelsPerUnit))
            works.push_back(std::move(work));
    }
    // Comes before the background work is created, so all changes to the slots are over by the
    // time other threads get the jobs.
    Complete();
    painting_ = std::make_unique<engine::BackgroundWork>(std::move(works), std::max(threads, 1u));
}

// Does nothing when the pictures were painted in the constructor, as there is no background work
// then.
void ArtLibrary::FinishPainting() const {
    if (painting_) painting_->FinishAll();
}

// Every id the plan left out shows the placeholder, said once.
void ArtLibrary::Complete() {
    // The slot copies the placeholder sprite but takes its own id's name. It still shares the
    // placeholder's image, which is how IsPlaceholder recognises it.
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

// Fills the slot of `id` and returns true, or logs why not and returns false with the slot
// untouched. Callers use the result to decide whether the picture's work is worth queuing.
bool ArtLibrary::Register(SpriteId id, std::shared_ptr<const engine::Image> image,
                          float pixelsPerUnit) {
    if (!InList(id)) {
        engine::Log::Warning("ArtLibrary: a job paints sprite id " + std::to_string(Index(id)) +
                             ", which is not in the list");
        return false;
    }
    const auto slot = static_cast<size_t>(Index(id));
    if (painted_[slot]) {
        engine::Log::Warning("ArtLibrary: " + Quoted(id) + " is painted twice; the first is kept");
        return false;
    }
    painted_[slot] = true;
    engine::Sprite& sprite = sprites_[slot];
    sprite.name = std::string(SpriteName(id));
    sprite.image = std::move(image);
    sprite.pixelsPerUnit = pixelsPerUnit;
    // The middle of the picture, for every sprite registered here.
    sprite.pivot = {0.5f, 0.5f};
    return true;
}

// `insert` reports true only for a text not seen before, so a sprite requested each frame logs one
// warning, not one per frame.
const engine::Sprite& ArtLibrary::Miss(std::string what) const {
    if (missed_.insert(what).second) engine::Log::Warning("ArtLibrary: no sprite " + what);
    return Placeholder();
}

// An id in the list never misses, since Complete has filled its slot; only an id outside it
// reaches Miss.
const engine::Sprite& ArtLibrary::Get(SpriteId id) const {
    if (!InList(id)) return Miss("with id " + std::to_string(Index(id)));
    return sprites_[static_cast<size_t>(Index(id))];
}

const engine::Sprite& ArtLibrary::Get(std::string_view name) const {
    if (const engine::Sprite* s = Find(name)) return *s;
    return Miss("named '" + std::string(name) + "'");
}

// Returns null for an unknown name and logs nothing, so it suits asking whether a sprite exists;
// Get by name adds the warning and the placeholder.
const engine::Sprite* ArtLibrary::Find(std::string_view name) const {
    const std::optional<SpriteId> id = SpriteNamed(name);
    return id ? &sprites_[static_cast<size_t>(Index(*id))] : nullptr;
}

// Sorted by text, not in id order. Names whose slots hold the placeholder are included.
std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(kSpriteCount);
    for (int i = 0; i < kSpriteCount; ++i)
        names.emplace_back(SpriteName(static_cast<SpriteId>(i)));
    std::sort(names.begin(), names.end());
    return names;
}

// Built on the first call and kept for the rest of the program, so the references handed out stay
// valid and every user shares one image.
const engine::Sprite& ArtLibrary::Placeholder() {
    // Magenta and black squares: no painted sprite looks like it, on any background.
    static const engine::Sprite placeholder = [] {
        constexpr int kPixels = 32;
        constexpr int kSquare = 8;
        engine::Image image(kPixels, kPixels);
        for (int y = 0; y < kPixels; ++y) {
            for (int x = 0; x < kPixels; ++x) {
                // Adding the square's column and row gives the chequerboard: pixel (0, 0) gives 0
                // and is magenta, (8, 0) gives 1 and is black, (8, 8) gives 2 and is magenta
                // again. 32 pixels make four squares a side.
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

// Compares the image pointer, not the name or pixels, because Complete renames its copies. A
// sprite without an image is not a placeholder.
bool ArtLibrary::IsPlaceholder(const engine::Sprite& sprite) {
    return sprite.image && sprite.image == Placeholder().image;
}

std::string_view ArtLibrary::BlockSchemeName(int scheme) {
    return BlockPainter::SchemeName(Wrap(scheme, kBlockSchemes));
}

// This and the accessors below wrap their number, so a caller can count on past the last look or
// step back below 0: with 5 schemes, 7 would show scheme 2.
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

// Wraps as Shooter does, so the same number gives the muzzles of the cannon shown. It needs no
// painted library.
std::array<engine::Vec2, 3> ArtLibrary::ShooterMuzzles(int look) {
    return ShooterPainter::Muzzles(Wrap(look, kShooterLooks));
}

}  // namespace art
