#include "bot/AutoPlayer.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "scenes/ControlNames.h"
#include "ui/PauseScreen.h"

namespace bot {

namespace {
// After a tap that did not start the level, try again this much later.
constexpr float kTapRetrySeconds = 0.5f;
// A player looks at the end panel this many frames before tapping on.
constexpr int kReadFrames = 20;
// After taking an ad, wait this long for it before going on without it.
constexpr int kAdWaitFrames = 45;
// The screen fader's cover, in and out.
constexpr int kCoverFrames = 70;
// How often it takes triple gold, and how often it closes an ad before its end.
constexpr float kTripleGoldChance = 0.35f;
constexpr int kWinsBetweenShopping = 3;  // wins in a row before a visit to the shops
constexpr float kCloseAdEarlyChance = 0.15f;
// A full-screen ad longer than this (5 s of rewarded video and a little) has come to its end.
constexpr int kAdWatchedFrames = 330;
// At skill 0: reacting this late, aiming this far off, and missing this share of the dodges.
constexpr float kMaxReactionSeconds = 0.3f;
constexpr float kMaxAimError = 1.1f;
constexpr float kMaxMissedDodges = 0.6f;
constexpr float kMissedDodgeSeconds = 0.35f;

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
float Unit(uint64_t& state) {
    return static_cast<float>(SplitMix(state) >> 40) / static_cast<float>(1ull << 24);
}
}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, Options options)
    : m_world(world),
      m_options(options),
      m_planner(m_geometry),
      m_random(options.seed ^ 0x5EED5EEDull),
      m_choices(options.seed ^ 0xC401CE5ull) {}

float AutoPlayer::Draw01() {
    return Unit(m_random);
}

gameplay::GameController* AutoPlayer::Controller() {
    if (!m_controller) m_controller = m_world.FindObjectOfType<gameplay::GameController>();
    return m_controller.Get();
}

void AutoPlayer::Fill(engine::InputFrame& frame) {
    // The bot's finger is the only one on the glass.
    frame.touchCount = 0;
    gameplay::GameController* controller = Controller();
    if (!controller || m_quitting) {
        if (m_finger != Finger::Up) Lift(frame);
        return;
    }
    const State state = controller->CurrentGameState();
    if (m_goldBeforeShopping < 0)
        m_goldBeforeShopping = core::GameManager::Instance()->PlayerProfile().Gold();
    NoteStateChange(state);
    if (m_quitting) {
        if (m_finger != Finger::Up) Lift(frame);
        return;
    }
    // A tap is down for one frame only.
    if (m_finger == Finger::Tapping) {
        Lift(frame);
        return;
    }
    if (WatchAd(frame)) return;
    switch (state) {
        case State::Ready:
            if (m_finger == Finger::Holding)
                Lift(frame);
            else
                ShopOrStart(frame);
            break;
        case State::Playing:
            if (PausedLevelShown()) {
                // A level held under "PAUSED" goes on at a new press, as a player's finger
                // comes back to the glass.
                if (m_finger != Finger::Up)
                    Lift(frame);
                else
                    TapAt(frame, {m_world.GetScreen().Width() * 0.5f,
                                  m_world.GetScreen().Height() * 0.5f});
                break;
            }
            Play(frame);
            break;
        default:
            EndOfLevel(frame);
            break;
    }
}

// Whether the ad screen's close button is up at all. The object is looked up by name once and
// then only asked whether it is active: searching every component of the scene for the button,
// every frame of play, was over a third of the bot's time in a frame.
bool AutoPlayer::AdCloseButtonUp() {
    if (!m_adClose)
        m_world.ForEachObject([this](const engine::GameObject& o) {
            if (!m_adClose && !o.IsTemplate() && o.Name() == scenes::names::kAdCloseButton)
                m_adClose = &o;
        });
    return m_adClose && m_adClose->ActiveInHierarchy();
}

