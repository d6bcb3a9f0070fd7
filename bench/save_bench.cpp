// What a level-end save costs the frame that asks for it, against a save that waits for the
// disk. The store holds what a played game holds: the settings, the mirrors and a profile with
// a few unlocked items. SaveInBackground's time is the frame's share (the text and the hand-off);
// Save's is the whole write, flush and rename on the folder's file system (TMPDIR).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/DataManager.h"
#include "core/Player.h"
#include "engine/log/Log.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "splitfire-save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

void Fill(engine::PreferenceStore& store) {
    core::Player played(24, 2.3f, 1.7f, {1, 3, 4}, 123456, 140, 98000, {2, 5}, 3, 2);
    store.SetString("Player", engine::Base64::Encode(*played.ToJson()));
    store.SetInt("Audio", 1);
    store.SetInt("Vibration", 1);
    store.SetFloat("GoldMultiplier", 1.7f);
    store.SetInt("GameLevel", 140);
    store.SetInt("HighestScore", 98000);
    store.SetInt("Gold", 12);
}

void BM_SaveInBackgroundFramesShare(benchmark::State& state) {
    Folder folder;
    engine::LogCapture quiet;
    engine::PreferenceStore store(folder.Path() / "prefs.json");
    Fill(store);
    for (auto _ : state) {
        store.SetInt("Gold", static_cast<int>(state.iterations()));
        benchmark::DoNotOptimize(store.SaveInBackground());
    }
    store.FinishBackgroundSaves();
}
BENCHMARK(BM_SaveInBackgroundFramesShare)->Unit(benchmark::kMicrosecond);

void BM_SaveWaitingForTheDisk(benchmark::State& state) {
    Folder folder;
    engine::PreferenceStore store(folder.Path() / "prefs.json");
    Fill(store);
    for (auto _ : state) {
        store.SetInt("Gold", static_cast<int>(state.iterations()));
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(BM_SaveWaitingForTheDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
