/*
 * Loads a font file into memory and turns texts into textures held in a fixed set of slots. A
 * FontFace owns the bytes, the fonts opened on them and one start of the font library;
 * TextCache::Use takes a face over and keeps copies of its font pointers for drawing. Get returns
 * the slot that already holds a text, or empties the least recently used one and has Draw fill it.
 * Trim measures age against the number given to SetFrame, so that number has to advance with the
 * frames.
 */
#include "engine/platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/FileAccess.h"

namespace engine {

namespace {
constexpr size_t kReservedText = 48;  // most labels fit, so replacing one allocates nothing
const SDL_Color kFill{255, 255, 255, 255};
// A tint multiplies this colour too, so the outline stays dark under any label colour.
const SDL_Color kOutline{16, 16, 24, 255};

SDL_Surface* Render(TTF_Font* font, const std::string& text, SDL_Color color) {
    // Wrapped rendering with no width only breaks at newlines; plain labels take the fast path.
    if (text.find('\n') != std::string::npos)
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0);
    return TTF_RenderUTF8_Blended(font, text.c_str(), color);
}
// The font from its bytes in memory, which must outlive it.
TTF_Font* OpenFont(const std::string& data, int points) {
    // The memory is not copied. The cast to int holds because FontFace::Open limits the file to 64
    // MiB.
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands `source` to the font library, which closes it even when opening fails.
    return source ? TTF_OpenFontRW(source, 1, points) : nullptr;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, int capacity) : m_renderer(renderer) {
    // At least one slot, since Get starts from front().
    m_entries.resize(static_cast<size_t>(capacity > 0 ? capacity : 1));
    for (Entry& e : m_entries)
        e.text.reserve(kReservedText);
}

// Destroying the textures needs their renderer, so it must outlive the cache. The face closes
// afterwards, as a member.
TextCache::~TextCache() {
    Clear();
}

std::string TextCache::FindFont() {
    // Returned without checking the file, so a wrong path shows up as a failure to open instead of
    // being passed over for another font.
    if (const char* env = std::getenv("SPLITFIRE_FONT"); env && *env) return env;
    const char* known[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
    // With an error code, is_regular_file reports an unreadable path as false instead of throwing.
    std::error_code ec;
    for (const char* path : known)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    std::string found;
    // The format has no newline, so the output is the bare path. It is checked below, because the
    // command may be absent or print nothing usable.
    if (FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            found.append(buffer, n);
        pclose(pipe);
    }
    if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
    return {};
}

FontFace::~FontFace() {
    Close();
}

FontFace::FontFace(FontFace&& other) noexcept {
    *this = std::move(other);
}

// The source is left empty, so its destructor neither closes these fonts nor stops the library a
// second time. Moving the shared pointer leaves the bytes at their address, which the open fonts
// still read from.
FontFace& FontFace::operator=(FontFace&& other) noexcept {
    if (this == &other) return *this;
    Close();
    m_data = std::move(other.m_data);
    m_font = std::exchange(other.m_font, nullptr);
    m_outlineFont = std::exchange(other.m_outlineFont, nullptr);
    m_outline = std::exchange(other.m_outline, 0);
    m_ttfStarted = std::exchange(other.m_ttfStarted, false);
    return *this;
}

// The order matters: the fonts go before the bytes they read, and the library stops after its
// fonts are closed. Resetting m_data gives up only this face's share.
void FontFace::Close() {
    if (m_outlineFont) TTF_CloseFont(m_outlineFont);
    if (m_font) TTF_CloseFont(m_font);
    m_outlineFont = nullptr;
    m_font = nullptr;
    m_data.reset();
    // The font library counts its starts: it ends with the last face.
    if (m_ttfStarted) TTF_Quit();
    m_ttfStarted = false;
}

Result<FontFace> FontFace::Open(const std::string& path, int points, int outline) {
    FontFace face;
    if (TTF_Init() != 0)
        return Fail(std::string("cannot start the font library (") + TTF_GetError() + ")");
    // Set only after a successful start, so that each start is matched by one stop. From here on,
    // an early return lets the destructor of `face` undo it.
    face.m_ttfStarted = true;
    if (path.empty()) return Fail("no font found (set SPLITFIRE_FONT to a .ttf file)");
    // Read here, never opened by the font library: a FIFO or a device named as the font would
    // block its open for ever, and with it the start and every signal meant to end the game.
    constexpr size_t kLargestFont = 64u << 20;
    auto data = std::make_shared<std::string>();
    if (int readError = files::ReadWhole(path, *data, kLargestFont))
        return Fail("cannot open the font " + path + " (" +
                    (readError == EFBIG ? std::string("larger than 64 MiB")
                                        : files::ErrorText(readError, path)) +
                    ")");
    face.m_data = std::move(data);
    if (Status opened = face.OpenFonts(points, outline); !opened)
        return Fail("cannot open the font " + path + " (" + opened.Reason() + ")");
    return face;
}

Result<FontFace> FontFace::Resized(int points, int outline) const {
    if (!m_data) return Fail("no font is open");
    FontFace face;
    if (TTF_Init() != 0)
        return Fail(std::string("cannot start the font library (") + TTF_GetError() + ")");
    face.m_ttfStarted = true;
    // Both faces hold the bytes, so either may be closed first; each also has its own start of the
    // library.
    face.m_data = m_data;
    if (Status opened = face.OpenFonts(points, outline); !opened)
        return Fail("cannot open the font at " + std::to_string(points) + " points (" +
                    opened.Reason() + ")");
    return face;
}

void FontFace::Warm(const char* characters) const {
    // The fill and the outline are separate fonts with separate glyphs, so both are drawn.
    for (TTF_Font* font : {m_font, m_outlineFont}) {
        if (!font) continue;
        if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, characters, kFill))
            SDL_FreeSurface(drawn);
    }
}

