/*
 * Checks how Rigidbody2D and its colliders stay in step with the scene: bodies come and go with
 * activation, take their mass and size from their shapes, and share their position with the
 * transform. Expected values are worked out by hand from gravity, the fixed step and simple
 * shapes, then compared after a known number of steps. Most tests go through the fixture's
 * StepFixed; Tumble drives the physics world directly, because its result is compared bit for bit
 * between two engines.
 */
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::ForceMode2D;
using engine::GameObject;
using engine::PhysicsWorld2D;
using engine::Quaternion;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using testing_support::CaseName;

// Both constants have to agree with the gravity and step length the fixture simulates with, as
// expected speeds and distances are computed from them.
constexpr float kGravity = 9.81f;
constexpr float kStep = 0.02f;

class PhysicsBodyTest : public testing_support::PhysicsFixture {};

// Reads the transform rather than the body, so the tests see the position other game code would
// see.
Vec3 At(const Rigidbody2D* rb) {
    return rb->gameObject().transform().Position();
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// --- Activation -------------------------------------------------------------------------------

TEST_F(PhysicsBodyTest, InactiveBodyIsNotSimulatedAndComesBackAtItsTransformAtRest) {
    Rigidbody2D* ball = Ball({0, 10});
    GameObject& object = ball->gameObject();
    StepFixed(30);
    // 30 steps are 0.6 s, which gives about -5.9 m/s. The ball needs a clear speed here for the
    // later check that it comes back at rest to mean anything.
    ASSERT_LT(ball->Velocity().y, -5.0f);
    int bodies = Physics().BodyCount();

    object.SetActive(false);
    EXPECT_EQ(Physics().BodyCount(), bodies - 1);
    Vec3 frozen = At(ball);
    StepFixed(30);
    EXPECT_EQ(At(ball), frozen);

    // Moved while it has no body, so the new body has to be created from the transform and not
    // from where the old one was.
    object.transform().SetPosition({4, 6, 1});
    object.SetActive(true);
    EXPECT_EQ(Physics().BodyCount(), bodies);
    ExpectNear(ball->Velocity(), {0, 0}, 1e-6f, "at rest");
    StepFixed();
    // A single step adds 9.81 * 0.02, about 0.196 m/s. Any speed left from the earlier fall would
    // show up here.
    ExpectNear(ball->Velocity(), {0, -kGravity * kStep}, 1e-4f, "one step of falling");
    EXPECT_NEAR(At(ball).x, 4.0f, 1e-5f);
    EXPECT_NEAR(At(ball).y, 6.0f, 0.01f);
    EXPECT_EQ(At(ball).z, 1.0f) << "z stays as the transform has it";
}

TEST_F(PhysicsBodyTest, VelocityGivenWhileInactiveIsTheOneItComesBackWith) {
    Rigidbody2D* ball = Ball({0, 10});
    // Without gravity the velocity can come only from what the test sets.
    ball->SetGravityScale(0.0f);
    ball->gameObject().SetActive(false);
    ball->SetVelocity({3, 0});
    ball->AddForce({0, 100}, ForceMode2D::Impulse);  // no body: dropped
    ball->gameObject().SetActive(true);
    ExpectNear(ball->Velocity(), {3, 0}, 1e-6f);
    // A second round trip without a new SetVelocity shows that the stored velocity was used up by
    // the first.
    ball->gameObject().SetActive(false);
    ball->gameObject().SetActive(true);
    ExpectNear(ball->Velocity(), {0, 0}, 1e-6f, "used once, not kept");
}

// The flags choose which component is added first and which is switched off at once and enabled
// later, so body and collider find each other in different orders.
struct EnableOrderCase {
    const char* name;
    bool colliderFirst;
    bool bodyEnabledLater;
    bool colliderEnabledLater;
};
// Names the case in test listings and failures, instead of its bytes.
void PrintTo(const EnableOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsEnableOrder : public PhysicsBodyTest,
                           public testing::WithParamInterface<EnableOrderCase> {};

TEST_P(PhysicsEnableOrder, ColliderEndsUpOnTheBodyOfItsObject) {
    const EnableOrderCase& p = GetParam();
    Floor();
    GameObject* ball = TestWorld().Create("ball");
    ball->transform().SetPosition({0, 3});
    Rigidbody2D* rb = nullptr;
    Collider2D* collider = nullptr;
    // The component is switched off right after it was added, so it has been enabled for a moment
    // before the object is left incomplete.
    auto addBody = [&] {
        rb = ball->AddComponent<Rigidbody2D>();
        if (p.bodyEnabledLater) rb->SetEnabled(false);
    };
    auto addCollider = [&] {
        collider = ball->AddComponent<CircleCollider2D>(0.5f);
        if (p.colliderEnabledLater) collider->SetEnabled(false);
    };
    if (p.colliderFirst) {
        addCollider();
        addBody();
    } else {
        addBody();
        addCollider();
    }
    // Runs with the object possibly incomplete. A body whose collider is still off falls only
    // about 0.2 m from y = 3 in this time, so it is well above the floor when the shape arrives.
    StepFixed(10);
    // The collider reports a body only while both components are enabled.
    bool whole = !p.bodyEnabledLater && !p.colliderEnabledLater;
    EXPECT_EQ(collider->AttachedRigidbody(), whole ? rb : nullptr);
    if (p.bodyEnabledLater) {
        EXPECT_NEAR(At(rb).y, 3.0f, 1e-5f) << "no body yet";
        rb->SetEnabled(true);
    }
    if (p.colliderEnabledLater) collider->SetEnabled(true);
    EXPECT_EQ(collider->AttachedRigidbody(), rb);

    // 2.4 s, while the fall of 2.5 m takes about 0.7 s, so the ball has landed and settled at its
    // radius, 0.5.
    StepFixed(120);
    EXPECT_NEAR(At(rb).y, 0.5f, 0.02f) << "fell and landed on its collider";

    rb->SetEnabled(false);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr) << "without its body it stands still";
    StepFixed(10);
    EXPECT_NEAR(At(rb).y, 0.5f, 0.02f);
}

// The flags stand in the order colliderFirst, bodyEnabledLater, colliderEnabledLater. The last
// argument names the tests after the cases, so the names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , PhysicsEnableOrder,
    testing::Values(EnableOrderCase{"BodyThenCollider", false, false, false},
                    EnableOrderCase{"ColliderThenBody", true, false, false},
                    EnableOrderCase{"BodyEnabledAfterTheCollider", false, true, false},
                    EnableOrderCase{"BodyAddedAfterTheColliderEnabledLater", true, true, false},
                    EnableOrderCase{"ColliderEnabledAfterTheBody", false, false, true}),
    CaseName());