bool AutoPlayer::WatchAd(engine::InputFrame& frame) {
    // A full-screen ad holds the screen: watch it, and now and then close it before its end.
    const engine::ui::Button* close =
        AdCloseButtonUp() ? FindButton(scenes::names::kAdCloseButton) : nullptr;
    if (!close) {
        m_watchingAd = false;
        return false;
    }
    if (!m_watchingAd) {
        m_watchingAd = true;
        m_adFrames = 0;
        m_closeAdInFrames = Unit(m_choices) < kCloseAdEarlyChance
                                ? 30 + static_cast<int>(Unit(m_choices) * 150.0f)
                                : -1;
    }
    ++m_adFrames;
    if (m_finger != Finger::Up) {
        Lift(frame);
    } else if (m_adFrames > kAdWatchedFrames) {
        // Watched to its end (a card that does not close itself waits for its close button).
        TapButton(frame, *close);
    } else if (m_closeAdInFrames > 0) {
        --m_closeAdInFrames;
    } else if (m_closeAdInFrames == 0 && TapButton(frame, *close)) {
        m_closeAdInFrames = -1;
        ++m_adsClosedEarly;
        engine::Log::Info("Autoplay: closes the ad before its end");
    }
    m_sinceLevelEnded = 0.0f;
    return true;
}

void AutoPlayer::EndOfLevel(engine::InputFrame& frame) {
    if (m_finger != Finger::Up) {
        Lift(frame);
        return;
    }
    if (m_endWaitFrames > 0) {
        --m_endWaitFrames;
        return;
    }
    // The offer: take the second chance once; should no ad come, decline it.
    if (const engine::ui::Button* offer = FindButton(scenes::names::kSecondChanceButton)) {
        if (!m_tookSecondChance) {
            if (TapButton(frame, *offer)) {
                m_tookSecondChance = true;
                ++m_secondChances;
                engine::Log::Info("Autoplay: takes the second chance");
                m_endWaitFrames = kAdWaitFrames;
            }
            return;
        }
        if (const engine::ui::Button* skip = FindButton(scenes::names::kNoThanksButton)) {
            TapButton(frame, *skip);
            return;
        }
    }
    // The results: read them, now and then triple the gold, then go on.
    const engine::ui::Button* dismiss = FindButton(scenes::names::kDismissButton);
    if (!dismiss) {
        WaitForNextLevel();
        return;
    }
    if (!m_decidedTripleGold) {
        m_decidedTripleGold = true;
        m_wantsTripleGold = Unit(m_choices) < kTripleGoldChance;
        m_endWaitFrames = kReadFrames;
        return;
    }
    if (m_wantsTripleGold) {
        if (const engine::ui::Button* triple = FindButton(scenes::names::kTripleGoldButton)) {
            if (TapButton(frame, *triple)) {
                m_wantsTripleGold = false;
                ++m_tripleGolds;
                engine::Log::Info("Autoplay: takes triple gold");
                m_endWaitFrames = kAdWaitFrames;
            }
            return;
        }
        m_wantsTripleGold = false;
    }
    // Now and then after a win it goes to the main screen to spend its gold, as a player does
    // between levels; otherwise it goes on. The screen is covered, then the next screen comes:
    // one tap is enough.
    const engine::ui::Button* menu =
        m_options.spendGold ? FindButton(scenes::names::kMainScreenButton) : nullptr;
    if (menu && m_winsSinceShopping + 1 >= kWinsBetweenShopping) {
        if (TapButton(frame, *menu)) {
            m_winsSinceShopping = 0;
            m_endWaitFrames = kCoverFrames;
            engine::Log::Info("Autoplay: goes to the main screen to spend its gold");
        }
        return;
    }
    if (TapButton(frame, *dismiss)) {
        m_endWaitFrames = kCoverFrames;
        if (menu) ++m_winsSinceShopping;
    }
}

bool AutoPlayer::TapButton(engine::InputFrame& frame, const engine::ui::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    const engine::ui::Rect r = rect->ScreenRect();
    m_sinceLevelEnded = 0.0f;
    TapAt(frame, {r.x + r.width / 2, r.y + r.height / 2});
    return m_finger == Finger::Tapping;
}

