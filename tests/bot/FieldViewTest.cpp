#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bot/AutoPlayer.h"
#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Gold.h"
#include "gameplay/Tags.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

class FieldViewTest : public testing_support::GameFixture {
  protected:
    // Every block and coin the screen shows, by a search of the whole world: the blocks in
    // creation order, the coins in the order their level hid them.
    void LookAtTheScreen(std::vector<Vec2>& blocks, std::vector<Vec2>& coins) {
        blocks.clear();
        coins.clear();
        const float wall = engine::Camera::Main(TestWorld())->HalfViewWidth();
        TestWorld().ForEachActive<gameplay::CircleBlock>([&](const gameplay::CircleBlock& b) {
            const auto& object = b.gameObject();
            const auto* circle = object.GetComponent<engine::CircleCollider2D>();
            const engine::Vec3 p = object.transform().Position();
            if (object.CompareTag(gameplay::tags::kBlock) && circle &&
                std::fabs(p.x) - circle->Radius() < wall)
                blocks.push_back({p.x, p.y});
            return false;
        });
        std::vector<std::pair<int, Vec2>> found;
        TestWorld().ForEachActive<gameplay::Gold>([&](const gameplay::Gold& g) {
            const engine::Vec3 p = g.gameObject().transform().Position();
            if (g.gameObject().CompareTag(gameplay::tags::kGold))
                found.push_back({g.LevelOrder(), {p.x, p.y}});
            return false;
        });
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [order, at] : found)
            coins.push_back(at);
    }
};

// The view is kept from one read to the next; whatever comes and goes between reads (blocks
// thrown in, broken into sub-blocks, coins bursting out, picked up or fading) it must show the
// screen as a search of the whole world finds it, read every frame or now and then.
TEST_F(FieldViewTest, ShowsEveryBlockAndCoinOnTheScreenAsTheLevelGoesOn) {
    TestWorld().GetRandom().InitState(3);
    Boot();
    Profile().SetLevel(8);
    bot::AutoPlayer player(TestWorld(), bot::AutoPlayer::Options{.levels = 1});
    struct Reader {
        int every;
        bot::FieldView view;
        bot::FieldGeometry geometry;
        int reads = 0;
    };
    Reader readers[] = {{1, {}, {}}, {7, {}, {}}};
    std::vector<Vec2> blocks, coins;
    int framesWithCoins = 0, mostBlocks = 0;
    for (int frame = 0; frame < 60 * 90 && !Eng().QuitRequested(); ++frame) {
        engine::InputFrame input;
        player.Fill(input);
        Step(1, input);
        if (Controller().CurrentGameState() != gameplay::GameController::GameState::Playing)
            continue;
        LookAtTheScreen(blocks, coins);
        framesWithCoins += !coins.empty();
        mostBlocks = std::max(mostBlocks, static_cast<int>(blocks.size()));
        for (Reader& r : readers) {
            if (frame % r.every) continue;
            ASSERT_TRUE(r.view.Read(TestWorld(), r.geometry));
            ++r.reads;
            const std::string where =
                "frame " + std::to_string(frame) + ", read every " + std::to_string(r.every);
            ASSERT_EQ(r.view.Blocks().size(), blocks.size()) << where;
            for (size_t i = 0; i < blocks.size(); ++i)
                EXPECT_EQ(r.view.Blocks()[i].position, blocks[i]) << where;
            ASSERT_EQ(r.view.Coins().size(), coins.size()) << where;
            for (size_t i = 0; i < coins.size(); ++i)
                EXPECT_EQ(r.view.Coins()[i].position, coins[i]) << where;
        }
    }
    EXPECT_EQ(player.LevelsEnded(), 1);
    EXPECT_GT(framesWithCoins, 60) << "coins were out on the field";
    EXPECT_GT(mostBlocks, 3) << "blocks broke into sub-blocks";
    EXPECT_GT(readers[1].reads, 100);
}

}  // namespace
