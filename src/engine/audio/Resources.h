#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class World;

// Assets looked up by resource path ("SoundFX/Explosion": a folder-like name without an
// extension), each world with its own. The game's sounds are not files: the game registers a
// generator per path in its world at start, and the first load of a path runs it and keeps the
// clip as long as the world lives, so every later load (from any scene of that world) returns the
// same clip. Main thread only.
class Resources {
  public:
    // Makes the samples of one clip. Must depend on nothing but its own code (no clock, no shared
    // random generator): Preload runs several at once on worker threads.
    using ClipGenerator = std::function<AudioClip()>;

    // Registers (or replaces) the generator of `path`; a clip already made from an earlier
    // generator of that path is forgotten.
    static void RegisterClip(World& world, std::string path, ClipGenerator generator);
    static bool HasClip(const World& world, std::string_view path);
    // The clip at `path`, made on first use; null (with one warning per path) for a path nothing
    // was registered at. The clip's name is its path.
    static AudioClipRef LoadClip(World& world, std::string_view path);
    // Makes every listed clip that is not made yet, on up to `threads` threads including the
    // calling one (0: one per core, up to two). The clips are the same however many threads run.
    static void Preload(World& world, const std::vector<std::string>& paths, unsigned threads = 0);
    // Makes every listed clip that is not made yet in the background, in the list's order, on
    // `threads` worker threads (0: one), and returns at once: LoadClip hands each out before it
    // is made (the mixer holds a sound of it silent until it is there; see AudioClip::Later).
    // Without threads they are made before it returns. The workers stop when the world ends.
    static void PreloadInBackground(World& world, const std::vector<std::string>& paths,
                                    unsigned threads = 0);
};

}  // namespace engine
