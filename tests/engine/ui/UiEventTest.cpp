/*
 * Checks how a UI event orders, keeps and copies its two kinds of listeners, those belonging to
 * the scene and those added at run time. The first two tests use bare Event objects and append
 * every call to a string, so order and number of calls are compared at once. The last test needs a
 * loaded world, because it clones a template and looks at whose label the cloned listener changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Event;

TEST(UiEventTest, RemoveAllListenersKeepsTheScenesWiring) {
    std::string calls;
    Event<int> changed;
    // Added before the scene's listener, so the expected order can only come from the kind of
    // listener, not from the order of adding.
    changed.AddListener([&](int v) { calls += "run" + std::to_string(v) + " "; });
    changed.AddSceneListener([&](int v) { calls += "scene" + std::to_string(v) + " "; });
    changed.Invoke(1);
    EXPECT_EQ(calls, "scene1 run1 ") << "the scene's listeners come first";

    changed.RemoveAllListeners();
    calls.clear();
    changed.Invoke(2);
    EXPECT_EQ(calls, "scene2 ");
    EXPECT_EQ(changed.SceneListenerCount(), 1u);
    EXPECT_EQ(changed.ListenerCount(), 0u);
}

TEST(UiEventTest, ListenersChangedDuringAnInvokeCountFromTheNextOne) {
    std::string calls;
    Event<> click;
    click.AddListener([&] {
        calls += "a ";
        // A screen rebinding its buttons from inside a click.
        click.RemoveAllListeners();
        click.AddListener([&] { calls += "b "; });
    });
    // Removed by "a" before its turn comes, yet still called in the first Invoke; "b" has to wait
    // for the second.
    click.AddListener([&] { calls += "c "; });
    click.Invoke();
    EXPECT_EQ(calls, "a c ");
    calls.clear();
    click.Invoke();
    EXPECT_EQ(calls, "b ");
}

class UiEventCopyTest : public testing_support::EngineFixture {};

TEST_F(UiEventCopyTest, ACopiedButtonKeepsItsListenersAndTheyFollowTheCopy) {
    GameObject* original = nullptr;
    Load([&] {
        original = TestWorld().CreateTemplate("Shop item");
        auto* button = original->AddComponent<engine::ui::Button>();
        auto* label = TestWorld().Create("Price", original)->AddComponent<engine::ui::Text>();
        engine::Ref<engine::ui::Text> price = label;
        // Capturing the Ref by value is what lets the copy's listener find its own label; a raw
        // pointer would still name the original's.
        button->OnClick().AddSceneListener([price] {
            if (price) price->SetText("bought");
        });
    });
    GameObject* copy = engine::Instantiate(*original);
    auto* copyButton = copy->GetComponent<engine::ui::Button>();
    copyButton->OnClick().Invoke();
    EXPECT_EQ(copy->GetComponentInChildren<engine::ui::Text>()->GetText(), "bought");
    EXPECT_EQ(original->GetComponentInChildren<engine::ui::Text>(true)->GetText(), "")
        << "the copy's listener captured a Ref, which moved to the copy";

    copyButton->OnClick().AddListener([] {});
    EXPECT_EQ(original->GetComponent<engine::ui::Button>()->OnClick().ListenerCount(), 0u);
}

}  // namespace
