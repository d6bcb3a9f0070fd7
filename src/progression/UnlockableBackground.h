#pragma once

#include "progression/UnlockableItem.h"
#include "scenery/Background.h"

namespace ui {
class BackgroundSettings;
}

namespace progression {

// A button of the background shop. Selecting it shows its background at once, with its blocks,
// and records the choice in the profile.
class UnlockableBackground : public UnlockableItem {
    ENGINE_COMPONENT(UnlockableBackground)
  public:
    // Set-up of a new button: the price; the locked picture is the template's own.
    void SetBackgroundProperties(const scenery::Background& background, int id, int price);
    void Unlock() override;
    // The item the profile has selected, shown at set-up as owned and in use: the player plays
    // with it whether it was bought or given at the start. The profile's lists stay as they
    // are, and nothing is applied: the game applies the selection itself when it starts.
    void ShowAsSelected();

    const scenery::Background& Background() const { return m_background; }

    scenery::Background m_background;

    // The shop menu that holds the selected button, found in the scene at set-up.
    engine::Ref<ui::BackgroundSettings> m_backgroundSettings;

  private:
    void UseItem();
    void DeUseItem();
};

}  // namespace progression
