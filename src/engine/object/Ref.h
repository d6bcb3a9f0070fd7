#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Untyped part of a weak reference; the clone context patches references through it.
class RefBase {
  public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other) = default;

    Object* GetObject() const { return Object::Resolve(m_slot, m_generation); }
    void SetObject(const Object* object) {
        m_slot = object ? object->SlotIndex() : 0;
        m_generation = object ? object->SlotGeneration() : 0;
    }
    bool SameTarget(const RefBase& o) const {
        return m_slot == o.m_slot && m_generation == o.m_generation;
    }

  private:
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
