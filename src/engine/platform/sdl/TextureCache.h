#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// One texture per sprite image, made the first time the image is drawn (an image still being
// painted is finished first). Images are immutable once painted, so a texture never needs
// refreshing; an entry remembers its image weakly, so an image
// that dies (and whose address a new image may take) gets its texture dropped, not reused.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);

    // Sets the texture's alpha for the next copy. A texture made from a picture without a
    // see-through pixel is copied without blending while it is drawn at full alpha.
    static void SetAlpha(SDL_Texture* texture, uint8_t alpha);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the image is empty or the renderer refused it (said once in the log).
    SDL_Texture* Get(const std::shared_ptr<const Image>& image);
    // For a picture without a see-through pixel drawn unturned at w x h pixels: the picture
    // scaled once to that size, so each frame copies it straight instead of scaling it (the
    // backgrounds, which fill the field). Null for any other picture: draw Get's texture then.
    // One size is kept per picture.
    SDL_Texture* GetScaled(const std::shared_ptr<const Image>& image, int w, int h);
    // Frees the textures of images that no longer exist; cheap enough to call now and then.
    void DropDeadImages();
    void Clear();
    size_t Size() const { return m_entries.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    struct Scaled {
        std::weak_ptr<const Image> image;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* Create(const Image& image);
    SDL_Texture* Upload(const uint32_t* abgr, int w, int h, bool opaque);

    SDL_Renderer* m_renderer;
    // The renderer's own pixel format (the window's, for the software renderer), so that drawing
    // a texture converts nothing; ABGR8888 when the renderer names none.
    uint32_t m_format;
    std::vector<uint32_t> m_scratch;  // pixels converted to m_format
    std::unordered_map<const Image*, Entry> m_entries;
    std::unordered_map<const Image*, Scaled> m_scaled;
    // Pictures known to have no see-through pixel (checked once, when first drawn).
    std::unordered_map<const Image*, bool> m_opaque;
};

}  // namespace engine
