#include "audio/SoundLibrary.h"

#include "engine/audio/Resources.h"
#include "sound/SongBook.h"
#include "sound/SoundBank.h"

namespace audio {

static_assert(SoundLibrary::MUSICS.size() == sound::SongBook::kGameSongs);

void SoundLibrary::Awake() {
    // Every clip is made or in the making from here on, at boot: none is begun mid-game.
    sound::SoundBank::StartMaking();
    using engine::Resources;
    using sound::SoundBank;
    // By the sound bank's own paths, so that a path is spelled in one place only.
    GOLD_PICK_UP = Resources::LoadClip(SoundBank::kGemPickup);
    for (size_t i = 0; i < MUSICS.size(); ++i)
        MUSICS[i] = Resources::LoadClip(SoundBank::GameMusic(static_cast<int>(i)));
    MUSIC = MUSICS[0];
    MUSIC2 = MUSICS[1];
    MUSIC3 = MUSICS[2];
    MUSIC4 = MUSICS[3];
    MUSIC5 = MUSICS[4];
    SHOOT = Resources::LoadClip(SoundBank::kFire);
    EXPLOSION = Resources::LoadClip(SoundBank::kExplosion);
}

}  // namespace audio
