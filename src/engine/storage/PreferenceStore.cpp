#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/FileAccess.h"
#include "engine/threads/Threads.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
static_assert(sizeof(int) == 4, "preferences store ints as 32 bits");

constexpr int kFileVersion = 1;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// The float as the double nearest its shortest decimal text. The JSON library prints that
// double as the same short text, and reading it back as a double and narrowing gives the
// float again; printing the float's exact double value would write 1.3f as 1.2999999523162842.
double FloatForJson(float value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = 0.0;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// A number read from the file as a float, or nothing when it lies beyond the float range.
std::optional<float> NarrowToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Up to half a step past the largest float still rounds to it: that is where the largest
    // float's own shortest text, 3.4028235e38, lands.
    static const double kRoundsToMax = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::isnan(value) || std::fabs(value) >= kRoundsToMax) return std::nullopt;
    if (std::fabs(value) > kMax) return static_cast<float>(std::copysign(kMax, value));
    return static_cast<float>(value);
}

// The float a number read from the file stands for. Narrowing the double rounds a second time,
// which for a few floats (7.038531e-26 is one) lands on the neighbour of the float whose text
// was written; that float is the one whose own text reads back as this double.
std::optional<float> FloatFromJson(double value) {
    std::optional<float> narrowed = NarrowToFloat(value);
    if (!narrowed || FloatForJson(*narrowed) == value) return narrowed;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (float neighbour :
         {std::nextafter(*narrowed, -kInfinity), std::nextafter(*narrowed, kInfinity)})
        if (std::isfinite(neighbour) && FloatForJson(neighbour) == value) return neighbour;
    // Typed by hand, not written by us: the nearest float is the best reading.
    return narrowed;
}

bool WriteAll(int fd, std::string_view data) {
    return files::WriteAll(fd, data.data(), data.size());
}

// Makes a finished rename survive a power cut. Some file systems cannot sync a folder; the
// file itself is already on disk by then, so failing here is not worth reporting.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a sibling temporary file and renames it over `file`, so readers see the old file or the
// new one, never a part. Returns 0, or the error (with the temporary file removed).
int ReplaceFile(const fs::path& file, std::string_view text) {
    fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return error.value();
    }
    // An exclusive, unguessable name: a link or a FIFO planted where the temporary file goes
    // can neither redirect the write outside the folder nor make it wait.
    fs::path temporary;
    int fd = -1;
    if (int error = files::CreateTemporary(file, fd, temporary)) return error;
    int error = 0;
    if (!WriteAll(fd, text)) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // Only the file made here is renamed into place, never something put at its name since.
    const bool swapped = error == 0 && !files::StillNames(temporary, fd);
    if (swapped) error = EEXIST;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        if (!swapped) ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    return 0;
}

// The library's messages start with "[json.exception.parse_error.101] "; the player and the
// log reader only need what follows.
std::string WithoutExceptionId(const char* what) {
    std::string_view text = what;
    if (!text.empty() && text.front() == '[') {
        size_t end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

// Like rename, but fails with EEXIST instead of replacing `to`: moving a file aside must never
// destroy another.
int MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // This file system cannot refuse to replace; check first and accept the small race.
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Like 20261223T021530Z.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char buffer[32];
    size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buffer, length);
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : m_file(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
    if (m_writer.joinable()) {
        {
            std::lock_guard lock(m_writerMutex);
            m_stopWriter = true;
        }
        m_writerWake.notify_all();
        m_writer.join();
    }
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    m_values[key] = value;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + key + "\" not set: NaN and infinity cannot be saved");
        return;
    }
    m_values[key] = value;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return m_values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
}

void PreferenceStore::MoveKey(const std::string& from, const std::string& to) {
    auto it = m_values.find(from);
    if (it == m_values.end() || from == to) return;
    Value value = std::move(it->second);
    m_values.erase(it);
    m_values[to] = std::move(value);
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
}

