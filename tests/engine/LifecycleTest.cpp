/*
 * Checks when a behaviour's callbacks run and how long objects live through creation, copying,
 * activation, destruction and scene loads. Recorder turns each callback into a "label.Callback"
 * string in a list owned by the fixture, and the tests compare that list with the order they
 * expect. Scenes are built by the function given to Load, and frames advance through Step, so
 * whatever a test sees before it calls Step happened inside Load or inside the engine call just
 * made.
 */
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using testing_support::EngineFixture;

// Points at the running test's list. It is null outside a test, and Log then drops the callback
// instead of writing through a stale pointer.
std::vector<std::string>* g_events = nullptr;

class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder)
  public:
    // Set on a template, the label travels with its copies, so "coin.Awake" in the list comes from
    // a copy of the coin template.
    std::string label = "r";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        // Only the first frame is logged, so the list stays short and its last entry predictable
        // however many frames a test steps.
        if (updates++ == 0) Log("Update");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    int updates = 0;

  private:
    void Log(const char* what) {
        if (g_events) g_events->push_back(label + "." + what);
    }
};

class LifecycleTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the base fixture is ready and before any test calls Load, so the callbacks of
        // the scene's first objects are caught.
        g_events = &events;
    }
    void TearDown() override {
        // The base goes first, while the list still exists to take callbacks that run during its
        // teardown. The pointer is cleared afterwards because the list dies with the fixture.
        EngineFixture::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

TEST_F(LifecycleTest, SceneObjectsAwakeEnableThenStartBeforeTheirFirstUpdate) {
    Load([] { TestWorld().Create("a")->AddComponent<Recorder>(); });
    // All three are in the list when Load returns, while Update needs the Step below.
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    Step();
    EXPECT_EQ(events.back(), "r.Update");
}

TEST_F(LifecycleTest, CopyOfAnInactiveTemplateAwakesOnlyWhenFirstActivated) {
    GameObject* tmpl = nullptr;
    Load([&] {
        tmpl = TestWorld().CreateTemplate("coin");
        tmpl->AddComponent<Recorder>()->label = "coin";
        // The copy takes over this inactive state, which is what holds back its Awake.
        tmpl->SetActive(false);
    });
    EXPECT_TRUE(events.empty()) << "templates never run callbacks";
    GameObject* copy = engine::Instantiate(*tmpl);
    EXPECT_TRUE(events.empty()) << "an inactive copy waits for its activation";
    copy->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"coin.Awake", "coin.OnEnable"}));
    // Switching off and on again adds OnDisable and OnEnable but no second Awake. Start has not
    // run yet because no frame has passed.
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"coin.Awake", "coin.OnEnable", "coin.OnDisable",
                                                "coin.OnEnable"}));
    Step();
    // Entries 0 to 3 were made by the activations above, so the frame adds Start at 4 and Update
    // at 5, although the object was enabled twice.
    EXPECT_EQ(events[4], "coin.Start");
    EXPECT_EQ(events[5], "coin.Update");
}

TEST_F(LifecycleTest, ActiveCopyAwakesInsideInstantiateAndDestroyIsDeferredToTheFrameEnd) {
    GameObject* tmpl = nullptr;
    Load([&] {
        tmpl = TestWorld().CreateTemplate("block");
        tmpl->AddComponent<Recorder>();
    });
    GameObject* copy = engine::Instantiate(*tmpl);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // A Ref turns false once its object is gone, which the raw pointer could not tell.
    engine::Ref<GameObject> ref = copy;
    engine::Destroy(copy);
    engine::Destroy(copy);  // twice is harmless
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    engine::Ref<GameObject> child;
    engine::Ref<GameObject> parent;
    Load([&] {
        parent = TestWorld().Create("parent");
        child = TestWorld().Create("child");
        // Only the parent is handed to Destroy below, so this link alone must take the child
        // along.
        child->transform().SetParent(parent.Get());
    });
    engine::Destroy(parent.Get());
    Step();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, TemplatesAndInactiveObjectsAreNotFoundByType) {
    Load([] {
        TestWorld().CreateTemplate("template")->AddComponent<Recorder>();
        GameObject* off = TestWorld().Create("off");
        off->AddComponent<Recorder>();
        off->SetActive(false);
    });
    EXPECT_EQ(TestWorld().FindObjectOfType<Recorder>(), nullptr);
    // Created outside Load and searched for without a Step: an active object can be found as soon
    // as its component is added.
    GameObject* on = TestWorld().Create("on");
    Recorder* r = on->AddComponent<Recorder>();
    EXPECT_EQ(TestWorld().FindObjectOfType<Recorder>(), r);
}

