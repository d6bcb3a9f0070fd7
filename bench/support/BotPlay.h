#pragma once

#include <chrono>
#include <cstdint>

#include "bot/AutoPlayer.h"
#include "gameplay/GameController.h"
#include "support/GameHarness.h"

namespace bench {

// What one frame of play held: whether it was steady play (a level on, blocks left, before and
// after it) and, if so, whether a bullet hit (the score moved), a block split (a block was
// destroyed) or a coin was picked up (the gold moved).
struct FrameEvents {
    bool steady = false;
    bool hit = false;
    bool split = false;
    bool pickup = false;
};

// The game played by the demo player at its best, level after level, without buying upgrades
// (so the gun stays as the profile set it). Each frame the bot reads the field untimed; only
// the game's own frame is timed.
class BotPlay {
  public:
    using Clock = std::chrono::steady_clock;

    template <class F>
    BotPlay(uint64_t seed, F&& profile)
        : m_game(seed, profile),
          m_bot(m_game.Eng().GetWorld(),
                bot::AutoPlayer::Options{.spendGold = false, .seed = seed}) {}

    // Runs one frame of `dt` seconds (0.02: exactly one physics step) and adds its time to
    // `spent`.
    FrameEvents Frame(double dt, Clock::duration& spent) {
        auto* controller = Controller();
        FrameEvents e;
        const bool wasPlaying = Playing(controller);
        const int destroyed = controller ? controller->DestroyedBlockCount() : 0;
        const int score = controller ? controller->Score() : 0;
        const int gold = controller ? controller->Gold() : 0;
        engine::InputFrame input;
        m_bot.Fill(input);
        m_game.Eng().GetWorld().GetInput().SetFrame(input);
        const auto start = Clock::now();
        m_game.Eng().RunFrame(dt);
        spent += Clock::now() - start;
        controller = Controller();
        e.steady = wasPlaying && Playing(controller);
        if (e.steady) {
            e.hit = controller->Score() != score;
            e.split = controller->DestroyedBlockCount() != destroyed;
            e.pickup = controller->Gold() != gold;
        }
        return e;
    }

    GameHarness& Game() { return m_game; }
    gameplay::GameController* Controller() {
        return m_game.Eng().GetWorld().FindObjectOfType<gameplay::GameController>();
    }

  private:
    static bool Playing(const gameplay::GameController* c) {
        return c && c->CurrentGameState() == gameplay::GameController::GameState::Playing &&
               c->DestroyedBlockCount() < c->TotalBlockCountToDestroy();
    }

    GameHarness m_game;
    bot::AutoPlayer m_bot;
};

}  // namespace bench
