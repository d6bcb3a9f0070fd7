/*
 * Checks what happens when bodies touch: bouncing, material changes, the data given to contact
 * callbacks, handlers that remove objects in the middle of delivery, and layers that ignore each
 * other. Small components attached to the objects record or react to the callbacks, and the tests
 * read their counters after a number of fixed steps. Counters that must outlive a destroyed
 * component live in the test and are reached through a pointer. The last fixture repeats a simple
 * landing in a world created with reserved pools.
 */
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::PhysicsMaterial2D;
using engine::PhysicsWorld2D;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using testing_support::CaseName;

constexpr float kGravity = 9.81f;

// Remembers what the contact callbacks told its object.
class ContactLog : public engine::Component {
    ENGINE_COMPONENT(ContactLog)
  public:
    // The fields hold the latest callback's data, while the two counters add up over the
    // component's life. Pointers stay null until a first contact.
    int collisions = 0;
    int triggers = 0;
    int* tally = nullptr;  // counts collisions beyond this component's life
    GameObject* other = nullptr;
    Collider2D* otherCollider = nullptr;
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* otherBody = nullptr;
    Collider2D* triggeredBy = nullptr;
    int points = 0;
    Vec2 point{};
    Vec2 normal{};
    Vec2 relativeVelocity{};

    // Copies out what the tests need. In the collision data gameObject() and collider() are the
    // other side, and otherCollider() is this object's own.
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisions;
        if (tally) ++*tally;
        other = &c.gameObject();
        otherCollider = &c.collider();
        ownCollider = &c.otherCollider();
        otherBody = c.rigidbody();
        points = c.ContactCount();
        // The first contact point is read only if there is one; otherwise point and normal keep
        // their earlier values.
        if (points > 0) {
            point = c.GetContact(0).point;
            normal = c.GetContact(0).normal;
        }
        relativeVelocity = c.relativeVelocity;
    }
    void OnTriggerEnter2D(Collider2D& by) override {
        ++triggers;
        triggeredBy = &by;
    }
};

class PhysicsContactTest : public testing_support::PhysicsFixture {
  protected:
    static float Y(const Rigidbody2D* rb) { return rb->gameObject().transform().Position().y; }

    // Steps until the body has bounced `bounces` times and reports the top of the last rise;
    // -1 if it stopped bouncing first.
    float ApexAfterBounce(Rigidbody2D* rb, int bounces) {
        // Counts bounces from the moment of the call, so a later call continues from the current
        // state and does not include earlier bounces. The limit of 3000 steps, 60 s, ends the
        // search for a ball that has come to rest.
        int seen = 0;
        bool rising = false;
        float apex = -1.0f;
        for (int i = 0; i < 3000; ++i) {
            StepFixed();
            float vy = rb->Velocity().y;
            // A rise starts above 0.05 m/s, not above 0, so the tiny movements of a resting ball
            // are not taken for bounces.
            if (!rising && vy > 0.05f) {
                rising = true;
                ++seen;
                apex = Y(rb);
            } else if (rising && vy <= 0.0f) {
                // The rise is over once the speed is no longer upward. The highest position seen
                // is returned if this was the wanted bounce; otherwise the search goes on with the
                // next one.
                rising = false;
                if (seen == bounces) return apex;
            }
            if (rising) apex = std::max(apex, Y(rb));
        }
        return -1.0f;
    }
};

// --- Bouncing ---------------------------------------------------------------------------------

struct BounceCase {
    // Each row gives the drop height and which of the two surfaces bounces. Either one alone must
    // be enough.
    const char* name;
    float dropHeight;  // from the ball's rest height
    bool bouncyBall;
    bool bouncyFloor;
};
// Names the case in test listings and failures, instead of its bytes.
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsBounce : public PhysicsContactTest, public testing::WithParamInterface<BounceCase> {};

