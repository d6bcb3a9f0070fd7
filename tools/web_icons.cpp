// Paints the browser build's home-screen icons from the game's own art: the first background,
// a ball and the cannon, on a square. Written as icon-192.png and icon-512.png.
//
//   web_icons OUTPUT_FOLDER

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/ArtLibrary.h"
#include "art/SpriteId.h"
#include "engine/render/Sprite.h"

namespace {

uint8_t Byte(uint32_t p, int shift) {
    return static_cast<uint8_t>((p >> shift) & 0xffU);
}

// The source pixel under a point of the target, by its box average: the art is drawn larger
// than the icons, so the icons stay smooth.
uint32_t Sample(const engine::Image& image, double x0, double y0, double x1, double y1) {
    const int ix0 = std::clamp(static_cast<int>(std::floor(x0)), 0, image.width - 1);
    const int iy0 = std::clamp(static_cast<int>(std::floor(y0)), 0, image.height - 1);
    const int ix1 = std::clamp(static_cast<int>(std::ceil(x1)), ix0 + 1, image.width);
    const int iy1 = std::clamp(static_cast<int>(std::ceil(y1)), iy0 + 1, image.height);
    double sum[4] = {0, 0, 0, 0};
    int count = 0;
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const uint32_t p = image.At(x, y);
            const double a = Byte(p, 24) / 255.0;
            sum[0] += Byte(p, 0) * a;
            sum[1] += Byte(p, 8) * a;
            sum[2] += Byte(p, 16) * a;
            sum[3] += a;
            ++count;
        }
    }
    if (sum[3] <= 0.0) return 0;
    auto channel = [&](int i) {
        return static_cast<uint8_t>(std::clamp(sum[i] / sum[3], 0.0, 255.0));
    };
    return engine::PackRGBA(channel(0), channel(1), channel(2),
                            static_cast<uint8_t>(std::clamp(sum[3] / count * 255.0, 0.0, 255.0)));
}

// Draws `image` over `target` into the rectangle (x, y, w, h), in target pixels.
void Draw(engine::Image& target, const engine::Image& image, double x, double y, double w,
          double h) {
    const double sx = image.width / w;
    const double sy = image.height / h;
    for (int ty = std::max(0, static_cast<int>(y));
         ty < std::min<int>(target.height, static_cast<int>(y + h)); ++ty) {
        for (int tx = std::max(0, static_cast<int>(x));
             tx < std::min<int>(target.width, static_cast<int>(x + w)); ++tx) {
            const uint32_t s =
                Sample(image, (tx - x) * sx, (ty - y) * sy, (tx + 1 - x) * sx, (ty + 1 - y) * sy);
            const int a = Byte(s, 24);
            uint32_t& d = target.At(tx, ty);
            auto mix = [&](int shift) {
                return static_cast<uint8_t>(
                    (Byte(s, shift) * a + Byte(d, shift) * (255 - a) + 127) / 255);
            };
            d = engine::PackRGBA(mix(0), mix(8), mix(16), 255);
        }
    }
}

bool SavePng(const engine::Image& image, const std::filesystem::path& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// The whole picture fits inside the middle 80% of the square, the part every launcher's mask
// keeps; the background fills the rest.
engine::Image PaintIcon(const art::ArtLibrary& library, int size) {
    engine::Image icon(size, size);
    const engine::Image& background = *library.Get(art::BackgroundSprite(0)).image;
    // The background is portrait: its middle square, scaled to the icon.
    const double side = std::min(background.width, background.height);
    const double scale = size / side;
    Draw(icon, background, -(background.width - side) / 2 * scale,
         -(background.height - side) / 2 * scale, background.width * scale,
         background.height * scale);
    const engine::Image& ball = *library.Get(art::BlockSprite(0)).image;
    const double ballSize = size * 0.34;
    Draw(icon, ball, size * 0.5 - ballSize / 2, size * 0.1, ballSize,
         ballSize * ball.height / ball.width);
    const engine::Image& cannon = *library.Get(art::ShooterSprite(0)).image;
    const double cannonWidth = size * 0.46;
    const double cannonHeight = cannonWidth * cannon.height / cannon.width;
    Draw(icon, cannon, size * 0.5 - cannonWidth / 2, size * 0.88 - cannonHeight, cannonWidth,
         cannonHeight);
    return icon;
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
    const art::ArtLibrary library;
    for (int size : {192, 512}) {
        const std::filesystem::path path = folder / ("icon-" + std::to_string(size) + ".png");
        if (!SavePng(PaintIcon(library, size), path)) {
            std::fprintf(stderr, "web_icons: cannot write %s (%s)\n", path.string().c_str(),
                         SDL_GetError());
            return 1;
        }
    }
    return 0;
}
