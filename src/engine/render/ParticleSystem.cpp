/*
 * Launches bursts of particles and ages them frame by frame in game time. Play fills the first
 * burstCount entries of one reused buffer with values drawn through NextUnit and starts the
 * system. Update moves the particles that are still alive and, once none is left, stops the system
 * and runs its stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      m_settings(other.m_settings),
      m_sprite(other.m_sprite),
      m_startColor(other.m_startColor),
      m_particles(other.m_particles),
      m_alive(other.m_alive),
      m_playing(other.m_playing),
      m_rng(other.m_rng) {
    if (m_settings.burstCount > 0 &&
        m_particles.size() < static_cast<size_t>(m_settings.burstCount))
        m_particles.resize(static_cast<size_t>(m_settings.burstCount));
}

void ParticleSystem::Awake() {
    // Every burst reuses the same particles: nothing is allocated while effects play.
    m_particles.resize(static_cast<size_t>(m_settings.burstCount));
    // Systems start from the same default state; mixing in the slot index makes those in different
    // slots draw different bursts.
    m_rng ^= SlotIndex() * 0x9E3779B9u;
}

void ParticleSystem::OnEnable() {
    if (m_settings.playOnEnable) Play();
}

float ParticleSystem::NextUnit() {
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The upper 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends
    // possible.
    return static_cast<float>(m_rng >> 8) / 16777215.0f;
}

void ParticleSystem::Play() {
    const Settings& s = m_settings;
    if (m_particles.size() < static_cast<size_t>(s.burstCount))
        m_particles.resize(static_cast<size_t>(s.burstCount));
    Vec3 origin = transform().Position();
    Vec3 forward = transform().Rotation() * Vec3{0, 0, 1};
    float baseAngle = std::atan2(forward.y, forward.x);
    // A forward axis along z, as on an unrotated object, has no direction in the plane, so the
    // cone points straight up.
    if (std::fabs(forward.x) < 1e-4f && std::fabs(forward.y) < 1e-4f)
        baseAngle = std::numbers::pi_v<float> / 2.0f;
    for (int i = 0; i < s.burstCount; ++i) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        float angle;
        if (s.shape == Shape::Circle) {
            angle = NextUnit() * 2.0f * std::numbers::pi_v<float>;
        } else {
            float half = s.coneDegrees * std::numbers::pi_v<float> / 180.0f;
            // The draw becomes -1 to 1, so 35 degrees spreads the cone 35 to either side, 70 in
            // all.
            angle = baseAngle + (NextUnit() * 2.0f - 1.0f) * half;
        }
        float speed = s.speedMin + (s.speedMax - s.speedMin) * NextUnit();
        p.position = origin.XY();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0.0f;
        p.lifetime = s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * NextUnit();
        p.size = s.sizeMin + (s.sizeMax - s.sizeMin) * NextUnit();
        p.spin = (NextUnit() * 2.0f - 1.0f) * 360.0f;
        p.angle = NextUnit() * 360.0f;
    }
    m_alive = s.burstCount;
    m_playing = true;
}

void ParticleSystem::Stop() {
    m_playing = false;
    m_alive = 0;
}

void ParticleSystem::Update() {
    if (!m_playing) return;
    float dt = GetWorld().GetTime().DeltaTime();
    int alive = 0;
    for (int i = 0; i < m_settings.burstCount; ++i) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        if (p.age >= p.lifetime) continue;
        p.age += dt;
        p.velocity.y -= m_settings.gravity * dt;
        // The clamp keeps a long frame from reversing the velocity: drag 2 over 0.1 s keeps 0.8 of
        // it, over 1 s none.
        p.velocity = p.velocity * (1.0f - std::fmin(1.0f, m_settings.drag * dt));
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        if (p.age < p.lifetime) ++alive;
    }
    m_alive = alive;
    // A burst of zero particles also ends here, at its first Update.
    if (alive > 0) return;
    m_playing = false;
    switch (m_settings.stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            engine::Destroy(&gameObject());
            break;
    }
}

}  // namespace engine
