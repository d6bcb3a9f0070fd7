#pragma once

#include "engine/scene/Behaviour.h"

namespace shooter {

// The "+N" effect of a collected coin. Its animation calls SetBool at its end, which frees it.
class GemGainFX : public engine::Behaviour {
    ENGINE_COMPONENT(GemGainFX)
  public:
    void SetBool();
};

}  // namespace shooter
