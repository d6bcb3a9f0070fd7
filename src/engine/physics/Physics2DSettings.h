#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Layers a collider may be on (0 to 31): one bit each in a layer's mask of the layers it touches.
inline constexpr int kPhysicsLayerCount = 32;

// World-wide settings of the 2D physics, read when the world is made (gravity and the restitution
// threshold can also change later through PhysicsWorld2D).
struct Physics2DSettings {
    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // Contacts closing slower than this (m/s) do not bounce. Box2D's own 1 m/s would stop a block
    // that falls 5 cm dead. Bodies lying on something do not tremble at a low value: the bounce
    // is worked out from the speed they arrived with, which is nil for a body at rest.
    float velocityThreshold = 0.1f;
    // Box2D's pools are grown to hold this much at once when the world is made, so that play
    // within them allocates nothing. 0: they grow as play needs them.
    // Bodies, each with a box and a circle (its bodies, fixtures and shapes, the broadphase's
    // tree and its buffer of moved boxes).
    int reservedBodies = 0;
    int reservedContacts = 0;
    // Overlapping pairs of boxes that the broadphase reports in one step, whether or not they
    // touch: a body's box counts once with everything its box overlaps as it moves, so coins
    // thrown out together in one place make a pair of every two of them.
    int reservedPairs = 0;
};

}  // namespace engine