TEST_F(PhysicsBodyTest, CopiesOfABodyMoveOnTheirOwnWithTheSettingsOfTheOriginal) {
    GameObject* tmpl = TestWorld().CreateTemplate("puck");
    auto* rb = tmpl->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetMass(3.0f);
    rb->SetFreezeRotation(true);
    tmpl->AddComponent<CircleCollider2D>(0.25f);
    EXPECT_EQ(Physics().BodyCount(), 0) << "a template has no body";

    auto* a = engine::Instantiate(*tmpl, {-5, 0, 0})->GetComponent<Rigidbody2D>();
    auto* b = engine::Instantiate(*tmpl, {5, 0, 0})->GetComponent<Rigidbody2D>();
    // Set before c is copied from a, so the check that c stays at rest proves that velocity is not
    // among the copied settings.
    a->SetVelocity({1, 0});
    // A copy of a live object gets a body of its own too.
    auto* c = engine::Instantiate(a->gameObject(), {0, 5, 0})->GetComponent<Rigidbody2D>();
    EXPECT_EQ(Physics().BodyCount(), 3);
    StepFixed(50);

    // 50 steps of 0.02 s at 1 m/s move it by 1, from -5 to -4.
    EXPECT_NEAR(At(a).x, -4.0f, 1e-3f);
    EXPECT_NEAR(At(b).x, 5.0f, 1e-6f);
    ExpectNear(At(c).XY(), {0, 5}, 1e-6f, "the copy starts at rest");
    for (Rigidbody2D* body : {a, b, c}) {
        EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
        EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);
        EXPECT_TRUE(body->FreezeRotation());
    }
}

// --- Forces and mass --------------------------------------------------------------------------

struct ForceCase {
    // One row per kind of push. For torques the vectors carry a single number in x, so the same
    // test body can serve both kinds.
    const char* name;
    ForceMode2D mode;
    bool torque;
    Vec2 applied;        // the force, or (torque, 0)
    Vec2 velocity;       // expected after one step (angular velocity in x, for torques)
    bool changesAtOnce;  // an impulse is visible before the step
};
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsForces : public PhysicsBodyTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForces, ChangeVelocityByWhatTheyAddOverMass) {
    const ForceCase& p = GetParam();
    // Mass 2, radius 0.5: the inertia of a disc, 0.5 m r^2 = 0.25.
    Rigidbody2D* body = Ball({0, 0});
    body->SetGravityScale(0.0f);
    // Drag would slow the spin during the step and spoil the exact expected value.
    body->SetAngularDrag(0.0f);
    body->SetMass(2.0f);
    auto velocity = [&] { return p.torque ? Vec2{body->AngularVelocity(), 0} : body->Velocity(); };
    if (p.torque)
        body->AddTorque(p.applied.x, p.mode);
    else
        body->AddForce(p.applied, p.mode);
    // Checked before any step, since an impulse changes velocity directly while a force has to
    // wait for the step to act over time.
    if (p.changesAtOnce) ExpectNear(velocity(), p.velocity, 1e-3f, "at once");
    StepFixed();
    ExpectNear(velocity(), p.velocity, 1e-3f, "after the step");
    // A second step without a new push must leave the velocity alone; a force that was not cleared
    // would double it.
    StepFixed();
    ExpectNear(velocity(), p.velocity, 1e-3f, "nothing carries into the next step");
}

