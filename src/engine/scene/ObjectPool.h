#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Objects made up front (copies of a template, usually) and handed out again and again, so play
// takes a free one instead of making one and allocates nothing. The world owns the objects; the
// pool holds weak references to them, in the order they were added, and skips one destroyed
// meanwhile. Which ones are free is the pool's test (none given: "its object is switched off");
// the first free one in order is handed out, so a seeded game takes the same one in every run.
// T may be incomplete where the pool is declared; FirstFree needs it complete.
template <class T>
class ObjectPool {
  public:
    using FreeTest = bool (*)(const T&);

    explicit ObjectPool(FreeTest isFree = nullptr) : m_isFree(isFree) {}

    // Room for `count` objects, so that adding them later allocates nothing.
    void Reserve(size_t count) { m_items.reserve(count); }
    void Add(T* item) { m_items.emplace_back(item); }
    void Clear() { m_items.clear(); }

    // The first free object, in the order they were added; null when every one is busy (or the
    // pool is empty).
    T* FirstFree() const { return FirstFree(m_items.size()); }
    // The same among the first `among` objects only: a pool made up front for the most it will
    // ever need hands out no more than it needs now.
    T* FirstFree(size_t among) const {
        const size_t n = among < m_items.size() ? among : m_items.size();
        for (size_t i = 0; i < n; ++i) {
            const Ref<T>& item = m_items[i];
            if (item && (m_isFree ? m_isFree(*item) : SwitchedOff(*item))) return item.Get();
        }
        return nullptr;
    }

    // Every object added, in order, destroyed ones included (they test absent).
    const std::vector<Ref<T>>& Items() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // The reference to the object added `index`-th (0 first); `index` below size().
    const Ref<T>& operator[](size_t index) const { return m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    static bool SwitchedOff(const T& item) {
        if constexpr (std::is_same_v<T, GameObject>)
            return !item.ActiveSelf();
        else
            return !item.gameObject().ActiveSelf();
    }

  private:
    FreeTest m_isFree;
    std::vector<Ref<T>> m_items;
};

}  // namespace engine
