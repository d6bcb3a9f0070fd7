/*
 * Ties each sound's path to the function that makes its clip, then has the clips made ahead of
 * use. Preload asks for all of them in one call, while StartMaking makes the short effects first
 * and leaves the music to the background. Both call Register first, since a path needs its
 * generator before it can be preloaded.
 */
#include "sound/SoundBank.h"

#include "engine/audio/Resources.h"
#include "sound/EffectSynth.h"
#include "sound/MusicSynth.h"
#include "sound/SongBook.h"

namespace sound {

std::string SoundBank::GameMusic(int index) {
    return "SoundFX/Music/Music" + std::to_string(index + 1);
}

void SoundBank::Register(engine::World& world) {
    using engine::Resources;
    // Re-registering would forget clips already made; a path keeps its first generator.
    auto add = [&world](const std::string& path, Resources::ClipGenerator generator) {
        if (!Resources::HasClip(world, path))
            Resources::RegisterClip(world, path, std::move(generator));
    };
    // The lambda copies i because it can run after this loop has ended, when a reference would
    // dangle.
    for (int i = 0; i < SongBook::kGameSongs; ++i)
        add(GameMusic(i), [i] { return MusicSynth::Render(SongBook::Game(i)); });
    add(kMenuMusic, [] { return MusicSynth::Render(SongBook::Menu()); });
    add(kGemPickup, &EffectSynth::GemPickup);
    add(kFire, &EffectSynth::Fire);
    add(kHit, &EffectSynth::Hit);
    add(kExplosion, &EffectSynth::Explosion);
}

// Has to match what Register adds: a sound missing here is left out of Preload. StartMaking keeps
// its own lists, so a new sound goes there too.
std::vector<std::string> SoundBank::Paths() {
    std::vector<std::string> paths;
    paths.push_back(kMenuMusic);
    for (int i = 0; i < SongBook::kGameSongs; ++i)
        paths.push_back(GameMusic(i));
    for (const char* effect : {kGemPickup, kFire, kHit, kExplosion})
        paths.push_back(effect);
    return paths;
}

void SoundBank::Preload(engine::World& world) {
    Register(world);
    engine::Resources::Preload(world, Paths());
}

void SoundBank::StartMaking(engine::World& world) {
    Register(world);
    // On this thread: no worker is worth starting for so little.
    engine::Resources::Preload(world, {kGemPickup, kFire, kHit, kExplosion}, 1);
    std::vector<std::string> music{kMenuMusic};
    for (int i = 0; i < SongBook::kGameSongs; ++i)
        music.push_back(GameMusic(i));
    engine::Resources::PreloadInBackground(world, music);
}

}  // namespace sound
