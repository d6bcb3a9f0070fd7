#include "bot/MovePlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/math/Mathf.h"

namespace bot {

namespace {

using engine::Vec2;

constexpr size_t kGridPlaces = 61;
// A block on the cannon's current target stays the target unless another is clearly better, so
// the cannon does not swing between two blocks.
constexpr float kKeepTargetBonus = 3.0f;
constexpr float kClearanceCap = 1.0f;
constexpr float kKeepPlaceWeight = 0.15f;
constexpr float kTightClearance = 0.25f;
constexpr float kCornerWidth = 1.0f;
constexpr float kCornerWeight = 0.5f;

// 0 for the smallest block, 3 for the largest: each size is one smallest radius wider.
float SizeIndex(float radius) {
    return std::round(radius / scenes::tuning::kBlockRadius[0]) - 1.0f;
}

// Distance from a circle's edge to an axis-aligned box (negative: they overlap).
float Gap(Vec2 centre, float radius, Vec2 boxCentre, Vec2 half) {
    float dx = std::max(std::fabs(centre.x - boxCentre.x) - half.x, 0.0f);
    float dy = std::max(std::fabs(centre.y - boxCentre.y) - half.y, 0.0f);
    return std::sqrt(dx * dx + dy * dy) - radius;
}

}  // namespace

MovePlanner::MovePlanner(const FieldGeometry& geometry)
    : m_geometry(geometry), m_predictor(geometry) {
    m_blockPaths.resize(FieldView::kMaxBlocks * kPathLength);
    m_blockRadii.resize(FieldView::kMaxBlocks);
    m_coinPaths.resize(FieldView::kMaxCoins * kPathLength);
    m_candidates.reserve(kGridPlaces + FieldView::kMaxBlocks + FieldView::kMaxCoins + 1);
    m_aims.reserve(FieldView::kMaxBlocks);
}

float MovePlanner::Margin(int step) const {
    // The extrapolation drifts the further it looks ahead: ask for more room later on.
    return 0.12f + 0.15f * kStep * static_cast<float>(step + 1);
}

void MovePlanner::PredictAll(const FieldView& view) {
    const auto& blocks = view.Blocks();
    const Vec2 half = m_geometry.shooterHalfSize;
    const float y = m_geometry.shooterY;
    const float top = y + half.y;
    m_lowBlocks.fill(0);
    m_coinsLevel.fill(0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        Vec2* path = &m_blockPaths[i * kPathLength];
        path[0] = blocks[i].position;
        m_predictor.PredictBlock(blocks[i], kStep, kSteps, path + 1);
        const float radius = blocks[i].radius;
        m_blockRadii[i] = radius;
        for (int k = 0; k < kSteps; ++k) {
            // A block further above the cannon's box than the clearance cap and the margin can
            // change none of a place's figures, wherever the cannon is.
            const float far = radius + kClearanceCap + Margin(k);
            if (path[k].y - radius < top + Margin(k) && std::fabs(path[k].y - y) - half.y < far)
                m_lowBlocks[static_cast<size_t>(k)] |= uint64_t{1} << i;
        }
    }
    const auto& coins = view.Coins();
    for (size_t i = 0; i < coins.size(); ++i) {
        Vec2* path = &m_coinPaths[i * kPathLength];
        path[0] = coins[i].position;
        m_predictor.PredictCoin(coins[i], kStep, kSteps, path + 1);
        for (int k = 0; k < kSteps; ++k)
            if (std::fabs(path[k].y - y) < half.y + m_geometry.coinHalfSize)
                m_coinsLevel[static_cast<size_t>(k)] |= uint64_t{1} << i;
    }
    m_busyStepCount = 0;
    for (int k = 0; k < kSteps; ++k)
        if (m_lowBlocks[static_cast<size_t>(k)] | m_coinsLevel[static_cast<size_t>(k)])
            m_busySteps[static_cast<size_t>(m_busyStepCount++)] = k;
}

void MovePlanner::ScheduleFrames(const Timing& timing) {
    // Each physics step first looks for contacts, with the blocks where the previous step left
    // them and the cannon where the last frame put it. Frame 0 is the one about to run: its steps
    // still see the cannon where it is now. Step j runs in the frame whose time takes the lead
    // past j steps; where the lead is not known exactly, a step may meet the cannon of any
    // frame it could fall in.
    const float frameSeconds = std::clamp(timing.frameSeconds, kStep / 4.0f, kStep * 2.0f);
    for (int k = 0; k < kSteps; ++k) {
        const float due = kStep * static_cast<float>(k + 1);
        auto frameOf = [&](float lead) {
            return static_cast<int>(std::ceil((due - lead) / frameSeconds - 1e-4f)) - 1;
        };
        int first = std::clamp(frameOf(timing.stepLeadMax), 0, kMaxFrames - 1);
        int last = std::clamp(frameOf(timing.stepLeadMin), first, kMaxFrames - 1);
        m_stepFrames[static_cast<size_t>(k)] = {first, last};
    }
    m_frameCount = m_stepFrames.back().last + 1;
    // The step phase moves every frame; the frame length hardly ever does.
    if (frameSeconds != m_frameSeconds || m_frameCount > m_followFrames) {
        m_frameSeconds = frameSeconds;
        m_followFrames = std::min(m_frameCount + 4, kMaxFrames);
        Follow();
    }
    m_ratioGrows = m_frameCount <= m_ratioGrowsFor;
}

void MovePlanner::Follow() {
    // The follow is linear in where the cannon starts from the target and how fast it moves:
    // its run to any place is a sum of two runs, worked out once here from the game's own
    // follow. Neither of these two crosses its target, so the stop there never cuts in.
    float fromOffset = 1.0f, fromOffsetSpeed = 0.0f;
    float withSpeed = 1.0f, withSpeedSpeed = -1.0f;
    m_followFromOffset[0] = 1.0f;
    m_followFromSpeed[0] = 0.0f;
    m_followRatio[0] = 0.0f;
    m_ratioGrowsFor = m_followFrames;
    for (int m = 1; m < m_followFrames; ++m) {
        fromOffset = engine::Mathf::SmoothDamp(fromOffset, 0.0f, fromOffsetSpeed,
                                               m_geometry.shooterSmoothTime,
                                               engine::Mathf::Infinity, m_frameSeconds);
        withSpeed =
            engine::Mathf::SmoothDamp(withSpeed, 0.0f, withSpeedSpeed, m_geometry.shooterSmoothTime,
                                      engine::Mathf::Infinity, m_frameSeconds);
        const size_t at = static_cast<size_t>(m);
        m_followFromOffset[at] = fromOffset;
        m_followFromSpeed[at] = fromOffset - withSpeed;
        m_followRatio[at] = fromOffset > 0.0f ? m_followFromSpeed[at] / fromOffset : 0.0f;
        const bool grows = fromOffset > 0.0f && m_followRatio[at] > m_followRatio[at - 1];
        if (!grows && m_ratioGrowsFor == m_followFrames) m_ratioGrowsFor = m;
    }
}

void MovePlanner::AddCandidate(float x) {
    const float wall = m_geometry.wallX;
    Candidate c;
    c.x = std::clamp(x, -wall, wall);
    m_candidates.push_back(c);
}

void MovePlanner::AimAtBlocks(const FieldView& view) {
    // A bullet fired now meets the block where its path crosses the bullet's climb.
    m_aims.clear();
    const auto& blocks = view.Blocks();
    const float muzzle = m_geometry.shooterY + m_geometry.muzzleRise;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockSighting& b = blocks[i];
        if (b.entering) continue;  // it takes no hits until it drops
        const Vec2* path = &m_blockPaths[i * kPathLength + 1];
        for (int k = 0; k < kSteps; ++k) {
            float bullet = muzzle + m_geometry.bulletSpeed * kStep * static_cast<float>(k + 1);
            if (bullet < path[k].y - 0.5f * b.radius) continue;
            Aim aim;
            aim.x = path[k].x;
            aim.window = 0.6f * b.radius;
            aim.priority = -static_cast<float>(b.points) - 0.5f * SizeIndex(b.radius);
            if (b.id == m_lastTarget) aim.priority += kKeepTargetBonus;
            aim.id = b.id;
            m_aims.push_back(aim);
            break;
        }
    }
}

