#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/threads/LaterWork.h"

namespace engine {

// Pixels of an image in RGBA, 8 bits per channel, rows from the top. Sprites share their pixels
// by pointer, so a sprite is cheap to copy and the renderer can cache one texture per image.
//
// An image made by Later has its size at once and its pixels only once they are painted (in the
// background, or by whoever calls Finish first): its pixels may be read only after Finish() or
// once Ready() is true. A copy or a move finishes the image first and is whole.
struct Image {
  private:
    // First, so that a copy or a move finishes the work before it copies the data.
    PendingWork m_later;

  public:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR (R in the lowest byte), row-major from the top.

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}

    // A w x h picture whose pixels `paint` makes later (see LaterWork). A painting of another
    // size is not taken: the picture is then opaque magenta, and the log says so.
    static std::shared_ptr<const Image> Later(int w, int h, std::function<Image()> paint);
    // The work that paints an image made by Later; null for any other.
    const std::shared_ptr<LaterWork>& Work() const { return m_later.Work(); }
    bool Ready() const { return m_later.Ready(); }
    // Paints the pixels here if nobody has begun, or waits for the thread painting them.
    void Finish() const { m_later.Finish(); }

    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline constexpr uint32_t PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
           (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(a) << 24);
}

// A picture placed in the world: `pixelsPerUnit` pixels span one world unit; `pivot` is the point
// of the image (0..1 from the bottom left) that sits on the object's position.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};

    bool operator==(const Sprite& o) const { return image == o.image && name == o.name; }
    explicit operator bool() const { return image != nullptr; }
    Vec2 WorldSize() const {
        if (!image) return {};
        return {static_cast<float>(image->width) / pixelsPerUnit,
                static_cast<float>(image->height) / pixelsPerUnit};
    }
};

}  // namespace engine
