/*
 * Makes a clone context its table's active one for its lifetime; nested contexts must end in
 * reverse order.
 */
#include "engine/object/CloneContext.h"

#include "engine/object/Ref.h"

namespace engine {

void RefBase::Track() {
    m_table->ActiveClone()->Track(this);
}

CloneContext::CloneContext(ObjectTable& table) : m_table(table), m_previous(table.m_clone) {
    table.m_clone = this;
}

CloneContext::~CloneContext() {
    m_table.m_clone = m_previous;
}

void CloneContext::Patch() {
    for (RefBase* ref : m_refs) {
        auto it = m_map.find(ref->GetObject());
        // References to objects not in the map stay unchanged.
        if (it != m_map.end()) ref->SetObject(it->second);
    }
    m_refs.clear();
}

}  // namespace engine
