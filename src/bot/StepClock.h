#pragma once

#include "bot/FieldView.h"
#include "engine/time/Time.h"

namespace bot {

// How far the physics has got towards its next step. The physics moves the field 50 times a
// second whatever the frame rate, so some frames show the field where the last one left it; from
// which frames moved the field and which did not, the bounds close in on the phase between the
// frames and the steps. The planner needs it to tell which frame's cannon each step will meet.
class StepClock {
  public:
    static constexpr float kStep = engine::Time::kFixedDeltaTime;

    // `seconds`: the game time the last frame took; `motion`: whether it moved the field.
    void Advance(float seconds, FieldView::Motion motion);
    void Reset();

    // Bounds on the game time gathered towards the next step, within [0, kStep].
    float LeadMin() const { return m_min; }
    float LeadMax() const { return m_max; }

  private:
    float m_min = 0.0f;
    float m_max = kStep;
};

}  // namespace bot
