/*
 * Builds a Box2D circle from the radius and offset; a new radius replaces a live fixture through
 * Rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinimumRadius = 0.005f;
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    // A circle cannot stretch into an ellipse, so one factor serves both axes: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vec2 offset = Offset();
    b2CircleShape shape;
    shape.m_radius = std::max(std::fabs(m_radius) * s, kMinimumRadius);
    shape.m_p.Set(offset.x * scale.x, offset.y * scale.y);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace engine
