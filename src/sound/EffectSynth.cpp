#include "sound/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/Dsp.h"
#include "sound/Noise.h"

namespace sound {

namespace {

engine::AudioClip MakeClip(double seconds) {
    engine::AudioClip clip;
    clip.sampleRate = Dsp::kRate;
    clip.samples.assign(static_cast<size_t>(Dsp::Samples(seconds)), 0.0f);
    return clip;
}

// Linear fades over the first and last few milliseconds, so the clip starts and ends at zero.
void Edges(std::vector<float>& s, double attack, double release) {
    const int n = static_cast<int>(s.size());
    const int a = std::min(n, Dsp::Samples(attack));
    const int r = std::min(n, Dsp::Samples(release));
    for (int i = 0; i < a; ++i)
        s[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(a);
    for (int i = 0; i < r; ++i)
        s[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(r);
}

void Normalize(std::vector<float>& s, float peak) {
    float most = 0.0f;
    for (float v : s)
        most = std::max(most, std::fabs(v));
    if (most <= 0.0f) return;
    const float gain = peak / most;
    for (float& v : s)
        v *= gain;
}

// One bell-like note: a few harmonics with their own decays, the upper ones dying first.
void Chime(std::vector<float>& s, double start, float hz, float level, float decay) {
    const int first = Dsp::Samples(start);
    const float partials[][3] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.55f}, {3.01f, 0.14f, 0.35f}};
    for (const auto& p : partials) {
        float amp = level * p[1];
        const float k = Dsp::DecayFactor(decay * p[2]);
        const float step = hz * p[0] / Dsp::kRate;
        float phase = 0.0f;
        for (size_t i = static_cast<size_t>(first); i < s.size(); ++i) {
            s[i] += amp * Dsp::Sine(phase);
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
            amp *= k;
        }
    }
    // A soft onset (1.5 ms) instead of a hard edge.
    const int ramp = Dsp::Samples(0.0015);
    for (int i = 0; i < ramp && first + i < static_cast<int>(s.size()); ++i)
        s[static_cast<size_t>(first + i)] *= static_cast<float>(i) / static_cast<float>(ramp);
}

}  // namespace

engine::AudioClip EffectSynth::GemPickup() {
    engine::AudioClip clip = MakeClip(0.25);
    std::vector<float>& s = clip.samples;
    // E6 then B6: a rising fifth reads as "got it".
    Chime(s, 0.0, Dsp::NoteHz(88), 0.55f, 0.05f);
    Chime(s, 0.055, Dsp::NoteHz(95), 0.75f, 0.085f);
    Edges(s, 0.001, 0.02);
    Normalize(s, 0.7f);
    return clip;
}

engine::AudioClip EffectSynth::Fire() {
    engine::AudioClip clip = MakeClip(0.06);
    std::vector<float>& s = clip.samples;
    Noise noise(0x51A7u);
    const float lowPass = Dsp::LowPassCoefficient(2600.0f);
    const float sweepDecay = Dsp::DecayFactor(0.014f);
    const float ampDecay = Dsp::DecayFactor(0.02f);
    const int clickLength = Dsp::Samples(0.003);
    float sweep = 1.0f, amp = 1.0f, phase = 0.0f, filtered = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        // Falls from about 1.3 kHz to 500 Hz: a "pew" that stays low and round.
        const float hz = 500.0f + 800.0f * sweep;
        const float tone = 0.7f * Dsp::Triangle(phase) + 0.3f * Dsp::Sine(phase);
        const float click = static_cast<int>(i) < clickLength ? 0.25f * noise.Next() : 0.0f;
        filtered += lowPass * (tone * amp + click - filtered);
        s[i] = filtered;
        phase += hz / Dsp::kRate;
        if (phase >= 1.0f) phase -= 1.0f;
        sweep *= sweepDecay;
        amp *= ampDecay;
    }
    Edges(s, 0.0008, 0.012);
    // Two or three overlap at full rate of fire: quieter than the rarer sounds.
    Normalize(s, 0.4f);
    return clip;
}

engine::AudioClip EffectSynth::Hit() {
    engine::AudioClip clip = MakeClip(0.05);
    std::vector<float>& s = clip.samples;
    Noise noise(0x417u);
    const float lowPass = Dsp::LowPassCoefficient(3500.0f);
    const float sweepDecay = Dsp::DecayFactor(0.008f);
    const float ampDecay = Dsp::DecayFactor(0.012f);
    const float tickDecay = Dsp::DecayFactor(0.0015f);
    float sweep = 1.0f, amp = 1.0f, tick = 0.35f, phase = 0.0f, filtered = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float hz = 140.0f + 200.0f * sweep;
        const float thud = amp * Dsp::Sine(phase);
        filtered += lowPass * (tick * noise.Next() - filtered);
        s[i] = thud + filtered;
        phase += hz / Dsp::kRate;
        if (phase >= 1.0f) phase -= 1.0f;
        sweep *= sweepDecay;
        amp *= ampDecay;
        tick *= tickDecay;
    }
    Edges(s, 0.0005, 0.01);
    Normalize(s, 0.45f);
    return clip;
}

engine::AudioClip EffectSynth::Explosion() {
    engine::AudioClip clip = MakeClip(0.4);
    std::vector<float>& s = clip.samples;
    Noise noise(0xB00Bu);
    const float bodySweep = Dsp::DecayFactor(0.035f);
    const float bodyDecay = Dsp::DecayFactor(0.1f);
    const float cutoffSweep = Dsp::DecayFactor(0.07f);
    const float burstDecay = Dsp::DecayFactor(0.11f);
    float sweep = 1.0f, body = 1.0f, cutoff = 1.0f, burst = 0.8f, phase = 0.0f;
    float low1 = 0.0f, low2 = 0.0f;
    float crackle = 0.0f;
    const float crackleDecay = Dsp::DecayFactor(0.002f);
    for (size_t i = 0; i < s.size(); ++i) {
        // The punch: a sine dropping from 160 Hz to 40 Hz.
        const float hz = 40.0f + 120.0f * sweep;
        const float punch = body * Dsp::Sine(phase);
        // The burst: noise through two low-passes whose cutoff falls from 5 kHz to 250 Hz.
        const float a = Dsp::LowPassCoefficient(250.0f + 4750.0f * cutoff);
        low1 += a * (noise.Next() - low1);
        low2 += a * (low1 - low2);
        // Sparse crackles early on.
        if (noise.Below(1000) < static_cast<int>(12.0f * cutoff)) crackle = 0.5f * noise.Next();
        const float v = 0.9f * punch + 1.6f * burst * low2 + crackle * cutoff;
        // Rounds off the loudest moment instead of letting the peak set the level.
        s[i] = v / (1.0f + 0.6f * std::fabs(v));
        phase += hz / Dsp::kRate;
        if (phase >= 1.0f) phase -= 1.0f;
        sweep *= bodySweep;
        body *= bodyDecay;
        cutoff *= cutoffSweep;
        burst *= burstDecay;
        crackle *= crackleDecay;
    }
    Edges(s, 0.001, 0.03);
    Normalize(s, 0.85f);
    return clip;
}

}  // namespace sound
