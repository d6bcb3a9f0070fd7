// Writes every generated sprite as a PNG into a folder, plus sheet.png with all of them on a
// checkerboard, for reviewing the art without running the game.
//
//   art_preview OUTPUT_FOLDER

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "art/ArtLibrary.h"
#include "engine/render/Sprite.h"

namespace {

// Writes one image as a PNG and returns false if either the surface or the file cannot be made.
// The surface borrows the image's pixels without copying them, so the image has to outlive it. The
// const_cast is there because SDL takes a plain pointer, although saving only reads. A row is four
// bytes a pixel, so 400 bytes for a width of 100.
bool SavePng(const engine::Image& image, const std::filesystem::path& path) {
    // The engine packs 0xAABBGGRR into each uint32, which is SDL's ABGR8888 on any byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    // This releases the surface alone; the borrowed pixels stay with the image.
    SDL_FreeSurface(surface);
    return ok;
}

// Takes one channel out of a packed pixel: shift 0 gives red, 8 green, 16 blue and 24 alpha.
uint8_t Byte(uint32_t p, int shift) {
    return static_cast<uint8_t>((p >> shift) & 0xffU);
}

// All sprites side by side over a grey checkerboard, so that transparency shows.
engine::Image ContactSheet(const art::ArtLibrary& library, const std::vector<std::string>& names) {
    const int maxWidth = 1600;
    const int gap = 12;
    struct Placed {
        const engine::Image* image;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0, width = 0;
    for (const std::string& name : names) {
        const engine::Image& image = *library.Get(name).image;
        // A sprite that would cross the right margin opens a new row below the tallest one of the
        // row before: at x 1500 a width of 100 makes 1612 with the gap, over 1600. The test on x
        // keeps a sprite too wide for any row from leaving an empty one behind; it is placed at
        // the start and the sheet grows to hold it.
        if (x + image.width + gap > maxWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({&image, x, y});
        x += image.width + gap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, image.height);
    }
    // y is still the top of the last row, so that row's height and a bottom margin are added here.
    engine::Image sheet(width, y + rowHeight + gap);
    for (int py = 0; py < sheet.height; ++py) {
        for (int px = 0; px < sheet.width; ++px) {
            // Squares of 8 pixels: (0,0) sums to 0 and gets 90, (8,0) sums to 1 and gets 120,
            // (8,8) sums to 2 and gets 90 again.
            const uint8_t v = ((px / 8 + py / 8) % 2 == 0) ? 90 : 120;
            sheet.At(px, py) = engine::PackRGBA(v, v, v, 255);
        }
    }
    for (const Placed& p : placed) {
        for (int iy = 0; iy < p.image->height; ++iy) {
            for (int ix = 0; ix < p.image->width; ++ix) {
                const uint32_t s = p.image->At(ix, iy);
                uint32_t& d = sheet.At(p.x + ix, p.y + iy);
                const int a = Byte(s, 24);
                // Blends the sprite over the sheet in whole numbers, where adding 127 rounds to
                // the nearest. At alpha 128 a channel of 200 over 90 gives (25600 + 11430 + 127) /
                // 255 = 145.
                auto mix = [&](int shift) {
                    return static_cast<uint8_t>(
                        (Byte(s, shift) * a + Byte(d, shift) * (255 - a) + 127) / 255);
                };
                d = engine::PackRGBA(mix(0), mix(8), mix(16), 255);
            }
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    // Timed both ways: on one thread, which is what a single slow core costs, and spread over
    // the cores as the game does it.
    auto timed = [](unsigned threads, double& ms) {
        const auto start = std::chrono::steady_clock::now();
        art::ArtLibrary painted(threads);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
        return painted;
    };
    double serialMs = 0.0;
    double parallelMs = 0.0;
    // Painted for its time alone; this library is discarded at once, and the sprites come from the
    // second one.
    timed(1, serialMs);
    const art::ArtLibrary library = timed(0, parallelMs);

    const std::vector<std::string> names = library.Names();
    int failures = 0;
    for (const std::string& name : names) {
        const engine::Sprite& sprite = library.Get(name);
        std::string file = name;
        // A slash in a sprite's name would be read as a folder in the path, so "a/b" is written as
        // "a_b.png".
        std::replace(file.begin(), file.end(), '/', '_');
        const std::filesystem::path path = folder / (file + ".png");
        if (!SavePng(*sprite.image, path)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.string().c_str(), IMG_GetError());
            // A failed sprite is counted and skipped, so the others are still written and the exit
            // code of 1 reports it at the end.
            ++failures;
            continue;
        }
        const engine::Vec2 size = sprite.WorldSize();
        std::printf("%-24s %5d x %-5d px  %5.2f x %-5.2f units\n", name.c_str(),
                    sprite.image->width, sprite.image->height, static_cast<double>(size.x),
                    static_cast<double>(size.y));
    }
    if (!SavePng(ContactSheet(library, names), folder / "sheet.png")) ++failures;
    // hardware_concurrency may return 0 when the number is unknown, so the printed count is held
    // between 1 and 8: 0 gives 1, 4 gives 4 and 16 gives 8.
    std::printf("%zu sprites painted in %.1f ms on one thread, %.1f ms on %u threads\n",
                names.size(), serialMs, parallelMs,
                std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    return failures == 0 ? 0 : 1;
}
