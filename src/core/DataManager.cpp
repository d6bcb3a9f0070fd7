#include "core/DataManager.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"

namespace core {

namespace {
// Raised inside the loader and caught at its edge, where its message becomes the warning.
struct LoadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace

void DataManager::Awake() {
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
    m_path = (engine::AssetFolder::Path(GetWorld()) / m_fileName).string();
}

std::string DataManager::Base64Encode(const std::string& plainText) {
    return engine::Base64::Encode(plainText);
}

std::string DataManager::Base64Decode(const std::string& base64EncodedData) {
    std::optional<std::string> bytes = engine::Base64::Decode(base64EncodedData);
    if (!bytes) throw LoadFailure("The stored profile is not valid Base64 text.");
    return *bytes;
}

bool DataManager::SavePlayer(const Player& player) {
    std::string error;
    std::optional<std::string> text = player.ToJson(error);
    if (!text) {
        engine::Log::Error("Could not save the profile: " + error +
                           "; the last saved one is kept.");
        GetWorld().Preferences().ReportUnsavedValue();
        return false;
    }
    GetWorld().Preferences().SetString(kPlayerKey, Base64Encode(*text));
    return true;
}

std::optional<Player> DataManager::ReadStoredText(const std::string& base64) {
    std::string text = Base64Decode(base64);
    std::string error;
    std::vector<std::string> warnings;
    std::optional<Player> player = Player::FromJson(text, error, &warnings);
    if (!player) throw LoadFailure("The stored profile could not be read: " + error + ".");
    m_lastLoadRepaired = !warnings.empty();
    if (m_warnedText != base64) {
        engine::WarningLimit limit("values in the saved profile that do not fit");
        for (const std::string& warning : warnings)
            limit.Warn(warning);
    }
    m_warnedText = base64;
    return player;
}

std::optional<Player> DataManager::LoadPlayerFromMemory() {
    std::string stored = GetWorld().Preferences().GetString(kPlayerKey, "");
    m_lastLoadRepaired = false;
    try {
        if (stored.empty()) throw LoadFailure("No stored profile was found.");
        return ReadStoredText(stored);
    } catch (const LoadFailure& failure) {
        if (m_warnedText != stored) engine::Log::Warning(failure.what());
        m_warnedText = stored;
        return std::nullopt;
    }
}

}  // namespace core
