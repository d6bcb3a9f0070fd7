#include "audio/SoundLibrary.h"

#include "engine/audio/Resources.h"
#include "sound/SoundBank.h"

namespace audio {

void SoundLibrary::Awake() {
    // Every clip is made here, at boot, on a few threads: none is left to make mid-game.
    sound::SoundBank::Preload();
    using engine::Resources;
    GOLD_PICK_UP = Resources::LoadClip("SoundFX/GemPickup");
    MUSIC = Resources::LoadClip("SoundFX/Music/Music1");
    MUSIC2 = Resources::LoadClip("SoundFX/Music/Music2");
    MUSIC3 = Resources::LoadClip("SoundFX/Music/Music3");
    MUSIC4 = Resources::LoadClip("SoundFX/Music/Music4");
    MUSIC5 = Resources::LoadClip("SoundFX/Music/Music5");
    SHOOT = Resources::LoadClip("SoundFX/Fire2");
    EXPLOSION = Resources::LoadClip("SoundFX/Explosion");
    MUSICS = {MUSIC, MUSIC2, MUSIC3, MUSIC4, MUSIC5};
}

}  // namespace audio