// What a test or tool walks to look over a whole scene: the objects that play does not see too.
TEST_F(LifecycleTest, AWalkOfTheWorldVisitsTemplatesAndInactiveObjectsInCreationOrder) {
    Load([] {
        GameObject* tmpl = TestWorld().CreateTemplate("template");
        TestWorld().Create("template child", tmpl);
        TestWorld().Create("off")->SetActive(false);
        TestWorld().Create("on");
    });
    std::vector<std::string> names;
    Eng().GetWorld().ForEachObject([&](const GameObject& o) { names.push_back(o.Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"template", "template child", "off", "on"}));
}

class Linker : public engine::Behaviour {
    ENGINE_COMPONENT(Linker)
  public:
    // This and childRecorder point inside the template's own tree, outside to an object beyond it.
    // A copy must redirect the first two to its own child and component and leave the third as it
    // is.
    engine::Ref<GameObject> child;
    engine::Ref<Recorder> childRecorder;
    engine::Ref<GameObject> outside;
};

TEST_F(LifecycleTest, CopyPointsIntoItselfAndKeepsReferencesToTheOutside) {
    GameObject* tmpl = nullptr;
    GameObject* outside = nullptr;
    Load([&] {
        outside = TestWorld().Create("outside");
        tmpl = TestWorld().CreateTemplate("block");
        GameObject* sub = TestWorld().Create("sub");
        sub->transform().SetParent(tmpl);
        Linker* l = tmpl->AddComponent<Linker>();
        l->child = sub;
        l->childRecorder = sub->AddComponent<Recorder>();
        l->outside = outside;
    });
    GameObject* copy = engine::Instantiate(*tmpl, {1, 2, 0});
    Linker* l = copy->GetComponent<Linker>();
    ASSERT_EQ(copy->transform().ChildCount(), 1);
    GameObject* copiedChild = copy->transform().GetChild(0);
    EXPECT_EQ(l->child.Get(), copiedChild);
    EXPECT_EQ(l->childRecorder.Get(), copiedChild->GetComponent<Recorder>());
    EXPECT_EQ(l->outside.Get(), outside);
    // The template's own reference must stay on its own child. If copying changed it, later copies
    // would point into the first one.
    EXPECT_NE(tmpl->GetComponent<Linker>()->child.Get(), copiedChild);
    // The child was never moved from its parent, so it lands where the copy was placed.
    EXPECT_EQ(copiedChild->transform().Position(), engine::Vec3(1, 2, 0));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesASceneLoad) {
    engine::Ref<GameObject> kept, dropped;
    // Registered before LoadScene(1) asks for it. The scene made by Load has index 0, as checked
    // below.
    Eng().GetWorld().RegisterScene(1, [](engine::World& world) { world.Create("next"); });
    Load([&] {
        kept = TestWorld().Create("manager");
        engine::DontDestroyOnLoad(kept.Get());
        dropped = TestWorld().Create("level");
    });
    EXPECT_EQ(TestWorld().ActiveSceneBuildIndex(), 0);
    TestWorld().LoadScene(1);
    EXPECT_TRUE(dropped) << "the load waits for the end of the frame";
    Step();
    EXPECT_EQ(TestWorld().ActiveSceneBuildIndex(), 1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

}  // namespace
