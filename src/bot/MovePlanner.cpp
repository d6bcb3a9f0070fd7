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
    const size_t most = kGridPlaces + FieldView::kMaxBlocks + FieldView::kMaxCoins + 1;
    static_assert(kGridPlaces + FieldView::kMaxBlocks + FieldView::kMaxCoins + 1 <= 256,
                  "a candidate's index fits a byte");
    m_candidates.reserve(most);
    m_bounds.resize(most);
    m_open.reserve(most);
    m_aims.reserve(FieldView::kMaxBlocks);
    m_byPriority.reserve(FieldView::kMaxBlocks);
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
    // frame it could fall in. Only the steps a place is looked at in need their frames, and the
    // last one the run's length.
    const float frameSeconds = std::clamp(timing.frameSeconds, kStep / 4.0f, kStep * 2.0f);
    auto schedule = [&](int k) {
        const float due = kStep * static_cast<float>(k + 1);
        auto frameOf = [&](float lead) {
            return static_cast<int>(std::ceil((due - lead) / frameSeconds - 1e-4f)) - 1;
        };
        int first = std::clamp(frameOf(timing.stepLeadMax), 0, kMaxFrames - 1);
        int last = std::clamp(frameOf(timing.stepLeadMin), first, kMaxFrames - 1);
        m_stepFrames[static_cast<size_t>(k)] = {first, last};
    };
    for (int s = 0; s < m_busyStepCount; ++s)
        schedule(m_busySteps[static_cast<size_t>(s)]);
    schedule(kSteps - 1);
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

