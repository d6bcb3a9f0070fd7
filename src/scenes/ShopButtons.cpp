#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/UnlockableBackground.h"
#include "progression/UnlockableShooter.h"
#include "scenes/Art.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

namespace {

// The parts both shop buttons share: the button's face, the item's picture, the price with a
// gem beside it (hidden once the item is owned) and the outline of the selected item (hidden at
// first). Its click is bound to the item's Unlock.
template <class Item>
Item* MakeShopButton(engine::World& world, const char* name) {
    using Align = engine::ui::Text::HorizontalAlign;
    const engine::Vec2 centre{0.5f, 0.5f};
    GameObject* root = world.CreateTemplate(name);
    auto* rect = root->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(t::kShopButtonSize);
    auto* face = root->AddComponent<engine::ui::Image>();
    face->SetSprite(Art().Get(art::SpriteId::UiButton));
    face->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    face->SetColor(t::kShopButtonColor);
    auto* button = root->AddComponent<engine::ui::Button>();
    auto* item = root->AddComponent<Item>();

    // Laid out from the cell's edges, so the button fits any grid cell the shop gives it.
    GameObject* pictureObject = world.Create("Picture", root);
    auto* pictureRect = pictureObject->AddComponent<engine::ui::RectTransform>();
    pictureRect->SetAnchors(t::kShopPictureAnchorMin, t::kShopPictureAnchorMax);
    pictureRect->SetSizeDelta({0, 0});
    auto* picture = pictureObject->AddComponent<engine::ui::Image>();
    picture->SetSprite(Art().Get(art::SpriteId::UiLock));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    item->m_itemImage = picture;

    // The price left-aligned after its gem, the pair centred under the picture: five digits
    // fit the narrowest cell.
    GameObject* priceObject = UiObject("Price", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                       {t::kShopPriceX, t::kShopPriceBottom}, {140, 56});
    auto* price = UiLabel(*priceObject, t::kShopPriceFont, Align::Left);
    price->SetShrinkToFit(true);
    item->m_priceText = price;
    GameObject* gem = UiObject("Gem", priceObject, {0, 0.5f}, {1, 0.5f}, {-6, 0}, {40, 40});
    auto* gemImage = gem->AddComponent<engine::ui::Image>();
    gemImage->SetSprite(Art().Get(art::SpriteId::UiIconGold));
    gemImage->SetRaycastTarget(false);

    GameObject* outline = world.Create("Selection Outline", root);
    auto* outlineRect = outline->AddComponent<engine::ui::RectTransform>();
    outlineRect->Stretch();
    outlineRect->SetSizeDelta({16, 16});
    auto* outlineImage = outline->AddComponent<engine::ui::Image>();
    outlineImage->SetSprite(Art().Get(art::SpriteId::UiOutline));
    outlineImage->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice,
                                 t::kButtonSlice);
    outlineImage->SetColor(t::kShopOutlineColor);
    outlineImage->SetRaycastTarget(false);
    outline->SetActive(false);
    item->m_selectionOutline = outline;

    engine::Ref<Item> self = item;
    button->OnClick().AddSceneListener([self] {
        if (self) self->Unlock();
    });
    return item;
}

}  // namespace

progression::UnlockableShooter* MakeShooterButtonTemplate(engine::World& world) {
    return MakeShopButton<progression::UnlockableShooter>(world, "Shooter Button");
}

progression::UnlockableBackground* MakeBackgroundButtonTemplate(engine::World& world) {
    return MakeShopButton<progression::UnlockableBackground>(world, "Background Button");
}

}  // namespace scenes
