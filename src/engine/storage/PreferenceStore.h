#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The player's small settings (sound on, gold multiplier, name...): typed values by key, kept in
// memory and written to one JSON file on Save. A key holds one kind at a time; asking for it as
// another kind gives the default, as if it were absent.
//
// Save replaces the file atomically, so a crash mid-save leaves the old file. Load never fails:
// a missing file is an empty store, and a file that cannot be read is moved aside, kept for the
// player, and the store starts empty. Neither throws. Not thread-safe: the game loop owns it.
class PreferenceStore {
  public:
    // An empty path makes a memory-only store: Load keeps what is there, Save writes nothing.
    explicit PreferenceStore(std::filesystem::path file = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the running app. Until one is installed (or after it is destroyed) this is a
    // memory-only store, so code that runs without an app still works.
    static PreferenceStore& Current();
    // Installs the store Current returns; nullptr goes back to the memory-only one. The store
    // must outlive its installation; destroying it uninstalls it.
    static void SetCurrent(PreferenceStore* store);

    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // NaN and infinities cannot be stored in the file: they are refused with a warning and the
    // key keeps its previous value.
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value to the file. On failure logs one error, leaves the old file as it was
    // and returns false.
    bool Save() const;
    // Replaces the values in memory with those of the file.
    void Load();

    const std::filesystem::path& File() const { return m_file; }

  private:
    using Value = std::variant<int, float, std::string>;

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace engine
