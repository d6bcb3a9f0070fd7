#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace audio {

// The game's clips, loaded by resource path when the library's object is created, kept per world.
class SoundLibrary : public engine::Behaviour {
    ENGINE_COMPONENT(SoundLibrary)
  public:
    // The clips, empty until the library's Awake: the coin pick-up, the five game tracks (also
    // as MUSICS, in order), the shot and the explosion.
    struct Clips : engine::World::ServiceBase {
        engine::AudioClipRef GOLD_PICK_UP;
        engine::AudioClipRef MUSIC;
        engine::AudioClipRef MUSIC2;
        engine::AudioClipRef MUSIC3;
        engine::AudioClipRef MUSIC4;
        engine::AudioClipRef MUSIC5;
        engine::AudioClipRef SHOOT;
        engine::AudioClipRef EXPLOSION;
        std::array<engine::AudioClipRef, 5> MUSICS;
    };

    // Makes every sound of the game in its world and loads that world's clips by their resource
    // paths.
    void Awake() override;

    // The clips of `world` (all empty before its library wakes).
    static const Clips& Of(const engine::World& world) { return world.Service<Clips>(); }
};

}  // namespace audio
