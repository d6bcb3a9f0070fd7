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
        m_planned = false;
    }

    // A plan stands for up to this many frames while the field goes as it foresaw.
    static constexpr int kPlanFrames = 4;
    // How far a block or coin may be from where the last plan put it for that plan to stand.
    static constexpr float kForeseen = 0.01f;
    static constexpr float kForeseenSpeed = 0.05f;  // units per second
    // Whether the last decision was kept from an earlier frame's plan.
    bool KeptLastPlan() const { return m_kept; }

  private:
    // How far a place has been evaluated: not yet, up to the first step that leaves it too little
    // room (all a choice among safe places needs to know of it), or for the whole look-ahead.
    enum class Depth : uint8_t { None, FirstHit, Whole };
    struct Candidate {
        float x = 0.0f;
        // The first step at which a block comes closer to the cannon than the room asked for, and
        // the first at which it touches; kSteps: none.
        int firstHit = kSteps;
        int firstContact = kSteps;
        float clearance = 0.0f;  // the least room to spare before firstHit
        float closest = 0.0f;    // the least gap to any block before firstContact
        float coinValue = 0.0f;
        Depth depth = Depth::None;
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

    // Whether the field is as the last plan foresaw it `seconds` after it (blocks and coins
    // where their paths put them, none come or gone), and that plan is still young enough.
    bool StillForeseen(const FieldView& view, float seconds) const;
    Decision MakePlan(const FieldView& view, float shooterVelocity, const Timing& timing);
    void PredictAll(const FieldView& view);
    // After PredictAll: the frames of the steps it found busy.
    void ScheduleFrames(const Timing& timing);
    void Follow();
    void CollectCandidates(const FieldView& view);
    void AddCandidate(float x);
    // The first frame at which the cannon's run to `target` stops dead on it.
    int StopFrame(float target, float x0, float v0) const;
    void Evaluate(Candidate& c, float x0, float v0, Depth depth) const;
    // The candidate at `index`, evaluated to `depth` the first time it is asked for in a plan.
    const Candidate& Evaluated(size_t index, Depth depth = Depth::FirstHit);
    void EvaluateAll();

    // The choices of a plan.
    struct Shot {
        const Aim* aim = nullptr;
        const Candidate* place = nullptr;
    };
    Decision Decide(const Candidate& c, Goal goal, uint64_t id);
    const Candidate& LeastHit(float x0);
    float Steadiness(const Candidate& c, float x0) const;
    // The first safe candidate of the highest score among those `within` takes (of the grid's
    // places, only those about [low, high] are asked), as a look at every one would find it.
    // Candidates are evaluated only where they could still win: a score only falls as a place's
    // room to spare shrinks, so its score with all the room there could be bounds it.
    template <class Score, class Within>
    const Candidate* BestSafe(Score&& score, Within&& within, float low, float high);
    template <class Score>
    const Candidate* BestSafe(Score&& score) {
        return BestSafe(
            score, [](const Candidate&) { return true; }, -1e9f, 1e9f);
    }
    Shot ChooseShot(float x0);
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
    std::vector<float> m_bounds;  // per candidate, in a search of BestSafe
    std::vector<uint8_t> m_open;  // the candidates a search of BestSafe has yet to look at
    std::vector<const Aim*> m_byPriority;
    float m_x0 = 0.0f;
    float m_v0 = 0.0f;
    std::vector<Aim> m_aims;
    // The last plan: its decision, how old it is, and the blocks it foresaw, in the view's order.
    Decision m_plan;
    bool m_planned = false;
    bool m_kept = false;
    int m_planAge = 0;
    float m_sincePlan = 0.0f;
    std::array<uint64_t, FieldView::kMaxBlocks> m_plannedIds{};
    // The blocks' speeds, then the coins', when the plan was made.
    std::array<engine::Vec2, FieldView::kMaxBlocks + FieldView::kMaxCoins> m_plannedSpeeds{};
    size_t m_plannedBlocks = 0;
    size_t m_plannedCoins = 0;
    uint64_t m_lastTarget = 0;
    float m_lastX = 0.0f;
    bool m_hasLastX = false;
};

}  // namespace bot
