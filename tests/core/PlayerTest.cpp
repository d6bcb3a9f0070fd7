#include <gtest/gtest.h>

#include <limits>

#include "core/Player.h"
#include "core/Saturate.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using core::Player;

constexpr const char* kDefaultProfileText =
    "{\n"
    "  \"FireSpeed\": 10,\n"
    "  \"BulletPower\": 1.0,\n"
    "  \"GoldDropMultiplier\": 1.0,\n"
    "  \"UnlockedShooterIDList\": [],\n"
    "  \"UnlockedBackgroundIDList\": [],\n"
    "  \"Gold\": 0,\n"
    "  \"Level\": 0,\n"
    "  \"HighestScore\": 0,\n"
    "  \"SelectedShooterID\": 0,\n"
    "  \"SelectedBackgroundID\": 0\n"
    "}";

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::PreferenceStore::SetCurrent(&store); }
    void TearDown() override { engine::PreferenceStore::SetCurrent(nullptr); }
    engine::PreferenceStore store;
};

TEST_F(PlayerTest, DefaultProfileWritesTheSavedLayoutExactly) {
    EXPECT_EQ(Player().ToJson(), kDefaultProfileText);
}

TEST_F(PlayerTest, ProfileWithListsAndFractionalUpgradesReadsBackEqual) {
    for (float multiplier : {1.3f, 1.3000001f}) {
        Player p(37, 2.2f, multiplier, {0, 3, 5}, 1234, 17, 9876, {2, 1}, 3, 1);
        std::string text = p.ToJson();
        EXPECT_NE(text.find("  \"UnlockedShooterIDList\": [\n    0,\n    3,\n    5\n  ],\n"),
                  std::string::npos)
            << text;
        std::string error;
        std::optional<Player> back = Player::FromJson(text, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, p);
        EXPECT_EQ(back->GoldDropMultiplier(), multiplier);
    }
}

TEST_F(PlayerTest, SettersMirrorTheirKeys) {
    Player p(10, 1.0f, 1.0f, {}, 100, 0, 0, {}, 0, 0);
    p.GainGold(25);
    EXPECT_EQ(p.Gold(), 125);
    EXPECT_EQ(store.GetInt("Gold"), 25) << "the key holds the amount of the call";
    p.SpendGold(40);
    EXPECT_EQ(p.Gold(), 85);
    EXPECT_EQ(store.GetInt("Gold"), 40);
    p.SetLevel(3);
    EXPECT_EQ(store.GetInt("GameLevel"), 3);
    p.SetHighestScore(55);
    EXPECT_EQ(store.GetInt("HighestScore"), 55);
    p.SetSelectedShooterID(4);
    p.SetSelectedBackgroundID(2);
    EXPECT_EQ(store.GetInt("SelectedShooterID"), 4);
    EXPECT_EQ(store.GetInt("SelectedBackgroundID"), 2);
}

TEST_F(PlayerTest, ReadingIgnoresUnknownMembersAndFillsMissingOnesFromTheDefault) {
    std::string error;
    auto p =
        Player::FromJson(R"({"Gold": 7, "Level": 2, "Hats": [1, 2], "Extra": {"a": 1}})", error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->Gold(), 7);
    EXPECT_EQ(p->Level(), 2);
    EXPECT_EQ(p->FireSpeed(), 10);
    EXPECT_FALSE(store.HasKey("GameLevel")) << "reading writes nothing to the store";
}

TEST_F(PlayerTest, ReadingFailsOnWrongTypesAndNonObjects) {
    const char* bad[] = {
        R"({"Gold": "many"})",
        R"({"FireSpeed": 1.5})",
        R"({"BulletPower": true})",
        R"({"UnlockedShooterIDList": [1, "x"]})",
        R"({"UnlockedBackgroundIDList": 3})",
        R"([1, 2, 3])",
        R"("just text")",
        R"({"Level": 99999999999})",
        "{ not json",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Player::FromJson(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace

namespace {

// A player who keeps gold passes the int range in the late levels: gold stops at the top instead
// of wrapping to a negative balance, and spending from the top works as from any balance.
TEST_F(PlayerTest, GoldSaturatesAtTheTopOfTheRange) {
    Player p(10, 1.0f, 1.0f, {}, 2147483000, 0, 0, {}, 0, 0);
    p.GainGold(1000);
    EXPECT_EQ(p.Gold(), 2147483647);
    p.GainGold(2147483647);
    EXPECT_EQ(p.Gold(), 2147483647);
    p.SpendGold(47);
    EXPECT_EQ(p.Gold(), 2147483600);
    Player broke(10, 1.0f, 1.0f, {}, -2147483000, 0, 0, {}, 0, 0);
    broke.SpendGold(1000);
    EXPECT_EQ(broke.Gold(), -2147483647 - 1);
}

TEST(Saturate, RoundingAFloatStopsAtTheEndsOfTheRange) {
    EXPECT_EQ(core::SaturatingCeil(715827882.3f), 715827904) << "float steps of 64 up there";
    EXPECT_EQ(core::SaturatingCeil(8.3e9f), 2147483647);
    EXPECT_EQ(core::SaturatingCeil(-8.3e9f), -2147483647 - 1);
    EXPECT_EQ(core::SaturatingCeil(2.1f), 3);
    EXPECT_EQ(core::SaturatingCeil(std::numeric_limits<float>::infinity()), 2147483647);
    EXPECT_EQ(core::SaturatingCeil(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(core::SaturatingAdd(2147483647, 1), 2147483647);
}

}  // namespace