constexpr float kRadToDeg = 180.0f / 3.14159265f;

INSTANTIATE_TEST_SUITE_P(
    , PhysicsForces,
    testing::Values(
        // F / m * dt
        ForceCase{"Force", ForceMode2D::Force, false, {4, -2}, {0.04f, -0.02f}, false},
        // J / m
        ForceCase{"Impulse", ForceMode2D::Impulse, false, {6, 1}, {3, 0.5f}, true},
        // T / I * dt, in degrees
        ForceCase{"Torque", ForceMode2D::Force, true, {5, 0}, {0.4f * kRadToDeg, 0}, false},
        ForceCase{
            "AngularImpulse", ForceMode2D::Impulse, true, {0.5f, 0}, {2 * kRadToDeg, 0}, true}),
    CaseName());

TEST_F(PhysicsBodyTest, MassFollowsTheCollidersUntilItIsSet) {
    GameObject* crate = TestWorld().Create("crate");
    auto* rb = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>(Vec2{2, 1});
    EXPECT_NEAR(rb->Mass(), 2.0f, 1e-4f) << "area times the density of 1";
    // Doubling the width makes the box 4 by 1. The mass is read after a step, once the new scale
    // has been taken up.
    crate->transform().SetLocalScale({2, 1, 1});
    StepFixed();
    EXPECT_NEAR(rb->Mass(), 4.0f, 1e-4f) << "a scaled object is a bigger shape";
    crate->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // With no shape left there is no area to derive a mass from, so it falls back to 1 and the
    // body can still be moved by gravity.
    EXPECT_FLOAT_EQ(rb->Mass(), 1.0f) << "without shapes";
    StepFixed();
    EXPECT_LT(rb->Velocity().y, 0.0f) << "and it still falls";
    crate->GetComponent<BoxCollider2D>()->SetEnabled(true);

    // From here the mass is fixed: neither a new circle nor a box that is switched off may change
    // it.
    rb->SetMass(0.5f);
    crate->AddComponent<CircleCollider2D>(1.0f)->SetOffset({0, 2});
    EXPECT_NEAR(rb->Mass(), 0.5f, 1e-5f);
    crate->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_NEAR(rb->Mass(), 0.5f, 1e-5f);
}

// --- Keeping transforms and bodies together ---------------------------------------------------

TEST_F(PhysicsBodyTest, TransformFollowsTheBodyAndCodeThatMovesTheTransformMovesTheBody) {
    Rigidbody2D* puck = Ball({0, 0});
    puck->SetGravityScale(0.0f);
    puck->SetAngularDrag(0.0f);
    puck->SetVelocity({2, 0});
    puck->SetAngularVelocity(90.0f);
    // 50 steps are one second, so 2 m/s and 90 degrees per second give x = 2 and a quarter turn.
    StepFixed(50);
    EXPECT_NEAR(At(puck).x, 2.0f, 1e-3f);
    EXPECT_NEAR(puck->gameObject().transform().Rotation().ZDegrees(), 90.0f, 0.1f);

    puck->gameObject().transform().SetPosition({-5, 3, 0});
    StepFixed();
    // The moved transform is taken over before the step, which then adds 2 * 0.02 = 0.04 to x.
    EXPECT_NEAR(At(puck).x, -5.0f + 2.0f * kStep, 1e-4f) << "teleported, still moving";
    EXPECT_NEAR(At(puck).y, 3.0f, 1e-5f);
    ExpectNear(puck->Velocity(), {2, 0}, 1e-5f);
    ExpectNear(puck->Position(), At(puck).XY(), 1e-5f);
}

