#pragma once

#include <cstdint>
#include <vector>

namespace sound {

// The voices of the game's music. Each renders one note into `out` (replacing what was there):
// `gate` samples held, then its release, ending at exactly zero. Levels are around 1 at the peak;
// the arranger sets the balance.
class Instruments {
  public:
    // Round synth bass: a triangle with a little square for edge, low-passed, plucky.
    static void Bass(std::vector<float>& out, float hz, int gate);
    // Soft sustained bass for the menu: sine and triangle, slow to start.
    static void SoftBass(std::vector<float>& out, float hz, int gate);
    // Short chip pluck (a narrow pulse) for fast arpeggios.
    static void Pluck(std::vector<float>& out, float hz, int gate, float duty);
    // Two detuned saws, low-passed: chord stabs, or a pad when `attackSeconds` is long.
    static void Pad(std::vector<float>& out, float hz, int gate, float attackSeconds,
                    float cutoffHz);
    // Two detuned triangles swelling in slowly: the menu's warm, quiet chords.
    static void SoftPad(std::vector<float>& out, float hz, int gate);
    // Pulse lead with a delayed vibrato.
    static void Lead(std::vector<float>& out, float hz, int gate, float duty);
    // A soft bell (two sine partials) for the menu's arpeggio.
    static void Bell(std::vector<float>& out, float hz, int gate);

    static void Kick(std::vector<float>& out);
    static void Snare(std::vector<float>& out, uint32_t seed);
    static void Hat(std::vector<float>& out, bool open, uint32_t seed);
};

}  // namespace sound
