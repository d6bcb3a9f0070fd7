#pragma once

#include "sound/Song.h"

namespace sound {

// The game's music: five game loops in distinct keys and tempos, and a calmer one for the menu.
class SongBook {
  public:
    static constexpr int kGameSongs = 5;
    // 0 .. kGameSongs-1; other numbers wrap.
    static const Song& Game(int index);
    static const Song& Menu();
};

}  // namespace sound
