/*
 * Slots are reused last-freed first, and the generation raised on release tells occupants apart: a
 * reference (3, 1) resolves to null once slot 3 reaches generation 2.
 */
#include "engine/object/Object.h"

namespace engine {

uint32_t ObjectTable::Acquire(Object* object, uint32_t& generation) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
        // Every slot can come back at once: the free list never grows when objects die.
        if (m_free.capacity() < m_slots.capacity()) m_free.reserve(m_slots.capacity());
    }
    m_slots[index].object = object;
    generation = m_slots[index].generation;
    return index;
}

void ObjectTable::Release(uint32_t index) {
    Slot& slot = m_slots[index];
    slot.object = nullptr;
    ++slot.generation;
    m_free.push_back(index);
}

Object::~Object() {
    ReleaseSlot();
}

void Object::TakeSlot(ObjectTable& table) {
    // ReleaseSlot leaves m_table set, so this also refuses a second slot after a release.
    if (m_table) return;
    m_table = &table;
    m_slot = table.Acquire(this, m_generation);
}

void Object::ReleaseSlot() {
    // The destructor may follow an earlier release; freeing twice would give two objects one slot.
    if (m_slot == 0) return;
    m_table->Release(m_slot);
    m_slot = 0;
    m_generation = 0;
}

}  // namespace engine
