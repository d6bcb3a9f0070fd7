/*
 * Checks how a manager class finds, registers and initialises its single instance. Instance
 * returns the registered one, otherwise searches the scene, and creates a temporary object with a
 * warning when none is there. The two test managers differ in one point: one replaces Awake and so
 * waits for the first access, the other keeps the base Awake and registers as it is created. Both
 * count Init calls in static counters, since the tests expect one Init per class even when the
 * instance is replaced.
 */
#include "ads/AdManager.h"
#include "core/MonoManager.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// A manager with a creation step of its own, as most of the game's managers have.
class OwnStepManager : public core::MonoManager<OwnStepManager> {
    ENGINE_COMPONENT(OwnStepManager)
  public:
    // The empty override hides the base Awake, which would register the instance and call Init;
    // here both wait until Instance is called.
    void Awake() override {}
    void Init() override { ++inits; }
    static inline int inits = 0;
};

// A manager that keeps the base creation step.
class BaseStepManager : public core::MonoManager<BaseStepManager> {
    ENGINE_COMPONENT(BaseStepManager)
  public:
    void Init() override { ++inits; }
    static inline int inits = 0;
};

class MonoManagerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counters are static and outlive each test, so without this reset they would carry
        // over into the next one.
        OwnStepManager::inits = 0;
        BaseStepManager::inits = 0;
    }
    void TearDown() override { EngineFixture::TearDown(); }
};

TEST_F(MonoManagerTest, ManagerWithItsOwnStepIsRegisteredByTheFirstAccessAndInitialisedOnce) {
    OwnStepManager* placed = nullptr;
    Load([&] { placed = TestWorld().Create("m")->AddComponent<OwnStepManager>(); });
    EXPECT_EQ(OwnStepManager::inits, 0) << "its own creation step does not register it";
    EXPECT_EQ(OwnStepManager::Instance(), placed);
    EXPECT_EQ(OwnStepManager::Instance(), placed);
    EXPECT_EQ(OwnStepManager::inits, 1);
    EXPECT_FALSE(OwnStepManager::isTemporaryInstance());
}

TEST_F(MonoManagerTest, ManagerWithTheBaseStepRegistersAndInitialisesItselfOnCreation) {
    BaseStepManager* placed = nullptr;
    Load([&] { placed = TestWorld().Create("m")->AddComponent<BaseStepManager>(); });
    EXPECT_EQ(BaseStepManager::inits, 1);
    EXPECT_EQ(BaseStepManager::Instance(), placed);
    EXPECT_EQ(BaseStepManager::inits, 1);
}

TEST_F(MonoManagerTest, MissingManagerGetsATemporaryInstanceWithAWarning) {
    Load([] {});
    ads::AdManager* ad = ads::AdManager::Instance();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Warning,
                               "No instance of AdManager, a temporary one is created."));
    EXPECT_EQ(ad->gameObject().Name(), "Temp Instance of AdManager");
    EXPECT_TRUE(ads::AdManager::isTemporaryInstance());

    // The base Awake already calls Init while the temporary object is created, so Instance must
    // not call it again.
    BaseStepManager::Instance();
    EXPECT_EQ(BaseStepManager::inits, 1) << "created and initialised once";
    OwnStepManager::Instance();
    EXPECT_EQ(OwnStepManager::inits, 1);
}

TEST_F(MonoManagerTest, SecondBaseStepManagerDestroysItselfWithAnError) {
    BaseStepManager* first = nullptr;
    GameObject* secondObject = nullptr;
    Load([&] {
        // Creation order decides: the first registers itself, and the second finds the place taken
        // during its own creation.
        first = TestWorld().Create("a")->AddComponent<BaseStepManager>();
        secondObject = TestWorld().Create("b");
        secondObject->AddComponent<BaseStepManager>();
    });
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error,
                               "Another instance of BaseStepManager is already exist! Destroying "
                               "self..."));
    EXPECT_EQ(secondObject->GetComponent<BaseStepManager>(), nullptr);
    EXPECT_TRUE(engine::Ref<GameObject>(secondObject)) << "only the component goes";
    EXPECT_EQ(BaseStepManager::Instance(), first);
    EXPECT_EQ(BaseStepManager::inits, 1);
}

TEST_F(MonoManagerTest, DestroyedManagerIsLookedUpAgainWithoutASecondInit) {
    OwnStepManager* a = nullptr;
    OwnStepManager* b = nullptr;
    Load([&] {
        a = TestWorld().Create("a")->AddComponent<OwnStepManager>();
        b = TestWorld().Create("b")->AddComponent<OwnStepManager>();
    });
    EXPECT_EQ(OwnStepManager::Instance(), a);
    engine::Destroy(&a->gameObject());
    Step();
    EXPECT_EQ(OwnStepManager::Instance(), b);
    EXPECT_EQ(OwnStepManager::inits, 1);
    engine::Destroy(&b->gameObject());
    // The step lets the destruction finish, leaving no manager in the scene, so the next access
    // makes a temporary one; Init is still not run again for it.
    Step();
    OwnStepManager* temp = OwnStepManager::Instance();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->gameObject().Name(), "Temp Instance of OwnStepManager");
    EXPECT_EQ(OwnStepManager::inits, 1);
}

TEST_F(MonoManagerTest, BaseQuitStepForgetsTheRegisteredInstance) {
    BaseStepManager* placed = nullptr;
    Load([&] { placed = TestWorld().Create("m")->AddComponent<BaseStepManager>(); });
    // Called directly, without a real quit: the registration is dropped while the component stays
    // in the scene, so the next access can find it again.
    placed->OnApplicationQuit();
    BaseStepManager::Instance();  // looked up again by the scene search
    EXPECT_EQ(BaseStepManager::Instance(), placed);
    EXPECT_EQ(BaseStepManager::inits, 1);
}

}  // namespace
