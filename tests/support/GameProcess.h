#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Player.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"

extern char** environ;

namespace testing_support {

// The game binary as a player or a script runs it: its exit, its log, and what it left in its
// data folder. The binary's path comes from SPLITFIRE_BIN (CTest sets it).
class GameProcess {
  public:
    static std::string Binary() {
        const char* bin = std::getenv("SPLITFIRE_BIN");
        return bin ? bin : "";
    }

    // A fresh temporary folder, removed at the end.
    GameProcess() {
        std::string pattern = (std::filesystem::temp_directory_path() / "splitfire-run-XXXXXX");
        if (::mkdtemp(pattern.data())) m_folder = pattern;
    }
    ~GameProcess() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path Data() const { return m_folder / "data"; }

    // Starts the game with `args` (after the binary), stderr and stdout into the log, or into
    // `output` when one is given (a descriptor of ours; the game gets its own copy).
    void Start(const std::vector<std::string>& args, int output = -1) {
        std::vector<std::string> all{Binary()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string log = (m_folder / "log").string();
        if (output >= 0)
            posix_spawn_file_actions_adddup2(&actions, output, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    void Signal(int signal) {
        if (m_pid > 0) ::kill(m_pid, signal);
    }
    // The exit status, or 128 + the signal that ended it, or -1 when it never started.
    int Wait() {
        if (m_pid <= 0) return -1;
        int status = 0;
        rusage usage{};
        ::wait4(m_pid, &status, 0, &usage);
        m_peakKilobytes = usage.ru_maxrss;
        m_pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The largest resident memory of the last game waited for, in KiB.
    long PeakKilobytes() const { return m_peakKilobytes; }
    // Waits (up to `limit`) until the log holds `text`; false when it never came.
    bool WaitForLog(const std::string& text, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (Log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // The same, but a game still running after `limit` is killed (SIGKILL) and reads as -2.
    int WaitAtMost(std::chrono::milliseconds limit) {
        if (m_pid <= 0) return -1;
        auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                m_pid = 0;
                return -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int Run(const std::vector<std::string>& args) {
        Start(args);
        return Wait();
    }

    std::string Log() const {
        std::ifstream in(m_folder / "log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> LogLines(const std::string& prefix) const {
        std::istringstream in(Log());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    // The profile the data folder holds, read back as the game reads it; none when there is no
    // profile or it does not read back cleanly.
    std::optional<core::Player> SavedProfile() const {
        engine::PreferenceStore store(Data() / "prefs.json");
        store.Load();
        std::optional<std::string> text = engine::Base64::Decode(store.GetString("Player"));
        if (!text) return std::nullopt;
        engine::Result<core::Player::Loaded> loaded = core::Player::FromJson(*text);
        if (!loaded || !loaded->warnings.empty()) return std::nullopt;
        return loaded->profile;
    }

  private:
    std::filesystem::path m_folder;
    pid_t m_pid = 0;
    long m_peakKilobytes = 0;
};

}  // namespace testing_support
