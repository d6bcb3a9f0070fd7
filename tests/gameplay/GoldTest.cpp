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
    // The `skip`-th block of the level that hides coins.
    CircleBlock& BlockWithCoins(int skip) {
        for (auto& block : Controller().RuntimeBlockPool())
            if (block->HiddenGoldCount() > 0 && skip-- == 0) return *block;
        ADD_FAILURE() << "too few blocks with coins";
        return *Controller().RuntimeBlockPool()[0];
    }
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
        if (block.HiddenGoldCount() > 0) {
            EXPECT_EQ(block.HiddenGoldValue(),
                      static_cast<int>(std::ceil(block.BasePoint() / 3.0f)));
        }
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
        int most;
    };
    for (Case c : {Case{0, 3}, Case{30, 5}}) {
        Profile().SetLevel(c.level);
        int fewest = 99, most = 0, withCoins = 0, blocks = 0;
        for (int round = 0; round < 30; ++round) {
            Controller().StartLevel();
            for (auto& block : Controller().RuntimeBlockPool()) {
                ++blocks;
                const int n = block->HiddenGoldCount();
                if (n == 0) continue;
                ++withCoins;
                fewest = std::min(fewest, n);
                most = std::max(most, n);
            }
            Controller().EndLevel();
            Step();  // a level's blocks are made once per frame at most
        }
        EXPECT_EQ(fewest, 2) << c.level;
        EXPECT_EQ(most, c.most) << c.level;
        EXPECT_GT(withCoins, blocks / 2) << "about four blocks in five carry coins";
        EXPECT_LT(withCoins, blocks);
    }
}

// A breaking block lets its coins out where it stood, each worth its share and tinted for it,
// pushed up and out; they are coins of the scene's pool, which needs no new one for them.
TEST_F(GoldTest, BrokenBlockLetsItsCoinsOutOfThePool) {
    Profile().SetLevel(30);
    Controller().StartLevel();
    CircleBlock& block = BlockWithCoins(0);
    const size_t poolSize = Controller().GoldPool().size();
    ASSERT_GT(poolSize, 0u) << "the pool is made with the scene";
    const engine::Vec3 at = block.transform().Position();
    block.SetCurrentPoint(0);
    const auto& out = Controller().GoldList();
    ASSERT_EQ(out.size(), static_cast<size_t>(block.HiddenGoldCount()));
    Gold& first = *out[0];
    for (size_t i = 0; i < out.size(); ++i) {
        Gold& coin = *out[i];
        EXPECT_TRUE(coin.gameObject().ActiveSelf());
        EXPECT_EQ(coin.Value(), block.HiddenGoldValue());
        EXPECT_EQ(coin.m_image->GetColor(), first.m_image->GetColor());
        EXPECT_EQ(coin.transform().Position(), at);
        EXPECT_EQ(coin.transform().Rotation().ZDegrees(), 0.0f);
        EXPECT_EQ(coin.LevelOrder(), block.FirstGoldOrder() + static_cast<int>(i));
    }
    Step();
    for (auto& coin : out)
        EXPECT_GT(coin->GoldBody()->Velocity().y, 0.0f) << "pushed up";
    EXPECT_EQ(Controller().GoldPool().size(), poolSize);
}

// A coin goes back to the pool when it has faded (or is collected) and comes out of the next
// broken block as new: whole colour, its timer from zero, its body at rest before its push; and
// the level's list names it once, at its last release.
TEST_F(GoldTest, CoinBackFromThePoolComesOutAsNew) {
    Profile().SetLevel(30);
    Controller().StartLevel();
    CircleBlock& first = BlockWithCoins(0);
    first.SetCurrentPoint(0);
    engine::Ref<Gold> collected = Controller().GoldList()[0].Get();
    Gun().OnTriggerEnter2D(*collected->gameObject().GetComponent<engine::Collider2D>());
    Step(5 * 60 + 30);  // the others time out and fade away
    for (auto& coin : Controller().GoldList())
        ASSERT_FALSE(coin->gameObject().ActiveSelf());

    CircleBlock& second = BlockWithCoins(1);
    second.SetCurrentPoint(0);
    const auto& out = Controller().GoldList();
    const size_t released = static_cast<size_t>(first.HiddenGoldCount() + second.HiddenGoldCount());
    ASSERT_EQ(out.size(), released);
    EXPECT_EQ(std::count(out.begin(), out.end(), collected.Get()), 1) << "listed once";
    EXPECT_TRUE(collected->gameObject().ActiveSelf()) << "the first free coin of the pool";
    for (size_t i = static_cast<size_t>(first.HiddenGoldCount()); i < out.size(); ++i) {
        Gold& coin = *out[i];
        EXPECT_EQ(coin.m_image->GetColor().a, 1.0f);
        EXPECT_EQ(coin.m_glint->GetColor(), (engine::Color{1, 1, 1, 1}));
        EXPECT_FALSE(coin.IsFading());
        // Fallen for seconds before it faded, it comes out with no more than its push.
        const engine::Vec2 v = coin.GoldBody()->Velocity();
        EXPECT_GE(v.y, 5.0f / coin.GoldBody()->Mass() - 1e-4f);
        EXPECT_LE(v.y, 10.0f / coin.GoldBody()->Mass() + 1e-4f);
    }
    Step(5 * 60 - 2);
    for (size_t i = static_cast<size_t>(first.HiddenGoldCount()); i < out.size(); ++i)
        EXPECT_FALSE(out[i]->IsFading()) << "its timer started anew";
}

// A game that ever has every coin out at once grows the pool by a quarter at a time, and keeps
// what it grew.
TEST_F(GoldTest, PoolGrowsWhenEveryCoinIsOut) {
    Profile().SetLevel(30);
    Controller().StartLevel();
    const size_t poolSize = Controller().GoldPool().size();
    for (auto& coin : Controller().GoldPool())
        coin->gameObject().SetActive(true);
    CircleBlock& block = BlockWithCoins(0);
    block.SetCurrentPoint(0);
    const size_t grown = poolSize + poolSize / 4;
    ASSERT_LE(static_cast<size_t>(block.HiddenGoldCount()), poolSize / 4);
    EXPECT_EQ(Controller().GoldPool().size(), grown);
    for (auto& coin : Controller().GoldList())
        EXPECT_TRUE(coin->gameObject().ActiveSelf());
    Controller().EndLevel();
    Step(30);
    EXPECT_EQ(Controller().GoldPool().size(), grown);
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
    EXPECT_TRUE(engine::Ref<engine::GameObject>(&coin.gameObject())) << "switched off, not gone";
}

TEST_F(GoldTest, CoinInTheAirFadesOutAndGoesBackToThePoolWhenTheLevelEnds) {
    Controller().StartLevel();
    CircleBlock& block = BlockWithCoins(0);
    block.SetCurrentPoint(0);  // breaks: the coins burst out
    engine::Ref<Gold> coin = Controller().GoldList()[0].Get();
    ASSERT_TRUE(coin->gameObject().ActiveSelf());
    Step(5);
    Controller().EndLevel();
    EXPECT_TRUE(Controller().GoldList().empty()) << "the next level's list starts anew";
    Step(10);
    ASSERT_TRUE(coin->gameObject().ActiveSelf()) << "still fading";
    EXPECT_LT(coin->m_image->GetColor().a, 1.0f);
    Step(20);
    ASSERT_TRUE(coin) << "kept by the pool";
    EXPECT_FALSE(coin->gameObject().ActiveSelf());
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