void MovePlanner::CollectCandidates(const FieldView& view) {
    m_candidates.clear();
    const float wall = m_geometry.wallX;
    for (size_t i = 0; i < kGridPlaces; ++i)
        AddCandidate(-wall +
                     2.0f * wall * static_cast<float>(i) / static_cast<float>(kGridPlaces - 1));
    AddCandidate(view.ShooterX());
    for (const Aim& aim : m_aims)
        AddCandidate(aim.x);
    for (size_t i = 0; i < view.Coins().size(); ++i)
        AddCandidate(m_coinPaths[i * kPathLength + kSteps / 2].x);
}

int MovePlanner::StopFrame(float target, float x0, float v0) const {
    // The follow stops dead on the target the frame it would pass it.
    const float offset = x0 - target;
    if (!m_ratioGrows) {
        float before = x0;
        for (int frame = 1; frame < m_frameCount; ++frame) {
            const size_t at = static_cast<size_t>(frame);
            const float x = target + m_followFromOffset[at] * offset + m_followFromSpeed[at] * v0;
            if ((target - before > 0.0f) == (x > target)) return frame;
            before = x;
        }
        return m_frameCount;
    }
    // Relative to the target the run is the distance's share plus the speed's, whose ratio grows
    // from 0 frame by frame: it passes the target at most once, when the speed's share overtakes
    // the distance's in the other direction. Standing on the target, it stops at once unless it
    // moves right (then it is past the target only once it is back, which it never is).
    if (offset == 0.0f) return v0 > 0.0f ? m_frameCount : 1;
    if (v0 == 0.0f || (offset > 0.0f) == (v0 > 0.0f)) return m_frameCount;
    const float share = -offset / v0;
    // Past the target: the speed's share over the distance's; moving away from it (v0 < 0, the
    // cannon to the right): no further than it, as the frame-by-frame test stops there too.
    auto passed = [&](int frame) {
        const float ratio = m_followRatio[static_cast<size_t>(frame)];
        return v0 > 0.0f ? ratio > share : ratio >= share;
    };
    int low = 1, high = m_frameCount;  // the stop lies in [low, high]
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (passed(mid))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void MovePlanner::Evaluate(Candidate& c, float x0, float v0) const {
    const Vec2 half = m_geometry.shooterHalfSize;
    const float y = m_geometry.shooterY;
    // The cannon's run to the candidate, frame by frame, then step by step what it meets.
    const float target = c.x;
    const float offset = x0 - target;
    const int stop = StopFrame(target, x0, v0);
    auto cannonAt = [&](int frame) {
        if (frame == 0) return x0;
        if (frame >= stop) return target;
        const size_t at = static_cast<size_t>(frame);
        return target + m_followFromOffset[at] * offset + m_followFromSpeed[at] * v0;
    };

    uint64_t collected = 0;
    c.firstHit = kSteps;
    c.firstContact = kSteps;
    c.clearance = kClearanceCap;
    c.closest = kClearanceCap;
    c.coinValue = 0.0f;
    for (int s = 0; s < m_busyStepCount; ++s) {
        const int k = m_busySteps[static_cast<size_t>(s)];
        const StepFrames frames = m_stepFrames[static_cast<size_t>(k)];
        for (uint64_t low = m_lowBlocks[static_cast<size_t>(k)]; low; low &= low - 1) {
            const size_t i = static_cast<size_t>(std::countr_zero(low));
            const Vec2 block = m_blockPaths[i * kPathLength + static_cast<size_t>(k)];
            const float radius = m_blockRadii[i];
            // A block further than the clearance cap and the margin beyond the cannon's box
            // sideways can change none of the figures below: the test skips the square root for
            // most blocks and steps.
            const float far = radius + kClearanceCap + Margin(k);
            for (int m = frames.first; m <= frames.last; ++m) {
                const float x = cannonAt(m);
                if (std::fabs(block.x - x) - half.x >= far) continue;
                const float gap = Gap(block, radius, {x, y}, half);
                c.closest = std::min(c.closest, gap);
                if (gap < 0.0f) {
                    c.firstContact = k;
                    if (c.firstHit == kSteps) c.firstHit = k;
                    return;
                }
                if (gap < Margin(k) && c.firstHit == kSteps) c.firstHit = k;
                if (c.firstHit == kSteps) c.clearance = std::min(c.clearance, gap - Margin(k));
            }
        }
        const uint64_t level = m_coinsLevel[static_cast<size_t>(k)] & ~collected;
        if (!level) continue;
        const float boxX = cannonAt(frames.last);
        for (uint64_t left = level; left; left &= left - 1) {
            const size_t i = static_cast<size_t>(std::countr_zero(left));
            const float coinX = m_coinPaths[i * kPathLength + static_cast<size_t>(k)].x;
            if (std::fabs(boxX - coinX) >= half.x + m_geometry.coinHalfSize) continue;
            collected |= uint64_t{1} << i;
            // Sooner is better: a coin fades after a few seconds.
            c.coinValue += 1.0f - 0.5f * static_cast<float>(k) / static_cast<float>(kSteps);
        }
    }
}

MovePlanner::Decision MovePlanner::Plan(const FieldView& view, float shooterVelocity,
                                        const Timing& timing) {
    const float x0 = view.ShooterX();
    ScheduleFrames(timing);
    PredictAll(view);
    AimAtBlocks(view);
    CollectCandidates(view);
    for (Candidate& c : m_candidates)
        Evaluate(c, x0, shooterVelocity);

    bool anySafe = false;
    for (const Candidate& c : m_candidates)
        anySafe |= c.firstHit == kSteps;
    if (!anySafe) return Decide(LeastHit(x0), Goal::Escape, 0);

    // Every choice below is among the safe places. A coin within a safe run comes first: it
    // fades in a few seconds, and winning the level clears the field of it.
    const Candidate* coin = BestSafe([&](const Candidate& c) {
        return c.coinValue > 0.0f ? c.coinValue - 0.1f * std::fabs(c.x - x0) + Steadiness(c, x0)
                                  : -1e9f;
    });
    if (coin && coin->coinValue > 0.0f) return Decide(*coin, Goal::Coin, 0);

    const Shot shot = ChooseShot(x0);
    if (shot.aim) {
        m_lastTarget = shot.aim->id;
        return Decide(*shot.place, Goal::Shoot, shot.aim->id);
    }

    // Nothing to shoot: wait in the middle, furthest from a block dropping in from either side.
    const Candidate* idle =
        BestSafe([&](const Candidate& c) { return Steadiness(c, x0) - 0.5f * std::fabs(c.x); });
    return Decide(*idle, Goal::Idle, 0);
}

MovePlanner::Decision MovePlanner::Decide(const Candidate& c, Goal goal, uint64_t id) {
    m_lastX = c.x;
    m_hasLastX = true;
    Decision decision;
    decision.targetX = c.x;
    decision.goal = goal;
    decision.blockId = id;
    return decision;
}

const MovePlanner::Candidate& MovePlanner::LeastHit(float x0) const {
    // Nowhere with room to spare for the whole look-ahead: keep the room for as long as
    // possible, then put off the touch itself, then keep the widest berth, then the shortest
    // run.
    auto better = [&](const Candidate& a, const Candidate& b) {
        if (a.firstHit != b.firstHit) return a.firstHit > b.firstHit;
        if (a.firstContact != b.firstContact) return a.firstContact > b.firstContact;
        if (std::fabs(a.closest - b.closest) > 1e-3f) return a.closest > b.closest;
        return std::fabs(a.x - x0) < std::fabs(b.x - x0);
    };
    const Candidate* best = &m_candidates.front();
    for (const Candidate& c : m_candidates)
        if (better(c, *best)) best = &c;
    return *best;
}

float MovePlanner::Steadiness(const Candidate& c, float x0) const {
    // Room to spare, a short run and keeping to the last choice break ties among safe places: a
    // cannon that swings between two goals ends up in neither place, and under whatever falls
    // between them. Little room is worse than it looks: the extrapolation is not exact. Near a
    // wall there is one way out only.
    float s = 0.3f * std::min(c.clearance, kClearanceCap) -
              1.5f * std::max(kTightClearance - c.clearance, 0.0f) - 0.05f * std::fabs(c.x - x0) -
              kCornerWeight * std::max(std::fabs(c.x) - (m_geometry.wallX - kCornerWidth), 0.0f);
    if (m_hasLastX) s -= kKeepPlaceWeight * std::fabs(c.x - m_lastX);
    return s;
}

template <class Score>
const MovePlanner::Candidate* MovePlanner::BestSafe(Score&& score) const {
    const Candidate* pick = nullptr;
    float top = 0.0f;
    for (const Candidate& c : m_candidates) {
        if (c.firstHit != kSteps) continue;
        float value = score(c);
        if (!pick || value > top) {
            pick = &c;
            top = value;
        }
    }
    return pick;
}

MovePlanner::Shot MovePlanner::ChooseShot(float x0) const {
    // The best block that can be shot from a safe place; failing that, the safe place nearest
    // under the best block.
    Shot shot;
    for (const Aim& aim : m_aims) {
        const Candidate* under = BestSafe([&](const Candidate& c) {
            float off = std::fabs(c.x - aim.x);
            return off <= aim.window ? Steadiness(c, x0) - off : -1e9f;
        });
        if (!under || std::fabs(under->x - aim.x) > aim.window) continue;
        if (!shot.aim || aim.priority > shot.aim->priority) {
            shot.aim = &aim;
            shot.place = under;
        }
    }
    if (!shot.aim)
        for (const Aim& aim : m_aims)
            if (!shot.aim || aim.priority > shot.aim->priority) shot.aim = &aim;
    if (shot.aim && !shot.place) {
        const Aim& chosen = *shot.aim;
        shot.place = BestSafe(
            [&](const Candidate& c) { return Steadiness(c, x0) - std::fabs(c.x - chosen.x); });
    }
    return shot;
}

}  // namespace bot
