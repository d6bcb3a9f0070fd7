#include "engine/platform/sdl/TextureCache.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
bool SameOwner(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto it = m_entries.find(image.get());
    if (it != m_entries.end()) {
        if (SameOwner(it->second.image, image)) return it->second.texture;
        // A new image at a dead image's address.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second = Entry{image, Create(*image)};
        return it->second.texture;
    }
    SDL_Texture* texture = Create(*image);
    m_entries.emplace(image.get(), Entry{image, texture});
    return texture;
}

SDL_Texture* TextureCache::Create(const Image& image) {
    if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return nullptr;
    // 0xAABBGGRR in a uint32 is SDL's packed ABGR8888 whatever the byte order.
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::Warning("renderer: cannot make a " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + " texture (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void TextureCache::DropDeadImages() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : m_entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    m_entries.clear();
}

}  // namespace engine