TEST_P(PhysicsBounce, BallWithBounceOneComesBackToTheHeightItFellFrom) {
    const BounceCase& p = GetParam();
    // Bounciness 1 gives back the full speed, so the ball should rise as high as it fell.
    auto bouncy = std::make_shared<PhysicsMaterial2D>(1.0f, 0.4f);
    GameObject* floor = Floor();
    if (p.bouncyFloor) floor->GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
    // The ball's radius is 0.5, so its centre starts that much above the drop height; the same 0.5
    // is taken off each measured top.
    Rigidbody2D* ball = Ball({0, 0.5f + p.dropHeight});
    if (p.bouncyBall) ball->gameObject().GetComponent<Collider2D>()->SetSharedMaterial(bouncy);

    float first = ApexAfterBounce(ball, 1) - 0.5f;
    EXPECT_NEAR(first, p.dropHeight, 0.1f * p.dropHeight) << "first bounce";
    // The first bounce is already over, so four more make this the fifth. A small loss per bounce
    // would add up and leave the 10 percent margin.
    float fifth = ApexAfterBounce(ball, 4) - 0.5f;
    EXPECT_NEAR(fifth, p.dropHeight, 0.1f * p.dropHeight) << "it keeps bouncing";
}

// The drops reach from 3 m, which hits at about 7.7 m/s, down to one too slow for the usual
// bounce.
INSTANTIATE_TEST_SUITE_P(
    , PhysicsBounce,
    testing::Values(BounceCase{"FromThreeMetres", 3.0f, true, false},
                    BounceCase{"FromHalfAMetre", 0.5f, true, false},
                    // Meets the floor at 0.7 m/s, slower than Box2D's own bounce threshold.
                    BounceCase{"FromTwoAndAHalfCentimetres", 0.025f, true, false},
                    // The larger bounciness of the two surfaces wins, whichever side has it.
                    BounceCase{"OffABouncyFloor", 1.0f, false, true}),
    CaseName());

TEST_F(PhysicsContactTest, BallWithoutBouncinessStaysOnTheFloor) {
    Floor();
    Rigidbody2D* ball = Ball({0, 2.0f});
    // A ball that does not bounce gives -1, which passes as well; a rise of less than 0.1 m is
    // allowed. If no bounce was found, the search has run to its limit and the ball has long
    // settled for the next check.
    EXPECT_LT(ApexAfterBounce(ball, 1), 0.6f);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
}

// --- Materials --------------------------------------------------------------------------------

