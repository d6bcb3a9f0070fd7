#pragma once

#include "art/ArtLibrary.h"

namespace scenes {

// The game's painted sprites, made once per process on first use.
const art::ArtLibrary& Art();

}  // namespace scenes
