#pragma once

#include "core/MonoManager.h"

namespace ads {

// Keeps the banner, interstitial and rewarded advertisements loaded and shows them on request.
// Registered by the base creation step of the managers.
class AdManager : public core::MonoManager<AdManager> {
    ENGINE_COMPONENT(AdManager)
};

}  // namespace ads