struct MaterialCase {
    // The gap decides whether the change comes in free fall or when the contact is about to close.
    const char* name;
    float gapWhenChanged;  // how far above the floor the balls are when the material changes
    bool swap;             // give the colliders another material instead of editing theirs
};
void PrintTo(const MaterialCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsMaterialChange : public PhysicsContactTest,
                              public testing::WithParamInterface<MaterialCase> {};

TEST_P(PhysicsMaterialChange, ReachesEveryColliderUsingTheMaterialOnTheirNextContact) {
    const MaterialCase& p = GetParam();
    Floor();
    auto shared = std::make_shared<PhysicsMaterial2D>(0.0f, 0.4f);
    auto own = std::make_shared<PhysicsMaterial2D>(0.0f, 0.4f);
    auto bouncy = std::make_shared<PhysicsMaterial2D>(1.0f, 0.4f);
    // Two balls share one material and the third has an equal one of its own, so a change that
    // reaches too few or too many colliders can be told apart.
    Rigidbody2D* balls[3] = {Ball({-3, 2.5f}), Ball({0, 2.5f}), Ball({3, 2.5f})};
    balls[0]->gameObject().GetComponent<Collider2D>()->SetSharedMaterial(shared);
    balls[1]->gameObject().GetComponent<Collider2D>()->SetSharedMaterial(shared);
    balls[2]->gameObject().GetComponent<Collider2D>()->SetSharedMaterial(own);

    // The three balls start at the same height and fall alike, so the first one stands for all of
    // them.
    while (Y(balls[0]) - 0.5f > p.gapWhenChanged)
        StepFixed();
    // The last step may have carried the ball past the wanted gap; the change must still come
    // before it lands.
    ASSERT_GT(Y(balls[0]), 0.5f) << "still in the air";
    if (p.swap) {
        balls[0]->gameObject().GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
        balls[1]->gameObject().GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
    } else {
        // One edit on the shared object has to reach both colliders that hold it.
        shared->SetBounciness(1.0f);
    }

    // Measuring ball 0 also moves ball 1 on, so ball 1 may be measured on a later bounce. With
    // bounciness 1 that reaches the same height.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(ApexAfterBounce(balls[i], 1), 2.5f, 0.2f) << "ball " << i;
    EXPECT_NEAR(Y(balls[2]), 0.5f, 0.02f) << "another material is untouched";
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsMaterialChange,
    testing::Values(MaterialCase{"EditedInTheAir", 1.5f, false},
                    // Box2D has made the floor contact already, with the surfaces of then.
                    MaterialCase{"EditedJustAboveTheFloor", 0.15f, false},
                    MaterialCase{"SwappedInTheAir", 1.5f, true},
                    MaterialCase{"SwappedJustAboveTheFloor", 0.15f, true}),
    CaseName());

// --- What the callbacks report ----------------------------------------------------------------

TEST_F(PhysicsContactTest, EachSideOfACollisionHearsAboutTheOther) {
    // Both sides get a log, so each can be checked for naming the other and for seeing the contact
    // with opposite signs.
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball({1.0f, 2.5f});
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
    // Falling from 2.5 to the rest height 0.5 is 2 m, which gives sqrt(2 * 9.81 * 2), about 6.3
    // m/s.
    float impact = std::sqrt(2.0f * kGravity * 2.0f);

    StepFixed(100);

    ASSERT_EQ(ballLog->collisions, 1) << "resting on the floor is one contact, not one per step";
    EXPECT_EQ(ballLog->other, floor);
    EXPECT_EQ(ballLog->otherCollider, floor->GetComponent<Collider2D>());
    EXPECT_EQ(ballLog->ownCollider, ball->gameObject().GetComponent<Collider2D>());
    EXPECT_EQ(ballLog->otherBody, nullptr) << "the floor has no Rigidbody2D";
    ASSERT_GE(ballLog->points, 1);
    EXPECT_NEAR(ballLog->point.x, 1.0f, 0.05f);
    EXPECT_NEAR(ballLog->point.y, 0.0f, 0.05f);
    EXPECT_NEAR(ballLog->normal.y, 1.0f, 1e-3f) << "the floor pushes the ball up";
    // The value is the other side's velocity minus one's own: a still floor minus a ball at -6.3
    // gives +6.3 here and -6.3 in the floor's log. It is the speed before the impact, not after.
    EXPECT_NEAR(ballLog->relativeVelocity.y, impact, 0.15f * impact);

    ASSERT_EQ(floorLog->collisions, 1);
    EXPECT_EQ(floorLog->other, &ball->gameObject());
    EXPECT_EQ(floorLog->otherBody, ball);
    EXPECT_NEAR(floorLog->normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(floorLog->relativeVelocity.y, -impact, 0.15f * impact);
}

TEST_F(PhysicsContactTest, TriggerReportsEachEntryOnceAndStopsNothing) {
    Floor();
    GameObject* zone = TestWorld().Create("zone");
    zone->transform().SetPosition({0, 1.0f, 0});
    // The zone reaches from y = 0 to 2, so the ball comes to rest inside it and a report repeated
    // per step would raise the counts.
    auto* zoneCollider = zone->AddComponent<BoxCollider2D>(Vec2{4, 2});
    zoneCollider->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball({0, 4.0f});
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();

    StepFixed(150);  // falls into the zone and lies there, inside it
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f) << "a trigger pushes nothing";
    EXPECT_EQ(ballLog->triggers, 1);
    EXPECT_EQ(zoneLog->triggers, 1);
    EXPECT_EQ(ballLog->triggeredBy, zoneCollider);
    EXPECT_EQ(zoneLog->triggeredBy, ball->gameObject().GetComponent<Collider2D>());
    EXPECT_EQ(zoneLog->collisions, 0);

    // One step without the body lets the world notice that the ball has left before it comes back
    // in the same place.
    ball->gameObject().SetActive(false);
    StepFixed();
    ball->gameObject().SetActive(true);
    StepFixed(5);
    EXPECT_EQ(zoneLog->triggers, 2) << "coming back is a new entry";
}

// --- Handlers that change the scene -----------------------------------------------------------

enum class Removal { None, Destroy, DestroyImmediate, Deactivate, DestroyCollider };

// The ways differ in what is left and when: an object marked for destruction, one destroyed at
// once, one that lives on inactive, or one that keeps its body but has no shape.
void Remove(GameObject& object, Removal how) {
    switch (how) {
        case Removal::None:
            break;
        case Removal::Destroy:
            engine::Destroy(&object);
            break;
        case Removal::DestroyImmediate:
            engine::DestroyImmediate(&object);
            break;
        case Removal::Deactivate:
            object.SetActive(false);
            break;
        case Removal::DestroyCollider:
            engine::DestroyImmediate(object.GetComponent<Collider2D>());
            break;
    }
}

// Removes the other side of the first contact it hears of.
class RemovesOther : public engine::Component {
    ENGINE_COMPONENT(RemovesOther)
  public:
    Removal how = Removal::None;
    int heard = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Counted before the removal, so the report is kept whatever happens to the objects
        // involved.
        ++heard;
        Remove(c.gameObject(), how);
    }
};

