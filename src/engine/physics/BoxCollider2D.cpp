/*
 * Turns the size and offset into a Box2D polygon at the object's scale; a new size replaces a live
 * fixture through Rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Box2D cannot make a polygon smaller than its own tolerances.
constexpr float kMinimumHalfExtent = 0.005f;
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
    m_size = size;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    // SetAsBox takes half sizes: width 2 at scale -3 gives 3, and width 0 gives 0.005.
    float hx = std::max(std::fabs(m_size.x * scale.x) * 0.5f, kMinimumHalfExtent);
    float hy = std::max(std::fabs(m_size.y * scale.y) * 0.5f, kMinimumHalfExtent);
    Vec2 offset = Offset();
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    // Box2D clones the shape, so a local one will do.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace engine
