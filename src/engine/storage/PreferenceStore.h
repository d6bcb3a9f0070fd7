#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/result/Result.h"

namespace engine {

// The player's small settings (sound on, gold multiplier, name...): typed values by key, kept in
// memory and written to one JSON file on Save. A key holds one kind at a time; asking for it as
// another kind gives the default, as if it were absent.
//
// Save replaces the file atomically, so a crash mid-save leaves the old file. Load never fails:
// a missing file is an empty store, a file that cannot be read is moved aside, kept for the
// player, and the store starts empty; an entry that does not fit its kind is left out with a
// warning while the others load, and the file is copied aside first. Neither throws. Not
// thread-safe: the game loop owns it (a background save writes the file on a thread of its own,
// from a text made on the caller's). The app makes one and hands it to its world
// (World::SetPreferences), where the game reaches it.
class PreferenceStore {
  public:
    // An empty path makes a memory-only store: Load keeps what is there, Save writes nothing.
    explicit PreferenceStore(std::filesystem::path file = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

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
    // Puts the value under `to` (replacing what was there), of whatever kind it is.
    void MoveKey(const std::string& from, const std::string& to);
    void DeleteAll();

    // Writes every value to the file. On failure logs one error, leaves the old file as it was
    // and returns false. A background save still waiting is dropped (this one is newer); one
    // being written is finished first.
    bool Save();
    // The same, but only the text is made here; the write, flush and rename happen on the
    // store's writer thread, so the caller's frame does not wait for the disk. Saves that queue
    // up while one is written collapse into the newest. Returns the save's number; the writer
    // logs "Saved preferences (save N)" when the file is in place, or one error.
    uint64_t SaveInBackground();
    // Waits until no background save is queued or being written.
    void FinishBackgroundSaves();
    // An owner of a value that could not be stored for this save (and has logged why) reports it
    // here: the save still writes the rest, but LastSaveComplete() is false until a later save
    // has everything.
    void ReportUnsavedValue() { m_unsavedValue = true; }
    // Whether the last Save (or background save) wrote the file with every value meant for it.
    bool LastSaveComplete() const;
    // How the last save that finished went, for what tells the player: `error` is 0 when the
    // file was written, else the errno of the failure (files::kNotRegularFile: something that is
    // no file in the way; kValuesNotWritable: the values could not be made into the file's
    // text). `finished` counts the saves that finished, so a reader polling every frame sees a
    // new outcome without copying anything.
    static constexpr int kValuesNotWritable = -2;
    struct SaveOutcome {
        uint64_t finished = 0;
        int error = 0;
    };
    SaveOutcome LastSaveOutcome() const;
    // Replaces the values in memory with those of the file.
    void Load();
    // The file's text for the values in memory (empty when it cannot be made), and values from
    // such a text (the reason, and nothing changed, when it is not one; an empty text is an
    // empty store): a recorded session starts from them.
    std::string ToText() const;
    Status LoadText(const std::string& text);

    const std::filesystem::path& File() const { return m_file; }

  private:
    using Value = std::variant<int, float, std::string>;

    // The file's text, or the reason it cannot be made.
    Result<std::string> FileText() const;
    // Writes one save's text, or logs why it could not be made; 0 or the error.
    int WriteText(const Result<std::string>& text);
    // Records a finished save's outcome (under m_writerMutex); true when it was written.
    bool Finished(int error, bool complete);
    void KeepCopy(const std::string& text, const std::vector<std::string>& leftOut);
    void WriterLoop();

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_unsavedValue = false;

    // Background saves: the newest text waiting, and whether the writer is busy with one.
    mutable std::mutex m_writerMutex;
    std::condition_variable m_writerWake;
    std::mutex m_fileMutex;  // one write of the file at a time
    std::thread m_writer;
    std::optional<std::string> m_queuedText;
    uint64_t m_queuedNumber = 0;
    bool m_queuedComplete = true;
    uint64_t m_saveCount = 0;
    bool m_writing = false;
    bool m_stopWriter = false;
    bool m_lastSaveComplete = true;
    SaveOutcome m_lastOutcome;
};

}  // namespace engine