// Removes its own object when it hears of a contact.
class RemovesSelf : public engine::Component {
    ENGINE_COMPONENT(RemovesSelf)
  public:
    Removal how = Removal::None;
    int heard = 0;
    void OnCollisionEnter2D(const Collision2D&) override {
        // The count and the reading of the setting come before the removal, since destroying the
        // object at once also destroys this component. Its fields must not be touched after that
        // call.
        ++heard;
        Remove(gameObject(), how);
    }
};

struct RemovalCase {
    const char* name;
    Removal how;
};
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs both removal tests with each way of removing, including None, which shows what would be
// heard without any interference.
class PhysicsRemovalInHandler : public PhysicsContactTest,
                                public testing::WithParamInterface<RemovalCase> {
  protected:
    // A crate that lands flat across two floor slabs: two contacts in the same step.
    Rigidbody2D* CrateOnTwoSlabs(RemovesOther* slabs[2]) {
        // The slabs are centred at x = -1 and 1 and meet at 0, where the crate, 2 wide, lands on
        // half of each.
        for (int i = 0; i < 2; ++i) {
            GameObject* slab = Floor(0.0f, 2.0f, i == 0 ? -1.0f : 1.0f);
            slabs[i] = slab->AddComponent<RemovesOther>();
            slabs[i]->how = GetParam().how;
        }
        GameObject* crate = TestWorld().Create("crate");
        crate->transform().SetPosition({0, 1.5f, 0});
        auto* rb = crate->AddComponent<Rigidbody2D>();
        // Without turning, the crate's underside reaches both slabs in the same step. If it
        // tilted, one contact could come earlier and the case would be lost.
        rb->SetFreezeRotation(true);
        crate->AddComponent<BoxCollider2D>(Vec2{2, 1});
        return rb;
    }
};

