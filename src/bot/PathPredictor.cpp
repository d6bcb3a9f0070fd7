#include "bot/PathPredictor.h"

#include <cmath>

#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"

namespace bot {

namespace {

using engine::Vec2;

// The physics runs at 50 steps a second with the velocity updated before the position; stepping
// the same way keeps the extrapolation on the simulated arc rather than the ideal parabola.
constexpr float kPhysicsStep = engine::Time::kFixedDeltaTime;

int SubstepsFor(float step) {
    int n = static_cast<int>(std::ceil(step / kPhysicsStep - 1e-4f));
    return n < 1 ? 1 : n;
}

// Where the centre of a thing of this half size can go (above the floor, between the walls),
// and how a step is cut into physics steps.
struct Room {
    float floorY;
    float left;
    float right;
    int substeps;
    float h;
};

Room RoomFor(const FieldGeometry& geometry, float half, float step) {
    const int substeps = SubstepsFor(step);
    return {geometry.floorTop + half, -geometry.wallX + half, geometry.wallX - half, substeps,
            step / static_cast<float>(substeps)};
}

}  // namespace

float PathPredictor::DropSpeed(float radius) {
    // A block is pushed in with the same impulse whatever its size, so the lighter the faster.
    const auto& radii = scenes::tuning::kBlockRadius;
    const auto& masses = scenes::tuning::kBlockMass;
    size_t nearest = 0;
    for (size_t i = 1; i < radii.size(); ++i)
        if (std::fabs(radii[i] - radius) < std::fabs(radii[nearest] - radius)) nearest = i;
    return gameplay::CircleBlock::kDropImpulse / masses[nearest];
}

void PathPredictor::PredictBlock(const BlockSighting& block, float step, int count,
                                 Vec2* out) const {
    const float r = block.radius;
    const float g = m_geometry.gravity;
    const auto [floorY, left, right, substeps, h] = RoomFor(m_geometry, r, step);

    Vec2 p = block.position;
    Vec2 v = block.velocity;
    // A block sliding in: how long until it drops, and which way it is pushed then.
    float slide = 0.0f;
    float inwards = p.x < 0.0f ? 1.0f : -1.0f;
    if (block.entering) {
        float dropX = p.x < 0.0f ? left : right;
        slide = std::fabs(p.x - dropX) / m_geometry.entrySpeed;
        v = {0.0f, 0.0f};
    }

    for (int k = 0; k < count; ++k) {
        for (int s = 0; s < substeps; ++s) {
            if (slide > 0.0f) {
                float moved = slide < h ? slide : h;
                p.x += inwards * m_geometry.entrySpeed * moved;
                slide -= moved;
                if (slide <= 0.0f) v = {inwards * DropSpeed(r), 0.0f};
                continue;
            }
            v.y -= g * h;
            p += v * h;
            if (p.y < floorY) {
                p.y = 2.0f * floorY - p.y;
                if (v.y < 0.0f) v.y = -v.y;
            }
            if (p.x < left) {
                p.x = 2.0f * left - p.x;
                if (v.x < 0.0f) v.x = -v.x;
            } else if (p.x > right) {
                p.x = 2.0f * right - p.x;
                if (v.x > 0.0f) v.x = -v.x;
            }
        }
        out[k] = p;
    }
}

void PathPredictor::PredictCoin(const CoinSighting& coin, float step, int count, Vec2* out) const {
    const float g = m_geometry.gravity;
    const float bounce = m_geometry.coinBounciness;
    const auto [floorY, left, right, substeps, h] =
        RoomFor(m_geometry, m_geometry.coinHalfSize, step);

    Vec2 p = coin.position;
    Vec2 v = coin.velocity;
    for (int k = 0; k < count; ++k) {
        for (int s = 0; s < substeps; ++s) {
            v.y -= g * h;
            p += v * h;
            if (p.y < floorY) {
                p.y = floorY;
                // Slow landings do not bounce: the coin settles.
                v.y = v.y < -1.0f ? -v.y * bounce : 0.0f;
            }
            if (p.x < left) {
                p.x = left;
                v.x = -v.x * bounce;
            } else if (p.x > right) {
                p.x = right;
                v.x = -v.x * bounce;
            }
        }
        out[k] = p;
    }
}

}  // namespace bot
