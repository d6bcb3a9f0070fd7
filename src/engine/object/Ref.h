#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Untyped part of a weak reference: its target's table (its world's) and slot. The clone context
// patches references through it. A reference must not be read after its target's world has
// ended (the world's own references end with it).
class RefBase {
  public:
    RefBase() = default;
    // Joins the copy under way in the target's world, if there is one.
    RefBase(const RefBase& other)
        : m_table(other.m_table), m_slot(other.m_slot), m_generation(other.m_generation) {
        if (m_table && m_table->ActiveClone()) Track();
    }
    RefBase& operator=(const RefBase& other) = default;

    Object* GetObject() const { return m_table ? m_table->Resolve(m_slot, m_generation) : nullptr; }
    void SetObject(const Object* object) {
        m_table = object ? object->Table() : nullptr;
        m_slot = object ? object->SlotIndex() : 0;
        m_generation = object ? object->SlotGeneration() : 0;
    }
    bool SameTarget(const RefBase& o) const {
        return m_table == o.m_table && m_slot == o.m_slot && m_generation == o.m_generation;
    }

  private:
    void Track();

    ObjectTable* m_table = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// A weak reference to a scene object or component. It tests false when it is empty and when its
// target has been destroyed. Copied inside Instantiate, a reference into the copied tree is moved
// to the matching object of the copy.
template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                  // NOLINT(google-explicit-constructor)
    Ref(T* target) { SetObject(target); }   // NOLINT(google-explicit-constructor)
    Ref(T& target) { SetObject(&target); }  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_base_of_v<T, U> Ref(
        const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        SetObject(other.Get());
    }

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace engine