TEST_P(PhysicsRemovalInHandler, OtherSideRemovedByAHandlerHearsNoMore) {
    RemovesOther* slabs[2];
    Rigidbody2D* crate = CrateOnTwoSlabs(slabs);
    // The counts live in the test because the logs may be destroyed together with the crate.
    int heardByFirst = 0, heardBySecond = 0;
    crate->gameObject().AddComponent<ContactLog>()->tally = &heardByFirst;
    crate->gameObject().AddComponent<ContactLog>()->tally = &heardBySecond;
    // Turns false once the object is destroyed, so it can be asked about afterwards. The plain
    // crate pointer may no longer be used after the steps.
    Ref<GameObject> crateRef = &crate->gameObject();

    StepFixed(60);

    int slabReports = slabs[0]->heard + slabs[1]->heard;
    // The reference case: two contacts, each reported once to its slab and once to both logs on
    // the crate.
    if (GetParam().how == Removal::None) {
        EXPECT_EQ(slabReports, 2);
        EXPECT_EQ(heardByFirst, 2);
        EXPECT_EQ(heardBySecond, 2);
        return;
    }
    EXPECT_EQ(slabReports, 1) << "the second contact's crate was already gone";
    // The crate's side may come first in the contact it hears of; never in the second one.
    EXPECT_LE(heardByFirst, 1);
    // Both logs sit on the crate, so a contact is delivered to both of them or to neither.
    EXPECT_EQ(heardByFirst, heardBySecond);
    if (GetParam().how == Removal::Deactivate) {
        ASSERT_TRUE(crateRef);
        EXPECT_FALSE(crateRef->ActiveInHierarchy());
        // A slab is a collider without a Rigidbody2D and still counts as one body.
        EXPECT_EQ(Physics().BodyCount(), 2) << "only the slabs are left in the world";
    } else if (GetParam().how == Removal::DestroyCollider) {
        ASSERT_TRUE(crateRef);
        // The body is still simulated, so without its collider it drops through the slabs.
        EXPECT_LT(crateRef->transform().Position().y, -1.0f) << "fell through without a shape";
    } else {
        EXPECT_FALSE(crateRef);
    }
}

TEST_P(PhysicsRemovalInHandler, HandlerRemovingItsOwnObjectStopsTheRestOfItsComponents) {
    Floor();
    Rigidbody2D* ball = Ball({0, 2.0f});
    // Added before the log, so it hears of the contact first. The test depends on this order.
    auto* remover = ball->gameObject().AddComponent<RemovesSelf>();
    remover->how = GetParam().how;
    int heardAfter = 0;
    ball->gameObject().AddComponent<ContactLog>()->tally = &heardAfter;

    StepFixed(60);

    // Once the object, or just its collider, is gone, the components further along must not be
    // told of the contact. The ball itself is not touched here, as it may no longer exist.
    EXPECT_EQ(heardAfter, GetParam().how == Removal::None ? 1 : 0);
}

// The list feeds both removal tests, so five cases make ten tests.
INSTANTIATE_TEST_SUITE_P(
    , PhysicsRemovalInHandler,
    testing::Values(RemovalCase{"Nothing", Removal::None}, RemovalCase{"Destroy", Removal::Destroy},
                    RemovalCase{"DestroyImmediate", Removal::DestroyImmediate},
                    RemovalCase{"Deactivate", Removal::Deactivate},
                    RemovalCase{"DestroyItsCollider", Removal::DestroyCollider}),
    CaseName());

// Destroys another component of its object, on the spot, when it hears of a contact.
class DestroysComponent : public engine::Component {
    ENGINE_COMPONENT(DestroysComponent)
  public:
    engine::Component* target = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override {
        engine::DestroyImmediate(target);
        // The pointer would dangle after the destruction.
        target = nullptr;
    }
};

TEST_F(PhysicsContactTest, ComponentDestroyedOnTheSpotByAHandlerIsSkipped) {
    Floor();
    Rigidbody2D* ball = Ball({0, 2.0f});
    // The order of adding is the order of hearing: the destroyer, then its victim, then the last
    // log. The victim must be skipped without cutting the list short after it.
    auto* destroyer = ball->gameObject().AddComponent<DestroysComponent>();
    int heardByDestroyed = 0, heardByLast = 0;
    auto* doomed = ball->gameObject().AddComponent<ContactLog>();
    doomed->tally = &heardByDestroyed;
    ball->gameObject().AddComponent<ContactLog>()->tally = &heardByLast;
    destroyer->target = doomed;

    StepFixed(60);

    // Read from the test's own variable, since the destroyed log can no longer be asked.
    EXPECT_EQ(heardByDestroyed, 0);
    EXPECT_EQ(heardByLast, 1) << "the components after it still hear";
}

// --- Layers -----------------------------------------------------------------------------------

enum class LayerChange { Before, MatrixWhileResting, LayerWhileResting };

