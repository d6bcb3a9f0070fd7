#include "audio/SoundLibrary.h"

#include <tuple>

#include "engine/audio/Resources.h"
#include "sound/SongBook.h"
#include "sound/SoundBank.h"

namespace audio {

static_assert(std::tuple_size_v<decltype(SoundLibrary::Clips::MUSICS)> ==
              sound::SongBook::kGameSongs);

void SoundLibrary::Awake() {
    engine::World& world = GetWorld();
    // Every clip is made or in the making from here on, at boot: none is begun mid-game.
    sound::SoundBank::StartMaking(world);
    using engine::Resources;
    using sound::SoundBank;
    Clips& clips = world.Service<Clips>();
    // By the sound bank's own paths, so that a path is spelled in one place only.
    clips.GOLD_PICK_UP = Resources::LoadClip(world, SoundBank::kGemPickup);
    for (size_t i = 0; i < clips.MUSICS.size(); ++i)
        clips.MUSICS[i] = Resources::LoadClip(world, SoundBank::GameMusic(static_cast<int>(i)));
    clips.MUSIC = clips.MUSICS[0];
    clips.MUSIC2 = clips.MUSICS[1];
    clips.MUSIC3 = clips.MUSICS[2];
    clips.MUSIC4 = clips.MUSICS[3];
    clips.MUSIC5 = clips.MUSICS[4];
    clips.SHOOT = Resources::LoadClip(world, SoundBank::kFire);
    clips.EXPLOSION = Resources::LoadClip(world, SoundBank::kExplosion);
}

}  // namespace audio
