#include "bot/StepClock.h"

#include <algorithm>

namespace bot {

namespace {
// Room for the rounding of the engine's own clock.
constexpr float kSlack = 2e-5f;
}  // namespace

void StepClock::Reset() {
    m_min = 0.0f;
    m_max = kStep;
}

void StepClock::Advance(float seconds, FieldView::Motion motion) {
    if (seconds <= 0.0f) return;
    if (seconds >= kStep) {
        // More than one step may have run: start over.
        Reset();
        return;
    }
    const float lo = m_min + seconds;
    const float hi = m_max + seconds;
    switch (motion) {
        case FieldView::Motion::Moved:
            // A step ran: the lead had reached a full step, and that step was taken from it.
            m_min = std::max(lo, kStep) - kStep - kSlack;
            m_max = hi - kStep + kSlack;
            if (m_max < m_min) {
                m_min = 0.0f;
                m_max = seconds;
            }
            break;
        case FieldView::Motion::Still:
            // No step ran: the lead stayed short of a full step.
            m_min = lo - kSlack;
            m_max = std::min(hi, kStep) + kSlack;
            if (m_max < m_min) {
                m_min = seconds;
                m_max = kStep;
            }
            break;
        case FieldView::Motion::Unknown:
            // Either may have happened: only a lead that cannot have wrapped stays known.
            if (hi < kStep) {
                m_min = lo;
                m_max = hi;
            } else if (lo >= kStep) {
                m_min = lo - kStep;
                m_max = hi - kStep;
            } else {
                Reset();
            }
            break;
    }
    m_min = std::clamp(m_min, 0.0f, kStep);
    m_max = std::clamp(m_max, m_min, kStep);
}

}  // namespace bot
