#include "sound/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/threads/LaterWork.h"
#include "sound/Dsp.h"
#include "sound/Instruments.h"
#include "sound/Noise.h"

namespace sound {

namespace {

using Style = Song::Style;

constexpr int kStepsPerBar = 16;
constexpr int kSteps = Song::kBars * kStepsPerBar;
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

enum class Voice { Bass, SoftBass, Pluck, Stab, Pad, Lead, Bell, Kick, Snare, Hat, OpenHat };

// The drum and accompaniment patterns of a style, one bar of sixteenth steps each. Drums: 'x'
// full, 'c' soft. Bass: 'R' root, 'F' fifth, 'O' octave, each held `bassLength` steps. Chords:
// 'x' a stab. Arpeggio: 'a' the next chord tone.
struct Pattern {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* openHat;
    const char* bass;
    int bassLength;
    const char* chords;
    int chordLength;
    const char* arpeggio;
};

const Pattern& PatternOf(Style style) {
    static const Pattern kDrive{
        .kick = "x...x...x...x...",
        .snare = "....x.......x...",
        .hat = "c...c...c...c...",
        .openHat = "..x...x...x...x.",
        .bass = "R.O.R.O.R.O.R.O.",
        .bassLength = 2,
        .chords = "..x...x...x...x.",
        .chordLength = 1,
        .arpeggio = "................",
    };
    static const Pattern kChip{
        .kick = "x.....x.x.......",
        .snare = "....x.......x...",
        .hat = "x.c.x.c.x.c.x.c.",
        .openHat = "................",
        .bass = "R.F.R.F.R.F.O.F.",
        .bassLength = 2,
        .chords = "................",
        .chordLength = 0,
        .arpeggio = "aaaaaaaaaaaaaaaa",
    };
    static const Pattern kBounce{
        .kick = "x..x..x...x.....",
        .snare = "....x.......x...",
        .hat = "xcxcxcxcxcxcxcxc",
        .openHat = "..............x.",
        .bass = "R..R..O...R..F..",
        .bassLength = 2,
        .chords = "x..x..x...x..x..",
        .chordLength = 1,
        .arpeggio = "................",
    };
    static const Pattern kCalm{
        .kick = "x.......x.......",
        .snare = "................",
        .hat = "..c...c...c...c.",
        .openHat = "................",
        .bass = "R.......F.......",
        .bassLength = 8,
        .chords = "x...............",
        .chordLength = 16,
        .arpeggio = "a.a.a.a.a.a.a.a.",
    };
    switch (style) {
        case Style::Drive:
            return kDrive;
        case Style::Chip:
            return kChip;
        case Style::Bounce:
            return kBounce;
        case Style::Calm:
            return kCalm;
    }
    return kDrive;
}

// A rhythm for one bar of melody: note starts and lengths in sixteenth steps, ending with -1.
constexpr int kRhythms[][16] = {
    {0, 2, 2, 2, 4, 4, 8, 2, 10, 2, 12, 4, -1},
    {0, 3, 3, 3, 6, 2, 8, 4, 12, 2, 14, 2, -1},
    {0, 4, 4, 2, 6, 2, 8, 6, 14, 2, -1},
    {0, 2, 2, 1, 3, 3, 6, 2, 8, 2, 10, 2, 12, 4, -1},
    {0, 6, 6, 2, 8, 8, -1},
    {2, 2, 4, 2, 6, 2, 8, 4, 12, 4, -1},
};
constexpr int kCalmRhythms[][16] = {
    {0, 8, 8, 8, -1},
    {0, 6, 6, 2, 8, 8, -1},
    {0, 4, 4, 4, 8, 8, -1},
};

struct Note {
    int step;    // from the start of its two-bar phrase
    int length;  // in steps
    int degree;  // scale degrees above the bar's chord root
};

// A two-bar melodic idea: rhythms from the tables, chord tones on the beats, steps between.
std::vector<Note> Motif(Noise& rng, bool calm) {
    std::vector<Note> notes;
    int degree = 2 + 2 * rng.Below(2);  // start on the third or the fifth
    for (int bar = 0; bar < 2; ++bar) {
        const int* rhythm = calm ? kCalmRhythms[rng.Below(3)] : kRhythms[rng.Below(6)];
        for (int i = 0; rhythm[i] >= 0; i += 2) {
            const int step = rhythm[i];
            if (step % 4 == 0) {
                // On the beat: the chord tone nearest to a small leap from where the line is.
                static constexpr int kChordTones[] = {0, 2, 4, 7};
                const int wanted = degree + rng.Below(5) - 2;
                int best = kChordTones[0];
                for (int tone : kChordTones)
                    if (std::abs(tone - wanted) < std::abs(best - wanted)) best = tone;
                degree = best;
            } else {
                static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2};
                degree = std::clamp(degree + kMoves[rng.Below(6)], -2, 8);
            }
            notes.push_back({bar * kStepsPerBar + step, rhythm[i + 1], degree});
        }
    }
    return notes;
}

double StepSamples(const Song& song) {
    return 60.0 / song.bpm / 4.0 * Dsp::kRate;
}

// Where a step starts, in whole samples. The loop's length is where step kSteps would start, so
// note positions and the loop agree to the sample.
int StepStart(double stepSamples, int step) {
    return static_cast<int>(std::floor(step * stepSamples + 0.5));
}

class Arranger {
  public:
    explicit Arranger(const Song& song)
        : m_song(song),
          m_scale(song.minor ? kMinor : kMajor),
          m_stepSamples(StepSamples(song)),
          m_length(StepStart(kSteps)) {
        m_track.assign(static_cast<size_t>(m_length), 0.0f);
    }

