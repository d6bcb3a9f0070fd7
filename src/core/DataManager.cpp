/*
 * Saves the profile as JSON wrapped in Base64 under one preference key, and loads it by undoing
 * the two layers in reverse. A load that fails carries its reason up from whichever layer refused
 * the text, and LoadPlayerFromMemory turns that into an empty optional. The text of the previous
 * load is remembered, so loading the same text again does not repeat its warnings.
 */
#include "core/DataManager.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"

namespace core {

void DataManager::Awake() {
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
    m_path = (engine::AssetFolder::Path(GetWorld()) / m_fileName).string();
}

std::string DataManager::Base64Encode(const std::string& plainText) {
    return engine::Base64::Encode(plainText);
}

engine::Result<std::string> DataManager::Base64Decode(const std::string& base64EncodedData) {
    std::optional<std::string> bytes = engine::Base64::Decode(base64EncodedData);
    if (!bytes) return engine::Fail("The stored profile is not valid Base64 text.");
    return std::move(*bytes);
}

// The JSON is built in full before the profile's key is written, so a failure in ToJson returns
// with the old text still in place.
bool DataManager::SavePlayer(const Player& player) {
    engine::Result<std::string> text = player.ToJson();
    if (!text) {
        engine::Log::Error("Could not save the profile: " + text.Reason() +
                           "; the last saved one is kept.");
        GetWorld().Preferences().ReportUnsavedValue();
        return false;
    }
    GetWorld().Preferences().SetString(kPlayerKey, Base64Encode(*text));
    return true;
}

engine::Result<Player> DataManager::ReadStoredText(const std::string& base64) {
    engine::Result<std::string> text = Base64Decode(base64);
    if (!text) return engine::Fail(text.Reason());
    engine::Result<Player::Loaded> loaded = Player::FromJson(*text);
    if (!loaded)
        return engine::Fail("The stored profile could not be read: " + loaded.Reason() + ".");
    // Set on each successful read, even when the warnings below are skipped because this text was
    // the last one loaded.
    m_lastLoadRepaired = !loaded->warnings.empty();
    if (m_warnedText != base64) {
        engine::WarningLimit limit("values in the saved profile that do not fit");
        for (const std::string& warning : loaded->warnings)
            limit.Warn(warning);
    }
    return std::move(loaded->profile);
}

std::optional<Player> DataManager::LoadPlayerFromMemory() {
    std::string stored = GetWorld().Preferences().GetString(kPlayerKey, "");
    m_lastLoadRepaired = false;
    engine::Result<Player> player =
        stored.empty() ? engine::Fail("No stored profile was found.") : ReadStoredText(stored);
    // Each stored text's warning is logged once, however often it is loaded.
    if (!player && m_warnedText != stored) engine::Log::Warning(player.Reason());
    // Updated only now, since both ReadStoredText and the test above compare against the text of
    // the load before.
    m_warnedText = stored;
    if (!player) return std::nullopt;
    return std::move(player).Value();
}

}  // namespace core
