#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/UiBuild.h"
#include "ui/SaveNotice.h"

namespace scenes {

namespace {
// Reference pixels from the top centre: under the HUD's score and over the main screen's title,
// so that it shows in a level and on the main screen alike without covering either.
constexpr engine::Vec2 kNoticePosition{0.0f, -395.0f};
constexpr engine::Vec2 kNoticeSize{960.0f, 150.0f};  // three lines
constexpr float kNoticeFont = 36.0f;
constexpr engine::Color kNoticePlate{0.45f, 0.08f, 0.1f, 0.85f};
constexpr engine::Color kNoticeText{1.0f, 0.93f, 0.85f, 1.0f};
}  // namespace

// The notice that progress cannot be saved: hidden until a save fails, over every screen but
// the fader and a full-screen ad, and never in the way of a touch.
ui::SaveNotice* MakeSaveNotice(engine::World& world) {
    engine::GameObject* canvas = world.Create("Save Notice");
    canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kSaveNoticeCanvas);
    auto* notice = canvas->AddComponent<ui::SaveNotice>();
    const engine::Vec2 top{0.5f, 1.0f}, centre{0.5f, 0.5f};
    engine::GameObject* panel =
        UiObject("Notice Panel", canvas, top, centre, kNoticePosition, kNoticeSize);
    auto* plate = panel->AddComponent<engine::ui::Image>();
    plate->SetSprite(Art().Get(art::SpriteId::UiPanel));
    plate->SetColor(kNoticePlate);
    plate->SetRaycastTarget(false);
    engine::ui::Text* text =
        UiLabel(*UiObject("Notice Text", panel, centre, centre, {0, 0}, kNoticeSize), kNoticeFont,
                engine::ui::Text::HorizontalAlign::Center);
    text->SetColor(kNoticeText);
    panel->SetActive(false);
    notice->m_panel = panel;
    notice->m_text = text;
    return notice;
}

}  // namespace scenes