void MovePlanner::Evaluate(Candidate& c, float x0, float v0, Depth depth) const {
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
                if (gap < Margin(k) && c.firstHit == kSteps) {
                    c.firstHit = k;
                    if (depth == Depth::FirstHit) return;
                }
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

const MovePlanner::Candidate& MovePlanner::Evaluated(size_t index, Depth depth) {
    Candidate& c = m_candidates[index];
    if (c.depth < depth) {
        Evaluate(c, m_x0, m_v0, depth);
        // A safe place's figures are whole however far they were asked for.
        c.depth = c.firstHit == kSteps ? Depth::Whole : depth;
    }
    return c;
}

void MovePlanner::EvaluateAll() {
    for (size_t i = 0; i < m_candidates.size(); ++i)
        Evaluated(i, Depth::Whole);
}

bool MovePlanner::StillForeseen(const FieldView& view, float seconds) const {
    // A plan made when nowhere was safe is made anew every frame, as is one grown old.
    if (!m_planned || m_plan.goal == Goal::Escape || m_planAge + 1 >= kPlanFrames) return false;
    const auto& blocks = view.Blocks();
    const auto& coins = view.Coins();
    if (blocks.size() != m_plannedBlocks || coins.size() != m_plannedCoins) return false;
    // The physics steps run since the plan: as many as fit in the time, or one more. Where a
    // path was stepped to, its speed is the last step's move; at the plan, the speed seen then.
    const int steps = std::min(static_cast<int>(seconds / kStep) + 1, kSteps);
    auto onPath = [&](Vec2 at, Vec2 velocity, bool sliding, const Vec2* path, Vec2 start) {
        for (int k = 0; k <= steps; ++k) {
            if (std::fabs(at.x - path[k].x) > kForeseen || std::fabs(at.y - path[k].y) > kForeseen)
                continue;
            // A block sliding in is moved along the edge, not by its body: its place is enough.
            if (sliding) return true;
            const Vec2 foreseen = k == 0 ? start : (path[k] - path[k - 1]) * (1.0f / kStep);
            if (std::fabs(velocity.x - foreseen.x) <= kForeseenSpeed &&
                std::fabs(velocity.y - foreseen.y) <= kForeseenSpeed)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].id != m_plannedIds[i] ||
            !onPath(blocks[i].position, blocks[i].velocity, blocks[i].entering,
                    &m_blockPaths[i * kPathLength], m_plannedSpeeds[i]))
            return false;
    for (size_t i = 0; i < coins.size(); ++i)
        if (!onPath(coins[i].position, coins[i].velocity, false, &m_coinPaths[i * kPathLength],
                    m_plannedSpeeds[FieldView::kMaxBlocks + i]))
            return false;
    return true;
}

MovePlanner::Decision MovePlanner::Plan(const FieldView& view, float shooterVelocity,
                                        const Timing& timing) {
    // A player does not weigh every place anew each frame: while the blocks and coins go where
    // the last plan foresaw, its choice stands (a plan looks 1.5 s ahead; a kept one is a few
    // frames older). Anything unforeseen (a hit that pushes a block, a bounce, a block or coin
    // come or gone) asks for a new plan, as does one made with nowhere safe.
    m_sincePlan += timing.frameSeconds;
    m_kept = StillForeseen(view, m_sincePlan);
    if (m_kept) {
        ++m_planAge;
        return m_plan;
    }
    m_plan = MakePlan(view, shooterVelocity, timing);
    m_planned = true;
    m_planAge = 0;
    m_sincePlan = 0.0f;
    m_plannedBlocks = view.Blocks().size();
    m_plannedCoins = view.Coins().size();
    for (size_t i = 0; i < m_plannedBlocks; ++i) {
        m_plannedIds[i] = view.Blocks()[i].id;
        m_plannedSpeeds[i] = view.Blocks()[i].velocity;
    }
    for (size_t i = 0; i < m_plannedCoins; ++i)
        m_plannedSpeeds[FieldView::kMaxBlocks + i] = view.Coins()[i].velocity;
    return m_plan;
}

MovePlanner::Decision MovePlanner::MakePlan(const FieldView& view, float shooterVelocity,
                                            const Timing& timing) {
    const float x0 = view.ShooterX();
    m_x0 = x0;
    m_v0 = shooterVelocity;
    PredictAll(view);
    ScheduleFrames(timing);
    AimAtBlocks(view);
    CollectCandidates(view);

    // Every choice below is among the safe places; with none, the place hit last. A coin within
    // a safe run comes first: it fades in a few seconds, and winning the level clears the field
    // of it. Only coins ask for every place's run: the other choices look at the places that
    // could still win them.
    if (!view.Coins().empty()) {
        EvaluateAll();
        const Candidate* coin = BestSafe([&](const Candidate& c) {
            return c.coinValue > 0.0f ? c.coinValue - 0.1f * std::fabs(c.x - x0) + Steadiness(c, x0)
                                      : -1e9f;
        });
        if (!coin) return Decide(LeastHit(x0), Goal::Escape, 0);
        if (coin->coinValue > 0.0f) return Decide(*coin, Goal::Coin, 0);
    }

    const Shot shot = ChooseShot(x0);
    if (shot.place) {
        m_lastTarget = shot.aim->id;
        return Decide(*shot.place, Goal::Shoot, shot.aim->id);
    }
    if (shot.aim) return Decide(LeastHit(x0), Goal::Escape, 0);

    // Nothing to shoot: wait in the middle, furthest from a block dropping in from either side.
    const Candidate* idle =
        BestSafe([&](const Candidate& c) { return Steadiness(c, x0) - 0.5f * std::fabs(c.x); });
    if (!idle) return Decide(LeastHit(x0), Goal::Escape, 0);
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

const MovePlanner::Candidate& MovePlanner::LeastHit(float x0) {
    EvaluateAll();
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

template <class Score, class Within>
const MovePlanner::Candidate* MovePlanner::BestSafe(Score&& score, Within&& within, float low,
                                                    float high) {
    const size_t n = m_candidates.size();
    // The grid's places come first, left to right: only those about [low, high] are looked at,
    // the others one by one.
    const float wall = m_geometry.wallX;
    const float spacing = 2.0f * wall / static_cast<float>(kGridPlaces - 1);
    auto gridPlace = [&](float x, long pad) {
        const float at = std::clamp((x + wall) / spacing, -1.0f, static_cast<float>(kGridPlaces));
        return static_cast<size_t>(std::clamp(static_cast<long>(std::floor(at)) + pad, 0L,
                                              static_cast<long>(kGridPlaces)));
    };
    const size_t gridFirst = gridPlace(low, -1);
    const size_t gridEnd = gridPlace(high, 2);
    m_open.clear();
    auto mark = [&](size_t i) {
        const Candidate& c = m_candidates[i];
        if (!within(c)) return;
        Candidate roomy = c;
        roomy.clearance = kClearanceCap;
        m_bounds[i] = score(roomy);
        m_open.push_back(static_cast<uint8_t>(i));
    };
    for (size_t i = gridFirst; i < gridEnd; ++i)
        mark(i);
    for (size_t i = kGridPlaces; i < n; ++i)
        mark(i);

    const Candidate* pick = nullptr;
    size_t pickIndex = 0;
    float top = 0.0f;
    auto consider = [&](size_t i) {
        const Candidate& c = Evaluated(i);
        if (c.firstHit != kSteps) return;
        const float value = score(c);
        if (!pick || value > top || (value == top && i < pickIndex)) {
            pick = &c;
            pickIndex = i;
            top = value;
        }
    };
    // The most promising places first, until one is safe; then every other that could reach
    // its score. A place looked at leaves the list.
    constexpr int kTries = 3;
    for (int tries = 0; tries < kTries && !pick && !m_open.empty(); ++tries) {
        size_t best = 0;
        for (size_t j = 1; j < m_open.size(); ++j)
            if (m_bounds[m_open[j]] > m_bounds[m_open[best]]) best = j;
        const size_t i = m_open[best];
        m_open[best] = m_open.back();
        m_open.pop_back();
        consider(i);
    }
    for (uint8_t i : m_open)
        if (!pick || m_bounds[i] >= top) consider(i);
    return pick;
}

MovePlanner::Shot MovePlanner::ChooseShot(float x0) {
    // The best block that can be shot from a safe place; failing that, the safe place nearest
    // under the best block. The blocks are tried best first (in their order among equals): the
    // first with a safe place under it is the shot.
    m_byPriority.clear();
    for (const Aim& aim : m_aims) {
        auto at = m_byPriority.end();
        while (at != m_byPriority.begin() && (*(at - 1))->priority < aim.priority)
            --at;
        m_byPriority.insert(at, &aim);
    }
    Shot shot;
    for (const Aim* aim : m_byPriority) {
        const Candidate* under = BestSafe(
            [&](const Candidate& c) { return Steadiness(c, x0) - std::fabs(c.x - aim->x); },
            [&](const Candidate& c) { return std::fabs(c.x - aim->x) <= aim->window; },
            aim->x - aim->window - 0.01f, aim->x + aim->window + 0.01f);
        if (under) {
            shot.aim = aim;
            shot.place = under;
            return shot;
        }
    }
    if (m_byPriority.empty()) return shot;
    const Aim& chosen = *m_byPriority.front();
    shot.aim = &chosen;
    shot.place =
        BestSafe([&](const Candidate& c) { return Steadiness(c, x0) - std::fabs(c.x - chosen.x); });
    return shot;
}

}  // namespace bot
