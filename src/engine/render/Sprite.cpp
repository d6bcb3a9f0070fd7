/*
 * Makes an image whose size is known at once while its pixels are painted later by a piece of work
 * the image itself holds.
 */
#include "engine/render/Sprite.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<const Image> Image::Later(int w, int h, std::function<Image()> paint) {
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    // The work holds the image weakly: an image that is dropped before its turn is not painted.
    std::weak_ptr<Image> target = image;
    image->m_later.Set(std::make_shared<LaterWork>([target, paint = std::move(paint)] {
        // The lock keeps the image alive until the painting is done, even if its other owners let
        // go meanwhile.
        const std::shared_ptr<Image> into = target.lock();
        if (!into) return;
        Image made = paint();
        // Both the stated size and the pixel count must match, since At() indexes by the width
        // promised at the start.
        if (made.width == into->width && made.height == into->height &&
            made.pixels.size() == static_cast<size_t>(into->width) * into->height) {
            into->pixels = std::move(made.pixels);
            return;
        }
        Log::Warning("Image: painted " + std::to_string(made.width) + "x" +
                     std::to_string(made.height) + " for a picture of " +
                     std::to_string(into->width) + "x" + std::to_string(into->height));
        into->pixels.assign(static_cast<size_t>(into->width) * into->height, 0xffff00ffu);
    }));
    return image;
}

}  // namespace engine
