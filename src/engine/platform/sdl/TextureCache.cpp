/*
 * Turns images into SDL textures on first use and hands the same texture back on later calls. Get
 * is the way in: a miss goes through Create, which waits for the pixels and records whether they
 * are opaque, and Upload, which makes the texture in the format chosen by the constructor.
 * GetScaled calls Get first because it depends on that opacity record, then keeps a resized copy
 * in a map of its own. The maps are keyed by raw image address, so a hit counts only after the
 * weak pointer stored with it proves to belong to the same image.
 */
#include "engine/platform/sdl/TextureCache.h"

#include <algorithm>

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
bool SameOwner(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    // Compares control blocks, not addresses. A weak pointer keeps its control block allocated
    // after the image dies, so a new image at the old address still compares as different.
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer)
    : m_renderer(renderer), m_format(SDL_PIXELFORMAT_ABGR8888) {
    SDL_RendererInfo info;
    // With no renderer, a failed query or no matching format, m_format stays ABGR8888; otherwise
    // the first match in the renderer's own order wins.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            // Packed 32-bit formats with alpha only: the images are RGBA.
            if (SDL_ISPIXELFORMAT_PACKED(f) && SDL_BITSPERPIXEL(f) == 32 &&
                SDL_ISPIXELFORMAT_ALPHA(f)) {
                m_format = f;
                break;
            }
        }
    }
}

TextureCache::~TextureCache() {
    // The cache has to go before its renderer: SDL_DestroyRenderer frees the renderer's textures
    // itself, and Clear would then pass SDL dangling pointers.
    Clear();
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto it = m_entries.find(image.get());
    if (it != m_entries.end()) {
        if (SameOwner(it->second.image, image)) return it->second.texture;
        // A new image at a dead image's address.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        // Create also overwrites the opacity recorded under this address, so nothing of the dead
        // image is left in m_opaque.
        it->second = Entry{image, Create(*image)};
        return it->second.texture;
    }
    SDL_Texture* texture = Create(*image);
    // A null texture is stored too, so an image that failed is not tried and logged again on each
    // frame.
    m_entries.emplace(image.get(), Entry{image, texture});
    return texture;
}

SDL_Texture* TextureCache::Create(const Image& image) {
    // A picture still being painted in the background is needed now: this frame waits for it
    // (or paints it here when its turn has not come), once; the texture is kept after that.
    image.Finish();
    // The size is multiplied as size_t so that large dimensions do not overflow int. Upload reads
    // width x height pixels, so a shorter buffer has to stop here.
    if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return nullptr;
    // A picture with no see-through pixel (a background) is copied, not blended.
    const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                    [](uint32_t p) { return (p >> 24) == 0xffu; });
    m_opaque[&image] = opaque;
    return Upload(image.pixels.data(), image.width, image.height, opaque);
}

SDL_Texture* TextureCache::Upload(const uint32_t* abgr, int w, int h, bool opaque) {
    // 0xAABBGGRR in a uint32 is SDL's packed ABGR8888 whatever the byte order.
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Warning("renderer: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                     " texture (" + SDL_GetError() + ")");
        return nullptr;
    }
    // Four bytes per pixel hold for both formats, since the constructor accepts 32-bit ones alone:
    // a width of 100 gives 400 bytes a row, before and after conversion.
    const int pitch = w * 4;
    if (m_format == SDL_PIXELFORMAT_ABGR8888) {
        SDL_UpdateTexture(texture, nullptr, abgr, pitch);
    } else {
        m_scratch.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, abgr, pitch, m_format, m_scratch.data(),
                          pitch);
        SDL_UpdateTexture(texture, nullptr, m_scratch.data(), pitch);
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Only the address matters: as user data it marks the texture as opaque for SetAlpha, which
    // has no access to m_opaque.
    static char opaqueMark;
    if (opaque) SDL_SetTextureUserData(texture, &opaqueMark);
    return texture;
}

SDL_Texture* TextureCache::GetScaled(const std::shared_ptr<const Image>& image, int w, int h) {
    if (!image || w <= 0 || h <= 0 || (w == image->width && h == image->height)) return nullptr;
    if (!Get(image)) return nullptr;  // also learns whether the picture is opaque
    auto known = m_opaque.find(image.get());
    if (known == m_opaque.end() || !known->second) return nullptr;
    // A new entry starts with an empty weak pointer, which cannot match a live image, so the test
    // below falls through to the scaling.
    Scaled& entry = m_scaled[image.get()];
    if (SameOwner(entry.image, image) && entry.w == w && entry.h == h) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    // The size is recorded with a null texture before the work starts. If scaling fails, later
    // calls at that size return null at once and the caller goes on with Get's texture.
    entry = Scaled{image, w, h, nullptr};
    // Scaled with SDL's own linear filter, as the renderers sample when they scale.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image->pixels.data()), image->width, image->height, 32,
        image->width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // Upload assumes rows of exactly w * 4 bytes, so a surface with padded rows is not used.
    if (src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0 && dst->pitch == w * 4)
        entry.texture = Upload(static_cast<const uint32_t*>(dst->pixels), w, h, true);
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    return entry.texture;
}

void TextureCache::SetAlpha(SDL_Texture* texture, uint8_t alpha) {
    SDL_SetTextureAlphaMod(texture, alpha);
    // Unmarked textures keep the blending set by Upload. A marked one at alpha 128 must blend or
    // the fade would not show; back at 255 it returns to a plain copy.
    if (SDL_GetTextureUserData(texture))
        SDL_SetTextureBlendMode(texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void TextureCache::DropDeadImages() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // The address serves purely as a key here; the image behind it is already gone.
            m_opaque.erase(it->first);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : m_entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    m_entries.clear();
    for (auto& [key, entry] : m_scaled)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    m_scaled.clear();
    m_opaque.clear();
}

}  // namespace engine
