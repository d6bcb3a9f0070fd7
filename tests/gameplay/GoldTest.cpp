#include <algorithm>
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Gold.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"

namespace {

using gameplay::CircleBlock;
using gameplay::Gold;
using testing_support::GameFixture;

class GoldTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();
    }
    Gold& Coin(int value, engine::Vec3 at = {0, 2, 5}) {
        auto* copy = engine::Instantiate(Controller().m_goldTemplate->gameObject(), at);
        Gold& coin = *copy->GetComponent<Gold>();
        coin.SetValue(value);
        return coin;
    }
    shooter::Shooter& Gun() { return *Controller().m_shooterController->ActiveShooter(); }
};

TEST_F(GoldTest, CoinsAreWorthAThirdOfTheirBlockAndTintedByValue) {
    struct Case {
        float base;
        int value;
        engine::Color tint;
    };
    const Case cases[] = {
        {7, 3, {0, 1, 1, 1}},
        {60, 20, {1, 0, 0, 1}},
        {1, 1, {0, 0, 1, 1}},
        {105, 35, {1, 0.92156863f, 0.015686275f, 1}},
    };
    Profile().SetLevel(30);
    Controller().StartLevel();
    for (auto& blockRef : Controller().RuntimeBlockPool()) {
        CircleBlock& block = *blockRef;
        for (auto& coin : block.GoldList())
            EXPECT_EQ(coin->Value(), static_cast<int>(std::ceil(block.BasePoint() / 3.0f)));
    }
    for (const Case& c : cases) {
        Gold& coin = Coin(static_cast<int>(std::ceil(c.base / 3.0f)));
        EXPECT_EQ(coin.Value(), c.value);
        coin.gameObject().SetActive(true);
        EXPECT_EQ(coin.m_image->GetColor(), c.tint) << c.base;
    }
}

TEST_F(GoldTest, CoinCountsPerBlockGrowWithTheLevel) {
    struct Case {
        int level;
        size_t most;
    };
    for (Case c : {Case{0, 3}, Case{30, 5}}) {
        Profile().SetLevel(c.level);
        size_t fewest = 99, most = 0, withCoins = 0, blocks = 0;
        for (int round = 0; round < 30; ++round) {
            Controller().StartLevel();
            for (auto& block : Controller().RuntimeBlockPool()) {
                ++blocks;
                size_t n = block->GoldList().size();
                if (n == 0) continue;
                ++withCoins;
                fewest = std::min(fewest, n);
                most = std::max(most, n);
            }
            Controller().EndLevel();
            Step();  // a level's blocks are made once per frame at most
        }
        EXPECT_EQ(fewest, 2u) << c.level;
        EXPECT_EQ(most, c.most) << c.level;
        EXPECT_GT(withCoins, blocks / 2) << "about four blocks in five carry coins";
        EXPECT_LT(withCoins, blocks);
    }
}

TEST_F(GoldTest, CollectedCoinAddsToTheLevelAndToTheProfile) {
    Controller().StartLevel();
    Gold& coin = Coin(4);
    coin.gameObject().SetActive(true);
    int before = Profile().Gold();
    Gun().OnTriggerEnter2D(*coin.gameObject().GetComponent<engine::Collider2D>());
    EXPECT_EQ(Controller().Gold(), 4);
    EXPECT_EQ(Profile().Gold(), before + 4);
    EXPECT_FALSE(coin.gameObject().ActiveSelf());
    EXPECT_TRUE(Gun().m_gemGainFXPool[0]->GetBool("Play"));
    // The effect's animation frees it when it ends.
    Step(60);
    EXPECT_FALSE(Gun().m_gemGainFXPool[0]->GetBool("Play"));
}

// Coins caught close together show their numbers side by side, never printed over each other.
TEST_F(GoldTest, CoinsCaughtTogetherShowTheirNumbersApart) {
    Controller().StartLevel();
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        Gold& coin = Coin(1);
        coin.gameObject().SetActive(true);
        Gun().OnTriggerEnter2D(*coin.gameObject().GetComponent<engine::Collider2D>());
        Step();
    }
    for (auto& fx : Gun().m_gemGainFXPool)
        if (fx->GetBool("Play")) xs.push_back(fx->transform().LocalPosition().x);
    ASSERT_EQ(xs.size(), 3u);
    std::sort(xs.begin(), xs.end());
    EXPECT_GT(xs[1] - xs[0], 0.4f);
    EXPECT_GT(xs[2] - xs[1], 0.4f);
    Step(60);
    Gold& later = Coin(1);
    later.gameObject().SetActive(true);
    Gun().OnTriggerEnter2D(*later.gameObject().GetComponent<engine::Collider2D>());
    Step();
    EXPECT_EQ(Gun().m_gemGainFXPool[0]->transform().LocalPosition().x, 0.0f)
        << "a coin on its own rises over the middle";
}

TEST_F(GoldTest, UncollectedCoinFadesAfterFiveSecondsInTwentyFrames) {
    Gold& coin = Coin(3, {-3, -5.9f, 5});
    coin.gameObject().SetActive(true);
    Step(5 * 60 - 2);
    EXPECT_EQ(coin.m_image->GetColor().a, 1.0f);
    EXPECT_FALSE(coin.IsFading());
    int frames = 0;
    while (coin.gameObject().ActiveSelf() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 24);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(&coin.gameObject())) << "kept until the level ends";
}

TEST_F(GoldTest, CoinInTheAirFadesOutAndIsDestroyedWhenTheLevelEnds) {
    Controller().StartLevel();
    CircleBlock& block = *Controller().RuntimeBlockPool()[0];
    if (block.GoldList().empty()) GTEST_SKIP() << "this seed gave the first block no coins";
    engine::Ref<Gold> coin = block.GoldList()[0].Get();
    block.SetCurrentPoint(0);  // breaks: the coins burst out
    ASSERT_TRUE(coin->gameObject().ActiveSelf());
    Step(5);
    Controller().EndLevel();
    Step(10);
    ASSERT_TRUE(coin) << "still fading";
    EXPECT_LT(coin->m_image->GetColor().a, 1.0f);
    Step(20);
    EXPECT_FALSE(coin);
}

}  // namespace

namespace {

// One late level drops more gold than an int holds: the level's gold stops at the top.
TEST_F(GoldTest, LevelGoldSaturatesAtTheTopOfTheRange) {
    Controller().StartLevel();
    Controller().GainGoldForLevel(2147483000);
    Controller().GainGoldForLevel(2147483000);
    EXPECT_EQ(Controller().Gold(), 2147483647);
}

}  // namespace