struct LayerCase {
    const char* name;
    LayerChange change;
    // Layers used unless a row gives its own. The floor and the falling ball are set not to
    // collide, while the staying ball's layer keeps colliding with the floor.
    int floor = 5, falls = 3, stays = 4;
};
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsLayers : public PhysicsContactTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayers, LayersSetNotToCollidePassThrough) {
    const int kFloor = GetParam().floor, kFalls = GetParam().falls, kStays = GetParam().stays;
    // The layer is set on the collider, not on the object.
    Floor()->GetComponent<Collider2D>()->SetLayer(kFloor);
    Rigidbody2D* falls = Ball({-2, 2.0f});
    Rigidbody2D* stays = Ball({2, 2.0f});
    Collider2D* fallsCollider = falls->gameObject().GetComponent<Collider2D>();
    stays->gameObject().GetComponent<Collider2D>()->SetLayer(kStays);

    switch (GetParam().change) {
        case LayerChange::Before:
            fallsCollider->SetLayer(kFalls);
            // The pair is given as falling and floor here and the other way round below, and the
            // final check asks for floor and falling. The order of the two layers must not matter.
            Physics().SetLayerCollision(kFalls, kFloor, false);
            break;
        case LayerChange::MatrixWhileResting:
            fallsCollider->SetLayer(kFalls);
            // The ball first comes to rest, so the change meets a contact that already exists.
            // That contact has to be dropped and the ball has to start moving again.
            StepFixed(60);
            ASSERT_NEAR(Y(falls), 0.5f, 0.02f);
            Physics().SetLayerCollision(kFloor, kFalls, false);
            break;
        case LayerChange::LayerWhileResting:
            Physics().SetLayerCollision(kFalls, kFloor, false);
            // Lands on the layer that still collides, then changes to the one that does not while
            // it is lying there.
            fallsCollider->SetLayer(kStays);
            StepFixed(60);
            ASSERT_NEAR(Y(falls), 0.5f, 0.02f);
            fallsCollider->SetLayer(kFalls);
            break;
    }
    // 1.2 s of free fall is about 7 m, so a ball that is let through ends far below the -2 checked
    // next.
    StepFixed(60);

    EXPECT_LT(Y(falls), -2.0f);
    EXPECT_NEAR(Y(stays), 0.5f, 0.02f) << "other layers still meet the floor";
    EXPECT_FALSE(Physics().GetLayerCollision(kFloor, kFalls));
    EXPECT_TRUE(Physics().GetLayerCollision(kFloor, kStays));
}

// The last row replaces the default layers with 31, 16 and 30, so high layer numbers are tried as
// well as low ones.
INSTANTIATE_TEST_SUITE_P(
    , PhysicsLayers,
    testing::Values(LayerCase{"SetBeforeTheyMeet", LayerChange::Before},
                    LayerCase{"MatrixChangedWhileResting", LayerChange::MatrixWhileResting},
                    LayerCase{"LayerChangedWhileResting", LayerChange::LayerWhileResting},
                    LayerCase{"TopLayers", LayerChange::LayerWhileResting, 31, 16, 30}),
    CaseName());

}  // namespace

namespace {

// A world whose Box2D pools were grown ahead with stand-ins, before anything of the scene.
class PhysicsReservedPools : public PhysicsContactTest {
  protected:
    // The base fixture sets up its own physics first. It is then replaced by a world with reserved
    // pools, and an empty scene is loaded on top of that.
    void SetUp() override {
        PhysicsContactTest::SetUp();
        engine::Physics2DSettings settings;
        // Given explicitly because these settings belong to a new world and take nothing from the
        // one they replace.
        settings.gravity = {0.0f, -kGravity};
        settings.reservedBodies = 64;
        settings.reservedContacts = 128;
        Eng().SetPhysics(std::make_unique<PhysicsWorld2D>(settings));
        Load([] {});
    }
};

TEST_F(PhysicsReservedPools, TheStandInsAreGoneAndTouchNothingOfTheScene) {
    EXPECT_EQ(Physics().BodyCount(), 0);
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball({0.0f, 1.0f});
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
    StepFixed(60);
    EXPECT_EQ(Physics().BodyCount(), 2);
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(ballLog->other, floor);
    EXPECT_EQ(floorLog->collisions, 1);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f) << "the ball rests on the floor";
}

}  // namespace
