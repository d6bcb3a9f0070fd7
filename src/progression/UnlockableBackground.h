#pragma once

#include "progression/UnlockableItem.h"
#include "scenery/Background.h"

namespace progression {

class UnlockableManager;

// A button of the background shop. Selecting it shows its background at once, with its blocks,
// and records the choice in the profile.
class UnlockableBackground : public UnlockableItem {
    ENGINE_COMPONENT(UnlockableBackground)
  public:
    // Set-up of a new button: the price; the locked picture is the template's own.
    void SetBackgroundProperties(const scenery::Background& background, int id, int price);
    void Unlock() override;

    const scenery::Background& Background() const { return m_background; }

    scenery::Background m_background;

    // The shop that holds the selected button; set by the catalog as it makes the button.
    engine::Ref<UnlockableManager> m_shop;

  private:
    void UseItem();
    void DeUseItem();
};

}  // namespace progression
