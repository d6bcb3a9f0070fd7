/*
 * Holds the profile's mirroring setters and its save format in both directions. ToJson writes the
 * fields under fixed member names and FromJson reads the same names back through MemberReader, so
 * a name changed on one side must change on the other. Reading starts from a default profile and
 * overwrites only what fits, so a bad member does not cost the rest. A text that fails to parse
 * gets a second try with its huge numbers quoted before it is given up.
 */
#include "core/Player.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/Saturate.h"
#include "engine/storage/JsonWriter.h"
#include "engine/storage/PreferenceStore.h"

namespace core {

namespace {
// A profile without a mirror passes null here, and its setters then change the record alone.
void Store(engine::PreferenceStore* store, const char* key, int value) {
    if (store) store->SetInt(key, value);
}
}  // namespace

// These values are also what FromJson falls back on, so changing one changes what a missing or
// unfit member reads as. They have to stay inside the ranges FromJson accepts, or a default
// profile would not read back the same.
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
    Store(m_mirror.store, "GameLevel", value);
}

void Player::SetHighestScore(int value) {
    m_highestScore = value;
    Store(m_mirror.store, "HighestScore", value);
}

// The mirror gets the amount of this call, not the new balance: gaining 5 on top of 100 leaves 105
// in the record and 5 under "Gold".
void Player::GainGold(int gold) {
    m_gold = SaturatingAdd(m_gold, gold);
    Store(m_mirror.store, "Gold", gold);
}

void Player::SpendGold(int gold) {
    m_gold = SaturatingSub(m_gold, gold);
    Store(m_mirror.store, "Gold", gold);
}

void Player::SetSelectedShooterID(int id) {
    m_selectedShooterID = id;
    Store(m_mirror.store, "SelectedShooterID", id);
}

void Player::SetSelectedBackgroundID(int id) {
    m_selectedBackgroundID = id;
    Store(m_mirror.store, "SelectedBackgroundID", id);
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

engine::Result<std::string> Player::ToJson() const {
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
    // The writer is asked once, after the last member, so a failure at any value discards the
    // whole text instead of returning part of it.
    if (!w.Ok()) return engine::Fail(w.Error());
    return w.Text();
}

namespace {
using nlohmann::json;

// The value as the save shows it, short enough for one log line.
std::string Shown(const json& value) {
    // With the replace handler, invalid UTF-8 in a damaged save is shown with substitute
    // characters; the default handler would throw here.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // 37 bytes and three dots make 40, so a cut text is never longer than the longest uncut one.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Gives the shortest text that reads back as the same float. A whole value comes out without a
// point, so 101 gets ".0" added and reads as 101.0; a text with a point or an exponent is left as
// it is.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The text with every number too large for a double turned into a string of its digits.
std::string QuoteHugeNumbers(std::string_view text) {
    // One pass that copies everything but oversized numbers unchanged: {"BulletPower":1e400}
    // becomes {"BulletPower":"1e400"}. The member then parses as a string, which MemberReader
    // reports as unfit.
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the string and digits later in it are not taken for a number.
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        // strchr also matches the terminating zero of its list, so a zero byte in the text has to
        // be excluded separately. The run may be malformed, such as 1-2; it is copied as it stands
        // and left for the parser to refuse.
        while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) && text[end] != 0)
            ++end;
        std::string token(text.substr(i, end - i));
        // strtod sets errno on an error but does not clear it on success, so an older ERANGE would
        // otherwise be seen below.
        errno = 0;
        double value = std::strtod(token.c_str(), nullptr);
        // ERANGE can also mean a number too small for a double; the infinity test limits the
        // quoting to those too large.
        if (errno == ERANGE && std::isinf(value))
            out += '"' + token + '"';
        else
            out += token;
        i = end;
    }
    return out;
}

// Reads one member into its field. A member that does not fit (wrong type, not finite, out of
// the field's range) leaves the field at its default and adds one warning naming the member and
// that default; a missing member is not a fault (older saves lack newer members).
class MemberReader {
  public:
    // Both arguments are kept by reference, so the document and the warning list must outlive the
    // reader.
    MemberReader(const json& doc, std::vector<std::string>& warnings)
        : m_doc(doc), m_warnings(warnings) {}

    // A whole number: JSON integers, or a number with nothing after the point (12.0).
    static std::optional<double> Whole(const json& value) {
        // Large unsigned values need their own branch: 18446744073709551615 read as int64_t would
        // turn into -1. A double may round integers this big, but it holds each 32-bit int
        // exactly, which is all the callers' range tests need.
        if (value.is_number_integer())
            return value.is_number_unsigned() ? static_cast<double>(value.get<uint64_t>())
                                              : static_cast<double>(value.get<int64_t>());
        if (value.is_number_float()) {
            double d = value.get<double>();
            if (std::isfinite(d) && std::floor(d) == d) return d;
        }
        return std::nullopt;
    }

    void Int(const char* key, int& field, Range<int> range) {
        const json* value = Find(key);
        if (!value) return;
        std::optional<double> whole = Whole(*value);
        // The range is tested on the double, before the cast, because converting a double that
        // does not fit an int is undefined. For FireSpeed, 12.0 gives 12, while 0 is refused and
        // the field stays 10.
        if (whole && *whole >= range.min && *whole <= range.max) {
            field = static_cast<int>(*whole);
            return;
        }
        // The field has not been touched on this path, so its current value is the default that
        // the warning names.
        Warn(key, *value,
             (whole ? "out of the range " : "not a whole number from ") + RangeText(range),
             std::to_string(field));
    }

