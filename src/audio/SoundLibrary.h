#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace audio {

// App-wide clips, loaded by resource path when the library's object is created.
class SoundLibrary : public engine::Behaviour {
    ENGINE_COMPONENT(SoundLibrary)
  public:
    void Awake() override;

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
