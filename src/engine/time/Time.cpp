/*
 * Puts the clock back to its starting state: nothing elapsed, no frames, time scale 1.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_fixedDeltaTime = kFixedDeltaTime;
    s_timeScale = 1.0f;
    s_gameTime = 0.0;
    s_realTime = 0.0;
    s_frameCount = 0;
    s_inFixedStep = false;
}

}  // namespace engine
