/*
 * A catalog entry that joins the shared ID and price with a background's data.
 */
#pragma once

#include "progression/Item.h"
#include "scenery/Background.h"

namespace progression {

class BackgroundItem : public Item {
  public:
    const scenery::Background& Background() const { return m_background; }

    scenery::Background m_background;
};

}  // namespace progression
