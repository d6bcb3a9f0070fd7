#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace audio {

// App-wide clips, loaded by resource path when the library's object is created.
class SoundLibrary : public engine::Behaviour {
    ENGINE_COMPONENT(SoundLibrary)
  public:
    // Makes every sound of the game and loads the clips below by their resource paths.
    void Awake() override;

    // The clips, empty until the library's Awake: the coin pick-up, the five game tracks (also
    // as MUSICS, in order), the shot and the explosion.
    static inline engine::AudioClipRef GOLD_PICK_UP;
    static inline engine::AudioClipRef MUSIC;
    static inline engine::AudioClipRef MUSIC2;
    static inline engine::AudioClipRef MUSIC3;
    static inline engine::AudioClipRef MUSIC4;
    static inline engine::AudioClipRef MUSIC5;
    static inline engine::AudioClipRef SHOOT;
    static inline engine::AudioClipRef EXPLOSION;
    static inline std::array<engine::AudioClipRef, 5> MUSICS;
};

}  // namespace audio
