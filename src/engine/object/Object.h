#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class CloneContext;
class ObjectTable;

// Base of everything a Ref can point at (scene objects and components). Each object owns a slot
// in its world's table from the moment the world takes it in; a slot's generation changes when
// its object dies, so weak references test absent from then on without any per-reference
// bookkeeping.
class Object {
  public:
    Object() = default;
    // A copy is a new object, with no slot until its world takes it in; nothing of the
    // original's identity is copied.
    Object(const Object&) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The table of the world that took the object in (null before that).
    ObjectTable* Table() const { return m_table; }
    // 0 while the object has no slot.
    uint32_t SlotIndex() const { return m_slot; }
    uint32_t SlotGeneration() const { return m_generation; }

  protected:
    // Takes a slot in `table`, the world's: references to the object work from then on. An
    // object takes one slot in its life; a second call does nothing.
    void TakeSlot(ObjectTable& table);
    // Makes every reference to this object absent now, ahead of its deletion. Idempotent.
    void ReleaseSlot();

  private:
    ObjectTable* m_table = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// One world's slots: what a reference's (slot, generation) names. Slot 0 is never used, so a
// reference of (0, 0) is the empty one. It also knows the copy under way in its world, which
// every reference into it that is copied meanwhile joins (CloneContext). The world makes it
// before its objects and ends it after them.
class ObjectTable {
  public:
    ObjectTable() : m_slots(1) {}
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // The object living in the slot with this generation, or null.
    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot == 0 || slot >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

    CloneContext* ActiveClone() const { return m_clone; }

  private:
    friend class Object;
    friend class CloneContext;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    uint32_t Acquire(Object* object, uint32_t& generation);
    void Release(uint32_t slot);

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    CloneContext* m_clone = nullptr;
};

}  // namespace engine
