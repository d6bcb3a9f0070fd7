#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result/Result.h"

namespace engine {
class PreferenceStore;
}

namespace core {

// Inclusive bounds.
template <typename T>
struct Range {
    T min;
    T max;
};

struct LoadedPlayer;

// The player's profile: upgrades, gold, level, best score, owned and selected items. A plain
// record; some setters also mirror a value into a preference store under a key of its own: the
// store its owner points it at (MirrorInto), none until then. A copy mirrors where its original
// does.
class Player {
  public:
    // The default profile of a first start.
    Player();
    Player(int fireSpeed, float bulletPower, float goldDropMulitplier,
           std::vector<int> unlockedShooterIDList, int gold, int level, int highestScore,
           std::vector<int> unlockedBackgroundIDList, int selectedShooterID,
           int selectedBackgroundID);

    // Volleys a second (each bought level adds one).
    int FireSpeed() const { return m_fireSpeed; }
    // Points a bullet takes off a block.
    float BulletPower() const { return m_bulletPower; }
    // The catalog ids owned, in the order bought.
    const std::vector<int>& UnlockedShooterIDList() const { return m_unlockedShooterIDList; }
    std::vector<int>& UnlockedShooterIDList() { return m_unlockedShooterIDList; }
    const std::vector<int>& UnlockedBackgroundIDList() const { return m_unlockedBackgroundIDList; }
    std::vector<int>& UnlockedBackgroundIDList() { return m_unlockedBackgroundIDList; }
    // The balance, 0 to kMaxGold.
    int Gold() const { return m_gold; }
    // The catalog ids of the cannon look and the background in use.
    int SelectedShooterID() const { return m_selectedShooterID; }
    int SelectedBackgroundID() const { return m_selectedBackgroundID; }

    // The factor on the gold a level's coins hold.
    float GoldDropMultiplier() const { return m_goldDropMultiplier; }
    void SetGoldDropMultiplier(float value) { m_goldDropMultiplier = value; }
    int Level() const { return m_level; }
    void SetLevel(int value);  // also stores "GameLevel"
    int HighestScore() const { return m_highestScore; }
    void SetHighestScore(int value);  // also stores "HighestScore"

    // Both saturate at the ends of the int range and store the amount of the call under "Gold".
    void GainGold(int gold);
    void SpendGold(int gold);
    // The three upgrades, by the amount bought; nothing is stored.
    void IncreaseFireSpeed(int increment) { m_fireSpeed += increment; }
    void IncreaseFirePower(float increment) { m_bulletPower += increment; }
    void IncreaseGoldMultiplier(float increment) { m_goldDropMultiplier += increment; }
    // The selections; each also stores its id ("SelectedShooterID", "SelectedBackgroundID").
    void SetSelectedShooterID(int id);
    void SetSelectedBackgroundID(int id);

    // Where the mirroring setters write from now on; nullptr writes nowhere. The store must
    // outlive the record (or be replaced first). Not part of the profile: it is not saved, and
    // two profiles that differ only in it are equal.
    void MirrorInto(engine::PreferenceStore* store) { m_mirror.store = store; }

    // The indented JSON text of the save, member by member in a fixed order; the reason when a
    // value cannot be written (a float that is not finite).
    engine::Result<std::string> ToJson() const;
    using Loaded = LoadedPlayer;
    // Unknown members are ignored and a missing member keeps the default profile's value. A
    // member that does not fit its field (wrong type, not finite, out of the ranges below) keeps
    // the default too, or for gold the nearest balance, and adds its warning; so whatever is read
    // can be written and reads back the same. Only a text that is not a JSON object fails, with
    // the reason. The profile mirrors nowhere, and nothing is written to a preference store.
    static engine::Result<Loaded> FromJson(std::string_view text);

    // What a saved profile may hold. The game starts the upgrades at 1 and its price lists end
    // after 1000 purchases; levels past the tables replay the last one, and beyond these bounds
    // the gold a level drops would no longer fit an int.
    static constexpr Range<int> kFireSpeedRange{1, 1000};
    static constexpr Range<float> kUpgradeFactorRange{1.0f, 101.0f};
    static constexpr Range<int> kLevelRange{0, 100000};
    static constexpr int kMaxGold = 2147483647;

    bool operator==(const Player&) const = default;

  private:
    int m_fireSpeed;
    float m_bulletPower;
    float m_goldDropMultiplier = 1.0f;
    std::vector<int> m_unlockedShooterIDList;
    int m_gold;
    int m_level;
    int m_highestScore;
    std::vector<int> m_unlockedBackgroundIDList;
    int m_selectedShooterID;
    int m_selectedBackgroundID;
    struct MirrorTarget {
        engine::PreferenceStore* store = nullptr;
        bool operator==(const MirrorTarget&) const { return true; }  // not part of the value
    } m_mirror;
};

// A profile read from a save's text (Player::FromJson), with one line for each member that did
// not fit.
struct LoadedPlayer {
    Player profile;
    std::vector<std::string> warnings;
};

}  // namespace core
