#include "bot/AutoPlayer.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"

namespace bot {

namespace {
// After a tap that did not start the level, try again this much later.
constexpr float kTapRetrySeconds = 0.5f;
}  // namespace

AutoPlayer::AutoPlayer(Options options) : m_options(options), m_planner(m_geometry) {}

gameplay::GameController* AutoPlayer::Controller() {
    if (!m_controller) m_controller = engine::FindObjectOfType<gameplay::GameController>();
    return m_controller.Get();
}

void AutoPlayer::Fill(engine::InputFrame& frame) {
    // The bot's finger is the only one on the glass.
    frame.touchCount = 0;
    if (!engine::Engine::TryGet()) return;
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
    switch (state) {
        case State::Ready:
            if (m_finger == Finger::Holding)
                Lift(frame);
            else
                ShopOrStart(frame);
            break;
        case State::Playing:
            Play(frame);
            break;
        default:
            if (m_finger != Finger::Up) {
                Lift(frame);
            } else if (const engine::ui::Button* button = VisibleButton()) {
                // The end panel is up: tap its button, as a player goes on.
                engine::ui::Rect r =
                    button->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
                TapAt(frame, {r.x + r.width / 2, r.y + r.height / 2});
            }
            WaitForNextLevel();
            break;
    }
}

void AutoPlayer::NoteStateChange(State state) {
    const State previous = m_lastState;
    m_lastState = state;
    if (state == State::Ready && previous != State::Ready) m_shopper.NewVisit();
    if (state == State::Playing) {
        if (previous != State::Playing) {
            const core::Player& profile = core::GameManager::Instance()->PlayerProfile();
            m_current = {};
            m_current.level = profile.Level();
            m_current.goldSpent = m_goldBeforeShopping - profile.Gold();
            m_current.fireSpeed = profile.FireSpeed();
            m_current.power = profile.BulletPower();
            m_current.multiplier = profile.GoldDropMultiplier();
            m_levelSeconds = 0.0;
            m_planner.Reset();
            m_stepClock.Reset();
            m_view.Clear();
        } else {
            m_levelSeconds += engine::Time::DeltaTime();
        }
        return;
    }
    // A level ends when the end panel comes up on it, won (Finished) or lost (Paused).
    if (previous != State::Playing || (state != State::Finished && state != State::Paused)) return;
    if (state == State::Finished)
        ++m_levelsWon;
    else
        ++m_levelsLost;
    m_lastLevelSeconds = m_levelSeconds;
    m_sinceLevelEnded = 0.0f;
    m_current.won = state == State::Finished;
    m_current.seconds = m_levelSeconds;
    if (gameplay::GameController* controller = Controller())
        m_current.goldEarned = controller->Gold();
    m_records.push_back(m_current);
    m_goldBeforeShopping = core::GameManager::Instance()->PlayerProfile().Gold();
    if (m_options.levels > 0 && LevelsEnded() >= m_options.levels) {
        std::string line = "Autoplay: " + std::to_string(LevelsEnded()) +
                           (LevelsEnded() == 1 ? " level" : " levels") + " played (" +
                           std::to_string(m_levelsWon) + " won, " + std::to_string(m_levelsLost) +
                           " lost); quitting.";
        Quit(line.c_str());
    }
}

void AutoPlayer::Quit(const char* reason) {
    m_quitting = true;
    engine::Log::Info(reason);
    engine::Application::Quit();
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
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    for (float dy : {0.0f, 0.08f, -0.08f, 0.16f, -0.16f, 0.24f, -0.24f}) {
        const engine::Vec2 at{0.5f * w, (0.5f + dy) * h};
        if (!engine::ui::UIRaycaster::IsOverUI(at)) {
            TapAt(frame, at);
            return;
        }
    }
}

void AutoPlayer::ShopOrStart(engine::InputFrame& frame) {
    if (!m_options.spendGold) return Tap(frame);
    // One tap at a time: the shop's next step is decided only once the last tap has had its
    // effect.
    if (m_tapCooldown > 0.0f) {
        m_tapCooldown -= engine::Time::UnscaledDeltaTime();
        return;
    }
    const Shopper::Action action = m_shopper.Next(engine::Engine::Get().GetWorld());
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
        m_tapCooldown -= engine::Time::UnscaledDeltaTime();
        return;
    }
    Press(frame, at);
    m_finger = Finger::Tapping;
    m_tapCooldown = kTapRetrySeconds;
}

const engine::ui::Button* AutoPlayer::VisibleButton() const {
    const engine::ui::Button* found = nullptr;
    engine::Engine::Get().GetWorld().ForEachActive<engine::ui::Button>(
        [&found](const engine::ui::Button& b) {
            // Only a button a finger can reach: not one under another panel or in a closed menu.
            if (!b.IsInteractable()) return false;
            const auto* rect = b.gameObject().GetComponent<engine::ui::RectTransform>();
            if (rect && engine::ui::UIEventSystem::ControlAt(rect->ScreenRect().Center()) == &b)
                found = &b;
            return found != nullptr;
        });
    return found;
}

float AutoPlayer::TrackShooterVelocity(float shooterX) {
    // Replays last frame's follow towards the finger; when the cannon is not where the replay
    // puts it (a new level put it back in the middle), its speed is read from its last move.
    const float dt = engine::Time::DeltaTime();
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
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !m_view.Read(engine::Engine::Get().GetWorld(), m_geometry)) {
        if (m_finger != Finger::Up) Lift(frame);
        return;
    }
    const float velocity = TrackShooterVelocity(m_view.ShooterX());
    const float frameSeconds = engine::Time::DeltaTime();
    m_stepClock.Advance(frameSeconds, m_view.LastMotion());
    MovePlanner::Timing timing;
    if (frameSeconds > 0.0f) timing.frameSeconds = frameSeconds;
    timing.stepLeadMin = m_stepClock.LeadMin();
    timing.stepLeadMax = m_stepClock.LeadMax();
    const MovePlanner::Decision decision = m_planner.Plan(m_view, velocity, timing);

    const engine::Vec3 screen =
        camera->WorldToScreenPoint({decision.targetX, m_geometry.shooterY, 0.0f});
    Press(frame, {screen.x, screen.y});
    m_finger = Finger::Holding;
    // The game reads the finger back into the world: follow what it will see.
    m_lastTargetX = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).x;
    m_cannonFollowed = true;
}

void AutoPlayer::WaitForNextLevel() {
    if (LevelsEnded() == 0) return;
    // The end panel is up; its button is being tapped. Should no level follow, give up.
    m_sinceLevelEnded += engine::Time::UnscaledDeltaTime();
    if (m_sinceLevelEnded < m_options.newLevelTimeout) return;
    std::string line = "Autoplay: no new level began within " +
                       std::to_string(static_cast<int>(m_options.newLevelTimeout)) +
                       " s of the last one ending; quitting after " +
                       std::to_string(LevelsEnded()) +
                       (LevelsEnded() == 1 ? " level." : " levels.");
    Quit(line.c_str());
}

}  // namespace bot
