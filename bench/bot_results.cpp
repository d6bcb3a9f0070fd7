// How well the demo player plays: twenty seeded games of one level each, from a fresh profile at
// the level given, with the default upgrades, at its best and as a weak player. Counters: levels
// won and lost, runs that neither won nor lost within the time allowed, the median game time of a
// win, the heap allocations the bot made while a level was being played (it should make none) and
// the bot's own time per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bot/AutoPlayer.h"
#include "core/GameManager.h"
#include "core/MonoManager.h"
#include "engine/log/Log.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "gameplay/GameController.h"
#include "scenes/Scenes.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"

namespace {

constexpr int kSeeds = 20;
constexpr int64_t kFrameLimit = 60 * 60 * 10;  // ten minutes of play

// Counts what the bot allocates while a level is on.
class CountingSource : public engine::InputSource {
  public:
    CountingSource(bot::AutoPlayer& player, const engine::World& world)
        : m_player(player), m_world(world) {}
    void Fill(engine::InputFrame& frame) override {
        // Found once: a search of the world every frame would count in the game's frame below.
        if (!m_controller || !m_controller->IsActiveAndEnabled())
            m_controller = m_world.FindObjectOfType<gameplay::GameController>();
        const gameplay::GameController* controller = m_controller.Get();
        const bool playing = controller && controller->CurrentGameState() ==
                                               gameplay::GameController::GameState::Playing;
        const uint64_t before = bench::AllocationCount();
        const int ended = m_player.LevelsEnded();
        const auto start = std::chrono::steady_clock::now();
        m_player.Fill(frame);
        const auto spent = std::chrono::steady_clock::now() - start;
        // The frame on which a level ends logs and may quit: not steady play.
        if (playing && m_player.LevelsEnded() == ended) {
            allocations += bench::AllocationCount() - before;
            seconds += std::chrono::duration<double>(spent).count();
            ++frames;
            // From one frame's input to the next: the whole headless frame, the bot included.
            if (m_lastPlaying) {
                frameSeconds += std::chrono::duration<double>(start - m_lastStart).count();
                ++timedFrames;
            }
        }
        m_lastPlaying = playing && m_player.LevelsEnded() == ended;
        m_lastStart = start;
    }
    double frameSeconds = 0.0;
    int64_t timedFrames = 0;
    uint64_t allocations = 0;
    double seconds = 0.0;
    int64_t frames = 0;

  private:
    bot::AutoPlayer& m_player;
    const engine::World& m_world;
    engine::Ref<gameplay::GameController> m_controller;
    bool m_lastPlaying = false;
    std::chrono::steady_clock::time_point m_lastStart{};
};

struct Outcome {
    bool won = false;
    bool lost = false;
    double seconds = 0.0;
    uint64_t allocations = 0;
    double botSeconds = 0.0;
    int64_t botFrames = 0;
    double frameSeconds = 0.0;
    int64_t timedFrames = 0;
};

Outcome PlayOneLevel(uint64_t seed, int level, float skill) {
    engine::LogCapture quiet;
    Outcome outcome;
    {
        engine::Engine engine;
        engine.GetWorld().GetRandom().InitState(seed);
        scenes::RegisterScenes(engine);
        engine.Boot(scenes::kBootScene);
        // The pictures and music made in the background would count as the frames' own.
        scenes::FinishMakingAssets(engine.GetWorld());
        core::GameManager::In(engine.GetWorld())->PlayerProfile().SetLevel(level);
        bot::AutoPlayer player(engine.GetWorld(),
                               bot::AutoPlayer::Options{.levels = 1, .skill = skill, .seed = seed});
        CountingSource source(player, engine.GetWorld());
        engine::HeadlessPlatform platform;
        engine::FrameDriver(engine, platform, &source, {kFrameLimit}).Run();
        outcome.won = player.LevelsWon() == 1;
        outcome.lost = player.LevelsLost() == 1;
        outcome.seconds = player.LastLevelSeconds();
        outcome.allocations = source.allocations;
        outcome.botSeconds = source.seconds;
        outcome.botFrames = source.frames;
        outcome.frameSeconds = source.frameSeconds;
        outcome.timedFrames = source.timedFrames;
    }
    return outcome;
}

void BM_AutoplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const float skill = static_cast<float>(state.range(1)) / 100.0f;
    int wins = 0, losses = 0, unfinished = 0;
    uint64_t allocations = 0;
    double botSeconds = 0.0;
    int64_t botFrames = 0;
    double frameSeconds = 0.0;
    int64_t timedFrames = 0;
    std::vector<double> winTimes;
    std::string lostSeeds;
    for (auto _ : state) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            Outcome o = PlayOneLevel(static_cast<uint64_t>(seed), level, skill);
            allocations += o.allocations;
            botSeconds += o.botSeconds;
            botFrames += o.botFrames;
            frameSeconds += o.frameSeconds;
            timedFrames += o.timedFrames;
            if (o.won) {
                ++wins;
                winTimes.push_back(o.seconds);
            } else {
                if (o.lost)
                    ++losses;
                else
                    ++unfinished;
                // Appended piece by piece: GCC 12 misreads a temporary string here (-Wrestrict).
                if (!lostSeeds.empty()) lostSeeds.push_back(',');
                lostSeeds.append(std::to_string(seed));
            }
        }
    }
    std::sort(winTimes.begin(), winTimes.end());
    double median = 0.0;
    if (!winTimes.empty()) {
        size_t n = winTimes.size();
        median = n % 2 ? winTimes[n / 2] : 0.5 * (winTimes[n / 2 - 1] + winTimes[n / 2]);
    }
    state.counters["wins"] = wins;
    state.counters["losses"] = losses;
    state.counters["unfinished"] = unfinished;
    state.counters["median_win_s"] = median;
    state.counters["bot_allocs_in_play"] = static_cast<double>(allocations);
    state.counters["bot_us_per_frame"] =
        botFrames ? 1e6 * botSeconds / static_cast<double>(botFrames) : 0.0;
    state.counters["frame_us"] =
        timedFrames ? 1e6 * frameSeconds / static_cast<double>(timedFrames) : 0.0;
    state.counters["bot_share_of_frame"] =
        frameSeconds > 0.0 ? (botSeconds / static_cast<double>(botFrames)) /
                                 (frameSeconds / static_cast<double>(timedFrames))
                           : 0.0;
    if (!lostSeeds.empty()) state.SetLabel("not won: seeds " + lostSeeds);
}

// Arguments: the level, and the bot's skill in percent (100: its best; 30: a weak player).
BENCHMARK(BM_AutoplayLevel)
    ->Args({0, 100})
    ->Args({10, 100})
    ->Args({200, 100})
    ->Args({0, 30})
    ->Args({10, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