Result<std::string> PreferenceStore::FileText() const {
    try {
        Json entries = Json::object();
        for (const auto& [key, value] : m_values) {
            if (const int* i = std::get_if<int>(&value)) {
                entries[key] = {{"int", *i}};
            } else if (const float* f = std::get_if<float>(&value)) {
                entries[key] = {{"float", FloatForJson(*f)}};
            } else {
                entries[key] = {{"string", std::get<std::string>(value)}};
            }
        }
        Json root = Json::object();
        root["version"] = kFileVersion;
        root["entries"] = std::move(entries);
        // Invalid UTF-8 in a string is saved as U+FFFD rather than failing every later save.
        return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

// Returns 0 or the error, which it has logged.
int PreferenceStore::WriteText(const Result<std::string>& text) {
    if (!text) {
        Log::Error("Could not save preferences to " + m_file.string() + ": " + text.Reason());
        return kValuesNotWritable;
    }
    int error = 0;
    {
        std::lock_guard lock(m_fileMutex);
        error = ReplaceFile(m_file, *text);
    }
    if (error != 0)
        Log::Error("Could not save preferences to " + m_file.string() + ": " +
                   files::ErrorText(error, m_file));
    return error;
}

bool PreferenceStore::Finished(int error, bool complete) {
    m_lastSaveComplete = error == 0 && complete;
    m_lastOutcome.error = error;
    ++m_lastOutcome.finished;
    return error == 0;
}

bool PreferenceStore::Save() {
    bool complete = !m_unsavedValue;
    m_unsavedValue = false;
    if (m_file.empty()) {
        std::lock_guard lock(m_writerMutex);
        Finished(0, complete);
        return complete;
    }
    {
        // This save is newer than any queued one; one being written must land first, or it
        // would land over this one.
        std::unique_lock lock(m_writerMutex);
        m_queuedText.reset();
        m_writerWake.wait(lock, [this] { return !m_writing; });
    }
    int error = WriteText(FileText());
    std::lock_guard lock(m_writerMutex);
    return Finished(error, complete);
}

uint64_t PreferenceStore::SaveInBackground() {
    bool complete = !m_unsavedValue;
    m_unsavedValue = false;
    Result<std::string> text = FileText();
    std::unique_lock lock(m_writerMutex);
    uint64_t number = ++m_saveCount;
    if (m_file.empty() || !text) {
        lock.unlock();
        int error = m_file.empty() ? 0 : WriteText(text);
        lock.lock();
        Finished(error, complete);
        return number;
    }
    if (!kHasThreads) {
        // No writer thread to hand it to: written now, with the writer's own log line.
        lock.unlock();
        int error = WriteText(text);
        if (error == 0) Log::Info("Saved preferences (save " + std::to_string(number) + ")");
        lock.lock();
        Finished(error, complete);
        return number;
    }
    m_queuedText = std::move(text).Value();
    m_queuedNumber = number;
    m_queuedComplete = complete;
    if (!m_writer.joinable()) m_writer = std::thread([this] { WriterLoop(); });
    lock.unlock();
    m_writerWake.notify_all();
    return number;
}

void PreferenceStore::WriterLoop() {
    std::unique_lock lock(m_writerMutex);
    for (;;) {
        m_writerWake.wait(lock, [this] { return m_stopWriter || m_queuedText.has_value(); });
        if (!m_queuedText) return;  // stopping, with nothing left to write
        std::string text = std::move(*m_queuedText);
        uint64_t number = m_queuedNumber;
        bool complete = m_queuedComplete;
        m_queuedText.reset();
        m_writing = true;
        lock.unlock();
        int error = WriteText(std::move(text));
        if (error == 0) Log::Info("Saved preferences (save " + std::to_string(number) + ")");
        lock.lock();
        m_writing = false;
        Finished(error, complete);
        m_writerWake.notify_all();
    }
}

void PreferenceStore::FinishBackgroundSaves() {
    std::unique_lock lock(m_writerMutex);
    m_writerWake.wait(lock, [this] { return !m_writing && !m_queuedText; });
}

bool PreferenceStore::LastSaveComplete() const {
    std::lock_guard lock(m_writerMutex);
    return m_lastSaveComplete;
}

PreferenceStore::SaveOutcome PreferenceStore::LastSaveOutcome() const {
    std::lock_guard lock(m_writerMutex);
    return m_lastOutcome;
}

namespace {
using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Fills `values` from the file's text, or gives why the text is not a preferences file. A fault
// of the JSON library itself is a reason like the others, never a throw.
Status ParsePreferences(const std::string& text, Values& values,
                        std::vector<std::string>& leftOut) try {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        return Fail("not JSON: " + WithoutExceptionId(e.what()));
    }
    if (!root.is_object()) return Fail("the top level is not an object");
    auto version = root.find("version");
    if (version == root.end()) return Fail("no \"version\"");
    if (!version->is_number_integer() || *version != kFileVersion)
        return Fail("unknown version " + version->dump());
    auto entries = root.find("entries");
    if (entries == root.end()) return Fail("no \"entries\"");
    if (!entries->is_object()) return Fail("\"entries\" is not an object");
    // One bad entry costs that entry only: the others (the profile among them) still load.
    for (const auto& [key, entry] : entries->items()) {
        std::string bad = "entry \"" + key + "\" is not one int, float or string";
        if (!entry.is_object() || entry.size() != 1) {
            leftOut.push_back(bad);
            continue;
        }
        const std::string& kind = entry.begin().key();
        const Json& value = entry.begin().value();
        if (kind == "int" && value.is_number_integer()) {
            bool fits = value.is_number_unsigned()
                            ? value.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                            : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (fits)
                values[key] = static_cast<int>(value.get<int64_t>());
            else
                leftOut.push_back("entry \"" + key + "\" is out of the int range");
        } else if (kind == "float" && value.is_number()) {
            std::optional<float> narrowed = FloatFromJson(value.get<double>());
            if (narrowed)
                values[key] = *narrowed;
            else
                leftOut.push_back("entry \"" + key + "\" is out of the float range");
        } else if (kind == "string" && value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            leftOut.push_back(bad);
        }
    }
    return {};
} catch (const std::exception& e) {
    return Fail(e.what());
}

// Writes `text` to `to` unless something is there already; 0 or the errno.
int CopyWithoutReplacing(const std::string& text, const fs::path& to) {
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = WriteAll(fd, text) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}
}  // namespace

std::string PreferenceStore::ToText() const {
    Result<std::string> text = FileText();
    return text ? std::move(text).Value() : std::string();
}

Status PreferenceStore::LoadText(const std::string& text) {
    Values values;
    std::vector<std::string> leftOut;
    if (!text.empty())
        if (Status read = ParsePreferences(text, values, leftOut); !read) return read;
    m_values = std::move(values);
    return {};
}

namespace {
// A save killed mid-write leaves its temporary file (prefs.json.tmp-<pid>-<random>); the old
// file is whole, so the part is worth nothing. Removed only when that process is gone: another
// game on the same folder may be writing it right now.
void RemoveStaleTemporaries(const fs::path& file) {
    std::error_code error;
    const std::string fileName = file.filename().string();
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        long pid = files::TemporaryOwner(fileName, entry.path().filename().string());
        if (pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        fs::remove(entry.path(), error);
    }
}
}  // namespace

// Some entries were left out: the next save drops them, so the file as it was is copied aside
// first, and each entry gets its own warning.
void PreferenceStore::KeepCopy(const std::string& text, const std::vector<std::string>& leftOut) {
    fs::path aside = m_file;
    aside += ".unreadable-" + UtcStamp();
    int copyError = EEXIST;
    fs::path target;
    for (int attempt = 1; attempt <= 1000 && copyError == EEXIST; ++attempt) {
        target = aside;
        if (attempt > 1) target += '-' + std::to_string(attempt);
        copyError = CopyWithoutReplacing(text, target);
    }
    std::string kept = copyError == 0 ? "the file is kept as " + target.string()
                                      : "the file could not be kept as " + target.string() + ": " +
                                            ErrnoText(copyError);
    for (const std::string& entry : leftOut)
        Log::Warning("Preferences file " + m_file.string() + ": " + entry + "; it is left out (" +
                     kept + ")");
}

void PreferenceStore::Load() {
    if (m_file.empty()) return;
    RemoveStaleTemporaries(m_file);
    m_values.clear();
    std::string text;
    int readError = files::ReadWhole(m_file, text);
    if (readError == ENOENT) return;
    Values values;
    std::vector<std::string> leftOut;
    Status read = readError != 0 ? Fail(files::ErrorText(readError, m_file))
                                 : ParsePreferences(text, values, leftOut);
    if (read) {
        m_values = std::move(values);
        if (!leftOut.empty()) KeepCopy(text, leftOut);
        return;
    }

    // Keep the player's file for whoever wants to look at it, and start afresh.
    std::string problem =
        "Preferences file " + m_file.string() + " could not be read (" + read.Reason() + "); ";
    fs::path aside = m_file;
    aside += ".unreadable-" + UtcStamp();
    int moveError = EEXIST;
    fs::path target;
    for (int attempt = 1; attempt <= 1000 && moveError == EEXIST; ++attempt) {
        target = aside;
        if (attempt > 1) target += '-' + std::to_string(attempt);
        moveError = MoveWithoutReplacing(m_file, target);
    }
    if (moveError == 0) {
        Log::Warning(problem + "moved aside to " + target.string());
    } else {
        Log::Warning(problem + "could not move it aside to " + target.string() + ": " +
                     ErrnoText(moveError));
    }
}

}  // namespace engine
