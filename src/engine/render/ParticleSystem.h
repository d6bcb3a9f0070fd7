#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A burst of sprite particles simulated on the CPU in game time. Particles draw their spread from
// a generator of their own, so effects never change the game's random draws.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    enum class Shape { Circle, Cone };
    enum class StopAction { None, Disable, Destroy };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        float spin = 0.0f;
        float angle = 0.0f;
    };

    struct Settings {
        int burstCount = 12;
        float lifetimeMin = 0.4f;
        float lifetimeMax = 0.8f;
        float speedMin = 1.0f;
        float speedMax = 3.0f;
        float sizeMin = 0.08f;
        float sizeMax = 0.16f;
        float gravity = 0.0f;  // world units per second squared, downward
        float drag = 0.0f;     // fraction of speed lost per second
        Shape shape = Shape::Circle;
        float coneDegrees = 35.0f;  // half-angle around the object's forward axis
        bool playOnEnable = true;
        bool shrink = true;  // particles shrink and fade over their life
        StopAction stopAction = StopAction::None;
        int sortingOrder = 20;
    };

    Settings& Configure() { return m_settings; }
    const Settings& GetSettings() const { return m_settings; }
    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite& s) { m_sprite = s; }
    Color StartColor() const { return m_startColor; }
    void SetStartColor(const Color& c) { m_startColor = c; }

    ParticleSystem() = default;
    // A copy comes with its particle buffer, so the first burst of a pooled effect allocates
    // nothing.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    const std::vector<Particle>& Particles() const { return m_particles; }
    int AliveCount() const { return m_alive; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    float NextUnit();

    Settings m_settings;
    Sprite m_sprite;
    Color m_startColor = Color::White();
    std::vector<Particle> m_particles;
    int m_alive = 0;
    bool m_playing = false;
    uint32_t m_rng = 0x2545F491u;
};

}  // namespace engine
