#include "scenes/Art.h"

namespace scenes {

const art::ArtLibrary& Art() {
    static const art::ArtLibrary library;
    return library;
}

}  // namespace scenes