void AutoPlayer::NoteStateChange(State state) {
    const State previous = m_lastState;
    m_lastState = state;
    if (state == State::Ready && previous != State::Ready)
        m_shopper.NewVisit(previous == State::Finished);
    const bool panelWasUp = previous == State::Paused || previous == State::Finished;
    // A level has ended once its results are dismissed: a win goes on to the next level, a loss
    // back to the main screen. A continued level (Paused to Playing) has not ended. Recorded
    // before a next level's start below begins its own record.
    const bool ended = panelWasUp && (state == State::Ready ||
                                      (state == State::Playing && previous == State::Finished));
    if (ended) RecordLevel(previous == State::Finished);
    if (state == State::Playing && previous != State::Playing) {
        m_planner.Reset();
        m_stepClock.Reset();
        m_view.Clear();
        m_targetCount = 0;
        m_freezeLeft = 0.0f;
        // Continued after a second chance, the same level goes on.
        if (previous == State::Paused) {
            ++m_continued;
            m_current.secondChance = true;
            engine::Log::Info("Autoplay: the level goes on after the second chance");
        } else {
            m_levelSeconds = 0.0;
            BeginRecord();
        }
    } else if (state == State::Playing) {
        m_levelSeconds += m_world.GetTime().DeltaTime();
    }
    if (previous == State::Playing && state != State::Playing) {
        m_lastLevelSeconds = m_levelSeconds;
        m_sinceLevelEnded = 0.0f;
        m_endWaitFrames = kReadFrames;
    }
    if (!ended) return;
    if (previous == State::Finished)
        ++m_levelsWon;
    else
        ++m_levelsLost;
    m_tookSecondChance = false;
    m_decidedTripleGold = false;
    if (m_options.levels > 0 && LevelsEnded() >= m_options.levels) {
        engine::Log::Info("Autoplay: " + std::to_string(m_secondChances) +
                          " second chances taken, " + std::to_string(m_continued) + " continued, " +
                          std::to_string(m_tripleGolds) + " triple gold taken, " +
                          std::to_string(m_adsClosedEarly) + " ads closed early.");
        std::string line = "Autoplay: " + std::to_string(LevelsEnded()) +
                           (LevelsEnded() == 1 ? " level" : " levels") + " played (" +
                           std::to_string(m_levelsWon) + " won, " + std::to_string(m_levelsLost) +
                           " lost); quitting.";
        Quit(line.c_str());
    }
}

void AutoPlayer::BeginRecord() {
    const core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    m_current = {};
    m_current.level = profile.Level();
    m_current.goldSpent = m_goldBeforeShopping - profile.Gold();
    const Shopper::Spending& spent = m_shopper.Spent();
    m_current.spentOn = {
        spent.fireSpeed - m_spentBefore.fireSpeed, spent.power - m_spentBefore.power,
        spent.multiplier - m_spentBefore.multiplier, spent.cannons - m_spentBefore.cannons,
        spent.backgrounds - m_spentBefore.backgrounds};
    m_spentBefore = spent;
    m_current.fireSpeed = profile.FireSpeed();
    m_current.power = profile.BulletPower();
    m_current.multiplier = profile.GoldDropMultiplier();
    m_goldAtLevelStart = profile.Gold();
}

void AutoPlayer::RecordLevel(bool won) {
    const int gold = core::GameManager::Instance()->PlayerProfile().Gold();
    m_current.won = won;
    m_current.seconds = m_lastLevelSeconds;
    // Nothing is spent during a level: what the balance gained is the coins and any tripling.
    m_current.goldEarned = static_cast<int>(gold - m_goldAtLevelStart);
    m_records.push_back(m_current);
    m_goldBeforeShopping = gold;
}

void AutoPlayer::Quit(const char* reason) {
    m_quitting = true;
    engine::Log::Info(reason);
    m_world.RequestQuit();
}

bool AutoPlayer::PausedLevelShown() {
    // The game scene has one pause screen, up as long as the scene: it is looked for only until
    // found, not in every frame of play.
    const ui::PauseScreen* pause = m_pauseScreen.Get();
    if (!pause || !pause->IsActiveAndEnabled()) {
        pause = nullptr;
        m_world.ForEachActive<ui::PauseScreen>([&](const ui::PauseScreen& p) {
            pause = &p;
            return true;
        });
        m_pauseScreen = pause;
    }
    return pause && pause->IsHolding();
}

