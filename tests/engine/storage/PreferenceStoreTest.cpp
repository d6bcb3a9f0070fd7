/*
 * Exercises PreferenceStore against real files: what it writes, what it makes of a file it cannot
 * fully read, and what failed, queued or interrupted saves leave on disk. A typical test sets
 * values, saves, then loads a second store from the same path, so the answer comes from the file
 * and not from memory. Log lines are captured and counted, since one fault should give one
 * message. Folder listings back up the value checks, because a stray temporary or moved-aside file
 * shows only there; a folder per test lets those listings be exact.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no failure, so
// a test that expects empty contents has to check the folder listing too.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends and the contents are there for the next call.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// prefs.json.unreadable-20261223T021530Z: the moved-aside name with its UTC time.
bool IsAsideName(std::string_view name) {
    constexpr std::string_view kPrefix = "prefs.json.unreadable-";
    constexpr std::string_view kStamp = "ddddddddTddddddZ";  // d: any digit
    if (!name.starts_with(kPrefix)) return false;
    name.remove_prefix(kPrefix.size());
    // The exact length also turns down a numbered name, such as a stamp followed by "-2".
    if (name.size() != kStamp.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        // The cast is needed because isdigit is undefined for a negative char, which a byte
        // outside ASCII can be.
        bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (kStamp[i] == 'd' ? !digit : name[i] != kStamp[i]) return false;
    }
    return true;
}

// Gives 'f' and 3 the key "f3". The kind is part of the key because a key holds one kind: float 3
// and int 3 under a shared key would overwrite each other.
std::string NumberedKey(char kind, size_t number) {
    std::string key(1, kind);
    key += std::to_string(number);
    return key;
}

// A fresh folder per test, removed afterwards even if a test made it read-only.
class PreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "splitfire-prefs-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer, and
        // the folder's name is known only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    // Deleting an entry needs write permission on the folder that holds it, so the owner's rights
    // are given back before remove_all runs.
    void TearDown() override {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder, error))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, error);
        fs::permissions(m_folder, fs::perms::owner_all, error);
        fs::remove_all(m_folder, error);
    }

    // Lists one level, folders and special files included. Directory order is unspecified, so the
    // names are sorted; "prefs.json" then comes before the longer names that begin with it, which
    // lets tests index the result.
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

TEST_F(PreferenceStoreTest, RoundTripsEveryKindExactlyThroughItsFile) {
    // 7.038531e-26f: its text read as a double, then narrowed, rounds to the next float.
    const float floats[] = {std::bit_cast<float>(0x15ae43fdu),
                            1.3000001f,
                            1.3f,
                            0.1f,
                            -0.0f,
                            1e20f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min()};
    // Both ends of the int range are included because the loader checks it: a limit that is off by
    // one would drop these entries.
    const int ints[] = {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::string strings[] = {"", "Ace", "quote \" backslash \\ newline \n tab \t",
                                   "Jérôme ★"};

    // A folder that does not exist yet: saving creates it.
    fs::path file = m_folder / "data" / "nested" / "prefs.json";
    PreferenceStore saved(file);
    for (size_t i = 0; i < std::size(floats); ++i)
        saved.SetFloat(NumberedKey('f', i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i)
        saved.SetInt(NumberedKey('i', i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        saved.SetString(NumberedKey('s', i), strings[i]);
    // Captures from the save through the load, so the empty log checked below covers both.
    LogCapture log;
    ASSERT_TRUE(saved.Save());

    PreferenceStore loaded(file);
    loaded.Load();
    EXPECT_TRUE(log.Lines().empty());
    // The defaults used in these reads (99 and "missing") are not among the stored values, so a
    // lost key cannot pass for a stored one.
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        // Bit equality: a float one step off, or 0 for -0, is a different value to the game.
        EXPECT_EQ(std::bit_cast<uint32_t>(loaded.GetFloat(NumberedKey('f', i), 99.0f)),
                  std::bit_cast<uint32_t>(floats[i]));
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(loaded.GetInt(NumberedKey('i', i), 99), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(loaded.GetString(NumberedKey('s', i), "missing"), strings[i]);
}

// Keys are set out of order and one is deleted, so the sorted text cannot simply be the order of
// the calls. Each value is wrapped in an object naming its kind, which is how a load tells an int
// from a float or a string.
TEST_F(PreferenceStoreTest, WritesAVersionedFileWithSortedEntries) {
    fs::path file = m_folder / "prefs.json";
    PreferenceStore store(file);
    store.SetString("Player", "Ace");
    store.SetFloat("Zoom", 1.3f);
    store.SetInt("Audio", 1);
    store.SetFloat("GoldMultiplier", 1.5f);
    store.SetInt("Stale", 3);
    store.DeleteKey("Stale");
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(ReadText(file),
              "{\n"
              "  \"entries\": {\n"
              "    \"Audio\": {\n"
              "      \"int\": 1\n"
              "    },\n"
              "    \"GoldMultiplier\": {\n"
              "      \"float\": 1.5\n"
              "    },\n"
              "    \"Player\": {\n"
              "      \"string\": \"Ace\"\n"
              "    },\n"
              "    \"Zoom\": {\n"
              "      \"float\": 1.3\n"
              "    }\n"
              "  },\n"
              "  \"version\": 1\n"
              "}\n");
    // The temporary file of the save must be gone by now.
    EXPECT_EQ(FilesIn(m_folder), std::vector<std::string>{"prefs.json"});
}

// Setting a key replaces its value whatever kind it had, and reading it as another kind converts
// nothing: int 1 read as a float gives the default 2.5, not 1.0.
TEST_F(PreferenceStoreTest, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    PreferenceStore store;
    store.SetInt("Audio", 1);
    EXPECT_EQ(store.GetInt("Audio", 5), 1);
    EXPECT_EQ(store.GetFloat("Audio", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Audio", "none"), "none");
    EXPECT_TRUE(store.HasKey("Audio"));

    store.SetString("Audio", "on");
    EXPECT_EQ(store.GetInt("Audio", 5), 5);
    EXPECT_EQ(store.GetString("Audio"), "on");

    store.SetFloat("Audio", 0.5f);
    EXPECT_EQ(store.GetString("Audio", "none"), "none");
    EXPECT_EQ(store.GetFloat("Audio"), 0.5f);

    EXPECT_EQ(store.GetInt("Missing", -4), -4);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Audio"));
    EXPECT_EQ(store.GetFloat("Audio", 2.5f), 2.5f);
}

// JSON has no text for NaN or infinity. A refused set logs one line and leaves the key as it was,
// so GoldMultiplier stays 1.5 and Speed is not created.
TEST_F(PreferenceStoreTest, RefusesNonFiniteFloatsSoTheFileStaysReadable) {
    fs::path file = m_folder / "prefs.json";
    PreferenceStore store(file);
    store.SetFloat("GoldMultiplier", 1.5f);
    LogCapture log;
    store.SetFloat("GoldMultiplier", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(store.GetFloat("GoldMultiplier"), 1.5f);
    EXPECT_FALSE(store.HasKey("Speed"));

    ASSERT_TRUE(store.Save());
    PreferenceStore loaded(file);
    loaded.Load();
    EXPECT_EQ(loaded.GetFloat("GoldMultiplier"), 1.5f);
    // Still the two lines from the refused sets: neither the save nor the load added one.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PreferenceStoreTest, MissingFileLoadsAsAnEmptyStoreWithoutComplaint) {
    PreferenceStore store(m_folder / "prefs.json");
    // Set before the load to show that loading replaces what is in memory instead of merging into
    // it, even when there is no file.
    store.SetInt("Audio", 1);
    LogCapture log;
    store.Load();
    EXPECT_FALSE(store.HasKey("Audio"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(FilesIn(m_folder).empty());
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The faults range from broken JSON to valid JSON of the wrong shape. The version has to be
    // the number 1, so both 2 and the string "1" are refused, and "entries" has to be an object.
    const std::string contents[] = {
        "",
        "not json",
        R"({"version": 1, "entries": {"Audio": {"int": 1}})",  // cut short
        R"([1, 2])",
        R"({"entries": {}})",
        R"({"version": 2, "entries": {}})",
        R"({"version": "1", "entries": {}})",
        R"({"version": 1})",
        R"({"version": 1, "entries": []})",
    };
    for (size_t i = 0; i < std::size(contents); ++i) {
        SCOPED_TRACE(contents[i]);
        // Each row has its own folder, so the single file expected afterwards can only come from
        // this load.
        fs::path folder = m_folder / std::to_string(i);
        fs::create_directory(folder);
        fs::path file = folder / "prefs.json";
        WriteText(file, contents[i]);

        PreferenceStore store(file);
        store.SetInt("Stale", 1);
        LogCapture log;
        store.Load();

        EXPECT_FALSE(store.HasKey("Stale"));
        std::vector<std::string> files = FilesIn(folder);
        // One file with a moved-aside name means prefs.json itself is gone: it was renamed, not
        // copied.
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(IsAsideName(files[0])) << files[0];
        EXPECT_EQ(ReadText(folder / files[0]), contents[i]);
        ASSERT_EQ(log.Lines().size(), 1u);
        const LogLine& line = log.Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        // The start and the end of the message are fixed here; the reason between the brackets
        // varies with the row and is left open.
        EXPECT_TRUE(
            line.text.starts_with("Preferences file " + file.string() + " could not be read ("))
            << line.text;
        EXPECT_TRUE(line.text.ends_with("); moved aside to " + (folder / files[0]).string()))
            << line.text;
    }
}

// A recorded session's starting values come as text: one that is no preferences file is refused
// with its reason and changes nothing; an empty one is an empty store; a good one replaces all.
TEST_F(PreferenceStoreTest, TextThatIsNoPreferencesFileIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* text;
        const char* reason;  // how the reason starts
    };
    const Case cases[] = {
        {"not json", "not JSON: "},
        {R"([1, 2])", "the top level is not an object"},
        {R"({"version": 2, "entries": {}})", "unknown version 2"},
        {R"({"version": 1})", "no \"entries\""},
    };
    PreferenceStore store;
    store.SetInt("Audio", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Status loaded = store.LoadText(c.text);
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(loaded.Reason().starts_with(c.reason)) << loaded.Reason();
        // Unlike Load, which empties the store when its file is unreadable, a refused LoadText
        // keeps the values already there.
        EXPECT_EQ(store.GetInt("Audio"), 1);
    }
    PreferenceStore recorded;
    recorded.SetFloat("GoldMultiplier", 1.3f);
    ASSERT_TRUE(store.LoadText(recorded.ToText()));
    EXPECT_FALSE(store.HasKey("Audio"));
    EXPECT_EQ(store.GetFloat("GoldMultiplier"), 1.3f);
    // Empty text counts as an empty store here, although an empty file is treated as unreadable by
    // Load.
    ASSERT_TRUE(store.LoadText(""));
    EXPECT_FALSE(store.HasKey("GoldMultiplier"));
}

// A FIFO, a socket, a device or a folder where the file should be is no preferences file: the
// load neither waits on it nor reads it, and it is moved aside like any unreadable file.
TEST_F(PreferenceStoreTest, SomethingOtherThanAFileIsUnreadableAndNeverWaitedOn) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
        const char* reason;
    };
    // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero has no end, so a
    // load that just opened and read these would hang. The link is judged by what it points to:
    // the reason names a device.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "not a regular file (a FIFO)"},
        {"a socket",
         [](const fs::path& at) {
             // bind is what creates the socket's entry in the folder, and the entry stays after
             // the descriptor is closed.
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Strictly less, so the terminating zero also fits in sun_path; a long temporary path
             // fails here instead of being cut short.
             ASSERT_LT(at.string().size(), sizeof address.sun_path);
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "not a regular file (a socket)"},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         "not a regular file (a device)"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); },
         "not a regular file (a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path folder = m_folder / c.what;
        fs::create_directory(folder);
        fs::path file = folder / "prefs.json";
        // An ASSERT inside the row's function returns from that function only. This wrapper stops
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(c.make(file));
        PreferenceStore store(file);
        LogCapture log;
        store.Load();
        std::vector<std::string> files = FilesIn(folder);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(IsAsideName(files[0])) << files[0];
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(std::string("could not be read (") + c.reason + ")"),
                  std::string::npos)
            << log.Lines()[0].text;
        store.SetInt("Audio", 1);
        EXPECT_TRUE(store.Save()) << "the game goes on and saves where the thing was";
    }
}

// Whatever is planted where a save writes its temporary file (a link to a file outside the
// folder, a FIFO) is neither followed nor waited on: the save makes a file of its own, 0600.
TEST_F(PreferenceStoreTest, ASaveMakesItsOwnTemporaryFileWhateverIsPlantedBesideIt) {
    fs::path file = m_folder / "prefs.json";
    // Lies next to the test's folder, not in it, so it stays out of the listing and has to be
    // removed by hand below.
    fs::path victim = m_folder.string() + "-victim";
    WriteText(victim, "someone else's file");
    // A temporary name built from the process id alone can be worked out in advance, which is what
    // lets the test plant a link there.
    const std::string guessable = file.string() + ".tmp-" + std::to_string(::getpid());
    fs::create_symlink(victim, guessable);
    ASSERT_EQ(::mkfifo((guessable + "-fifo").c_str(), 0600), 0);

    PreferenceStore store(file);
    store.SetInt("Audio", 1);
    EXPECT_TRUE(store.Save());
    // The second value differs from the first, so reading back 0 shows that the background save
    // landed as well as the direct one.
    store.SetInt("Audio", 0);
    store.SaveInBackground();
    store.FinishBackgroundSaves();
    EXPECT_TRUE(store.LastSaveComplete());

    EXPECT_EQ(ReadText(victim), "someone else's file");
    fs::remove(victim);
    struct stat info {};
    // lstat does not follow links, so this would notice if prefs.json itself had become one.
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    PreferenceStore reloaded(file);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("Audio", -1), 0);
    // Three names: prefs.json, the planted link and the planted FIFO. A leftover temporary file
    // would make four.
    EXPECT_EQ(FilesIn(m_folder).size(), 3u) << "the planted names are left as they were";
}

// One bad entry costs that entry only: a hand-edited multiplier must not cost the profile.
TEST_F(PreferenceStoreTest, BadEntriesAreLeftOutWithOneWarningEachAndTheFileIsKept) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // An entry must hold exactly one member, of a known kind and with a matching value. The int
    // rows lie one past each end of the range (2147483647 and -2147483648), and 1e39 is above the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {R"("Bad": 1)", "is not one int, float or string"},
        {R"("Bad": {})", "is not one int, float or string"},
        {R"("Bad": {"bool": true})", "is not one int, float or string"},
        {R"("Bad": {"int": 1.5})", "is not one int, float or string"},
        {R"("Bad": {"int": "1"})", "is not one int, float or string"},
        {R"("Bad": {"int": 2147483648})", "is out of the int range"},
        {R"("Bad": {"int": -2147483649})", "is out of the int range"},
        {R"("Bad": {"float": 1e39})", "is out of the float range"},
        {R"("Bad": {"float": null})", "is not one int, float or string"},
        {R"("Bad": {"string": 7})", "is not one int, float or string"},
        {R"("Bad": {"int": 1, "float": 1.0})", "is not one int, float or string"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].entry);
        fs::path folder = m_folder / std::to_string(i);
        fs::create_directory(folder);
        fs::path file = folder / "prefs.json";
        // The bad entry stands between two good ones, so the checks below show that reading goes
        // on after it as well as before it.
        std::string text = std::string(R"({"version": 1, "entries": {"Good": {"int": 1}, )") +
                           cases[i].entry + R"(, "Player": {"string": "e30="}}})";
        WriteText(file, text);
        PreferenceStore store(file);
        LogCapture log;
        store.Load();
        EXPECT_EQ(store.GetInt("Good"), 1);
        EXPECT_EQ(store.GetString("Player"), "e30=");
        EXPECT_FALSE(store.HasKey("Bad"));
        std::vector<std::string> files = FilesIn(folder);
        ASSERT_EQ(files.size(), 2u);
        // Here prefs.json keeps its place and a copy is set aside, where a wholly unreadable file
        // is moved away.
        EXPECT_EQ(files[0], "prefs.json");
        EXPECT_TRUE(IsAsideName(files[1])) << files[1];
        EXPECT_EQ(ReadText(folder / files[1]), text) << "the file as it was is kept";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text, "Preferences file " + file.string() + ": entry \"Bad\" " +
                                           cases[i].reason +
                                           "; it is left out (the file is "
                                           "kept as " +
                                           (folder / files[1]).string() + ")");
        // The store no longer holds "Bad", so the new file has no fault and the reload sets no
        // further copy aside: the count stays at two.
        ASSERT_TRUE(store.Save());
        PreferenceStore reloaded(file);
        reloaded.Load();
        EXPECT_EQ(FilesIn(folder).size(), 2u) << "what was saved reads back without a fault";
    }
}

// The time in a moved-aside name goes down to the second, so two in the same second would clash.
// With the plain name and "-2" both taken, the load has to go on to "-3".
TEST_F(PreferenceStoreTest, MovingAsideNeverReplacesAnEarlierUnreadableFile) {
    fs::path file = m_folder / "prefs.json";
    // Earlier moved-aside files for this second and the next two, so the load cannot miss them.
    std::time_t now = std::time(nullptr);
    for (std::time_t second = now; second < now + 3; ++second) {
        std::tm utc{};
        ::gmtime_r(&second, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        WriteText(file.string() + ".unreadable-" + stamp, std::string("first ") + stamp);
        WriteText(file.string() + ".unreadable-" + stamp + "-2", std::string("second ") + stamp);
    }
    WriteText(file, "{broken");

    PreferenceStore store(file);
    LogCapture log;
    store.Load();

    std::vector<std::string> files = FilesIn(m_folder);
    // Two earlier files for each of three seconds, plus the one just moved aside: 3 * 2 + 1 = 7.
    ASSERT_EQ(files.size(), 7u);
    std::vector<std::string> third;
    for (const std::string& name : files) {
        std::string text = ReadText(m_folder / name);
        if (name.ends_with("-3")) {
            third.push_back(name);
            EXPECT_EQ(text, "{broken");
        } else {
            // "unreadable-" is 11 characters and the stamp 16, as in 20261223T021530Z, so a "-2"
            // at the end is cut off and the text can be compared with what was written for that
            // second.
            std::string stamp = name.substr(name.find("unreadable-") + 11, 16);
            EXPECT_EQ(text, (name.ends_with("-2") ? "second " : "first ") + stamp) << name;
        }
    }
    ASSERT_EQ(third.size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.ends_with("moved aside to " + (m_folder / third[0]).string()));
}

TEST_F(PreferenceStoreTest, FailedSaveLogsOneErrorAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        fs::path file;
        const char* reason;
    };
    // Both fail even for root: a folder where the file should be, a file where a folder should.
    fs::create_directories(m_folder / "taken" / "prefs.json" / "inside");
    WriteText(m_folder / "plain", "not a folder");
    // The reasons are the system's own texts for the two errors.
    const Case cases[] = {
        {"the file is a folder", m_folder / "taken" / "prefs.json", "Is a directory"},
        {"the folder is a file", m_folder / "plain" / "prefs.json", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore store(c.file);
        store.SetInt("Audio", 1);
        LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text,
                  "Could not save preferences to " + c.file.string() + ": " + c.reason);
    }
    // Neither folder gained a temporary file, and what stood in the way is untouched.
    EXPECT_EQ(FilesIn(m_folder / "taken"), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(FilesIn(m_folder / "taken" / "prefs.json"), std::vector<std::string>{"inside"});
    EXPECT_EQ(ReadText(m_folder / "plain"), "not a folder");
}

TEST_F(PreferenceStoreTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
    fs::path file = m_folder / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("Audio", 1);
    ASSERT_TRUE(store.Save());
    // Without write permission on the folder no entry can be created or renamed in it, though
    // prefs.json can still be read.
    ASSERT_EQ(::chmod(m_folder.c_str(), 0555), 0);
    // Root is not held back by permission bits, so the test tries a write of its own and skips if
    // that works, since the save would then succeed.
    if (std::ofstream(m_folder / "probe"))
        GTEST_SKIP() << "read-only folders are writable here (root)";

    store.SetInt("Audio", 0);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "Could not save preferences to " + file.string() + ": Permission denied");

    EXPECT_EQ(FilesIn(m_folder), std::vector<std::string>{"prefs.json"});
    PreferenceStore reloaded(file);
    reloaded.Load();
    // The file still holds 1 although memory holds 0: the failed save did not touch the old
    // contents.
    EXPECT_EQ(reloaded.GetInt("Audio", -1), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PreferenceStoreTest, BackgroundSavesLandInOrderAndASaveAfterThemWins) {
    fs::path file = m_folder / "prefs.json";
    LogCapture log;
    {
        PreferenceStore store(file);
        // Each background save returns its number. The last one is kept because the log has to
        // name the newest save, whichever older ones were skipped.
        uint64_t last = 0;
        for (int i = 1; i <= 50; ++i) {
            store.SetInt("Level", i);
            last = store.SaveInBackground();
        }
        // Waits for the queued work; without it the file, the log and LastSaveComplete could be
        // checked before the save had run.
        store.FinishBackgroundSaves();
        EXPECT_TRUE(store.LastSaveComplete());
        PreferenceStore reloaded(file);
        reloaded.Load();
        EXPECT_EQ(reloaded.GetInt("Level"), 50) << "queued saves collapse into the newest";
        EXPECT_TRUE(
            log.Contains(LogLevel::Info, "Saved preferences (save " + std::to_string(last) + ")"));

        store.SetInt("Level", 51);
        // Queues 51 and then saves 52 directly. Finishing the background work before the reload
        // gives a late 51 its chance to overwrite 52, which must not happen.
        store.SaveInBackground();
        store.SetInt("Level", 52);
        ASSERT_TRUE(store.Save());
        store.FinishBackgroundSaves();
        reloaded.Load();
        EXPECT_EQ(reloaded.GetInt("Level"), 52) << "no older background save lands over it";
        store.SetInt("Level", 53);
        // No wait follows on purpose: the block ends here, so only the store's destructor can see
        // that 53 reaches the file.
        store.SaveInBackground();
    }  // destroying the store finishes the save it has queued
    PreferenceStore reloaded(file);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("Level"), 53);
    EXPECT_EQ(FilesIn(m_folder), std::vector<std::string>{"prefs.json"});
}

// Save's result tells whether the file was written, and LastSaveComplete whether it held
// everything. The report counts against one save only: the next save is complete again.
TEST_F(PreferenceStoreTest, AValueThatCouldNotBeStoredMakesTheSaveIncomplete) {
    PreferenceStore store(m_folder / "prefs.json");
    store.SetInt("Audio", 1);
    store.ReportUnsavedValue();
    EXPECT_TRUE(store.Save()) << "the rest is written";
    EXPECT_FALSE(store.LastSaveComplete());
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.LastSaveComplete());
}

TEST_F(PreferenceStoreTest, LoadRemovesWhatAKilledSaveLeftButNotAWriteInProgress) {
    fs::path file = m_folder / "prefs.json";
    WriteText(file, R"({"entries": {"Audio": {"int": 0}}, "version": 1})");
    // pid 2^22 + 1 is above Linux's largest pid: that process is gone for sure.
    // Both names: <pid> as older builds made them, <pid>-<random> as saves make them now.
    WriteText(m_folder / "prefs.json.tmp-4194305", "half a sa");
    WriteText(m_folder / "prefs.json.tmp-4194305-k3x9q0", "half a sa");
    // Carries this process's id, and this process is alive, so the file has to be taken for a
    // write in progress and kept.
    const std::string mine = "prefs.json.tmp-" + std::to_string(::getpid()) + "-a8f2p1";
    WriteText(m_folder / mine, "being written");
    WriteText(m_folder / "prefs.json.tmp-notes", "not ours");
    // Looks like a dead process's file but has nothing after the dash, so it matches neither form
    // of name and stays.
    WriteText(m_folder / "prefs.json.tmp-4194305-", "not ours");
    PreferenceStore store(file);
    store.Load();
    EXPECT_EQ(store.GetInt("Audio", -1), 0);
    std::vector<std::string> kept{"prefs.json", mine, "prefs.json.tmp-4194305-",
                                  "prefs.json.tmp-notes"};
    // Where this process's file sorts depends on its id, so the expected names are sorted the same
    // way as the listing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FilesIn(m_folder), kept);
}

// A store made without a path has no file. The working folder is switched to the empty test
// folder, so that anything written to a relative path would show up in its listing.
TEST_F(PreferenceStoreTest, MemoryOnlyStoreSavesWithoutWriting) {
    fs::path previous = fs::current_path();
    fs::current_path(m_folder);
    PreferenceStore store;
    store.SetInt("Audio", 1);
    LogCapture log;
    EXPECT_TRUE(store.Save());
    // With no file behind it, Load leaves the values alone, where a store whose file is missing
    // would be emptied.
    store.Load();
    // Put back before the checks, so that a failure cannot leave later tests in a folder that is
    // about to be removed.
    fs::current_path(previous);
    EXPECT_TRUE(FilesIn(m_folder).empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.GetInt("Audio"), 1);
}

}  // namespace
}  // namespace engine