Status FontFace::OpenFonts(int points, int outline) {
    m_font = OpenFont(*m_data, points);
    if (!m_font) return Fail(TTF_GetError());
    TTF_SetFontWrappedAlign(m_font, TTF_WRAPPED_ALIGN_CENTER);
    // The outline width is a setting of the open font, so a second one avoids switching it for
    // each label. If it cannot be opened the face still succeeds, and outlined texts are drawn
    // plain.
    if (outline > 0) {
        m_outlineFont = OpenFont(*m_data, points);
        if (m_outlineFont) {
            TTF_SetFontOutline(m_outlineFont, outline);
            TTF_SetFontWrappedAlign(m_outlineFont, TTF_WRAPPED_ALIGN_CENTER);
            m_outline = outline;
        }
    }
    return {};
}

// On failure Use is not reached, so the cache keeps the face and labels it had.
Status TextCache::Open(const std::string& fontPath, int points, int outline) {
    Result<FontFace> face = FontFace::Open(fontPath, points, outline);
    if (!face) return Fail(face.Reason());
    Use(std::move(face).Value());
    return {};
}

void TextCache::Use(FontFace face) {
    // The labels drawn with the old face go with it.
    Clear();
    m_face = std::move(face);
    // Copied after the move, as the old pointers were closed by it. A face that is not open leaves
    // null fonts and a line height of 0.
    m_font = m_face.m_font;
    m_outlineFont = m_face.m_outlineFont;
    m_outline = m_face.m_outline;
    m_lineHeight = m_font ? TTF_FontLineSkip(m_font) : 0;
}

