#include "engine/ads/AdSdk.h"

#include "engine/scene/World.h"

namespace engine::ads {

AdNetwork* AdNetwork::In(const World& world) {
    return world.Installed<AdNetwork>();
}

void AdNetwork::Install(World& world, AdNetwork* network) {
    world.Install(network);
}

AdEvent::Id AdEvent::Subscribe(AdHandler handler) {
    std::lock_guard lock(m_mutex);
    const Id id = m_next++;
    m_handlers.emplace_back(id, std::make_shared<AdHandler>(std::move(handler)));
    return id;
}

void AdEvent::Unsubscribe(Id id) {
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    // A delivery that began before the removal may still be calling it: wait for it to end.
    std::lock_guard wait(m_delivering);
}

void AdEvent::Invoke(const AdEventArgs& args) {
    std::lock_guard delivering(m_delivering);
    std::vector<std::pair<Id, std::shared_ptr<AdHandler>>> snapshot;
    {
        std::lock_guard lock(m_mutex);
        snapshot = m_handlers;
    }
    for (const auto& [id, handler] : snapshot) {
        // Unsubscribed by an earlier handler of this same delivery: skip it.
        bool still = false;
        {
            std::lock_guard lock(m_mutex);
            for (const auto& entry : m_handlers)
                if (entry.first == id) still = true;
        }
        if (still) (*handler)(args);
    }
}

size_t AdEvent::HandlerCount() const {
    std::lock_guard lock(m_mutex);
    return m_handlers.size();
}

}  // namespace engine::ads
