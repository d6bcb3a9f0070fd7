#pragma once

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DSettings.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/time/Time.h"

namespace bench {

// One step of a bare Box2D world as the game steps its own: the fixed step, the default
// iterations of the physics settings.
inline void StepAsTheGame(b2World& world) {
    const engine::Physics2DSettings settings;
    world.Step(engine::Time::kFixedDeltaTime, settings.velocityIterations,
               settings.positionIterations);
}

// Copies every body of the game's Box2D world, with its fixtures, velocities, mass and state,
// into `into` (a fresh world), so a bare Box2D step of exactly the same bodies can be timed beside
// the game's. The game's layer matrix becomes plain category and mask bits; the copy has no
// listener and no filter callback, as a bare Box2D program would.
inline void CopyWorld(const engine::PhysicsWorld2D& game, b2World& into) {
    b2World& from = const_cast<b2World&>(game.Box2DWorldForBenchmarks());
    into.SetGravity(from.GetGravity());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = into.CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            if (auto* collider =
                    reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer)) {
                const int layer = collider->Layer();
                fd.filter.categoryBits = static_cast<uint16>(1u << layer);
                uint16 mask = 0;
                for (int other = 0; other < 16; ++other)
                    if (game.GetLayerCollision(layer, other))
                        mask = static_cast<uint16>(mask | (1u << other));
                fd.filter.maskBits = mask;
            }
            copy->CreateFixture(&fd);
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
    }
}

}  // namespace bench
