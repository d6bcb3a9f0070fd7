// The window renderer's frame on a busy field (fire speed 99, three large blocks, coins) at
// 540 x 960, with SDL's software renderer, with the renderer the game picks by default, and with
// OpenGL named. Needs a display (run it under Xvfb); without one it reports the reason and
// measures nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/FieldLayout.h"
#include "engine/platform/sdl/RendererChoice.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Gold.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameHarness.h"

namespace {

// Times drawing and presenting one frame of a running game, leaving the game's own step out of the
// figure. The three benchmarks share RendererFrame and differ only in the driver name passed,
// where null leaves the choice to ChooseRenderer. It opens the window and renderer, fills the
// field, holds one touch down, draws untimed frames and then collects samples for the median and
// the 99th percentile. SDL objects are released in the reverse order of their making.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BuildBusyField(bench::GameHarness& game) {
    game.Controller().m_shooterController->ActiveShooter()->m_collider->SetEnabled(false);
    game.Controller().StartLevel();
    gameplay::CircleBlock& big = *game.Controller().m_preDefinedBlockPool[2];
    for (int i = 0; i < 3; ++i) {
        // The copies stand side by side at x = -2.5, 0 and 2.5.
        auto* copy =
            engine::Instantiate(big.gameObject(), {-2.5f + 2.5f * static_cast<float>(i), 3, 5});
        auto& block = *copy->GetComponent<gameplay::CircleBlock>();
        block.SetSceneGameController(&game.Controller());
        block.SetBasePoint(1e6f);
        block.Collider()->SetEnabled(true);
        block.m_blockBody->SetGravityScale(1.0f);
    }
    // A row of 16 coins from x = -4 to 3.5, with values from 1 to 46 so that no two are alike.
    for (int i = 0; i < 16; ++i) {
        auto* coin = engine::Instantiate(game.Controller().m_goldTemplate->gameObject(),
                                         {-4.0f + 0.5f * static_cast<float>(i), -5.9f, 5});
        coin->GetComponent<gameplay::Gold>()->SetValue(1 + 3 * i);
        coin->GetComponent<gameplay::Gold>()->m_selfDestroyTimer = 1e9f;
        coin->SetActive(true);
    }
}

void RendererFrame(benchmark::State& state, const char* driver) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Splitfire bench", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    // The hints have to be set before SDL_CreateRenderer, which reads them when it picks a driver.
    if (driver) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        // As the game does: the software renderer draws into the window's surface directly.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION,
                    SDL_strcmp(driver, "software") == 0 ? "0" : "1");
    } else if (window) {
        // The game's own choice, so that this is the frame a player's window draws: the software
        // renderer where OpenGL has no GPU behind it (as under Xvfb), SDL's choice elsewhere.
        engine::ChooseRenderer(window);
    }
    // Index -1 lets SDL take a driver that fits the hint, and flags of 0 ask for no vsync. A
    // window that failed to open ends in the same error branch as a missing renderer.
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!sdl) {
        // The error text is copied before the clean-up, whose SDL calls could replace it.
        state.SkipWithError((std::string("no renderer: ") + SDL_GetError()).c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    {
        // Declared in an inner block so that the renderer and the game are gone before
        // SDL_DestroyRenderer frees the handle they draw through.
        engine::SdlRenderer renderer(sdl);
        if (engine::Status fonts = renderer.LoadFonts(); !fonts)
            std::fprintf(stderr, "render_frame_bench: %s; no text drawn\n", fonts.Reason().c_str());
        engine::FieldLayout layout(kWidth, kHeight);
        bench::GameHarness game(5, [](bench::GameHarness& g) {
            g.Eng().GetWorld().GetScreen().SetSize(kWidth, kHeight);
            g.Profile().IncreaseFireSpeed(89);
            g.Profile().SetLevel(20);
        });
        BuildBusyField(game);
        engine::InputFrame touch;
        touch.AddTouch(0, {270, 150}, engine::TouchPhase::Began);
        game.Step(touch);
        // The finger goes down once and then stays: the same touch is passed as Moved to every
        // later step, with x = 270 in the middle of the 540 wide window.
        touch.touches[0].phase = engine::TouchPhase::Moved;
        // These 120 frames are drawn as well as stepped, so that one-time work in the first draws
        // stays out of the samples.
        for (int i = 0; i < 120; ++i) {
            game.Step(touch);
            renderer.Draw(&game.Eng().GetWorld(), layout);
            SDL_RenderPresent(sdl);
        }
        std::vector<double> samples;
        samples.reserve(100000);
        int quads = 0;
        for (auto _ : state) {
            game.Step(touch);
            auto start = std::chrono::steady_clock::now();
            renderer.Draw(&game.Eng().GetWorld(), layout);
            SDL_RenderPresent(sdl);
            auto end = std::chrono::steady_clock::now();
            double seconds = std::chrono::duration<double>(end - start).count();
            // UseManualTime makes this the iteration's only time; without it the benchmark would
            // have none to report. The step above the clock's start is therefore not counted.
            state.SetIterationTime(seconds);
            samples.push_back(seconds * 1e3);
            quads = renderer.DrawnQuads();
        }
        std::sort(samples.begin(), samples.end());
        // Needs the samples sorted. The index is rounded down: with 200 samples, 0.5 gives 99.5
        // and so index 99, the lower of the two middle ones, and 0.99 gives index 197.
        auto at = [&](double q) {
            return samples.empty()
                       ? 0.0
                       : samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))];
        };
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["quads"] = quads;
        // Shows the driver SDL really created, which is the only sign of what the default case
        // chose.
        state.SetLabel(info.name);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void SoftwareRenderer(benchmark::State& state) {
    RendererFrame(state, "software");
}
void DefaultRenderer(benchmark::State& state) {
    RendererFrame(state, nullptr);
}
void OpenGLRenderer(benchmark::State& state) {
    RendererFrame(state, "opengl");
}
// The three seconds are of manual time, so a run lasts longer by the clock: game steps and the
// set-up come on top.
BENCHMARK(SoftwareRenderer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(DefaultRenderer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(OpenGLRenderer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
