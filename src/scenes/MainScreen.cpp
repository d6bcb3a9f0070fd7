#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

// The main screen shown while no level runs: the title and how to start.
GameObject* MakeMainScreen() {
    using Align = engine::ui::Text::HorizontalAlign;
    GameObject* screen = GameObject::Create("Main Screen");
    screen->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kMainScreenCanvas);
    const engine::Vec2 centre{0.5f, 0.5f};
    auto* title =
        UiLabel(*UiObject("Title", screen, centre, centre, t::kTitlePosition, {1000, 200}),
                t::kTitleFont, Align::Center);
    title->SetText("SPLITFIRE");
    title->SetColor(t::kTitleColor);
    auto* hint =
        UiLabel(*UiObject("Tap To Play", screen, centre, centre, t::kTapHintPosition, {900, 120}),
                t::kTapHintFont, Align::Center);
    hint->SetText("Tap to play");
    return screen;
}

}  // namespace scenes
