#pragma once

#include <array>
#include <cstdint>

namespace sound {

// One music loop: eight bars of 4/4 over one chord per bar. The arranger (MusicSynth) turns it
// into drums, bass, chords and a lead melody in the song's style.
struct Song {
    enum class Style {
        Drive,   // synth-pop: four on the floor, pumping octave bass, off-beat stabs
        Chip,    // chiptune: triangle bass on root and fifth, sixteenth arpeggios
        Bounce,  // syncopated kick and bass, short stabs, busy hats
        Calm,    // the menu: no snare, sustained pad, a bell arpeggio, a sparse lead
    };
    static constexpr int kBars = 8;

    int bpm = 140;
    int tonic = 45;  // MIDI note of the key's tonic in the bass octave (45 is A2)
    bool minor = true;
    Style style = Style::Drive;
    // Each bar's chord as the scale degree of its root (0 is the tonic); the chord is the triad
    // of the scale on it.
    std::array<int, kBars> chords{};
    float leadDuty = 0.5f;
    uint32_t seed = 1;  // picks the melody's rhythms and steps
};

}  // namespace sound
