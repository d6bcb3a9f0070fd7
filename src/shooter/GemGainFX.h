#pragma once

#include "engine/scene/Behaviour.h"

namespace shooter {

// The "+N" effect of a collected coin. Its animation calls SetBool at its end, which frees it.
// Coins picked up close together each rise in a lane of their own, so that their numbers never
// print over each other.
class GemGainFX : public engine::Behaviour {
    ENGINE_COMPONENT(GemGainFX)
  public:
    // Ends the effect: sets its animator's "Play" to false, so it goes back to idle (hidden) and
    // counts as free for the next coin. The animation's end calls it. Does nothing when the
    // object has no animator.
    void SetBool();
    // The lane the effect rises in: its offset sideways from the cannon's centre, in world
    // units (0 is the middle). Set by the cannon before the effect plays and read by the rise
    // each frame; any value is taken as it is. Starts at 0.
    float LaneX() const { return m_laneX; }
    void SetLaneX(float x) { m_laneX = x; }

  private:
    float m_laneX = 0.0f;
};

}  // namespace shooter
