#pragma once

#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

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

// Every proxy id in a broadphase.
inline std::vector<int32> ProxyIds(const b2BroadPhase& broadPhase) {
    struct Collect {
        std::vector<int32> ids;
        bool QueryCallback(int32 id) {
            ids.push_back(id);
            return true;
        }
    } collect;
    b2AABB everywhere;
    everywhere.lowerBound = b2Vec2(-1e9f, -1e9f);
    everywhere.upperBound = b2Vec2(1e9f, 1e9f);
    broadPhase.Query(&collect, everywhere);
    return std::move(collect.ids);
}

inline const b2BroadPhase& BroadPhaseOf(const b2World& world) {
    return world.GetContactManager().m_broadPhase;
}

// The game's fixture that a fixture of a copy was made from (the copy keeps it as its user
// data, which bare Box2D never reads).
inline const b2Fixture* OriginalOf(b2Fixture& copied) {
    return reinterpret_cast<const b2Fixture*>(copied.GetUserData().pointer);
}

// Which broadphase boxes the copy starts with.
enum class Boxes {
    // Each proxy's fat box as it is in the game's broadphase, so that every body leaves its box
    // and goes back into the tree on the same step as in the game. A bullet flies nearly a whole
    // box margin a step, and the gun fires a volley every frame, so in the game neighbouring
    // bullets re-enter on alternate steps and each reports its pairs.
    AsInTheGame,
    // A fresh box around each body, as Box2D makes when a fixture is created: every bullet of
    // the copy then re-enters on the same steps as all the others, which reports a pair of two
    // moving bullets once instead of twice.
    Fresh,
};

// Gives every proxy of `copy` (made by CopyWorld from `game`) the fat box that its fixture has
// in the game's broadphase. Box2D fattens the box it is given by its margin, so it is handed
// the game's box less that margin, with no displacement; it keeps a box that still nearly fits,
// so the proxy is first moved far away. The moves are pending pairs, found by the copy's next
// step.
inline void CopyFatBoxes(const b2World& game, b2World& copy) {
    const b2BroadPhase& from = BroadPhaseOf(game);
    std::map<std::pair<const b2Fixture*, int32>, int32> gameProxy;
    for (const int32 id : ProxyIds(from)) {
        const auto* p = static_cast<const b2FixtureProxy*>(from.GetUserData(id));
        gameProxy[{p->fixture, p->childIndex}] = id;
    }
    // The copy is our own world; Box2D only hands its broadphase out read-only.
    auto& into = const_cast<b2BroadPhase&>(BroadPhaseOf(copy));
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    const b2Vec2 far(1e4f, 1e4f);
    for (const int32 id : ProxyIds(into)) {
        const auto* p = static_cast<const b2FixtureProxy*>(into.GetUserData(id));
        const auto found = gameProxy.find({OriginalOf(*p->fixture), p->childIndex});
        if (found == gameProxy.end()) continue;
        const b2AABB fat = from.GetFatAABB(found->second);
        b2AABB away;
        away.lowerBound = fat.lowerBound + far;
        away.upperBound = fat.upperBound + far;
        b2AABB inner;
        inner.lowerBound = fat.lowerBound + margin;
        inner.upperBound = fat.upperBound - margin;
        into.MoveProxy(id, away, b2Vec2_zero);
        into.MoveProxy(id, inner, b2Vec2_zero);
    }
}

// The fat box of every proxy of a world, by the game's fixture and child that it stands for:
// in the game's world its own, in a copy the one it was copied from.
using FatBoxMap = std::map<std::pair<const b2Fixture*, int32>, b2AABB>;
inline FatBoxMap FatBoxes(const b2World& world, bool isCopy) {
    const b2BroadPhase& broadPhase = BroadPhaseOf(world);
    FatBoxMap boxes;
    for (const int32 id : ProxyIds(broadPhase)) {
        const auto* p = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(id));
        const b2Fixture* key = isCopy ? OriginalOf(*p->fixture) : p->fixture;
        boxes[{key, p->childIndex}] = broadPhase.GetFatAABB(id);
    }
    return boxes;
}

// The proxies that went back into the tree between two looks at the same world: their fat box
// changed. Box2D reuses a freed fixture's memory, so a bullet ended and another fired in
// between may share a key; a proxy counts only where its new box still overlaps its old one,
// as a box made again around a body that left it always does.
inline std::vector<std::pair<const b2Fixture*, int32>> Reentered(const FatBoxMap& before,
                                                                 const FatBoxMap& after) {
    std::vector<std::pair<const b2Fixture*, int32>> moved;
    for (const auto& [key, box] : after) {
        const auto old = before.find(key);
        if (old == before.end()) continue;
        const b2AABB& a = old->second;
        const bool same = a.lowerBound == box.lowerBound && a.upperBound == box.upperBound;
        if (!same && b2TestOverlap(a, box)) moved.push_back(key);
    }
    return moved;
}

// Copies every body of the game's Box2D world, with its fixtures, velocities, mass and state,
// into `into` (a fresh world), so a bare Box2D step of exactly the same bodies can be timed beside
// the game's. The game's layer matrix becomes plain category and mask bits; the copy has no
// listener and no filter callback, as a bare Box2D program would. Each copied fixture keeps the
// game's fixture as its user data (see OriginalOf).
inline void CopyWorld(const engine::PhysicsWorld2D& game, b2World& into,
                      Boxes boxes = Boxes::AsInTheGame) {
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
            fd.userData.pointer = reinterpret_cast<uintptr_t>(f);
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
    if (boxes == Boxes::AsInTheGame) CopyFatBoxes(from, into);
}

}  // namespace bench
