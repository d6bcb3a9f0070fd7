#pragma once

#include <optional>
#include <string>

#include "core/MonoManager.h"
#include "core/Player.h"
#include "engine/result/Result.h"

namespace core {

// Turns the profile into stored text and back: Base64 of the UTF-8 bytes of its JSON text, kept
// under the preference key "Player".
class DataManager : public MonoManager<DataManager> {
    ENGINE_COMPONENT(DataManager)
  public:
    // The preference key the profile is stored under.
    static constexpr const char* kPlayerKey = "Player";

    // False, with one error logged and the stored profile left as it was, when the profile
    // cannot be written (a value JSON cannot hold).
    bool SavePlayer(const Player& player);
    // The stored profile, or none (with a warning) when it is missing or cannot be read. Members
    // that do not fit their fields are repaired, one warning each (logged once per stored text,
    // however often it is loaded); LastLoadRepaired() then tells so.
    std::optional<Player> LoadPlayerFromMemory();
    // Whether the last LoadPlayerFromMemory repaired a member.
    bool LastLoadRepaired() const { return m_lastLoadRepaired; }

    void Awake() override;

    // Scene-configured: kept across scene loads; the save file's name, and its path in the asset
    // folder (set on Awake; the profile itself lives in the preference store).
    bool m_dontDestroyOnLoad = true;
    std::string m_fileName = "save.bin";
    std::string m_path;

  private:
    static std::string Base64Encode(const std::string& plainText);
    // The bytes, or why the text is not Base64.
    static engine::Result<std::string> Base64Decode(const std::string& base64EncodedData);
    // The profile of a stored text (its warnings logged unless they were for this text), or why
    // there is none.
    engine::Result<Player> ReadStoredText(const std::string& base64);

    bool m_lastLoadRepaired = false;
    std::string m_warnedText;  // the stored text whose warnings were logged last
};

}  // namespace core
