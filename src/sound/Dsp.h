#pragma once

#include <cmath>
#include <cstdint>

namespace sound {

// The arithmetic every generated sound is made of. The C libraries of different phones round
// sin and exp differently in the last bit; these use only + - * / and floor, so the same sound
// comes out sample for sample everywhere.
struct Dsp {
    static constexpr int kRate = 44100;
    static constexpr float kPi = 3.14159265358979f;

    // sin(2 pi cycles), for any number of cycles.
    static float Sine(float cycles) {
        float x = cycles;
        if (x < 0.0f || x >= 1.0f) x -= std::floor(x);  // [0, 1); the oscillators stay inside
        // Fold onto a quarter wave, where a short series is exact to about 1e-6.
        if (x > 0.5f) x -= 1.0f;  // (-0.5, 0.5]
        if (x > 0.25f) x = 0.5f - x;
        if (x < -0.25f) x = -0.5f - x;
        const float t = x * (2.0f * kPi);
        const float t2 = t * t;
        return t * (1.0f + t2 * (-1.0f / 6 +
                                 t2 * (1.0f / 120 + t2 * (-1.0f / 5040 + t2 * (1.0f / 362880)))));
    }

    // Triangle in [-1, 1] with the phase of Sine.
    static float Triangle(float cycles) {
        float x = cycles;
        if (x < 0.0f || x >= 1.0f) x -= std::floor(x);
        return x < 0.25f ? 4.0f * x : (x < 0.75f ? 2.0f - 4.0f * x : 4.0f * x - 4.0f);
    }

    // The step correction that takes the worst of the aliasing out of a naive square or saw
    // (PolyBLEP): `phase` in [0, 1), `increment` the phase step per sample.
    static float Blep(float phase, float increment) {
        if (phase < increment) {
            const float t = phase / increment;
            return t + t - t * t - 1.0f;
        }
        if (phase > 1.0f - increment) {
            const float t = (phase - 1.0f) / increment;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    // Pulse wave in [-1, 1], high for `duty` of each cycle, band-limited at its edges.
    static float Pulse(float phase, float increment, float duty) {
        float v = phase < duty ? 1.0f : -1.0f;
        v += Blep(phase, increment);
        float falling = phase - duty;
        if (falling < 0.0f) falling += 1.0f;
        v -= Blep(falling, increment);
        return v;
    }

    // Rising saw in [-1, 1], band-limited.
    static float Saw(float phase, float increment) {
        return 2.0f * phase - 1.0f - Blep(phase, increment);
    }

    // Frequency of a MIDI note (69 is A4 at 440 Hz), exact to the equal-tempered ratios.
    static float NoteHz(int note) {
        static constexpr double kSemitones[12] = {1.0,           1.05946309436, 1.12246204831,
                                                  1.18920711500, 1.25992104989, 1.33483985417,
                                                  1.41421356237, 1.49830707688, 1.58740105197,
                                                  1.68179283051, 1.78179743628, 1.88774862536};
        const int fromA = note - 69;
        const int octave = fromA >= 0 ? fromA / 12 : -((11 - fromA) / 12);
        const int semitone = fromA - octave * 12;
        return static_cast<float>(std::ldexp(440.0 * kSemitones[semitone], octave));
    }

    // Per-sample factor of an exponential decay to 1/e in `seconds`.
    static float DecayFactor(float seconds) {
        const double x = 1.0 / (static_cast<double>(seconds) * kRate);
        // exp(-x) for the small x of any audible decay.
        return static_cast<float>(1.0 - x * (1.0 - x * (0.5 - x * (1.0 / 6 - x / 24))));
    }

    // exp(-x) for x >= 0, from the decay factor above and repeated squaring.
    static float ExpNeg(float x) {
        if (!(x > 0.0f)) return 1.0f;
        if (x > 30.0f) return 0.0f;
        int squarings = 0;
        double y = x;
        while (y > 0.01) {
            y *= 0.5;
            ++squarings;
        }
        double r = 1.0 - y * (1.0 - y * (0.5 - y * (1.0 / 6 - y / 24)));
        for (int i = 0; i < squarings; ++i)
            r *= r;
        return static_cast<float>(r);
    }

    // Coefficient of a one-pole low-pass with the given cutoff.
    static float LowPassCoefficient(float hz) {
        const float w = 2.0f * kPi * hz / kRate;
        return w / (1.0f + w);
    }

    static int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }
};

}  // namespace sound
