#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// The root of a screen-space UI. Its rectangle is the whole field; the objects under it are laid
// out in reference pixels of a 1080 x 1920 screen and scaled to the real one (the field is always
// 9:16, so one factor serves both axes). Canvases draw above the world, lowest sorting order
// first; equal orders draw in the order the canvases were made. A canvas under another canvas is
// drawn by itself, not as part of the outer one.
//
// Canvases also run the UI's share of the frame: the first live canvas to update in a frame
// feeds that frame's pointers to the buttons and toggles (UIEventSystem), and while any canvas
// of a world exists that world's "pointer over a UI control" test (EventSystem) asks the UI.
// The list of canvases is kept per world.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Canvas();
    // A copy is a canvas of its own: it registers when it wakes, like any other.
    Canvas(const Canvas& other);
    ~Canvas() override;

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);

    // Engine screen pixels per reference pixel, on `world`'s screen.
    static float ScaleFactor(const World& world);
    // The whole field of `world`'s screen, in engine screen pixels.
    static Rect ScreenRect(const World& world);

    // The live canvases of `world` (enabled, on active objects) in drawing order: the last is
    // on top.
    static const std::vector<const Canvas*>& Canvases(const World& world);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Unlist();
    void Insert();
    void Release();

    int m_sortingOrder = 0;
    uint64_t m_sequence = 0;  // the order among equal sorting orders: when it first woke
    bool m_listed = false;
    bool m_counted = false;
};

}  // namespace engine::ui
