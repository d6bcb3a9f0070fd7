#include "core/Player.h"

#include <nlohmann/json.hpp>

#include "core/Saturate.h"
#include "engine/storage/JsonWriter.h"
#include "engine/storage/PreferenceStore.h"

namespace core {

Player::Player() : Player(10, 1.0f, 1.0f, {}, 0, 0, 0, {}, 0, 0) {}

Player::Player(int fireSpeed, float bulletPower, float goldDropMulitplier,
               std::vector<int> unlockedShooterIDList, int gold, int level, int highestScore,
               std::vector<int> unlockedBackgroundIDList, int selectedShooterID,
               int selectedBackgroundID)
    : m_fireSpeed(fireSpeed),
      m_bulletPower(bulletPower),
      m_goldDropMultiplier(goldDropMulitplier),
      m_unlockedShooterIDList(std::move(unlockedShooterIDList)),
      m_gold(gold),
      m_level(level),
      m_highestScore(highestScore),
      m_unlockedBackgroundIDList(std::move(unlockedBackgroundIDList)),
      m_selectedShooterID(selectedShooterID),
      m_selectedBackgroundID(selectedBackgroundID) {}

void Player::SetLevel(int value) {
    m_level = value;
    engine::PreferenceStore::Current().SetInt("GameLevel", value);
}

void Player::SetHighestScore(int value) {
    m_highestScore = value;
    engine::PreferenceStore::Current().SetInt("HighestScore", value);
}

void Player::GainGold(int gold) {
    m_gold = SaturatingAdd(m_gold, gold);
    engine::PreferenceStore::Current().SetInt("Gold", gold);
}

void Player::SpendGold(int gold) {
    m_gold = SaturatingSub(m_gold, gold);
    engine::PreferenceStore::Current().SetInt("Gold", gold);
}

void Player::SetSelectedShooterID(int id) {
    m_selectedShooterID = id;
    engine::PreferenceStore::Current().SetInt("SelectedShooterID", id);
}

void Player::SetSelectedBackgroundID(int id) {
    m_selectedBackgroundID = id;
    engine::PreferenceStore::Current().SetInt("SelectedBackgroundID", id);
}

namespace {
void WriteList(engine::JsonWriter& w, const char* key, const std::vector<int>& list) {
    w.Key(key);
    w.BeginArray();
    for (int id : list)
        w.Int(id);
    w.EndArray();
}
}  // namespace

std::string Player::ToJson() const {
    engine::JsonWriter w;
    w.BeginObject();
    w.Key("FireSpeed");
    w.Int(m_fireSpeed);
    w.Key("BulletPower");
    w.Float(m_bulletPower);
    w.Key("GoldDropMultiplier");
    w.Float(m_goldDropMultiplier);
    WriteList(w, "UnlockedShooterIDList", m_unlockedShooterIDList);
    WriteList(w, "UnlockedBackgroundIDList", m_unlockedBackgroundIDList);
    w.Key("Gold");
    w.Int(m_gold);
    w.Key("Level");
    w.Int(m_level);
    w.Key("HighestScore");
    w.Int(m_highestScore);
    w.Key("SelectedShooterID");
    w.Int(m_selectedShooterID);
    w.Key("SelectedBackgroundID");
    w.Int(m_selectedBackgroundID);
    w.EndObject();
    return w.Text();
}

namespace {
using nlohmann::json;

bool ReadInt(const json& doc, const char* key, int& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) {
        error = std::string("member \"") + key + "\" is not a 32-bit integer";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadFloat(const json& doc, const char* key, float& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number()) {
        error = std::string("member \"") + key + "\" is not a number";
        return false;
    }
    out = static_cast<float>(it->get<double>());
    return true;
}

bool ReadList(const json& doc, const char* key, std::vector<int>& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        error = std::string("member \"") + key + "\" is not an array";
        return false;
    }
    std::vector<int> list;
    for (const json& e : *it) {
        if (!e.is_number_integer() || e < INT32_MIN || e > INT32_MAX) {
            error = std::string("member \"") + key + "\" holds a value that is not an integer";
            return false;
        }
        list.push_back(e.get<int>());
    }
    out = std::move(list);
    return true;
}
}  // namespace

std::optional<Player> Player::FromJson(std::string_view text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the text is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not an object";
        return std::nullopt;
    }
    Player p;
    bool ok = ReadInt(doc, "FireSpeed", p.m_fireSpeed, error) &&
              ReadFloat(doc, "BulletPower", p.m_bulletPower, error) &&
              ReadFloat(doc, "GoldDropMultiplier", p.m_goldDropMultiplier, error) &&
              ReadList(doc, "UnlockedShooterIDList", p.m_unlockedShooterIDList, error) &&
              ReadList(doc, "UnlockedBackgroundIDList", p.m_unlockedBackgroundIDList, error) &&
              ReadInt(doc, "Gold", p.m_gold, error) && ReadInt(doc, "Level", p.m_level, error) &&
              ReadInt(doc, "HighestScore", p.m_highestScore, error) &&
              ReadInt(doc, "SelectedShooterID", p.m_selectedShooterID, error) &&
              ReadInt(doc, "SelectedBackgroundID", p.m_selectedBackgroundID, error);
    if (!ok) return std::nullopt;
    return p;
}

}  // namespace core
