/*
 * Holds the art code's maths and drawing against references it does not share: the standard
 * library for the portable functions, distances worked out by hand for the polygon, and exact
 * pixel values for a filled canvas. The tests share no state; each builds its own inputs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "art/Canvas.h"
#include "art/PortableMath.h"
#include "art/Sdf.h"

namespace {

using art::PortableMath;
using engine::Vec2;

TEST(PortableMath, FollowsTheLibraryFunctionsItReplaces) {
    // Far from zero too: the reduction to the series' range is where approximations go wrong.
    for (float x = -60.0f; x <= 60.0f; x += 0.0137f) {
        ASSERT_NEAR(PortableMath::Sin(x), std::sin(x), 2e-5f) << x;
        ASSERT_NEAR(PortableMath::Cos(x), std::cos(x), 2e-5f) << x;
    }
    // The ratio makes the tolerance relative. Over this range the result runs from about 1e-13 to
    // 1e13, so one absolute bound would be meaningless at one end and too strict at the other.
    for (float x = -30.0f; x <= 30.0f; x += 0.011f) {
        ASSERT_NEAR(PortableMath::Exp(x) / std::exp(x), 1.0f, 1e-5f) << x;
    }
    // e^-200 is about 1e-87, far below the smallest float, so exactly zero is the right answer.
    EXPECT_EQ(PortableMath::Exp(-200.0f), 0.0f);
    // The sweep stops short of pi, where the angle jumps between pi and -pi and a rounding error
    // in y could show up as a difference of a whole turn.
    for (float a = -3.14f; a <= 3.14f; a += 0.0093f) {
        for (float r : {0.001f, 1.0f, 250.0f}) {
            const float y = r * std::sin(a);
            const float x = r * std::cos(a);
            ASSERT_NEAR(PortableMath::Atan2(y, x), std::atan2(y, x), 2e-5f) << a << " r " << r;
        }
    }
    EXPECT_EQ(PortableMath::Atan2(0.0f, 0.0f), 0.0f);
}

TEST(Sdf, PolygonDistanceIsSignedAndExactForEitherWinding) {
    const std::array<Vec2, 4> ccw{{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}};
    const std::array<Vec2, 4> cw{{ccw[3], ccw[2], ccw[1], ccw[0]}};
    struct Case {
        Vec2 p;
        float distance;
    };
    // For (2, 2) the nearest point is the corner (1, 1), hence the root of 2; (0, -1) lies on an
    // edge, hence 0.
    for (const Case& c :
         {Case{{0.0f, 0.0f}, -1.0f}, Case{{0.5f, 0.0f}, -0.5f}, Case{{3.0f, 0.0f}, 2.0f},
          Case{{2.0f, 2.0f}, std::sqrt(2.0f)}, Case{{0.0f, -1.0f}, 0.0f}}) {
        EXPECT_NEAR(art::Sdf::Polygon(c.p, ccw), c.distance, 1e-5f) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(art::Sdf::Polygon(c.p, cw), c.distance, 1e-5f) << c.p.x << "," << c.p.y;
    }
    // A concave star: the notch between two tips is outside.
    const auto star = art::Sdf::StarVertices({0.0f, 0.0f}, 1.0f, 0.3f, 5, PortableMath::kPi * 0.5f);
    EXPECT_LT(art::Sdf::Polygon({0.0f, 0.9f}, star), 0.0f);
    // Straight down lies midway between two tips, where the outline comes in to 0.3, so 0.6 is
    // outside though within the outer radius.
    EXPECT_GT(art::Sdf::Polygon({0.0f, -0.6f}, star), 0.0f);
}

TEST(Canvas, EdgesFadeWithoutDarkFringes) {
    art::Canvas canvas(16, 16, 16.0f);
    canvas.Fill(
        [](Vec2 p) {
            return art::Sdf::Circle(p, {0.0f, 0.0f}, 0.3f);
        },
        [](Vec2) {
            return engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        });
    const engine::Image image = canvas.ToImage();
    int partial = 0;
    for (const uint32_t p : image.pixels) {
        const uint32_t a = p >> 24;
        if (a > 0 && a < 255) ++partial;
        // Partly and wholly transparent pixels alike keep the shape's own colour, so that
        // filtering between them and the shape does not pull in black.
        EXPECT_EQ(p & 0xffffffU, 0x0000ffU) << std::hex << p;
    }
    // Without a partly covered pixel the colour check above would say nothing about edges.
    EXPECT_GT(partial, 0);
    EXPECT_EQ(image.At(8, 8), 0xff0000ffU);
    EXPECT_EQ(image.At(0, 0) >> 24, 0U);
}

}  // namespace
