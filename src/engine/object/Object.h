#pragma once

#include <cstdint>

namespace engine {

// Base of everything a Ref can point at (scene objects and components). Each object owns a slot
// in a global table; a slot's generation changes when its object dies, so weak references test
// absent from then on without any per-reference bookkeeping.
class Object {
  public:
    Object();
    // A copy is a new object with its own slot; nothing of the original's identity is copied.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t SlotIndex() const { return m_slot; }
    uint32_t SlotGeneration() const { return m_generation; }

    // The object living in the slot with this generation, or null.
    static Object* Resolve(uint32_t slot, uint32_t generation);

  protected:
    // Makes every reference to this object absent now, ahead of its deletion. Idempotent.
    void ReleaseSlot();

  private:
    uint32_t m_slot;
    uint32_t m_generation;
};

}  // namespace engine
