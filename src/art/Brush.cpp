/*
 * Paints a canvas row by row in colours interpolated between height stops, blending at full
 * coverage so that a translucent stop lets earlier paint show through.
 */
#include "art/Brush.h"

namespace art {

void Brush::VerticalGradient(Canvas& canvas, std::initializer_list<Stop> stops) {
    std::vector<Stop> sorted(stops);
    std::sort(sorted.begin(), sorted.end(),
              [](const Stop& a, const Stop& b) { return a.first < b.first; });
    for (int y = 0; y < canvas.Height(); ++y) {
        const float h = canvas.PointAt(0, y).y;
        // Rows above the highest stop keep its colour; the list needs at least one stop.
        engine::Color c = sorted.back().second;
        if (h <= sorted.front().first) {
            c = sorted.front().second;
        } else {
            for (size_t i = 0; i + 1 < sorted.size(); ++i) {
                if (h <= sorted[i + 1].first) {
                    // Equal heights never reach this division, because an earlier test already
                    // took every h up to them.
                    const float k = (h - sorted[i].first) / (sorted[i + 1].first - sorted[i].first);
                    c = Tone::Mix(sorted[i].second, sorted[i + 1].second, k);
                    break;
                }
            }
        }
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Blend(x, y, c, 1.0f);
    }
}

}  // namespace art
