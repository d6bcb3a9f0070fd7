#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

// A small state machine of animations defined in code. Each state applies a pose function over
// its normalised time and may fire one event at a moment of it; transitions follow bool and
// trigger parameters, or the end of a state. Function pointers (not closures) keep the animator
// a plain copyable component: a copy animates its own object.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
  public:
    using PoseFn = void (*)(GameObject& object, float normalizedTime);
    using EventFn = void (*)(GameObject& object);

    static constexpr int kMaxStates = 6;
    static constexpr int kMaxParameters = 6;
    static constexpr int kMaxTransitions = 8;

    struct State {
        std::string name;
        float length = 1.0f;  // seconds
        bool loop = false;
        PoseFn pose = nullptr;
        EventFn event = nullptr;
        float eventTime = 1.0f;  // normalised time of the event
    };
    enum class Condition { BoolTrue, BoolFalse, Trigger, StateEnd };
    struct Transition {
        int from = -1;  // -1: from any state but `to`
        int to = 0;
        Condition condition = Condition::StateEnd;
        int parameter = -1;
    };

    int AddState(State state);
    int AddBool(std::string name);
    int AddTrigger(std::string name);
    void AddTransition(Transition t);

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // A trigger stays set until a transition consumes it.
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }

    int CurrentState() const { return m_current; }
    const std::string& CurrentStateName() const;
    float NormalizedTime() const;
    bool UseUnscaledTime() const { return m_unscaled; }
    void SetUseUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    void OnEnable() override;
    void Update() override;

  private:
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool value = false;
    };
    int FindParameter(std::string_view name) const;
    void Enter(int state);

    std::array<State, kMaxStates> m_states{};
    std::array<Parameter, kMaxParameters> m_parameters{};
    std::array<Transition, kMaxTransitions> m_transitions{};
    int m_stateCount = 0;
    int m_parameterCount = 0;
    int m_transitionCount = 0;
    int m_current = 0;
    float m_time = 0.0f;
    bool m_eventFired = false;
    bool m_unscaled = false;
};

}  // namespace engine
