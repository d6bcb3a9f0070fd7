#include "audio/SoundLibrary.h"

namespace audio {

namespace {
engine::AudioClipRef Load(const char* path) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = path;
    return clip;
}
}  // namespace

void SoundLibrary::Awake() {
    GOLD_PICK_UP = Load("SoundFX/GemPickup");
    MUSIC = Load("SoundFX/Music/Music1");
    MUSIC2 = Load("SoundFX/Music/Music2");
    MUSIC3 = Load("SoundFX/Music/Music3");
    MUSIC4 = Load("SoundFX/Music/Music4");
    MUSIC5 = Load("SoundFX/Music/Music5");
    SHOOT = Load("SoundFX/Fire2");
    EXPLOSION = Load("SoundFX/Explosion");
    MUSICS = {MUSIC, MUSIC2, MUSIC3, MUSIC4, MUSIC5};
}

}  // namespace audio