void AutoPlayer::Press(engine::InputFrame& frame, engine::Vec2 at) {
    engine::TouchPhase phase = engine::TouchPhase::Began;
    if (m_finger != Finger::Up)
        phase = (at == m_fingerAt) ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
    frame.AddTouch(0, at, phase);
    m_fingerAt = at;
}

void AutoPlayer::Lift(engine::InputFrame& frame) {
    frame.AddTouch(0, m_fingerAt, engine::TouchPhase::Ended);
    m_finger = Finger::Up;
    m_cannonFollowed = false;
}

void AutoPlayer::Tap(engine::InputFrame& frame) {
    // Anywhere on the field starts the level, but a tap on a control would press it instead
    // (open a menu, say): look for the field, from the middle of the screen outwards, as a
    // player taps where nothing is in the way.
    const float w = static_cast<float>(m_world.GetScreen().Width());
    const float h = static_cast<float>(m_world.GetScreen().Height());
    constexpr int kSteps = 20;  // a fiftieth of the screen's height apart, up to 0.4 either way
    for (int step = 0; step <= 2 * kSteps; ++step) {
        const float dy = 0.02f * static_cast<float>((step + 1) / 2) * (step % 2 ? 1.0f : -1.0f);
        const engine::Vec2 at{0.5f * w, (0.5f + dy) * h};
        if (!engine::ui::UIRaycaster::IsOverUI(m_world, at)) {
            TapAt(frame, at);
            return;
        }
    }
}

void AutoPlayer::ShopOrStart(engine::InputFrame& frame) {
    // The privacy policy covers the field: a player closes it before anything else.
    if (const engine::ui::Button* close = FindButton(scenes::names::kPrivacyCloseButton))
        if (TapButton(frame, *close)) return;
    if (!m_options.spendGold) return Tap(frame);
    // One tap at a time: the shop's next step is decided only once the last tap has had its
    // effect.
    if (m_tapCooldown > 0.0f) {
        m_tapCooldown -= m_world.GetTime().UnscaledDeltaTime();
        return;
    }
    const Shopper::Action action = m_shopper.Next(m_world);
    switch (action.kind) {
        case Shopper::Action::Kind::Tap:
            TapAt(frame, action.at);
            break;
        case Shopper::Action::Kind::Wait:
            break;
        case Shopper::Action::Kind::Done:
            Tap(frame);
            break;
    }
}

void AutoPlayer::TapAt(engine::InputFrame& frame, engine::Vec2 at) {
    if (m_tapCooldown > 0.0f) {
        m_tapCooldown -= m_world.GetTime().UnscaledDeltaTime();
        return;
    }
    Press(frame, at);
    m_finger = Finger::Tapping;
    m_tapCooldown = kTapRetrySeconds;
}

const engine::ui::Button* AutoPlayer::FindButton(const char* name) const {
    const engine::ui::Button* found = nullptr;
    m_world.ForEachActive<engine::ui::Button>([this, &found, name](const engine::ui::Button& b) {
        const engine::GameObject& object = b.gameObject();
        if (object.Name() != name || !b.IsInteractable()) return false;
        // Only a button a finger can reach: not one under another panel or in a closed menu.
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        if (!rect ||
            engine::ui::UIEventSystem::ControlAt(m_world, rect->ScreenRect().Center()) != &b)
            return false;
        // Still fading in (or out) is not there yet for a player.
        float alpha = 1.0f;
        for (const engine::GameObject* o = &object; o; o = o->transform().Parent())
            if (const auto* group = o->GetComponent<engine::ui::UIGroup>()) alpha *= group->Alpha();
        if (alpha >= 0.99f) found = &b;
        return found != nullptr;
    });
    return found;
}

