#pragma once

#include "engine/render/Sprite.h"

namespace progression {

// A catalog entry: an ID (unique within its kind) and a price in gold.
class Item {
  public:
    int ID() const { return m_itemID; }
    int Price() const { return m_itemPrice; }
    const engine::Sprite& LockedSprite() const { return m_lockedSprite; }
    void SetUnlockState(bool isUnlocked) { m_isUnlocked = isUnlocked; }

    int m_itemPrice = 0;
    int m_itemID = 0;
    engine::Sprite m_lockedSprite;
    engine::Sprite m_unlockedSprite;
    bool m_isUnlocked = false;
};

}  // namespace progression
