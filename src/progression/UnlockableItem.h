#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace progression {

// A shop button: an item the player buys once with gold and then selects. Locked, it shows its
// locked picture and its price; owned, its own picture; selected, an outline around it too.
// The button template binds its click to Unlock.
class UnlockableItem : public engine::Behaviour {
  public:
    // The button's tap: buys the item when it is locked and affordable, then selects it.
    virtual void Unlock() = 0;
    // The item is owned already: shows it as owned, spending and selecting nothing.
    void UnlockWithoutGoldSpending();

    int ID() const { return m_itemID; }
    int Price() const { return m_itemPrice; }
    bool IsUnlocked() const { return m_isUnlocked; }
    bool IsInUsing() const { return m_isInUsing; }
    engine::GameObject* SelectionOutline() const;

    // Scene-configured; all but the label, picture and outline are set by the catalog.
    int m_itemPrice = 0;
    engine::Ref<engine::ui::Text> m_priceText;
    int m_itemID = 0;
    engine::Ref<engine::ui::Image> m_itemImage;
    engine::Sprite m_lockedSprite;
    engine::Sprite m_unlockedSprite;
    engine::Ref<engine::GameObject> m_selectionOutline;
    bool m_isUnlocked = false;
    bool m_isInUsing = false;

  protected:
    // Pays for the item when the player can; false, with nothing changed, when not.
    bool Buy(std::vector<int>& unlockedIDs);
    void ShowUnlocked();
    void ShowPrice();
    void Select();
    void Deselect();
};

}  // namespace progression
