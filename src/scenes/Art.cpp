#include "scenes/Art.h"

namespace scenes {

const art::ArtLibrary& Art() {
    // Painted in the background: the start waits for no picture, and a screen only for those it
    // shows before their turn comes.
    static const art::ArtLibrary library(art::ArtLibrary::GamePlan(),
                                         art::ArtLibrary::Painting::InBackground);
    return library;
}

}  // namespace scenes
