#pragma once

#include "engine/math/Vec2.h"
#include "scenes/Tuning.h"

namespace bot {

// What a practised player knows of the field without measuring it: where the floor and the
// shooter's line are, how hard things fall, how fast the cannon follows the finger and how fast
// its bullets climb. The walls are the screen edges, read from the camera each frame.
struct FieldGeometry {
    float gravity = -scenes::tuning::kGravity.y;
    float floorTop = scenes::tuning::kGroundTop;
    float wallX = scenes::tuning::kFieldHalfWidth;
    float shooterY = scenes::tuning::kShooterY;
    engine::Vec2 shooterHalfSize = scenes::tuning::kShooterHitBox * 0.5f;
    // The cannon closes on the finger's x with a critically damped follow of this smooth time.
    float shooterSmoothTime = 0.08f;
    // Bullets leave the muzzles about this far above the shooter's centre and climb at this
    // speed (units per second).
    float muzzleRise = 0.5f;
    float bulletSpeed = 18.75f;
    // A block slides in from the edge at this speed before it drops.
    float entrySpeed = 2.0f;
    float coinHalfSize = scenes::tuning::kCoinSize * 0.5f;
    float coinBounciness = scenes::tuning::kCoinBounciness;
};

}  // namespace bot