    engine::AudioClip Render() {
        const Pattern& pattern = PatternOf(m_song.style);
        for (int bar = 0; bar < Song::kBars; ++bar) {
            engine::LaterWork::StopPoint();  // quitting waits for a bar, not for the song
            Drums(pattern, bar);
            Bass(pattern, bar);
            Chords(pattern, bar);
        }
        Melody();
        Normalize();
        engine::AudioClip clip;
        clip.sampleRate = Dsp::kRate;
        clip.samples = std::move(m_track);
        return clip;
    }

  private:
    bool Calm() const { return m_song.style == Style::Calm; }

    int StepStart(int step) const { return sound::StepStart(m_stepSamples, step); }
    int Gate(double steps) const { return static_cast<int>(steps * m_stepSamples); }

    // MIDI note of a scale degree (any integer) above the tonic, `octaves` up.
    int Pitch(int degree, int octaves) const {
        const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        const int index = degree - octave * 7;
        return m_song.tonic + 12 * (octaves + octave) + m_scale[static_cast<size_t>(index)];
    }

    // A note, rendered once per instrument, pitch and length, then only copied.
    const std::vector<float>& Rendered(Voice voice, int pitch, int gate) {
        const uint64_t key = (static_cast<uint64_t>(voice) << 48) |
                             (static_cast<uint64_t>(pitch & 0xff) << 32) |
                             static_cast<uint32_t>(gate);
        auto found = m_cache.find(key);
        if (found != m_cache.end()) return found->second;
        std::vector<float>& out = m_cache[key];
        const float hz = Dsp::NoteHz(pitch);
        switch (voice) {
            case Voice::Bass:
                Instruments::Bass(out, hz, gate);
                break;
            case Voice::SoftBass:
                Instruments::SoftBass(out, hz, gate);
                break;
            case Voice::Pluck:
                Instruments::Pluck(out, hz, gate, m_song.leadDuty < 0.2f ? 0.25f : 0.125f);
                break;
            case Voice::Stab:
                Instruments::Pad(out, hz, gate, 0.004f, 2200.0f);
                break;
            case Voice::Pad:
                Instruments::SoftPad(out, hz, gate);
                break;
            case Voice::Lead:
                Instruments::Lead(out, hz, gate, m_song.leadDuty);
                break;
            case Voice::Bell:
                Instruments::Bell(out, hz, gate);
                break;
            case Voice::Kick:
                Instruments::Kick(out);
                break;
            case Voice::Snare:
                Instruments::Snare(out, 0x5EA12u);
                break;
            case Voice::Hat:
                Instruments::Hat(out, false, 0x4A7u);
                break;
            case Voice::OpenHat:
                Instruments::Hat(out, true, 0x0A7u);
                break;
        }
        return out;
    }

    // Adds a note at a step, folding whatever passes the loop's end back onto its start.
    void Add(Voice voice, int pitch, int step, int gate, float gain) {
        const std::vector<float>& note = Rendered(voice, pitch, gate);
        const size_t length = m_track.size();
        size_t at = static_cast<size_t>(StepStart(step)) % length;
        size_t done = 0;
        while (done < note.size()) {
            const size_t run = std::min(note.size() - done, length - at);
            float* to = m_track.data() + at;
            const float* from = note.data() + done;
            for (size_t i = 0; i < run; ++i)
                to[i] += from[i] * gain;
            done += run;
            at = 0;
        }
    }

    void Drums(const Pattern& p, int bar) {
        const int first = bar * kStepsPerBar;
        const bool fill = bar == Song::kBars - 1 && !Calm();
        const float kick = Calm() ? 0.45f : 0.9f;
        const float hat = Calm() ? 0.08f : 0.16f;
        for (int s = 0; s < kStepsPerBar; ++s) {
            if (p.kick[s] != '.') Add(Voice::Kick, 0, first + s, 0, kick);
            // The last bar ends in a run of snares into the loop's return.
            if (fill && s >= 12)
                Add(Voice::Snare, 0, first + s, 0, 0.3f + 0.08f * static_cast<float>(s - 12));
            else if (p.snare[s] != '.')
                Add(Voice::Snare, 0, first + s, 0, 0.55f);
            if (p.hat[s] != '.')
                Add(Voice::Hat, 0, first + s, 0, p.hat[s] == 'x' ? hat : hat * 0.55f);
            if (p.openHat[s] != '.') Add(Voice::OpenHat, 0, first + s, 0, hat * 1.1f);
        }
    }