    // Gold keeps as much of the balance as the field can hold: a wrapped or overflowing balance
    // is clamped, not lost.
    void Gold(const char* key, int& field) {
        const json* value = Find(key);
        if (!value) return;
        bool number = value->is_number() && !std::isnan(value->get<double>());
        std::optional<double> whole = Whole(*value);
        // Whole balances in range are taken here, so the branches below see only the rest: -5
        // becomes 0, 3000000000 becomes 2147483647, and 12.5, which is neither below nor beyond
        // the range, keeps the default.
        if (whole && *whole >= 0 && *whole <= Player::kMaxGold) {
            field = static_cast<int>(*whole);
            return;
        }
        if (number && value->get<double>() < 0) {
            field = 0;
            m_warnings.push_back(Prefix(key, *value) + "is below 0; it is clamped to 0.");
        } else if (number && value->get<double>() > Player::kMaxGold) {
            field = Player::kMaxGold;
            m_warnings.push_back(Prefix(key, *value) + "is beyond the largest balance; it is " +
                                 "clamped to " + std::to_string(Player::kMaxGold) + ".");
        } else {
            Warn(key, *value, "not a whole number", std::to_string(field));
        }
    }

    void Float(const char* key, float& field, Range<float> range) {
        const json* value = Find(key);
        if (!value) return;
        if (value->is_number()) {
            double d = value->get<double>();
            // Both bounds are whole numbers that a float holds exactly, so rounding an accepted
            // double to float cannot carry it past them.
            if (std::isfinite(d) && d >= range.min && d <= range.max) {
                field = static_cast<float>(d);
                return;
            }
        }
        Warn(key, *value,
             "not a number from " + FloatText(range.min) + " to " + FloatText(range.max),
             FloatText(field));
    }

    void List(const char* key, std::vector<int>& field) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) {
            Warn(key, *value, "not a list of IDs", "[]");
            return;
        }
        // Unfit elements are dropped one at a time and the others keep their order: [3, -1, 7.0,
        // "x"] gives 3 and 7 with two warnings. Duplicates are kept.
        std::vector<int> list;
        for (const json& element : *value) {
            std::optional<double> whole = Whole(element);
            if (whole && *whole >= 0 && *whole <= INT32_MAX) {
                list.push_back(static_cast<int>(*whole));
            } else {
                m_warnings.push_back(std::string("Saved profile: \"") + key + "\" holds " +
                                     Shown(element) + ", not an ID from 0 to " +
                                     std::to_string(INT32_MAX) + "; it is left out.");
            }
        }
        field = std::move(list);
    }

  private:
    template <typename T>
    static std::string RangeText(Range<T> range) {
        return std::to_string(range.min) + " to " + std::to_string(range.max);
    }
    // Null means the member is absent, which callers pass over silently. A member present with the
    // JSON value null is found, and so gets a warning. The pointer refers into the document and is
    // valid only as long as that is.
    const json* Find(const char* key) {
        auto it = m_doc.find(key);
        return it == m_doc.end() ? nullptr : &*it;
    }
    static std::string Prefix(const char* key, const json& value) {
        return std::string("Saved profile: \"") + key + "\" is " + Shown(value) + ", which ";
    }
    // Only records the message; the caller must leave the field at the default that it passes as
    // text.
    void Warn(const char* key, const json& value, const std::string& expected,
              const std::string& defaultText) {
        m_warnings.push_back(std::string("Saved profile: \"") + key + "\" is " + Shown(value) +
                             ", " + expected + "; the default " + defaultText + " is used.");
    }

    const json& m_doc;
    std::vector<std::string>& m_warnings;
};
}  // namespace

engine::Result<Player::Loaded> Player::FromJson(std::string_view text) {
    // The last argument turns exceptions off, so bad text yields a discarded value to test for.
    // The quoting pass runs only after such a failure, and an ordinary save is parsed once.
    json doc = json::parse(text, nullptr, false);
    // The JSON reader refuses a number beyond the double range (1e400) outright; read it as
    // its text instead, so only that member is lost, not the whole profile.
    if (doc.is_discarded()) doc = json::parse(QuoteHugeNumbers(text), nullptr, false);
    if (doc.is_discarded()) return engine::Fail("the text is not JSON");
    if (!doc.is_object()) return engine::Fail("the document is not an object");
    Loaded loaded;
    MemberReader read(doc, loaded.warnings);
    // An alias into the result, so members are read straight into the profile that is returned,
    // next to their warnings.
    Player& p = loaded.profile;
    read.Int("FireSpeed", p.m_fireSpeed, kFireSpeedRange);
    read.Float("BulletPower", p.m_bulletPower, kUpgradeFactorRange);
    read.Float("GoldDropMultiplier", p.m_goldDropMultiplier, kUpgradeFactorRange);
    read.List("UnlockedShooterIDList", p.m_unlockedShooterIDList);
    read.List("UnlockedBackgroundIDList", p.m_unlockedBackgroundIDList);
    read.Gold("Gold", p.m_gold);
    read.Int("Level", p.m_level, kLevelRange);
    // The upper bound is the largest int, so a larger score falls back to 0 with a warning; unlike
    // gold, it is not clamped.
    read.Int("HighestScore", p.m_highestScore, {0, INT32_MAX});
    read.Int("SelectedShooterID", p.m_selectedShooterID, {0, INT32_MAX});
    read.Int("SelectedBackgroundID", p.m_selectedBackgroundID, {0, INT32_MAX});
    return loaded;
}

}  // namespace core
