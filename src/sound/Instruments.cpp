/*
 * Renders single notes and drum hits as float samples into the caller's vector, replacing its
 * contents. The pitched voices first call Shape, which sets the length and writes the loudness
 * curve, then multiply each value by an oscillator sample, so Shape has to come first. Phase tells
 * them where in its cycle the wave is. The drums take no gate: they fix their own length and write
 * samples directly, with decays kept as running products.
 */
#include "sound/Instruments.h"

#include <algorithm>
#include <cmath>

#include "sound/Dsp.h"
#include "sound/Noise.h"

namespace sound {

namespace {

// Attack (linear), decay towards the sustain level, release after the gate; all in seconds.
struct Envelope {
    float attack;
    float decay;
    float sustain;
    float release;
};

// Fills `out` with the envelope of a note of `gate` samples; the oscillator multiplies into it.
void Shape(std::vector<float>& out, int gate, const Envelope& e) {
    // At least one sample, so that sample 0 is 0 / attack = 0 and the note starts silent even with
    // an attack of zero.
    const int attack = std::max(1, Dsp::Samples(e.attack));
    const int tail = Dsp::Samples(e.release * 5.0f);
    out.assign(static_cast<size_t>(gate + tail), 0.0f);
    const float decayK = Dsp::DecayFactor(e.decay);
    const float releaseK = Dsp::DecayFactor(e.release);
    // Starting at 1 - sustain lets the decay take over where the ramp ends: with a sustain of
    // 0.55, the first decay sample is 0.55 + 0.45 = 1.
    float above = 1.0f - e.sustain;  // the part still decaying towards the sustain level
    float level = 0.0f;
    for (int i = 0; i < gate + tail; ++i) {
        if (i < gate) {
            if (i < attack) {
                level = static_cast<float>(i) / static_cast<float>(attack);
            } else {
                level = e.sustain + above;
                above *= decayK;
            }
        } else {
            // Shrinks whatever level the gate left, so a gate that ends during the attack falls
            // from there without a jump. A gate of 0 leaves the whole note silent.
            level *= releaseK;
        }
        out[static_cast<size_t>(i)] = level;
    }
    // The last few samples go to exactly zero, so a note never ends on a step.
    const int fade = std::min(64, gate + tail);
    // Counts back from the end: the last sample is multiplied by 0/64, the one before by 1/64. A
    // note under 64 samples fades over its whole length.
    for (int i = 0; i < fade; ++i)
        out[static_cast<size_t>(gate + tail - 1 - i)] *= static_cast<float>(i) / fade;
}

// A position in the waveform's cycle, moved by hz / kRate per sample. One subtraction wraps it
// back below 1 only while a step stays under a full cycle.
class Phase {
  public:
    explicit Phase(float hz) : m_step(hz / Dsp::kRate) {}
    float Value() const { return m_phase; }
    float Step() const { return m_step; }
    void Advance(float ratio = 1.0f) {
        m_phase += m_step * ratio;
        if (m_phase >= 1.0f) m_phase -= 1.0f;
    }

