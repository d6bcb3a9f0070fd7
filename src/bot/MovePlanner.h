#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "bot/PathPredictor.h"
#include "engine/math/Vec2.h"
#include "engine/time/Time.h"

namespace bot {

// Picks where the cannon should go this frame. It extrapolates every block and coin a moment
// ahead, tries a row of places across the field (the cannon's own smoothed run there included)
// and keeps those where no block comes down on it in that time. Of those it prefers one that
// picks up a coin, else one under the block it is working on, else the nearest to where it is.
// When nowhere is safe it takes the place that is hit last.
class MovePlanner {
  public:
    // The look-ahead, in steps of the physics: a place is safe when no block comes down on it
    // for 1.5 s.
    static constexpr int kSteps = 75;
    static constexpr float kStep = engine::Time::kFixedDeltaTime;
    // A block's path: where it is now, then kSteps steps ahead.
    static constexpr size_t kPathLength = kSteps + 1;

    enum class Goal { Idle, Shoot, Coin, Escape };
    struct Decision {
        float targetX = 0.0f;
        Goal goal = Goal::Idle;
        uint64_t blockId = 0;  // the block aimed at, for Shoot
    };

    // How frames and physics steps fall from now on: the length of a frame, and bounds on the
    // game time already gathered towards the next step.
    struct Timing {
        float frameSeconds = 1.0f / 60.0f;
        float stepLeadMin = 0.0f;
        float stepLeadMax = kStep;
    };

    explicit MovePlanner(const FieldGeometry& geometry);
    MovePlanner(const MovePlanner&) = delete;
    MovePlanner& operator=(const MovePlanner&) = delete;

    // `shooterVelocity`: the cannon's sideways speed now, in units per second.
    Decision Plan(const FieldView& view, float shooterVelocity, const Timing& timing);
    // At 60 frames a second, with nothing known of the steps' phase.
    Decision Plan(const FieldView& view, float shooterVelocity) {
        return Plan(view, shooterVelocity, Timing{});
    }

    // Forgets the block it was working on (a new level).
    void Reset() {
        m_lastTarget = 0;
        m_hasLastX = false;
    }

  private:
    struct Candidate {
        float x = 0.0f;
        // The first step at which a block comes closer to the cannon than the room asked for, and
        // the first at which it touches; kSteps: none.
        int firstHit = kSteps;
        int firstContact = kSteps;
        float clearance = 0.0f;  // the least room to spare before firstHit
        float closest = 0.0f;    // the least gap to any block before firstContact
        float coinValue = 0.0f;
    };
    struct Aim {
        float x = 0.0f;
        float window = 0.0f;
        float priority = 0.0f;
        uint64_t id = 0;
    };

    // The frames (first and last) whose cannon a physics step may meet.
    struct StepFrames {
        int first = 0;
        int last = 0;
    };
    // Enough frames to cover the look-ahead at the shortest frame time allowed.
    static constexpr int kMaxFrames = kSteps * 4 + 2;

    void ScheduleFrames(const Timing& timing);
    void Follow();
    void PredictAll(const FieldView& view);
    void CollectCandidates(const FieldView& view);
    void AddCandidate(float x);
    // The first frame at which the cannon's run to `target` stops dead on it.
    int StopFrame(float target, float x0, float v0) const;
    void Evaluate(Candidate& c, float x0, float v0) const;

    // The choices of a plan, once every place has been evaluated.
    struct Shot {
        const Aim* aim = nullptr;
        const Candidate* place = nullptr;
    };
    Decision Decide(const Candidate& c, Goal goal, uint64_t id);
    const Candidate& LeastHit(float x0) const;
    float Steadiness(const Candidate& c, float x0) const;
    template <class Score>
    const Candidate* BestSafe(Score&& score) const;
    Shot ChooseShot(float x0) const;
    void AimAtBlocks(const FieldView& view);
    float Margin(int step) const;

    const FieldGeometry& m_geometry;
    PathPredictor m_predictor;
    std::vector<engine::Vec2> m_blockPaths;  // kPathLength per block
    std::vector<float> m_blockRadii;
    std::vector<engine::Vec2> m_coinPaths;  // kPathLength per coin
    // Per step: the blocks low and near enough to the cannon's line to change its figures, and
    // the coins at the height of its box. Only the steps with either are looked at.
    std::array<uint64_t, kSteps> m_lowBlocks{};
    std::array<uint64_t, kSteps> m_coinsLevel{};
    std::array<int, kSteps> m_busySteps{};
    int m_busyStepCount = 0;
    std::array<StepFrames, kSteps> m_stepFrames{};
    float m_frameSeconds = 0.0f;
    int m_frameCount = 1;
    int m_followFrames = 0;  // the frames the follow below is worked out for
    // The cannon's follow after m frames, from a unit distance to its target and from a unit
    // speed: the place, relative to the target, is their sum weighted by the start. Their ratio
    // (speed over distance) grows with m, so the frame a run passes its target is found by
    // bisection; where rounding would make it shrink, runs are followed frame by frame.
    std::array<float, kMaxFrames> m_followFromOffset{};
    std::array<float, kMaxFrames> m_followFromSpeed{};
    std::array<float, kMaxFrames> m_followRatio{};
    int m_ratioGrowsFor = 0;  // frames from the first over which the ratio keeps growing
    bool m_ratioGrows = true;
    std::vector<Candidate> m_candidates;
    std::vector<Aim> m_aims;
    uint64_t m_lastTarget = 0;
    float m_lastX = 0.0f;
    bool m_hasLastX = false;
};

}  // namespace bot
