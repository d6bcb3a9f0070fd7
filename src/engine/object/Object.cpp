#include "engine/object/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never used, so a reference of (0, 0) is the empty reference.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

uint32_t Acquire(Object* object, uint32_t& generation) {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // Every slot can come back at once: the free list never grows when objects die.
        if (t.freeList.capacity() < t.slots.capacity()) t.freeList.reserve(t.slots.capacity());
    }
    t.slots[index].object = object;
    generation = t.slots[index].generation;
    return index;
}
}  // namespace

Object::Object() : m_slot(Acquire(this, m_generation)) {}
Object::Object(const Object&) : m_slot(Acquire(this, m_generation)) {}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    if (m_slot == 0) return;
    SlotTable& t = Table();
    Slot& slot = t.slots[m_slot];
    slot.object = nullptr;
    ++slot.generation;
    t.freeList.push_back(m_slot);
    m_slot = 0;
    m_generation = 0;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
