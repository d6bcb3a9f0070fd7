#include "sound/SongBook.h"

#include <array>
#include <cstddef>

namespace sound {

namespace {

using Style = Song::Style;

// Degrees: 0 tonic ... 6 the seventh degree. In a minor key 5 and 2 are its relative major's
// subdominant and tonic, 6 its dominant.
const std::array<Song, SongBook::kGameSongs> kGame = {{
    // A minor, 150: Am F C G twice. 12.8 s.
    {150, 45, true, Style::Drive, {0, 5, 2, 6, 0, 5, 2, 6}, 0.5f, 11},
    // C major, 140: C G Am F, C G F G. 13.7 s.
    {140, 48, false, Style::Chip, {0, 4, 5, 3, 0, 4, 3, 4}, 0.25f, 23},
    // E minor, 165: Em C D Em, Am C D D. 11.6 s.
    {165, 40, true, Style::Bounce, {0, 5, 6, 0, 3, 5, 6, 6}, 0.5f, 37},
    // F major, 128: F Dm Bb C twice. 15.0 s.
    {128, 41, false, Style::Chip, {0, 5, 3, 4, 0, 5, 3, 4}, 0.125f, 41},
    // D minor, 160: Dm C Bb C, Dm Gm Am Am. 12.0 s.
    {160, 38, true, Style::Drive, {0, 6, 5, 6, 0, 3, 4, 4}, 0.25f, 59},
}};

// G major, 104: G Em C D, G Em Am D. 18.5 s.
const Song kMenu{104, 43, false, Style::Calm, {0, 5, 3, 4, 0, 5, 1, 4}, 0.5f, 7};

}  // namespace

const Song& SongBook::Game(int index) {
    const int n = kGameSongs;
    return kGame[static_cast<size_t>(((index % n) + n) % n)];
}

const Song& SongBook::Menu() {
    return kMenu;
}

}  // namespace sound