const TextCache::Label* TextCache::Get(std::string_view text, bool outline) {
    if (text.empty() || !m_font) return nullptr;
    // Without an outline font both requests mean the same picture, so they share one entry.
    outline = outline && m_outlineFont;
    const size_t hash = std::hash<std::string_view>{}(text);
    ++m_uses;
    // One pass finds both a match and the slot to replace: the first unused one if there is any,
    // else the one with the lowest lastUse. Full slots with 5, 2 and 9 give up the 2.
    Entry* oldest = &m_entries.front();
    for (Entry& e : m_entries) {
        // The hash rules out most entries cheaply; comparing the text settles collisions. `used`
        // is needed because freed slots keep their old text.
        if (e.used && e.hash == hash && e.outline == outline && e.text == text) {
            e.lastUse = m_uses;
            e.lastFrame = m_frame;
            return e.label.texture ? &e.label : nullptr;
        }
        if (!e.used) {
            if (oldest->used) oldest = &e;
        } else if (oldest->used && e.lastUse < oldest->lastUse) {
            oldest = &e;
        }
    }
    Entry& e = *oldest;
    // The slot's previous label ends here, so a pointer from Get should be used before the next
    // call.
    if (e.label.texture) SDL_DestroyTexture(e.label.texture);
    e.label = Label{};
    e.used = true;
    e.outline = outline;
    e.hash = hash;
    e.text.assign(text);
    e.lastUse = m_uses;
    e.lastFrame = m_frame;
    // A text that cannot be drawn stays cached as "nothing" rather than being retried each frame.
    Draw(e);
    return e.label.texture ? &e.label : nullptr;
}

bool TextCache::Draw(Entry& e) {
    SDL_Surface* surface = Render(m_font, e.text, kFill);
    if (!surface) {
        // Logged here, once per text: the entry stays cached as "nothing" and is not redrawn.
        Log::Error("Could not draw the text \"" + e.text.substr(0, 40) + "\" (" + TTF_GetError() +
                   ")");
        return false;
    }
    if (e.outline) {
        // The outline font's glyphs are the fill's grown by the outline on every side: the fill
        // goes on top, offset by the outline width.
        SDL_Surface* back = Render(m_outlineFont, e.text, kOutline);
        if (back) {
            // With an outline of 4 the back picture is 8 pixels larger each way, and the fill
            // starts at (4, 4). If the back could not be drawn, the plain fill is used.
            SDL_Rect at{m_outline, m_outline, surface->w, surface->h};
            // Blending lets the fill's soft edges mix with the outline; a plain copy would
            // overwrite it with transparent pixels.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, back, &at);
            SDL_FreeSurface(surface);
            surface = back;
        }
    }
    e.label.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    e.label.width = surface->w;
    e.label.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.label.texture) {
        Log::Error("Could not make the texture of the text \"" + e.text.substr(0, 40) + "\" (" +
                   SDL_GetError() + ")");
        return false;
    }
    SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Renders the text to learn its size and leaves the entries alone, so measuring pushes no label
// out. A text that cannot be rendered also measures 0 x 0.
TextCache::Size TextCache::Measure(std::string_view text, bool outline) const {
    if (text.empty() || !m_font) return {};
    const std::string copy(text);
    // The outline's copy is the fill grown on every side, and the label takes its size.
    TTF_Font* font = outline && m_outlineFont ? m_outlineFont : m_font;
    SDL_Surface* surface = Render(font, copy, kFill);
    if (!surface) return {};
    const Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

void TextCache::Trim(uint64_t frames) {
    for (Entry& e : m_entries) {
        // With `frames` 60 at frame 100, a label last used in frame 40 stays and one from 39 goes.
        // The subtraction is unsigned: if the frame number went back, newer labels would look very
        // old and be freed. Texts cached as "nothing" expire too and are then tried again.
        if (!e.used || m_frame - e.lastFrame <= frames) continue;
        if (e.label.texture) SDL_DestroyTexture(e.label.texture);
        e.label = Label{};
        e.used = false;
    }
}

// Pointers handed out by Get are stale after this. The slots keep their strings, so refilling them
// can reuse the memory.
void TextCache::Clear() {
    for (Entry& e : m_entries) {
        if (e.label.texture) SDL_DestroyTexture(e.label.texture);
        e.label = Label{};
        e.used = false;
    }
}

}  // namespace engine