    int BassRoot(int root) const {
        int pitch = Pitch(root, 0);
        if (pitch > m_song.tonic + 6) pitch -= 12;
        return pitch;
    }

    void Bass(const Pattern& p, int bar) {
        const int root = m_song.chords[static_cast<size_t>(bar)];
        const int rootPitch = BassRoot(root);
        const int fifth = rootPitch + (Pitch(root + 4, 0) - Pitch(root, 0));
        const Voice voice = Calm() ? Voice::SoftBass : Voice::Bass;
        const int gate = Gate(p.bassLength * (Calm() ? 0.95 : 0.7));
        for (int s = 0; s < kStepsPerBar; ++s) {
            const char c = p.bass[s];
            if (c == '.') continue;
            const int pitch = c == 'R' ? rootPitch : (c == 'F' ? fifth : rootPitch + 12);
            Add(voice, pitch, bar * kStepsPerBar + s, gate, Calm() ? 0.4f : 0.45f);
        }
    }

    // The chord's three tones, voiced close together above the bass.
    std::array<int, 3> Triad(int root) const {
        std::array<int, 3> notes{};
        for (int i = 0; i < 3; ++i) {
            int pitch = Pitch(root + 2 * i, 1);
            if (pitch > m_song.tonic + 12 + 9) pitch -= 12;
            notes[static_cast<size_t>(i)] = pitch;
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    void Chords(const Pattern& p, int bar) {
        const int root = m_song.chords[static_cast<size_t>(bar)];
        const std::array<int, 3> triad = Triad(root);
        const int first = bar * kStepsPerBar;
        if (p.chordLength > 0) {
            const Voice voice = Calm() ? Voice::Pad : Voice::Stab;
            const int gate = Gate(p.chordLength * (Calm() ? 1.0 : 0.8));
            for (int s = 0; s < kStepsPerBar; ++s)
                if (p.chords[s] != '.')
                    for (int pitch : triad)
                        Add(voice, pitch, first + s, gate, Calm() ? 0.12f : 0.14f);
        }
        // Arpeggio: up through the chord and its octave, an octave above the stabs.
        const std::array<int, 4> cycle = {triad[0] + 12, triad[1] + 12, triad[2] + 12,
                                          triad[0] + 24};
        const Voice voice = Calm() ? Voice::Bell : Voice::Pluck;
        const int gate = Gate(Calm() ? 1.6 : 0.8);
        int next = 0;
        for (int s = 0; s < kStepsPerBar; ++s) {
            if (p.arpeggio[s] == '.') continue;
            // The calm arpeggio goes up and back down.
            const int i = Calm() ? (next % 6 < 4 ? next % 6 : 6 - next % 6) : next % 4;
            Add(voice, cycle[static_cast<size_t>(i)] - (Calm() ? 12 : 0), first + s, gate,
                Calm() ? 0.22f : 0.11f);
            ++next;
        }
    }

    // Phrases of two bars: A A B A, the last one closing on the tonic.
    void Melody() {
        Noise rng(m_song.seed * 2654435761u + 1u);
        const std::vector<Note> a = Motif(rng, Calm());
        const std::vector<Note> b = Motif(rng, Calm());
        const std::vector<Note>* phrases[4] = {&a, &a, &b, &a};
        const int leadOctave = 2;
        for (int phrase = 0; phrase < 4; ++phrase) {
            engine::LaterWork::StopPoint();
            const std::vector<Note>& notes = *phrases[phrase];
            for (size_t i = 0; i < notes.size(); ++i) {
                const Note& n = notes[i];
                const int bar = phrase * 2 + n.step / kStepsPerBar;
                int root = m_song.chords[static_cast<size_t>(bar)];
                if (root > 3) root -= 7;  // keep the line around the tonic, whatever the chord
                int degree = root + n.degree;
                if (phrase == 3 && i + 1 == notes.size()) {
                    degree = degree >= 4 ? 7 : 0;  // home
                }
                const int pitch = Pitch(degree, leadOctave);
                const int gate = Gate(n.length * 0.85);
                Add(Voice::Lead, pitch, phrase * 2 * kStepsPerBar + n.step, gate,
                    Calm() ? 0.2f : 0.26f);
            }
        }
    }

    void Normalize() {
        float most = 0.0f;
        for (float v : m_track)
            most = std::max(most, std::fabs(v));
        if (most <= 0.0f) return;
        const float gain = MusicSynth::kPeak / most;
        for (float& v : m_track)
            v *= gain;
    }

    const Song& m_song;
    const std::array<int, 7>& m_scale;
    double m_stepSamples;
    int m_length;
    std::vector<float> m_track;
    std::map<uint64_t, std::vector<float>> m_cache;
};

}  // namespace

engine::AudioClip MusicSynth::Render(const Song& song) {
    return Arranger(song).Render();
}

}  // namespace sound
