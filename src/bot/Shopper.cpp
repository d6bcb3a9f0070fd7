#include "bot/Shopper.h"

#include <charconv>
#include <climits>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/UpgradeSettings.h"

namespace bot {

namespace {

// The price a label shows, or nothing for a dash or anything that is not a number.
std::optional<long long> PriceOf(const engine::ui::Text* label) {
    if (!label) return std::nullopt;
    const std::string& text = label->GetText();
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<engine::Vec2> Shopper::NextUpgradeTap(const engine::World& world) {
    std::optional<engine::Vec2> tap;
    long long cheapest = LLONG_MAX;
    world.ForEachActive<progression::UpgradeSettings>([&](const progression::UpgradeSettings& p) {
        const struct {
            const engine::Ref<engine::ui::Button>& button;
            const engine::Ref<engine::ui::Text>& price;
        } offers[] = {{p.m_fireSpeedUpgradeButton, p.m_fireSpeedPriceText},
                      {p.m_firePowerUpgradeButton, p.m_firePowerPriceText},
                      {p.m_goldMultiplierUpgradeButton, p.m_goldMultiplierPriceText}};
        for (const auto& offer : offers) {
            const engine::ui::Button* button = offer.button.Get();
            if (!button || !button->IsInteractable()) continue;
            const std::optional<long long> price = PriceOf(offer.price.Get());
            if (!price || *price >= cheapest) continue;
            const auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>();
            if (!rect) continue;
            const engine::ui::Rect r = rect->ScreenRect();
            cheapest = *price;
            tap = engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
        }
        return false;
    });
    return tap;
}

}  // namespace bot
