#pragma once

#include "engine/scene/Behaviour.h"

namespace shooter {

// The "+N" effect of a collected coin. Its animation calls SetBool at its end, which frees it.
// Coins picked up close together each rise in a lane of their own, so that their numbers never
// print over each other.
class GemGainFX : public engine::Behaviour {
    ENGINE_COMPONENT(GemGainFX)
  public:
    void SetBool();
    // Sideways from the cannon's centre, in world units, while it plays.
    float LaneX() const { return m_laneX; }
    void SetLaneX(float x) { m_laneX = x; }

  private:
    float m_laneX = 0.0f;
};

}  // namespace shooter