TEST_F(PhysicsBodyTest, StandaloneColliderMovedByCodeTakesWhatRestsOnItAlong) {
    GameObject* floor = Floor();
    Rigidbody2D* ball = Ball({0, 1.0f});
    StepFixed(60);
    ASSERT_NEAR(At(ball).y, 0.5f, 0.02f);
    // The floor's centre lies 0.5 below its surface, so the surface is now at -2 and the ball's
    // centre should come to rest at -1.5. The ball has lain still for a while and has to start
    // falling again by itself.
    floor->transform().SetPosition({0, -2.5f, 0});
    StepFixed(90);
    EXPECT_NEAR(At(ball).y, -1.5f, 0.02f);
}

// The scale's x goes on a parent and its y on the object itself, so the collider has to combine
// both.
struct ScaleCase {
    const char* name;
    bool box;
    Vec3 scale;
    float restHeight;  // of the centre, on a floor at y = 0
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsScale : public PhysicsBodyTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsScale, ColliderSizeFollowsTheObjectScale) {
    const ScaleCase& p = GetParam();
    Floor();
    GameObject* parent = TestWorld().Create("parent");
    parent->transform().SetLocalScale({p.scale.x, 1, 1});
    GameObject* thing = TestWorld().Create("thing");
    // Parented before the position is set, so the scaled parent is already in effect when the
    // object is placed.
    thing->transform().SetParent(parent);
    thing->transform().SetPosition({0, 4, 0});
    thing->transform().SetLocalScale({1, p.scale.y, 1});
    auto* rb = thing->AddComponent<Rigidbody2D>();
    // Keeps the box flat, so its rest height is exactly half its scaled height.
    rb->SetFreezeRotation(true);
    if (p.box)
        thing->AddComponent<BoxCollider2D>(Vec2{1, 1});
    else
        thing->AddComponent<CircleCollider2D>(0.5f);
    StepFixed(120);
    EXPECT_NEAR(At(rb).y, p.restHeight, 0.02f);
}

// A circle cannot be stretched, so its radius 0.5 grows by the larger absolute scale: 1 and -3
// give 1.5. The box of height 1 scaled by 2 rests at 1.0.
INSTANTIATE_TEST_SUITE_P(
    , PhysicsScale,
    testing::Values(ScaleCase{"Circle", false, {1, 1, 1}, 0.5f},
                    ScaleCase{"CircleScaledByItsParent", false, {2, 1, 1}, 1.0f},
                    ScaleCase{"CircleTakesTheLargerAxis", false, {1, -3, 1}, 1.5f},
                    ScaleCase{"BoxScaledOnEachAxis", true, {3, 2, 1}, 1.0f}),
    CaseName());

// --- Determinism ------------------------------------------------------------------------------

// A pile of crates and balls tumbling onto the floor, as positions and angles after 3 seconds.
std::vector<float> Tumble() {
    GameObject* floor = TestWorld().Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider2D>(Vec2{8, 1});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = TestWorld().Create("piece");
        // Pieces start 0.9 apart in height, in four columns, each turned 17 degrees further than
        // the last. The uneven pile makes many contacts, where a difference in order would soon
        // spread to the result.
        o->transform().SetPositionAndRotation(
            {0.3f * static_cast<float>(i % 4) - 0.5f, 1.0f + 0.9f * static_cast<float>(i), 0},
            Quaternion::Euler(0, 0, 17.0f * static_cast<float>(i)));
        bodies.push_back(o->AddComponent<Rigidbody2D>());
        if (i % 2)
            o->AddComponent<BoxCollider2D>(Vec2{0.8f, 0.5f});
        else
            o->AddComponent<CircleCollider2D>(0.3f);
    }
    auto* physics = PhysicsWorld2D::Of(TestWorld());
    // Contacts are dispatched after each step, as a complete step needs both. 150 steps of 0.02 s
    // make the 3 seconds.
    for (int i = 0; i < 150; ++i) {
        physics->Step(kStep);
        physics->DispatchContacts();
    }
    std::vector<float> state;
    for (Rigidbody2D* rb : bodies) {
        Vec3 p = At(rb);
        state.insert(state.end(), {p.x, p.y, rb->gameObject().transform().Rotation().ZDegrees()});
    }
    return state;
}

TEST_F(PhysicsBodyTest, SameSceneAndStepsGiveTheSameResult) {
    std::vector<float> first = Tumble();
    // The old engine is destroyed before the new one is built. A plain assignment would build the
    // new one first, and both would exist for a moment.
    m_engine.reset();
    m_engine = std::make_unique<engine::Engine>();
    Eng().SetPhysics(std::make_unique<PhysicsWorld2D>());
    Load([] {});
    std::vector<float> second = Tumble();
    // Compared exactly, without a tolerance: 12 pieces with x, y and angle give 36 floats, and one
    // differing bit is a failure.
    EXPECT_EQ(first, second);
}

}  // namespace
