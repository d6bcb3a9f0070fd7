/*
 * Judges painted sprites by their pixels (size, outline, brightness, seams) and checks the ways to
 * look one up: by name, by id and by index. Most tests read one shared library; those about
 * threads, background painting or odd plans build their own and often compare it with the shared
 * one. Small helpers unpack a colour into channels and find the pixel at a world offset. The last
 * tests cover the plan behind a library and the placeholder given for a miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/SpriteId.h"
#include "art/UiPainter.h"
#include "engine/log/Log.h"

namespace {

// Painting takes a while under the sanitizers, so the suite shares one library.
const art::ArtLibrary& Library() {
    // Built on the first call and const, so no test can change what the next one sees.
    static const art::ArtLibrary library;
    return library;
}

// Channels lie from the lowest byte up: red 0, green 1, blue 2, alpha 3. For 0x80402010, index 2
// gives 0x40, which is 64.
int Channel(uint32_t p, int index) {
    return static_cast<int>((p >> (8 * index)) & 0xffU);
}
int Alpha(uint32_t p) {
    return Channel(p, 3);
}

// `offset` is in world units from the picture's centre with y up, while rows count downwards, so y
// is subtracted. In a 100x100 picture at 50 pixels a unit, (0.5, 0.5) is column 75, row 25. An
// offset outside the picture reads the nearest border pixel.
uint32_t PixelAtWorld(const engine::Sprite& s, engine::Vec2 offset) {
    const int x = static_cast<int>(
        std::floor(static_cast<float>(s.image->width) * 0.5f + offset.x * s.pixelsPerUnit));
    const int y = static_cast<int>(
        std::floor(static_cast<float>(s.image->height) * 0.5f - offset.y * s.pixelsPerUnit));
    return s.image->At(std::clamp(x, 0, s.image->width - 1), std::clamp(y, 0, s.image->height - 1));
}

struct Expected {
    std::string name;
    float width;  // World units.
    float height;
};

// The names the game asks for, with the world sizes it places them at.
std::vector<Expected> ExpectedSprites() {
    std::vector<Expected> e;
    e.push_back({"block/neutral", 1.0f, 1.0f});
    for (const char* scheme : {"coral", "sky", "mint", "violet", "amber", "rose", "teal", "lime"}) {
        e.push_back({std::string("block/") + scheme, 1.0f, 1.0f});
    }
    // A locked look has the size of its open one, so one can stand in the other's place.
    for (int i = 0; i < art::ArtLibrary::kShooterLooks; ++i) {
        e.push_back({"shooter/" + std::to_string(i), 1.4f, 1.2f});
        e.push_back({"shooter/" + std::to_string(i) + "/locked", 1.4f, 1.2f});
    }
    for (int i = 0; i < art::ArtLibrary::kBulletLooks; ++i)
        e.push_back({"bullet/" + std::to_string(i), 0.18f, 0.4f});
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        e.push_back({"background/" + std::to_string(i), 9.0f, 16.0f});
        e.push_back({"background/" + std::to_string(i) + "/icon", 0.84f, 1.5f});
    }
    e.push_back({"coin", 0.45f, 0.45f});
    e.push_back({"coin/glint", 0.45f, 0.45f});
    e.push_back({"floor", 9.0f, 1.0f});
    e.push_back({"particle/spark", 0.25f, 0.25f});
    e.push_back({"particle/shard", 0.22f, 0.22f});
    e.push_back({"forcefield", 2.0f, 2.0f});
    e.push_back({"gemgain", 0.8f, 0.8f});
    e.push_back({"ui/button", 0.75f, 0.75f});
    e.push_back({"ui/panel", 1.0f, 1.0f});
    e.push_back({"ui/bar_back", 2.0f, 0.31f});
    e.push_back({"ui/bar_fill", 1.94f, 0.25f});
    e.push_back({"ui/icon/gold", 0.5f, 0.5f});
    e.push_back({"ui/lock", 0.62f, 0.75f});
    e.push_back({"ui/outline", 0.75f, 0.75f});
    for (const char* icon : {"firespeed", "firepower", "goldmultiplier"})
        e.push_back({std::string("ui/icon/") + icon, 1.0f, 1.0f});
    e.push_back({"ui/ring", 1.5f, 1.5f});
    e.push_back({"ui/disc", 1.5f, 1.5f});
    e.push_back({"ui/icon/settings", 0.75f, 0.75f});
    // The 4x64 picture at 128 pixels a unit.
    e.push_back({"ui/shade", 0.03125f, 0.5f});
    return e;
}

TEST(ArtLibrary, PaintsEveryNamedSpriteAtItsWorldSize) {
    const std::vector<Expected> expected = ExpectedSprites();
    std::set<std::string> names;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        names.insert(e.name);
        // Find gives null for an unknown name where Get gives a placeholder, so a missing sprite
        // stops the test here.
        const engine::Sprite* s = Library().Find(e.name);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->image);
        EXPECT_EQ(s->name, e.name);
        ASSERT_GT(s->image->width, 0);
        ASSERT_GT(s->image->height, 0);
        ASSERT_EQ(s->image->pixels.size(), static_cast<size_t>(s->image->width) * s->image->height);
        const engine::Vec2 size = s->WorldSize();
        // 3% plus 0.01 leaves room for rounding to whole pixels: 0.28 on a width of 9, about 0.011
        // on the narrow shade.
        EXPECT_NEAR(size.x, e.width, 0.03f * e.width + 0.01f);
        EXPECT_NEAR(size.y, e.height, 0.03f * e.height + 0.01f);
        EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f}));
        const auto& px = s->image->pixels;
        EXPECT_TRUE(std::any_of(px.begin(), px.end(), [&](uint32_t p) { return p != px.front(); }))
            << "a uniform image is a placeholder";
    }
    // Compared as whole sets, so a sprite painted but not listed above fails as well as a missing
    // one.
    const std::vector<std::string> all = Library().Names();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), names);
}

TEST(ArtLibrary, PaintsTheSamePixelsEveryTimeOnAnyNumberOfThreads) {
    const art::ArtLibrary serial(1);
    art::ArtLibrary painted(4);
    // Moved, as a game holding the library by value does; the typed accessors must follow.
    const art::ArtLibrary parallel(std::move(painted));
    // Addresses, not contents: an accessor still pointing into the library moved from would fail
    // even with equal pixels.
    EXPECT_EQ(&parallel.Coin(), &parallel.Get("coin"));
    EXPECT_EQ(&parallel.Shooter(3), &parallel.Get("shooter/3"));
    ASSERT_EQ(serial.Names(), Library().Names());
    ASSERT_EQ(parallel.Names(), Library().Names());
    for (const std::string& name : Library().Names()) {
        SCOPED_TRACE(name);
        const engine::Sprite& a = serial.Get(name);
        const engine::Sprite& b = parallel.Get(name);
        const engine::Sprite& c = Library().Get(name);
        EXPECT_EQ(a.pixelsPerUnit, c.pixelsPerUnit);
        // Compared inside EXPECT_TRUE, so that a failure does not print the pixel lists.
        EXPECT_TRUE(a.image->pixels == c.image->pixels);
        EXPECT_TRUE(b.image->pixels == c.image->pixels);
    }
}

// The game's own library: every sprite at its final size before its pixels, and the same pixels
// whichever thread paints them, the ones needed first taken out of turn.
TEST(ArtLibrary, PaintedInTheBackgroundGivesTheSameSpritesAndPixels) {
    const art::ArtLibrary later(art::ArtLibrary::GamePlan(),
                                art::ArtLibrary::Painting::InBackground);
    // Read without finishing a picture first: size and scale must be right while the pixels may
    // still be on their way.
    for (const std::string& name : Library().Names()) {
        const engine::Sprite& s = later.Get(name);
        const engine::Sprite& c = Library().Get(name);
        EXPECT_EQ(s.image->width, c.image->width) << name;
        EXPECT_EQ(s.image->height, c.image->height) << name;
        EXPECT_EQ(s.pixelsPerUnit, c.pixelsPerUnit) << name;
    }
    // The last in the plan's order, and a silhouette whose cannon may not be painted yet.
    for (const char* first : {"particle/shard", "shooter/5/locked", "background/4"}) {
        const engine::Image& image = *later.Get(first).image;
        // Pixels may be read only once the picture is ready; Finish brings this one to that state
        // without waiting for FinishPainting.
        image.Finish();
        ASSERT_TRUE(image.Ready());
        EXPECT_TRUE(image.pixels == Library().Get(first).image->pixels) << first;
    }
    // From here each picture must be ready with no Finish of its own.
    later.FinishPainting();
    for (const std::string& name : Library().Names()) {
        const engine::Image& image = *later.Get(name).image;
        ASSERT_TRUE(image.Ready()) << name;
        EXPECT_TRUE(image.pixels == Library().Get(name).image->pixels) << name;
    }
}

TEST(ArtLibrary, APaintingOfAnotherSizeThanItsJobSaysShowsMagentaAndIsLogged) {
    engine::LogCapture log;
    art::ArtLibrary::Plan plan = art::ArtLibrary::GamePlan();
    for (auto& job : plan.painted) {
        // The job now promises one row more than its painter delivers.
        if (job.id == art::SpriteId::UiShade) job.height += 1;
    }
    const art::ArtLibrary lib(std::move(plan), art::ArtLibrary::Painting::InBackground);
    const engine::Image& shade = *lib.Get(art::SpriteId::UiShade).image;
    // The mismatch shows once the painting is done, so it is finished before the checks.
    shade.Finish();
    // The promised size wins, 64 + 1 rows, since callers may already have used it.
    EXPECT_EQ(shade.height, art::UiPainter::kShadeHeight + 1);
    // A set of one colour means every pixel is magenta.
    EXPECT_EQ(std::set<uint32_t>(shade.pixels.begin(), shade.pixels.end()),
              std::set<uint32_t>{engine::PackRGBA(255, 0, 255, 255)});
    EXPECT_EQ(log.Count("Image: painted 4x64 for a picture of 4x65"), 1);
}

TEST(ArtLibrary, BlocksAreRoundWithSoftEdges) {
    std::vector<std::string> blocks{"block/neutral"};
    for (int i = 0; i < art::ArtLibrary::kBlockSchemes; ++i) {
        blocks.push_back("block/" + std::string(art::ArtLibrary::BlockSchemeName(i)));
    }
    for (const std::string& name : blocks) {
        SCOPED_TRACE(name);
        const engine::Image& img = *Library().Get(name).image;
        // The last column and row, not the size, so they can be used as coordinates.
        const int w = img.width - 1;
        const int h = img.height - 1;
        // The four corners, and two points a seventh of the way in along a diagonal. A circle
        // filling the square meets the diagonal about 0.146 of the way in, and 1/7 is about 0.143,
        // so even these lie just outside it.
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h},
              std::pair{w / 7, h / 7}, std::pair{w - w / 7, h - h / 7}}) {
            EXPECT_EQ(Alpha(img.At(x, y)), 0) << x << "," << y;
        }
        EXPECT_EQ(Alpha(img.At(img.width / 2, img.height / 2)), 255);
        // Across the middle row the edge ramps through partial coverage instead of stepping.
        int partial = 0;
        // Half the row crosses the outline once, so the count is for one edge.
        for (int x = 0; x < img.width / 2; ++x) {
            const int a = Alpha(img.At(x, img.height / 2));
            if (a > 0 && a < 255) ++partial;
        }
        // None would be a hard step, more than three a blurred rim.
        EXPECT_GE(partial, 1);
        EXPECT_LE(partial, 3);
    }
}

TEST(ArtLibrary, TintedSpritesAreColourlessAndLight) {
    // The game multiplies these by a tint, so any hue of their own would shift every tint.
    for (const char* name : {"block/neutral", "coin", "particle/spark", "particle/shard",
                             "ui/button", "ui/bar_fill"}) {
        SCOPED_TRACE(name);
        const engine::Image& img = *Library().Get(name).image;
        int brightest = 0;
        for (const uint32_t p : img.pixels) {
            // The colour under a fully transparent pixel does not show, so it is free to be
            // anything.
            if (Alpha(p) == 0) continue;
            const int r = Channel(p, 0), g = Channel(p, 1), b = Channel(p, 2);
            // Two levels of difference are let pass as rounding.
            ASSERT_LE(std::max({std::abs(r - g), std::abs(g - b), std::abs(r - b)}), 2);
            // Red can speak for all three channels, as they have just been found within 2 of each
            // other.
            brightest = std::max(brightest, r);
        }
        // Multiplying by a tint can only darken, so the lightest part has to be near white for the
        // tint to appear at full strength.
        EXPECT_GE(brightest, 245);
    }
}

// The game tints the coin by its value; a dark picture turned the low values' blue into flat dark
// discs. Mostly light, with facets of several shades, every tint reads as a coloured gem.
TEST(ArtLibrary, CoinIsALightFacetedGemSoEveryTintReads) {
    const engine::Image& img = *Library().Get("coin").image;
    long long sum = 0;
    int opaque = 0;
    std::set<int> shades;
    for (const uint32_t p : img.pixels) {
        // Soft edge pixels are left out, so the mean and the shades describe the gem's face.
        if (Alpha(p) < 255) continue;
        ++opaque;
        sum += Channel(p, 0);
        // Bands of 16 levels, 16 in all: 180 and 190 fall in the same band (11), 180 and 200 in
        // two. Slight noise does not pass for facets.
        shades.insert(Channel(p, 0) / 16);
    }
    // Also keeps the mean below from dividing by zero.
    ASSERT_GT(opaque, 0);
    EXPECT_GE(sum / opaque, 180) << "mean grey of the opaque pixels";
    EXPECT_GE(shades.size(), 6u) << "shaded facets, not a flat disc";
}

TEST(ArtLibrary, FullFieldPicturesAreOpaqueAndIconsHaveRoundCorners) {
    for (const char* name : {"background/0", "background/1", "background/2", "background/3",
                             "background/4", "background/5", "floor"}) {
        SCOPED_TRACE(name);
        const auto& px = Library().Get(name).image->pixels;
        // One clear pixel would let whatever lies behind the picture show through.
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint32_t p) { return Alpha(p) == 255; }));
    }
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        SCOPED_TRACE(i);
        const engine::Image& icon = *Library().BackgroundIcon(i).image;
        // Two opposite corners are clear while the centre is solid.
        EXPECT_EQ(Alpha(icon.At(0, 0)), 0);
        EXPECT_EQ(Alpha(icon.At(icon.width - 1, icon.height - 1)), 0);
        EXPECT_EQ(Alpha(icon.At(icon.width / 2, icon.height / 2)), 255);
    }
}

TEST(ArtLibrary, FloorJoinsItselfWithoutASeam) {
    const engine::Image& floor = *Library().Floor().image;
    // The total difference between two columns over all rows and the three colour channels; alpha
    // is left out.
    auto columnStep = [&](int a, int b) {
        long sum = 0;
        for (int y = 0; y < floor.height; ++y) {
            for (int c = 0; c < 3; ++c)
                sum += std::abs(Channel(floor.At(a, y), c) - Channel(floor.At(b, y), c));
        }
        return sum;
    };
    std::vector<long> steps;
    for (int x = 0; x + 1 < floor.width; ++x)
        steps.push_back(columnStep(x, x + 1));
    // Puts the median in the middle place without a full sort. A few sharp columns in the drawing
    // would raise a mean, but hardly move the median.
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const long typical = steps[steps.size() / 2];
    // Where two strips meet, the last column runs into the first as smoothly as neighbours do.
    EXPECT_LE(columnStep(floor.width - 1, 0), 2 * typical + 64);
}

// Mean absolute difference per colour channel between rows a and b, in levels of 255.
double RowStep(const engine::Image& img, int a, int b) {
    long sum = 0;
    for (int x = 0; x < img.width; ++x) {
        for (int c = 0; c < 3; ++c)
            sum += std::abs(Channel(img.At(x, a), c) - Channel(img.At(x, b), c));
    }
    // Three channels for each column: a black row against a white one gives 255.
    return static_cast<double>(sum) / (3.0 * img.width);
}

// The Rec. 709 weights, which add up to 1, put on the stored channel values as they are: black is
// 0, white is 1, pure green about 0.72.
double Luminance(uint32_t p) {
    return (0.2126 * Channel(p, 0) + 0.7152 * Channel(p, 1) + 0.0722 * Channel(p, 2)) / 255.0;
}

TEST(ArtLibrary, BackgroundsJoinTheirBottomRowToTheirTopRow) {
    // The game stacks two copies of a background and scrolls them, so the bottom row of one
    // copy sits right above the top row of the next.
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        SCOPED_TRACE(i);
        const engine::Image& img = *Library().Background(i).image;
        const int h = img.height;
        // The last row against the first, as they meet when one copy lies above the other.
        const double seam = RowStep(img, h - 1, 0);
        // As smooth as the joints on either side of it: a star or bubble that crosses the edge
        // changes these rows as much as it changes the seam.
        EXPECT_LE(seam, 1.5 * std::max(RowStep(img, h - 2, h - 1), RowStep(img, 0, 1)) + 1.0);
        // And small beside what separates rows a quarter of the picture apart.
        double quarter = 0.0;
        // The partner row wraps round: with 400 rows, row 350 is compared with row 50.
        for (int y = 0; y < h; ++y)
            quarter += RowStep(img, y, (y + h / 4) % h);
        quarter /= h;
        // Without this, a picture that is rough everywhere could hide a visible seam behind rough
        // neighbours.
        EXPECT_LE(3.0 * seam, quarter);
    }
}

TEST(ArtLibrary, BackgroundsStayMidToDarkAndEvenAllTheWayDown) {
    // White numbers and bright blocks must read anywhere over them, at any scroll offset: no
    // light stretch of sky, and no bright object beyond the specks of stars.
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        SCOPED_TRACE(i);
        const engine::Image& img = *Library().Background(i).image;
        int bright = 0;
        double darkest = 1.0, lightest = 0.0;  // Mean luminance of a row.
        // Row means catch a light or dark band across the picture; `bright` counts single pixels
        // that a mean would hide.
        for (int y = 0; y < img.height; ++y) {
            double row = 0.0;
            for (int x = 0; x < img.width; ++x) {
                const double l = Luminance(img.At(x, y));
                row += l;
                if (l > 0.6) ++bright;
            }
            row /= img.width;
            darkest = std::min(darkest, row);
            lightest = std::max(lightest, row);
        }
        EXPECT_GE(darkest, 0.04);
        EXPECT_LE(lightest, 0.32);
        // At most one pixel in a thousand may be brighter than 0.6.
        EXPECT_LE(bright, static_cast<int>(img.pixels.size() / 1000));
    }
}

TEST(ArtLibrary, BulletsLeaveFromDrawnBarrelTips) {
    for (int look = 0; look < art::ArtLibrary::kShooterLooks; ++look) {
        SCOPED_TRACE(look);
        const engine::Sprite& s = Library().Shooter(look);
        const engine::Vec2 half = s.WorldSize() * 0.5f;
        const auto muzzles = art::ArtLibrary::ShooterMuzzles(look);
        // Muzzles are numbered from left to right.
        EXPECT_LT(muzzles[0].x, muzzles[1].x);
        EXPECT_LT(muzzles[1].x, muzzles[2].x);
        for (const engine::Vec2& m : muzzles) {
            // Offsets are from the sprite's centre: each tip lies in the upper half and inside the
            // picture.
            EXPECT_GT(m.y, 0.0f);
            EXPECT_LT(std::fabs(m.x), half.x);
            EXPECT_LT(m.y, half.y);
            // Just inside the tip is barrel; just beyond it is open air.
            EXPECT_GT(Alpha(PixelAtWorld(s, m - engine::Vec2{0.0f, 0.04f})), 200);
            // A tip close to the top edge reads the top row here, through the clamp in
            // PixelAtWorld, so that row has to be clear as well.
            EXPECT_EQ(Alpha(PixelAtWorld(s, m + engine::Vec2{0.0f, 0.045f})), 0);
        }
    }
}

TEST(ArtLibrary, TypedAccessorsMatchNamesAndWrapIndices) {
    const art::ArtLibrary& lib = Library();
    // An unknown name is null from Find, not the placeholder.
    EXPECT_EQ(lib.Find("block/plaid"), nullptr);
    // Here too addresses are compared: each accessor must hand out the very sprite stored under
    // the name, not a copy.
    EXPECT_EQ(&lib.BlockNeutral(), &lib.Get("block/neutral"));
    EXPECT_EQ(&lib.Coin(), &lib.Get("coin"));
    EXPECT_EQ(&lib.Floor(), &lib.Get("floor"));
    for (int i = 0; i < art::ArtLibrary::kBlockSchemes; ++i) {
        EXPECT_EQ(&lib.Block(i),
                  &lib.Get("block/" + std::string(art::ArtLibrary::BlockSchemeName(i))));
    }
    for (int i = 0; i < art::ArtLibrary::kShooterLooks; ++i) {
        EXPECT_EQ(&lib.Shooter(i), &lib.Get("shooter/" + std::to_string(i)));
        EXPECT_EQ(&lib.ShooterLocked(i), &lib.Get("shooter/" + std::to_string(i) + "/locked"));
    }
    for (int i = 0; i < art::ArtLibrary::kBulletLooks; ++i)
        EXPECT_EQ(&lib.Bullet(i), &lib.Get("bullet/" + std::to_string(i)));
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        EXPECT_EQ(&lib.Background(i), &lib.Get("background/" + std::to_string(i)));
        EXPECT_EQ(&lib.BackgroundIcon(i), &lib.Get("background/" + std::to_string(i) + "/icon"));
    }
    // Indices wrap both ways, so -1 is the last and the count itself is the first.
    EXPECT_EQ(&lib.Block(-1), &lib.Block(art::ArtLibrary::kBlockSchemes - 1));
    EXPECT_EQ(&lib.Shooter(art::ArtLibrary::kShooterLooks), &lib.Shooter(0));
    // More than one full turn below zero. With 8 looks, -10 must give 6, where adding the count
    // just once would leave -2.
    EXPECT_EQ(&lib.Bullet(-art::ArtLibrary::kBulletLooks - 2),
              &lib.Bullet(art::ArtLibrary::kBulletLooks - 2));
}

TEST(ArtLibrary, ThePlanPaintsEveryIdOfTheListExactlyOnceUnderItsOwnName) {
    const art::ArtLibrary::Plan plan = art::ArtLibrary::GamePlan();
    // One counter for each id; `at` throws for an id outside the list, which fails the test
    // instead of writing past the end.
    std::vector<int> times(art::kSpriteCount, 0);
    for (const auto& job : plan.painted)
        ++times.at(static_cast<size_t>(art::Index(job.id)));
    // Sprites made from another picture count in the same tally, so an id both painted and derived
    // shows up as 2.
    for (const auto& job : plan.derived)
        ++times.at(static_cast<size_t>(art::Index(job.id)));
    std::set<std::string> names;
    for (int i = 0; i < art::kSpriteCount; ++i) {
        const auto id = static_cast<art::SpriteId>(i);
        const std::string name(art::SpriteName(id));
        SCOPED_TRACE(name);
        EXPECT_EQ(times[static_cast<size_t>(i)], 1);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "two ids share a name";
        // The name has to lead back to the id it came from.
        EXPECT_EQ(art::SpriteNamed(name), id);
        const engine::Sprite& sprite = Library().Get(id);
        EXPECT_EQ(sprite.name, name);
        // A sprite can carry the right name and still be a placeholder, as a miss on a listed id
        // does, so the name alone proves nothing.
        EXPECT_FALSE(art::ArtLibrary::IsPlaceholder(sprite));
    }
    EXPECT_EQ(art::SpriteName(art::SpriteId::Count), "");
}

TEST(ArtLibrary, PlaceholderIsAMagentaAndBlackCheckerPaintedOnce) {
    const engine::Sprite& p = art::ArtLibrary::Placeholder();
    ASSERT_TRUE(p);
    // The same image object on a second call, not just equal pixels.
    EXPECT_EQ(p.image, art::ArtLibrary::Placeholder().image);
    EXPECT_TRUE(art::ArtLibrary::IsPlaceholder(p));
    // An empty sprite is not taken for the placeholder.
    EXPECT_FALSE(art::ArtLibrary::IsPlaceholder(engine::Sprite{}));
    std::set<uint32_t> colours(p.image->pixels.begin(), p.image->pixels.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{engine::PackRGBA(255, 0, 255, 255),
                                           engine::PackRGBA(0, 0, 0, 255)}));
    int changes = 0;  // squares, not stripes: each row and each column alternates
    // Walks the first row and the first column together, with the width as limit for both, so the
    // picture must be at least as tall as it is wide.
    for (int i = 1; i < p.image->width; ++i) {
        changes += p.image->At(i, 0) != p.image->At(i - 1, 0);
        changes += p.image->At(0, i) != p.image->At(0, i - 1);
    }
    EXPECT_GE(changes, 6);
    EXPECT_NEAR(p.WorldSize().x, 1.0f, 1e-6f);
}

// Whatever the miss, the caller gets something that shows, and the log names it once.
TEST(ArtLibrary, AMissLogsOnceAndGivesThePlaceholder) {
    // Opened before the library is built, because a double job is reported during the building.
    engine::LogCapture log;
    // A plan that paints two ids, one of them twice, and leaves every other out.
    art::ArtLibrary::Plan plan;
    // One coloured pixel in a 2x2 picture is enough to tell it from the checker.
    auto shade = [] {
        engine::Image image(2, 2);
        image.At(0, 0) = engine::PackRGBA(1, 2, 3, 255);
        return image;
    };
    // The two jobs for this id differ in scale, 64 and 32, so the scale found later tells which
    // one was kept.
    plan.painted.push_back({art::SpriteId::UiShade, 64.0f, shade});
    plan.painted.push_back({art::SpriteId::UiShade, 32.0f, shade});
    plan.painted.push_back({art::ShooterSprite(0), 128.0f, shade});
    // A derived job names its own id, the id it is made from and the function that turns one
    // picture into the other.
    plan.derived.push_back({art::ShooterLockedSprite(0), art::ShooterSprite(0),
                            [](const engine::Image& look) { return look; }});
    // Its source, look 1, has no job in this plan, so this one cannot be made and must end as a
    // miss.
    plan.derived.push_back({art::ShooterLockedSprite(1), art::ShooterSprite(1),
                            [](const engine::Image& look) { return look; }});
    const art::ArtLibrary lib(std::move(plan), 2);

    EXPECT_EQ(log.Count("ArtLibrary: 'ui/shade' is painted twice; the first is kept"), 1);
    EXPECT_EQ(lib.Get(art::SpriteId::UiShade).pixelsPerUnit, 64.0f);
    EXPECT_FALSE(art::ArtLibrary::IsPlaceholder(lib.Get(art::SpriteId::UiShade)));
    EXPECT_FALSE(art::ArtLibrary::IsPlaceholder(lib.ShooterLocked(0)));
    // A derived sprite takes over its source's scale, 128 here.
    EXPECT_EQ(lib.ShooterLocked(0).pixelsPerUnit, 128.0f);

    struct Miss {
        const char* what;
        // A plain function pointer, so the lambdas below must capture nothing and get the library
        // as an argument.
        const engine::Sprite& (*lookUp)(const art::ArtLibrary&);
        // A listed id that nothing paints keeps its own name on the placeholder; a request outside
        // the list gets the plain name "placeholder".
        const char* expectedName;
        const char* warning;
    };
    const Miss misses[] = {
        {"an id nothing paints",
         [](const art::ArtLibrary& l) -> const engine::Sprite& {
             return l.Get(art::SpriteId::Coin);
         },
         "coin", "ArtLibrary: nothing paints 'coin'"},
        {"a family member nothing paints",
         [](const art::ArtLibrary& l) -> const engine::Sprite& { return l.Block(3); },
         "block/violet", "ArtLibrary: nothing paints 'block/violet'"},
        {"made from a sprite nothing paints",
         [](const art::ArtLibrary& l) -> const engine::Sprite& { return l.ShooterLocked(1); },
         "shooter/1/locked", "ArtLibrary: nothing paints 'shooter/1/locked'"},
        {"a name not in the list",
         [](const art::ArtLibrary& l) -> const engine::Sprite& { return l.Get("block/plaid"); },
         "placeholder", "ArtLibrary: no sprite named 'block/plaid'"},
        {"an index outside its family",
         [](const art::ArtLibrary& l) -> const engine::Sprite& {
             // One past the last look. Unlike the Bullet accessor, BulletSprite does not wrap, so
             // this becomes a miss.
             return l.Get(art::BulletSprite(art::kBulletLooks));
         },
         "placeholder", "ArtLibrary: no sprite with id 66"},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.what);
        // Asked three times, each with the same answer, while the warning must be logged on just
        // one of them.
        for (int asked = 0; asked < 3; ++asked) {
            const engine::Sprite& sprite = miss.lookUp(lib);
            EXPECT_TRUE(art::ArtLibrary::IsPlaceholder(sprite));
            EXPECT_EQ(sprite.name, miss.expectedName);
        }
        EXPECT_EQ(log.Count(miss.warning), 1);
    }
}

}  // namespace
