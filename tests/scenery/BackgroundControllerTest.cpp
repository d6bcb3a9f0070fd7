/*
 * Checks how the background is chosen, sized and scrolled in a booted game, and how it supplies
 * blocks to the game controller. Tests boot with a list of owned backgrounds, then either pass a
 * catalog entry to SetBackground or let it pick one, and read the result from the bounds and
 * picture names of the two stacked sprites. The last test covers a separate component that halves
 * a sprite and logs its width.
 */
#include <map>
#include <vector>

#include "core/Player.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Base64.h"
#include "gameplay/CircleBlock.h"
#include "progression/UnlockableManager.h"
#include "scenery/BackgroundController.h"
#include "scenery/SpriteRS.h"
#include "support/GameFixture.h"

namespace {

using core::Player;
using scenery::BackgroundController;
using testing_support::GameFixture;

class BackgroundControllerTest : public GameFixture {
  protected:
    // The owned background ids are the eighth constructor argument; an empty list means that none
    // is owned.
    void BootWith(std::vector<int> backgrounds) {
        Player p(10, 1.0f, 1.0f, {}, 0, 0, 0, std::move(backgrounds), 0, 0);
        store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
        Boot();
        Step();
    }
    BackgroundController& Field() { return *TestWorld().FindObjectOfType<BackgroundController>(); }
    // Lower and Upper describe the layout just after SetBackground. Once scrolling has moved a
    // copy up, their vertical order can be reversed.
    engine::SpriteRenderer& Lower() { return *Field().m_currentSprite; }
    engine::SpriteRenderer& Upper() { return *Field().m_nextSprite; }
    const scenery::Background& Catalog(int id) {
        return progression::UnlockableManager::Instance()
            ->GetUnlockableBackgroundByID(id)
            ->Background();
    }
    // The id of the background shown, found by its picture.
    int Shown() {
        // Relies on picture names being distinct in the catalog, as the first match wins. A
        // picture from outside the catalog gives -1.
        for (const auto& item : progression::UnlockableManager::Instance()->UnlockableBackgrounds())
            if (item.Background().BackgroundSprite().name == Lower().GetSprite().name)
                return item.ID();
        return -1;
    }
    static constexpr float kViewHalf = 8.0f;  // the camera's orthographic size
};

TEST_F(BackgroundControllerTest, CopiesFillTheWidthAndStackFromTheBottomOfTheView) {
    BootWith({});
    Field().SetBackground(Catalog(2));
    // The orthographic size is half the view height, so the width is 16 units times the aspect
    // ratio; 1080 by 1920 would give 9.
    const float viewWidth = 2 * kViewHalf * static_cast<float>(TestWorld().GetScreen().Width()) /
                            static_cast<float>(TestWorld().GetScreen().Height());
    for (engine::SpriteRenderer* r : {&Lower(), &Upper()})
        EXPECT_NEAR(r->Bounds().Size().x, viewWidth, 1e-3f);
    EXPECT_NEAR(Lower().Bounds().min.y, -kViewHalf, 1e-3f);
    EXPECT_NEAR(Upper().Bounds().min.y, Lower().Bounds().max.y, 1e-3f);
    EXPECT_GE(Lower().Bounds().Size().y, 2 * kViewHalf) << "each picture covers the view";
}

TEST_F(BackgroundControllerTest, CopiesAlternateWithoutAGapAsTheyScroll) {
    BootWith({});
    Field().SetBackground(Catalog(4));
    const float h = Lower().Bounds().Size().y;
    const float speed = Catalog(4).SlideSpeed();
    // Enough frames, at 60 a second, to scroll 2.5 picture heights. The lower copy leaves the view
    // after one height and, having jumped up by two, would not leave again until three.
    const int frames = static_cast<int>(2.5f * h / speed * 60.0f);
    int jumps = 0;
    float lastLower = Lower().Bounds().min.y;
    for (int i = 0; i < frames; i += 30) {
        Step(30);
        const engine::Bounds2D a = Lower().Bounds();
        const engine::Bounds2D b = Upper().Bounds();
        // Scrolling moves the copies down, so a rise between two samples can come only from a
        // jump.
        if (a.min.y > lastLower) ++jumps;
        lastLower = a.min.y;
        // The two copies touch and together cover the view.
        const engine::Bounds2D& low = a.min.y < b.min.y ? a : b;
        const engine::Bounds2D& high = a.min.y < b.min.y ? b : a;
        // The tolerance is a little wider than at rest, to allow for rounding that builds up over
        // many frames of movement.
        ASSERT_NEAR(low.max.y, high.min.y, 2e-3f) << "frame " << i;
        ASSERT_LE(low.min.y, -kViewHalf + 1e-3f);
        ASSERT_GE(high.max.y, kViewHalf);
    }
    EXPECT_GE(jumps, 1) << "a copy below the view jumps up by twice its height";
}

TEST_F(BackgroundControllerTest, EachLevelStartPicksAmongTheOwnedBackgroundsUniformly) {
    BootWith({1, 3, 5});
    std::map<int, int> shown;
    // With three ids, 300 draws each are expected with a standard deviation of about 14, so a
    // margin of 60 leaves random failures very unlikely.
    const int draws = 900;
    for (int i = 0; i < draws; ++i) {
        Field().SetBackground();
        ++shown[Shown()];
    }
    // Exactly three keys also rules out an unowned background or the -1 of an unknown picture. It
    // is checked before the indexing below, which would insert a missing id.
    ASSERT_EQ(shown.size(), 3u);
    for (int id : {1, 3, 5})
        EXPECT_NEAR(shown[id], draws / 3, 60) << id;
}

// With nothing to pick from, the choice falls back to id 0. It is repeated because a single draw
// could hit 0 by chance, and StartLevel must lead to the same result.
TEST_F(BackgroundControllerTest, NoOwnedBackgroundShowsTheFirstOne) {
    BootWith({});
    for (int i = 0; i < 5; ++i) {
        Field().SetBackground();
        EXPECT_EQ(Shown(), 0);
    }
    Controller().StartLevel();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(BackgroundControllerTest, ABackgroundHandsItsBlocksOverAndOneWithoutLeavesThem) {
    BootWith({});
    Field().SetBackground(Catalog(3));
    EXPECT_EQ(Controller().m_preDefinedBlockPool.front().Get(), Catalog(3).Blocks().front().Get());
    // A copy, so clearing its templates leaves the catalog entry intact. The picture must still
    // change while the blocks of background 3 stay in the pool.
    scenery::Background bare = Catalog(1);
    bare.m_blockTemplates.clear();
    Field().SetBackground(bare);
    EXPECT_EQ(Controller().m_preDefinedBlockPool.front().Get(), Catalog(3).Blocks().front().Get());
    EXPECT_EQ(Lower().GetSprite().name, Catalog(1).BackgroundSprite().name);
}

TEST_F(BackgroundControllerTest, SizingProbeLogsTheWidthBeforeAndAfterHalvingIt) {
    BootWith({});
    engine::GameObject* object = TestWorld().Create("Probe");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(Catalog(0).UnlockedSprite());
    // Measured before the component is added, since the scale is halved once it runs in the Step
    // below.
    const float width = sprite->Bounds().Size().x;
    object->AddComponent<scenery::SpriteRS>()->m_sprite = sprite;
    Step();
    EXPECT_FLOAT_EQ(object->transform().LocalScale().x, 0.5f);
    char before[32], after[32];
    // The expected lines are built with %g from the measured width, so the test does not depend on
    // the size of the picture.
    std::snprintf(before, sizeof before, "X Size: %g", static_cast<double>(width));
    std::snprintf(after, sizeof after, "X Size: %g", static_cast<double>(width / 2));
    EXPECT_TRUE(m_log.Contains(before)) << before;
    EXPECT_TRUE(m_log.Contains(after)) << after;
}

}  // namespace
