#pragma once

namespace engine {

// The frame loop's view of the physics world: one fixed step, then the contact callbacks that
// the step collected (dispatched outside the solver, so handlers may change anything).
class PhysicsSystem {
  public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float dt) = 0;
    virtual void DispatchContacts() = 0;
};

}  // namespace engine
