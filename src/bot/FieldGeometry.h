#pragma once

#include "engine/math/Vec2.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "scenes/Tuning.h"
#include "shooter/Bullet.h"
#include "shooter/ShooterController.h"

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
    float shooterSmoothTime = shooter::ShooterController::kSmoothTime;
    // Bullets leave the muzzles about this far above the shooter's centre (each cannon look has
    // its own barrels, from 0.36 to 0.56 high) and climb at the speed their launch force gives
    // over one physics step.
    float muzzleRise = 0.5f;
    float bulletSpeed =
        shooter::Bullet::kLaunchForce * engine::Time::kFixedDeltaTime / scenes::tuning::kBulletMass;
    // A block slides in from the edge at this speed before it drops.
    float entrySpeed = gameplay::CircleBlock::kEntrySpeed;
    float coinHalfSize = scenes::tuning::kCoinSize * 0.5f;
    float coinBounciness = scenes::tuning::kCoinBounciness;
};

}  // namespace bot
