/*
 * Checks that a font face gives the same text sizes whichever way it reached a text cache: opened
 * by the cache, opened on another thread and moved in, or derived from a face of another size.
 * Each comparison measures the same strings through two caches, so no expected pixel numbers
 * depend on the installed font. The last test covers a font that fails to open.
 */
#ifdef SPLITFIRE_HAS_SDL

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/TextCache.h"

namespace {

using engine::SdlRenderer;
using engine::TextCache;

// The window opens its fonts on another thread while the display connects, and hands them to
// the renderer's caches once it exists.
TEST(Fonts, OpenedOnAnotherThreadTheyDrawTextAsFontsOpenedHere) {
    const std::string path = TextCache::FindFont();
    if (path.empty()) GTEST_SKIP() << "no font found";
    TextCache here(nullptr, 1);
    // The reference cache must use the same size and outline as the label face from OpenFonts, or
    // the measurements below would differ for that reason alone.
    ASSERT_TRUE(here.Open(path, SdlRenderer::kLabelPoints, SdlRenderer::kLabelOutline));

    // get() waits for the thread to finish and rethrows anything thrown there, so the fonts are
    // complete before this thread touches them.
    SdlRenderer::Fonts fonts = std::async(std::launch::async, &SdlRenderer::OpenFonts).get();
    ASSERT_TRUE(fonts.opened) << fonts.opened.Reason();
    // Moved again on the way, as the renderer's caches take them.
    engine::FontFace labels = std::move(fonts.labels);
    TextCache there(nullptr, 1);
    there.Use(std::move(labels));
    ASSERT_TRUE(there.IsOpen());
    EXPECT_EQ(there.LineHeight(), here.LineHeight());
    // Four texts, each plain and outlined, give eight comparisons; the last text has a line break,
    // so height over two lines is compared too.
    for (const char* text : {"SPLITFIRE", "Hold and drag to aim and fire", "29", "NOW 10\n11"}) {
        for (bool outline : {false, true}) {
            const TextCache::Size expected = here.Measure(text, outline);
            const TextCache::Size got = there.Measure(text, outline);
            // Guards the equality below, which two blank results of width 0 would also meet.
            EXPECT_GT(expected.width, 0) << text;
            EXPECT_EQ(got.width, expected.width) << text << (outline ? " outlined" : "");
            EXPECT_EQ(got.height, expected.height) << text << (outline ? " outlined" : "");
        }
    }
}

// The overlay's small text shares the labels' file, read once.
TEST(Fonts, AnotherSizeOfAnOpenFontDrawsAsTheFileOpenedAtThatSize) {
    const std::string path = TextCache::FindFont();
    if (path.empty()) GTEST_SKIP() << "no font found";
    TextCache here(nullptr, 1);
    ASSERT_TRUE(here.Open(path, 15, 0));
    // Size 72 with outline 4 is far from the 15 and 0 asked for next, so a resized face that kept
    // either setting would measure differently.
    engine::Result<engine::FontFace> large = engine::FontFace::Open(path, 72, 4);
    ASSERT_TRUE(large) << large.Reason();
    engine::Result<engine::FontFace> small = large->Resized(15, 0);
    ASSERT_TRUE(small) << small.Reason();
    large = engine::FontFace{};  // the small one keeps the bytes it reads from
    TextCache there(nullptr, 1);
    there.Use(std::move(small).Value());
    EXPECT_EQ(there.LineHeight(), here.LineHeight());
    const TextCache::Size expected = here.Measure("16.7 ms  60 fps", false);
    const TextCache::Size got = there.Measure("16.7 ms  60 fps", false);
    EXPECT_GT(expected.width, 0);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);

    // The failure comes back as a false result, so a caller can test it as it tests Open.
    EXPECT_FALSE(engine::FontFace{}.Resized(15, 0)) << "a face never opened has no file";
}

TEST(Fonts, AFontThatCannotBeOpenedSaysWhyAndLeavesTheTextBlank) {
    // The value is copied before setenv replaces it, and stays empty if the variable was unset.
    std::optional<std::string> old;
    if (const char* set = std::getenv("SPLITFIRE_FONT")) old = set;
    ::setenv("SPLITFIRE_FONT", "/nonexistent/splitfire-font.ttf", 1);
    SdlRenderer::Fonts fonts = SdlRenderer::OpenFonts();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests in the process would inherit the bad path.
    if (old)
        ::setenv("SPLITFIRE_FONT", old->c_str(), 1);
    else
        ::unsetenv("SPLITFIRE_FONT");

    ASSERT_FALSE(fonts.opened);
    EXPECT_NE(fonts.opened.Reason().find("/nonexistent/splitfire-font.ttf"), std::string::npos)
        << fonts.opened.Reason();
    TextCache cache(nullptr, 1);
    // Handing over a face that never opened is allowed: the cache stays closed and measures text
    // as width 0.
    cache.Use(std::move(fonts.labels));
    EXPECT_FALSE(cache.IsOpen());
    EXPECT_EQ(cache.Measure("SPLITFIRE", true).width, 0);
}

}  // namespace

#endif
