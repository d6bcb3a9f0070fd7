/*
 * Runs a state machine over fixed arrays that are filled through the Add methods and addressed by
 * the indices those return. Each Update first takes at most one transition, then advances the
 * current state's time, applies its pose and fires its event if due. Enter is the single place
 * where the state changes, and it resets the clock and the event flag together. Setters just store
 * parameter values; they take effect at the next Update.
 */
#include "engine/render/Animator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

int Animator::AddState(State state) {
    // A full array gives -1 and drops the state; otherwise the index returned is what a
    // Transition's from and to refer to.
    if (m_stateCount >= kMaxStates) return -1;
    m_states[static_cast<size_t>(m_stateCount)] = std::move(state);
    return m_stateCount++;
}

int Animator::AddBool(std::string name) {
    if (m_parameterCount >= kMaxParameters) return -1;
    m_parameters[static_cast<size_t>(m_parameterCount)] = {std::move(name), false, false};
    return m_parameterCount++;
}

int Animator::AddTrigger(std::string name) {
    if (m_parameterCount >= kMaxParameters) return -1;
    m_parameters[static_cast<size_t>(m_parameterCount)] = {std::move(name), true, false};
    return m_parameterCount++;
}

void Animator::AddTransition(Transition t) {
    if (m_transitionCount < kMaxTransitions)
        m_transitions[static_cast<size_t>(m_transitionCount++)] = t;
}

int Animator::FindParameter(std::string_view name) const {
    for (int i = 0; i < m_parameterCount; ++i)
        if (m_parameters[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

bool Animator::GetBool(std::string_view name) const {
    int i = FindParameter(name);
    // An unknown name reads as false, and SetBool ignores one, so a misspelt parameter fails
    // silently.
    return i >= 0 && m_parameters[static_cast<size_t>(i)].value;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = FindParameter(name);
    if (i >= 0) m_parameters[static_cast<size_t>(i)].value = value;
}

void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

const std::string& Animator::CurrentStateName() const {
    return m_states[static_cast<size_t>(m_current)].name;
}

float Animator::NormalizedTime() const {
    const State& s = m_states[static_cast<size_t>(m_current)];
    // A state without length counts as finished from the start, which also avoids dividing by
    // zero.
    return s.length > 0.0f ? m_time / s.length : 1.0f;
}

void Animator::Enter(int state) {
    m_current = state;
    m_time = 0.0f;
    m_eventFired = false;
    const State& s = m_states[static_cast<size_t>(state)];
    // Posing at once means the object does not keep the old state's pose until the next Update.
    if (s.pose) s.pose(gameObject(), 0.0f);
}

void Animator::OnEnable() {
    if (m_stateCount > 0) Enter(0);
}

void Animator::Update() {
    if (m_stateCount == 0) return;
    // Transitions first, so a trigger set during the last frame starts its state now.
    for (int i = 0; i < m_transitionCount; ++i) {
        const Transition& t = m_transitions[static_cast<size_t>(i)];
        // A transition from any state skips its own target: with from -1 and to 2, state 2 would
        // otherwise be restarted on each frame its condition held.
        if (t.from >= 0 ? t.from != m_current : t.to == m_current) continue;
        bool go = false;
        Parameter* p = t.parameter >= 0 ? &m_parameters[static_cast<size_t>(t.parameter)] : nullptr;
        switch (t.condition) {
            case Condition::BoolTrue:
                go = p && p->value;
                break;
            case Condition::BoolFalse:
                go = p && !p->value;
                break;
            case Condition::Trigger:
                go = p && p->value;
                // Consumed only when this transition is taken; a trigger whose transitions do not
                // start from the current state stays set for later.
                if (go) p->value = false;
                break;
            case Condition::StateEnd:
                go = NormalizedTime() >= 1.0f;
                break;
        }
        if (go) {
            Enter(t.to);
            // The first match in the order of adding wins, so order sets priority.
            break;
        }
    }
    State& s = m_states[static_cast<size_t>(m_current)];
    const Time& time = GetWorld().GetTime();
    m_time += m_unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    float n = NormalizedTime();
    if (s.loop && n >= 1.0f) {
        // Drops whole loops and keeps the remainder: length 0.5 and time 1.2 give n = 2.4, so 1.0
        // is taken off and the time becomes 0.2, n = 0.4.
        m_time = s.length > 0.0f ? m_time - s.length * static_cast<float>(static_cast<int>(n)) : 0;
        m_eventFired = false;
        n = NormalizedTime();
    }
    if (s.pose) s.pose(gameObject(), n > 1.0f ? 1.0f : n);
    if (s.event && !m_eventFired && n >= s.eventTime) {
        // Set before the call, because an event that re-enables the animator runs Enter, and
        // marking it afterwards would undo that reset.
        m_eventFired = true;
        s.event(gameObject());
    }
}

}  // namespace engine
