#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The player's profile: upgrades, gold, level, best score, owned and selected items. A plain
// record; some setters also mirror a value into the preference store under a key of its own.
class Player {
  public:
    // The default profile of a first start.
    Player();
    Player(int fireSpeed, float bulletPower, float goldDropMulitplier,
           std::vector<int> unlockedShooterIDList, int gold, int level, int highestScore,
           std::vector<int> unlockedBackgroundIDList, int selectedShooterID,
           int selectedBackgroundID);

    int FireSpeed() const { return m_fireSpeed; }
    float BulletPower() const { return m_bulletPower; }
    const std::vector<int>& UnlockedShooterIDList() const { return m_unlockedShooterIDList; }
    std::vector<int>& UnlockedShooterIDList() { return m_unlockedShooterIDList; }
    const std::vector<int>& UnlockedBackgroundIDList() const { return m_unlockedBackgroundIDList; }
    std::vector<int>& UnlockedBackgroundIDList() { return m_unlockedBackgroundIDList; }
    int Gold() const { return m_gold; }
    int SelectedShooterID() const { return m_selectedShooterID; }
    int SelectedBackgroundID() const { return m_selectedBackgroundID; }

    float GoldDropMultiplier() const { return m_goldDropMultiplier; }
    void SetGoldDropMultiplier(float value) { m_goldDropMultiplier = value; }
    int Level() const { return m_level; }
    void SetLevel(int value);  // also stores "GameLevel"
    int HighestScore() const { return m_highestScore; }
    void SetHighestScore(int value);  // also stores "HighestScore"

    // Both saturate at the ends of the int range and store the amount of the call under "Gold".
    void GainGold(int gold);
    void SpendGold(int gold);
    void IncreaseFireSpeed(int increment) { m_fireSpeed += increment; }
    void IncreaseFirePower(float increment) { m_bulletPower += increment; }
    void IncreaseGoldMultiplier(float increment) { m_goldDropMultiplier += increment; }
    void SetSelectedShooterID(int id);
    void SetSelectedBackgroundID(int id);

    // The indented JSON text of the save, member by member in a fixed order.
    std::string ToJson() const;
    // A profile from such a text: unknown members are ignored, a missing member keeps the
    // default profile's value, a member of the wrong type (or a text that is not an object) fails
    // with a message in `error`. Nothing is written to the preference store.
    static std::optional<Player> FromJson(std::string_view text, std::string& error);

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
};

}  // namespace core