  private:
    float m_phase = 0.0f;
    float m_step;
};

}  // namespace

void Instruments::Bass(std::vector<float>& out, float hz, int gate) {
    Shape(out, gate, {0.003f, 0.09f, 0.55f, 0.03f});
    Phase p(hz);
    const float a = Dsp::LowPassCoefficient(900.0f);
    float low = 0.0f;
    for (float& v : out) {
        const float raw =
            0.8f * Dsp::Triangle(p.Value()) + 0.35f * Dsp::Pulse(p.Value(), p.Step(), 0.5f);
        // A one-pole low-pass: the output moves the fraction `a` of its distance to the input. It
        // runs before the envelope in v is applied, so it doesn't blunt the attack.
        low += a * (raw - low);
        v *= low * 1.2f;
        p.Advance();
    }
}

void Instruments::SoftBass(std::vector<float>& out, float hz, int gate) {
    Shape(out, gate, {0.02f, 0.4f, 0.7f, 0.12f});
    Phase p(hz);
    for (float& v : out) {
        v *= 0.75f * Dsp::Sine(p.Value()) + 0.3f * Dsp::Triangle(p.Value());
        p.Advance();
    }
}

void Instruments::Pluck(std::vector<float>& out, float hz, int gate, float duty) {
    Shape(out, gate, {0.002f, 0.06f, 0.25f, 0.02f});
    Phase p(hz);
    const float a = Dsp::LowPassCoefficient(3200.0f);
    float low = 0.0f;
    for (float& v : out) {
        low += a * (Dsp::Pulse(p.Value(), p.Step(), duty) - low);
        v *= low;
        p.Advance();
    }
}

void Instruments::Pad(std::vector<float>& out, float hz, int gate, float attackSeconds,
                      float cutoffHz) {
    // The release follows the attack within 0.04 to 0.15 s: an attack of 0.004 s gets 0.04, one of
    // 0.3 s gets 0.15.
    Shape(out, gate, {attackSeconds, 0.25f, 0.7f, std::min(0.15f, std::max(0.04f, attackSeconds))});
    // Six cents apart: a slow beat that makes two saws sound like a section.
    Phase a(hz * 1.00347f);
    Phase b(hz * 0.99654f);
    const float k = Dsp::LowPassCoefficient(cutoffHz);
    float low1 = 0.0f, low2 = 0.0f;
    for (float& v : out) {
        const float raw = 0.5f * (Dsp::Saw(a.Value(), a.Step()) + Dsp::Saw(b.Value(), b.Step()));
        low1 += k * (raw - low1);
        low2 += k * (low1 - low2);
        v *= low2 * 1.3f;
        a.Advance();
        b.Advance();
    }
}

void Instruments::SoftPad(std::vector<float>& out, float hz, int gate) {
    Shape(out, gate, {0.3f, 0.5f, 0.8f, 0.15f});
    // Tuned just above and below hz: for 200 Hz they run at about 200.6 and 199.4 Hz and beat a
    // little over once a second.
    Phase a(hz * 1.00289f);
    Phase b(hz * 0.99712f);
    for (float& v : out) {
        v *= 0.5f * (Dsp::Triangle(a.Value()) + Dsp::Triangle(b.Value()));
        a.Advance();
        b.Advance();
    }
}

void Instruments::Lead(std::vector<float>& out, float hz, int gate, float duty) {
    Shape(out, gate, {0.006f, 0.15f, 0.75f, 0.04f});
    Phase p(hz);
    Phase wobble(5.5f);
    const int vibratoStart = Dsp::Samples(0.14);
    const float k = Dsp::LowPassCoefficient(4200.0f);
    float low = 0.0f;
    float ratio = 1.0f;
    int i = 0;
    for (float& v : out) {
        low += k * (Dsp::Pulse(p.Value(), p.Step(), duty) - low);
        v *= low;
        // About a sixth of a semitone either way, once the note has settled; a vibrato this slow
        // needs a new value only every 16 samples.
        if ((i & 15) == 0)
            ratio = 1.0f + (i < vibratoStart ? 0.0f : 0.01f) * Dsp::Sine(wobble.Value());
        // The ratio changes only how far the phase moves, so the pitch bends between 0.99 and 1.01
        // times hz while the waveform stays unbroken.
        p.Advance(ratio);
        wobble.Advance();
        ++i;
    }
}

void Instruments::Bell(std::vector<float>& out, float hz, int gate) {
    Shape(out, gate, {0.003f, 0.35f, 0.0f, 0.15f});
    Phase p(hz);
    Phase q(hz * 3.0f);
    float upper = 0.35f;
    const float upperDecay = Dsp::DecayFactor(0.08f);
    for (float& v : out) {
        v *= Dsp::Sine(p.Value()) + upper * Dsp::Sine(q.Value());
        // This decay comes on top of the envelope's, so the strike is bright and the ring ends as
        // nearly a plain sine.
        upper *= upperDecay;
        p.Advance();
        q.Advance();
    }
}

void Instruments::Kick(std::vector<float>& out) {
    const int n = Dsp::Samples(0.28);
    out.assign(static_cast<size_t>(n), 0.0f);
    const float sweepK = Dsp::DecayFactor(0.028f);
    const float ampK = Dsp::DecayFactor(0.11f);
    // A short knock on top of the boom: phone speakers play nothing as low as the boom itself.
    Noise noise(0xC1Cu);
    const float knockK = Dsp::DecayFactor(0.004f);
    const float knockLow = Dsp::LowPassCoefficient(2500.0f);
    float knock = 0.3f, knockFiltered = 0.0f;
    float sweep = 1.0f, amp = 1.0f, phase = 0.0f;
    const int attack = Dsp::Samples(0.001);
    for (int i = 0; i < n; ++i) {
        // Falls from 48 + 110 = 158 Hz towards 48 Hz; when sweep is 0.5 it is 103 Hz.
        const float hz = 48.0f + 110.0f * sweep;
        knockFiltered += knockLow * (knock * noise.Next() - knockFiltered);
        knock *= knockK;
        float v = amp * Dsp::Sine(phase) + knockFiltered;
        if (i < attack) v *= static_cast<float>(i) / attack;
        if (i > n - 200) v *= static_cast<float>(n - i) / 200.0f;
        out[static_cast<size_t>(i)] = v;
        // Summing the steps keeps the sine continuous while hz changes; working it out from i * hz
        // would make it jump.
        phase += hz / Dsp::kRate;
        if (phase >= 1.0f) phase -= 1.0f;
        sweep *= sweepK;
        amp *= ampK;
    }
}

void Instruments::Snare(std::vector<float>& out, uint32_t seed) {
    const int n = Dsp::Samples(0.2);
    out.assign(static_cast<size_t>(n), 0.0f);
    Noise noise(seed);
    // The noise decays more slowly than the tone, so the hit starts with some body and ends as
    // hiss.
    const float noiseK = Dsp::DecayFactor(0.055f);
    const float toneK = Dsp::DecayFactor(0.035f);
    const float low = Dsp::LowPassCoefficient(5000.0f);
    const float high = Dsp::LowPassCoefficient(700.0f);
    float noiseAmp = 1.0f, toneAmp = 0.6f, phase = 0.0f, l = 0.0f, h = 0.0f;
    const int attack = Dsp::Samples(0.001);
    for (int i = 0; i < n; ++i) {
        // Band-passed noise: low-passed, minus its own lower part.
        l += low * (noise.Next() - l);
        h += high * (l - h);
        float v = noiseAmp * (l - h) * 1.6f + toneAmp * Dsp::Sine(phase);
        if (i < attack) v *= static_cast<float>(i) / attack;
        if (i > n - 200) v *= static_cast<float>(n - i) / 200.0f;
        out[static_cast<size_t>(i)] = v;
        phase += 185.0f / Dsp::kRate;
        if (phase >= 1.0f) phase -= 1.0f;
        noiseAmp *= noiseK;
        toneAmp *= toneK;
    }
}

void Instruments::Hat(std::vector<float>& out, bool open, uint32_t seed) {
    const int n = Dsp::Samples(open ? 0.16 : 0.05);
    out.assign(static_cast<size_t>(n), 0.0f);
    Noise noise(seed);
    // Open and closed hats differ only in length and decay; the filtering is the same.
    const float k = Dsp::DecayFactor(open ? 0.045f : 0.011f);
    const float low = Dsp::LowPassCoefficient(6500.0f);
    float amp = 1.0f, l1 = 0.0f, l2 = 0.0f;
    for (int i = 0; i < n; ++i) {
        // High-passed twice: only the hiss above about 6 kHz stays.
        const float x = noise.Next();
        l1 += low * (x - l1);
        const float h1 = x - l1;
        l2 += low * (h1 - l2);
        float v = amp * (h1 - l2);
        if (i < 8) v *= static_cast<float>(i) / 8.0f;
        if (i > n - 100) v *= static_cast<float>(n - i) / 100.0f;
        out[static_cast<size_t>(i)] = v;
        amp *= k;
    }
}

}  // namespace sound