float AutoPlayer::SkilledTarget(float targetX, MovePlanner::Goal goal) {
    const float weakness = 1.0f - m_options.skill;
    if (weakness <= 0.0f) return targetX;
    const float dt =
        m_world.GetTime().DeltaTime() > 0.0f ? m_world.GetTime().DeltaTime() : 1.0f / 60.0f;
    // A dodge it is late for: on a new escape, now and then the finger stays where it was.
    const bool escaping = goal == MovePlanner::Goal::Escape;
    if (escaping && !m_wasEscaping && Draw01() < weakness * kMaxMissedDodges) {
        m_freezeLeft = kMissedDodgeSeconds * weakness;
        m_frozenTarget = m_targetCount > 0
                             ? m_targets[static_cast<size_t>((m_targetCount - 1) % kTargetHistory)]
                             : targetX;
    }
    m_wasEscaping = escaping;
    // Aim that wanders off the planned spot, redrawn now and then.
    m_aimHold -= dt;
    if (m_aimHold <= 0.0f) {
        m_aimOffset = (Draw01() * 2.0f - 1.0f) * kMaxAimError * weakness;
        m_aimHold = 0.3f + 0.4f * Draw01();
    }
    float wanted = targetX + m_aimOffset;
    if (m_freezeLeft > 0.0f) {
        m_freezeLeft -= dt;
        wanted = m_frozenTarget;
    }
    // The reaction delay: the finger goes where the bot wanted it a moment ago.
    m_targets[static_cast<size_t>(m_targetCount % kTargetHistory)] = wanted;
    ++m_targetCount;
    int delay = static_cast<int>(kMaxReactionSeconds * weakness / dt + 0.5f);
    if (delay > kTargetHistory - 1) delay = kTargetHistory - 1;
    if (delay > m_targetCount - 1) delay = m_targetCount - 1;
    const float limit = m_geometry.wallX - 0.3f;
    const float x = m_targets[static_cast<size_t>((m_targetCount - 1 - delay) % kTargetHistory)];
    return x < -limit ? -limit : (x > limit ? limit : x);
}

float AutoPlayer::TrackShooterVelocity(float shooterX) {
    // Replays last frame's follow towards the finger; when the cannon is not where the replay
    // puts it (a new level put it back in the middle), its speed is read from its last move.
    const float dt = m_world.GetTime().DeltaTime();
    if (m_cannonFollowed && dt > 0.0f) {
        float v = m_shooterVelocity;
        float x =
            engine::Mathf::SmoothDamp(m_lastShooterX, m_lastTargetX, v,
                                      m_geometry.shooterSmoothTime, engine::Mathf::Infinity, dt);
        m_shooterVelocity = std::fabs(x - shooterX) < 1e-3f ? v : (shooterX - m_lastShooterX) / dt;
    }
    m_lastShooterX = shooterX;
    return m_shooterVelocity;
}

void AutoPlayer::Play(engine::InputFrame& frame) {
    engine::Camera* camera = engine::Camera::Main(m_world);
    if (!camera || !m_view.Read(m_world, m_geometry)) {
        if (m_finger != Finger::Up) Lift(frame);
        return;
    }
    const float velocity = TrackShooterVelocity(m_view.ShooterX());
    const float frameSeconds = m_world.GetTime().DeltaTime();
    m_stepClock.Advance(frameSeconds, m_view.LastMotion());
    MovePlanner::Timing timing;
    if (frameSeconds > 0.0f) timing.frameSeconds = frameSeconds;
    timing.stepLeadMin = m_stepClock.LeadMin();
    timing.stepLeadMax = m_stepClock.LeadMax();
    const MovePlanner::Decision decision = m_planner.Plan(m_view, velocity, timing);

    const float targetX = SkilledTarget(decision.targetX, decision.goal);
    const engine::Vec3 screen = camera->WorldToScreenPoint({targetX, m_geometry.shooterY, 0.0f});
    Press(frame, {screen.x, screen.y});
    m_finger = Finger::Holding;
    // The game reads the finger back into the world: follow what it will see.
    m_lastTargetX = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).x;
    m_cannonFollowed = true;
}

void AutoPlayer::WaitForNextLevel() {
    // The end panel is up with nothing to tap. Should that last, give up.
    m_sinceLevelEnded += m_world.GetTime().UnscaledDeltaTime();
    if (m_sinceLevelEnded < m_options.newLevelTimeout) return;
    std::string line = "Autoplay: no new level began within " +
                       std::to_string(static_cast<int>(m_options.newLevelTimeout)) +
                       " s of the last one ending; quitting after " +
                       std::to_string(LevelsEnded()) +
                       (LevelsEnded() == 1 ? " level." : " levels.");
    Quit(line.c_str());
}

}  // namespace bot
