// Writes every generated sound as a WAV file into a folder (the music loops twice over, so the
// seam can be heard), and prints how long each took to make and its levels.
//
//   sound_preview OUTPUT_FOLDER

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resources.h"
#include "engine/scene/World.h"
#include "sound/SoundBank.h"

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// 16-bit mono PCM, `repeats` times over.
bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip, int repeats) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto frames = static_cast<uint32_t>(clip.samples.size() * static_cast<size_t>(repeats));
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    Put32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (int r = 0; r < repeats; ++r)
        for (float v : clip.samples) {
            const float c = std::clamp(v, -1.0f, 1.0f);
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
        }
    return static_cast<bool>(out);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_preview OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // All at once, as the game does at boot.
    engine::World boot;
    sound::SoundBank::Register(boot);
    const auto start = std::chrono::steady_clock::now();
    sound::SoundBank::Preload(boot);
    std::printf("all sounds on worker threads: %.1f ms\n",
                Milliseconds(std::chrono::steady_clock::now() - start));

    // One by one on this thread, for the cost of each, in a world that has made none yet.
    engine::World world;
    sound::SoundBank::Register(world);
    double total = 0.0;
    std::printf("%-24s %8s %8s %8s %8s %10s\n", "path", "ms", "seconds", "peak", "rms",
                "seam jump");
    for (const std::string& path : sound::SoundBank::Paths()) {
        const auto t0 = std::chrono::steady_clock::now();
        const engine::AudioClipRef clip = engine::Resources::LoadClip(world, path);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - t0);
        total += ms;
        float peak = 0.0f;
        double energy = 0.0;
        for (float v : clip->samples) {
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
        const bool music = path.find("Music") != std::string::npos;
        const float seam = std::fabs(clip->samples.back() - clip->samples.front());
        std::printf("%-24s %8.1f %8.3f %8.3f %8.3f %10.4f\n", path.c_str(), ms, clip->Length(),
                    peak, rms, seam);
        std::string file = path;
        std::replace(file.begin(), file.end(), '/', '_');
        if (!WriteWav(folder / (file + ".wav"), *clip, music ? 2 : 1)) {
            std::fprintf(stderr, "sound_preview: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("all sounds on one thread: %.1f ms\n", total);
    return 0;
}
