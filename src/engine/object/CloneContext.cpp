#include "engine/object/CloneContext.h"

#include "engine/object/Ref.h"

namespace engine {

namespace {
CloneContext* g_active = nullptr;
}

RefBase::RefBase(const RefBase& other) : m_slot(other.m_slot), m_generation(other.m_generation) {
    if (g_active) g_active->Track(this);
}

CloneContext::CloneContext() : m_previous(g_active) {
    g_active = this;
}
CloneContext::~CloneContext() {
    g_active = m_previous;
}
CloneContext* CloneContext::Active() {
    return g_active;
}

void CloneContext::Patch() {
    for (RefBase* ref : m_refs) {
        auto it = m_map.find(ref->GetObject());
        if (it != m_map.end()) ref->SetObject(it->second);
    }
    m_refs.clear();
}

}  // namespace engine
