/*
 * Checks that a player profile survives being written to JSON and read back, that its setters
 * mirror values into a preference store, and that gold stops at the ends of the int range. Most
 * tests build a Player or parse one from text, then compare whole records with ==, so one wrong
 * field fails the test. Reading yields either a profile with a list of warnings or a failure with
 * a reason, and tests assert success before they dereference the result. The last test calls the
 * saturating helpers directly and needs no fixture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Saturate.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using core::Player;

// Compared byte for byte, so member order, the two-space indent, "1.0" for a whole float, "[]" for
// an empty list and the lack of a final newline all count.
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
    // The framework builds a new fixture for each test, so keys written by one test can't satisfy
    // or break a HasKey check in another.
    engine::PreferenceStore store;
};

TEST_F(PlayerTest, DefaultProfileWritesTheSavedLayoutExactly) {
    EXPECT_EQ(*Player().ToJson(), kDefaultProfileText);
}

TEST_F(PlayerTest, ProfileWithListsAndFractionalUpgradesReadsBackEqual) {
    // 1.3f and 1.3000001f are neighbouring floats. Text with only six significant digits would
    // turn both into 1.3, and the second pass would read back unequal.
    for (float multiplier : {1.3f, 1.3000001f}) {
        Player p(37, 2.2f, multiplier, {0, 3, 5}, 1234, 17, 9876, {2, 1}, 3, 1);
        std::string text = *p.ToJson();
        EXPECT_NE(text.find("  \"UnlockedShooterIDList\": [\n    0,\n    3,\n    5\n  ],\n"),
                  std::string::npos)
            << text;
        auto back = Player::FromJson(text);
        ASSERT_TRUE(back) << back.Reason();
        EXPECT_EQ(back->profile, p);
        EXPECT_EQ(back->profile.GoldDropMultiplier(), multiplier);
        EXPECT_TRUE(back->warnings.empty());
    }
}

TEST_F(PlayerTest, SettersMirrorTheirKeysIntoTheStoreTheRecordIsPointedAt) {
    Player p(10, 1.0f, 1.0f, {}, 100, 0, 0, {}, 0, 0);
    p.GainGold(1);
    EXPECT_FALSE(store.HasKey("Gold")) << "a record pointed nowhere mirrors nothing";
    // Brings the balance back to 100, which the comparison below and the sums after it start from.
    p.SpendGold(1);
    p.MirrorInto(&store);
    EXPECT_EQ(p, Player(10, 1.0f, 1.0f, {}, 100, 0, 0, {}, 0, 0))
        << "where a record mirrors is not part of the profile";
    p.GainGold(25);
    EXPECT_EQ(p.Gold(), 125);
    EXPECT_EQ(store.GetInt("Gold"), 25) << "the key holds the amount of the call";
    // The balance goes 125 - 40 = 85 while the key changes from 25 to 40, so the key can't be read
    // as the balance.
    p.SpendGold(40);
    EXPECT_EQ(p.Gold(), 85);
    EXPECT_EQ(store.GetInt("Gold"), 40);
    p.SetLevel(3);
    // The store key is "GameLevel", although the JSON member for the same value is "Level".
    EXPECT_EQ(store.GetInt("GameLevel"), 3);
    p.SetHighestScore(55);
    EXPECT_EQ(store.GetInt("HighestScore"), 55);
    p.SetSelectedShooterID(4);
    p.SetSelectedBackgroundID(2);
    EXPECT_EQ(store.GetInt("SelectedShooterID"), 4);
    EXPECT_EQ(store.GetInt("SelectedBackgroundID"), 2);
    Player copy = p;
    copy.SetLevel(9);
    EXPECT_EQ(store.GetInt("GameLevel"), 9) << "a copy mirrors where its original does";
}

TEST_F(PlayerTest, ReadingIgnoresUnknownMembersAndFillsMissingOnesFromTheDefault) {
    auto read = Player::FromJson(R"({"Gold": 7, "Level": 2, "Hats": [1, 2], "Extra": {"a": 1}})");
    ASSERT_TRUE(read) << read.Reason();
    EXPECT_EQ(read->profile.Gold(), 7);
    EXPECT_EQ(read->profile.Level(), 2);
    EXPECT_EQ(read->profile.FireSpeed(), 10);
    EXPECT_TRUE(read->warnings.empty());
    EXPECT_FALSE(store.HasKey("GameLevel")) << "reading writes nothing to the store";
}

TEST_F(PlayerTest, OnlyATextThatIsNotAJsonObjectFailsToRead) {
    // The first two are valid JSON with the wrong top-level type; the other two don't parse at
    // all.
    for (const char* text : {R"([1, 2, 3])", R"("just text")", "{ not json", ""}) {
        auto read = Player::FromJson(text);
        EXPECT_FALSE(read) << text;
        EXPECT_FALSE(read.Reason().empty()) << text;
    }
}

// Each member that does not fit keeps its default (gold: the nearest balance) with one warning
// naming it, while the other members load; what was read always writes and reads back the same.
TEST_F(PlayerTest, MembersThatDoNotFitTheirFieldsAreRepairedOneWarningEach) {
    struct Case {
        const char* text;
        const char* warning;  // a part of the one warning
        Player expected;
    };
    // Expected wherever the bad member falls back to its default; the 7 proves that the members
    // beside it still load.
    Player withGold7(10, 1.0f, 1.0f, {}, 7, 0, 0, {}, 0, 0);
    // 3.5e39 fits a double but not a float, whose largest value is about 3.4e38; 1e400 fits
    // neither. Gold is clamped to the nearest end when it is a number, and takes its default only
    // when it isn't. In the last row "x" and -2 are dropped one by one, leaving {1, 3}.
    const Case cases[] = {
        {R"({"BulletPower": 3.5e39, "Gold": 7})", "\"BulletPower\" is 3.5e+39", withGold7},
        {R"({"BulletPower": -2, "Gold": 7})", "the default 1.0 is used", withGold7},
        {R"({"GoldDropMultiplier": 1e400, "Gold": 7})", "\"GoldDropMultiplier\"", withGold7},
        {R"({"FireSpeed": 0, "Gold": 7})",
         "\"FireSpeed\" is 0, out of the range 1 to 1000; "
         "the default 10 is used",
         withGold7},
        {R"({"FireSpeed": 1.5, "Gold": 7})", "\"FireSpeed\" is 1.5, not a whole number", withGold7},
        {R"({"FireSpeed": "12", "Gold": 7})", "\"FireSpeed\" is \"12\"", withGold7},
        {R"({"Gold": "lots"})", "\"Gold\" is \"lots\", not a whole number; the default 0",
         Player()},
        {R"({"Gold": -120})", "\"Gold\" is -120, which is below 0; it is clamped to 0", Player()},
        {R"({"Gold": 5000000000})", "clamped to 2147483647",
         Player(10, 1.0f, 1.0f, {}, Player::kMaxGold, 0, 0, {}, 0, 0)},
        {R"({"Gold": 1e30})", "clamped to 2147483647",
         Player(10, 1.0f, 1.0f, {}, Player::kMaxGold, 0, 0, {}, 0, 0)},
        {R"({"Level": -1, "Gold": 7})", "\"Level\" is -1", withGold7},
        {R"({"Level": 99999999999, "Gold": 7})", "\"Level\"", withGold7},
        {R"({"HighestScore": null, "Gold": 7})", "\"HighestScore\" is null", withGold7},
        {R"({"SelectedShooterID": -4, "Gold": 7})", "\"SelectedShooterID\" is -4", withGold7},
        {R"({"UnlockedBackgroundIDList": 3, "Gold": 7})",
         "\"UnlockedBackgroundIDList\" is 3, not a list of IDs; the default [] is used", withGold7},
        {R"({"UnlockedShooterIDList": [1, "x", -2, 3], "Gold": 7})",
         "\"UnlockedShooterIDList\" holds \"x\"",
         Player(10, 1.0f, 1.0f, {1, 3}, 7, 0, 0, {}, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = Player::FromJson(c.text);
        ASSERT_TRUE(read) << read.Reason();
        EXPECT_EQ(read->profile, c.expected);
        const std::vector<std::string>& warnings = read->warnings;
        int matching = 0;
        for (const std::string& w : warnings)
            matching += w.find(c.warning) != std::string::npos;
        EXPECT_EQ(matching, 1) << (warnings.empty() ? "no warning" : warnings.front());
        // The bad list case warns for each element it leaves out; every other case warns once.
        EXPECT_LE(warnings.size(), 2u);
        auto again = Player::FromJson(*read->profile.ToJson());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->profile, read->profile);
        EXPECT_TRUE(again->warnings.empty()) << "a repaired profile reads back without a warning";
    }
}

TEST_F(PlayerTest, AProfileThatCannotBeWrittenSaysWhyInsteadOfThrowing) {
    // JSON has no way to write infinity, so this value can be held in memory but not saved.
    Player p(10, std::numeric_limits<float>::infinity(), 1.0f, {}, 0, 0, 0, {}, 0, 0);
    engine::Result<std::string> text = p.ToJson();
    EXPECT_FALSE(text);
    EXPECT_NE(text.Reason().find("\"BulletPower\""), std::string::npos) << text.Reason();
}

}  // namespace

namespace {

// A player who keeps gold passes the int range in the late levels: gold stops at the top instead
// of wrapping to a negative balance, and spending from the top works as from any balance.
TEST_F(PlayerTest, GoldSaturatesAtTheTopOfTheRange) {
    Player p(10, 1.0f, 1.0f, {}, 2147483000, 0, 0, {}, 0, 0);
    // The plain sum would be 2147484000, which is 353 past the top.
    p.GainGold(1000);
    EXPECT_EQ(p.Gold(), 2147483647);
    p.GainGold(2147483647);
    EXPECT_EQ(p.Gold(), 2147483647);
    p.SpendGold(47);
    EXPECT_EQ(p.Gold(), 2147483600);
    // The constructor takes a negative balance as given, unlike reading, which clamps it to 0.
    // Spending 1000 would land 352 below the lowest int.
    Player broke(10, 1.0f, 1.0f, {}, -2147483000, 0, 0, {}, 0, 0);
    broke.SpendGold(1000);
    EXPECT_EQ(broke.Gold(), -2147483647 - 1);
}

TEST(Saturate, RoundingAFloatStopsAtTheEndsOfTheRange) {
    // The literal is already rounded to 11184811 * 64 = 715827904 before the call, so the ceiling
    // has nothing left to add.
    EXPECT_EQ(core::SaturatingCeil(715827882.3f), 715827904) << "float steps of 64 up there";
    EXPECT_EQ(core::SaturatingCeil(8.3e9f), 2147483647);
    EXPECT_EQ(core::SaturatingCeil(-8.3e9f), -2147483647 - 1);
    EXPECT_EQ(core::SaturatingCeil(2.1f), 3);
    EXPECT_EQ(core::SaturatingCeil(std::numeric_limits<float>::infinity()), 2147483647);
    // NaN compares false with both ends of the range, so limit checks alone would let it through
    // to an undefined conversion to int.
    EXPECT_EQ(core::SaturatingCeil(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(core::SaturatingAdd(2147483647, 1), 2147483647);
}

}  // namespace
