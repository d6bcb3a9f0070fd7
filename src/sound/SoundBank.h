#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace sound {

// Every sound of the game, registered with a world's engine::Resources under its resource path:
//   SoundFX/GemPickup, SoundFX/Fire2, SoundFX/Hit, SoundFX/Explosion   effects
//   SoundFX/Music/Music1 .. SoundFX/Music/Music5                      game music loops
//   SoundFX/MenuMusic                                                 the menu's loop
// The clips are made when first loaded (or all at once by Preload, or the music in the
// background by StartMaking), never read from files.
class SoundBank {
  public:
    static constexpr const char* kGemPickup = "SoundFX/GemPickup";
    static constexpr const char* kFire = "SoundFX/Fire2";
    static constexpr const char* kHit = "SoundFX/Hit";
    static constexpr const char* kExplosion = "SoundFX/Explosion";
    static constexpr const char* kMenuMusic = "SoundFX/MenuMusic";
    // "SoundFX/Music/Music1" for 0, and so on.
    static std::string GameMusic(int index);

    // Registers in `world` every generator that is not registered there yet (so clips already
    // made are kept).
    static void Register(engine::World& world);
    // Every path, the music first (the longest to make).
    static std::vector<std::string> Paths();
    // Registers in `world`, then makes every clip on a few threads (and waits for those in the
    // making).
    static void Preload(engine::World& world);
    // Registers in `world`, makes the effects (a millisecond in all), and leaves the music to a
    // worker in the background, the menu's first: the start waits for none of it, and a song is
    // long made by the time a level starts.
    static void StartMaking(engine::World& world);
};

}  // namespace sound
