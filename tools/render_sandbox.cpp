// A fixed scene for checking the window renderer by eye and by pixel: sprites with every kind of
// transform, tints, sorting ties, text meshes, particles, and markers that follow the mouse and
// the fingers; over them, unless --no-ui, a screen of UI: a nine-sliced panel with a button that
// counts its clicks, a toggle, a horizontal and two radial fills, a faded group, a grid of icons,
// and a second canvas drawn above the first. Built with the project (target render_sandbox):
//
//   render_sandbox [--width W] [--height H] [--frames N] [--screenshot FILE] [--touch] [--fps]
//                  [--no-ui]
//
// Camera at (0, 0), orthographic size 5: the field is 10 units high and 5.625 wide. The UI is laid
// out on the 1080 x 1920 reference screen; the panel covers its lower half, from y = 110 to 950.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIGroup.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

std::shared_ptr<engine::Image> Solid(int w, int h, uint32_t rgba) {
    auto image = std::make_shared<engine::Image>(w, h);
    for (auto& p : image->pixels)
        p = rgba;
    return image;
}

// White arrow pointing right (+x), on a transparent square, with a red dot at its top left, so
// both mirrorings show.
std::shared_ptr<engine::Image> Arrow(int size) {
    auto image = std::make_shared<engine::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int fromMiddle = std::abs(y - size / 2);
            bool shaft = x < size / 2 && fromMiddle < size / 8;
            bool head = x >= size / 2 && fromMiddle < (size - x);
            bool dot = x < size / 4 && y < size / 4;
            if (dot)
                image->At(x, y) = engine::PackRGBA(255, 0, 0, 255);
            else if (shaft || head)
                image->At(x, y) = engine::PackRGBA(255, 255, 255, 255);
        }
    }
    return image;
}

engine::Sprite MakeSprite(std::shared_ptr<engine::Image> image, float ppu,
                          engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::Sprite s;
    s.image = std::move(image);
    s.pixelsPerUnit = ppu;
    s.pivot = pivot;
    return s;
}

engine::SpriteRenderer* Place(engine::World& world, const char* name, const engine::Sprite& sprite,
                              Vec3 position, Color color = Color::White(), int order = 0) {
    GameObject* o = world.Create(name);
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetColor(color);
    r->SetSortingOrder(order);
    return r;
}

// Replays its burst whenever it ends, so any screenshot has particles in flight.
class Replay final : public engine::Component {
    ENGINE_COMPONENT(Replay)
  public:
    void Update() override {
        auto* ps = gameObject().GetComponent<engine::ParticleSystem>();
        if (ps && !ps->IsPlaying()) ps->Play();
    }
};

// Puts a marker where the mouse is and one on each finger, through the camera: if the input and
// the drawing agree on coordinates, each marker sits exactly under its pointer.
class PointerMarkers final : public engine::Component {
    ENGINE_COMPONENT(PointerMarkers)
  public:
    engine::SpriteRenderer* mouse = nullptr;
    engine::SpriteRenderer* fingers[3] = {};
    engine::TextMesh* label = nullptr;
    char text[96] = {};

    void Update() override {
        engine::Camera* camera = engine::Camera::Main(GetWorld());
        if (!camera) return;
        Vec3 m = camera->ScreenToWorldPoint(Vec3(GetWorld().GetInput().MousePosition(), 0));
        mouse->transform().SetPosition({m.x, m.y, -1});
        mouse->SetColor(GetWorld().GetInput().GetMouseButton(0) ? Color{1, 0.2f, 0.2f, 1}
                                                                : Color{1, 1, 1, 0.8f});
        for (auto* f : fingers)
            f->gameObject().SetActive(false);
        int n = GetWorld().GetInput().TouchCount();
        for (int i = 0; i < n && i < 3; ++i) {
            engine::Touch t = GetWorld().GetInput().GetTouch(i);
            Vec3 p = camera->ScreenToWorldPoint(Vec3(t.position, 0));
            fingers[i]->gameObject().SetActive(true);
            fingers[i]->transform().SetPosition({p.x, p.y, -1});
        }
        engine::Vec2 mp = GetWorld().GetInput().MousePosition();
        std::snprintf(text, sizeof text, "mouse %.0f,%.0f touches %d", mp.x, mp.y, n);
        label->SetText(text);
        if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::Escape)) GetWorld().RequestQuit();
    }
};

void BuildScene(engine::World& world) {
    GameObject* cam = world.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor({0.12f, 0.14f, 0.22f, 1});

    const uint32_t white = engine::PackRGBA(255, 255, 255, 255);
    engine::Sprite unit = MakeSprite(Solid(64, 64, white), 64.0f);  // one unit square
    engine::Sprite corner = MakeSprite(Solid(64, 32, white), 64.0f, {0.0f, 0.0f});
    engine::Sprite arrow = MakeSprite(Arrow(64), 64.0f);

    // Calibration: a red unit square centred at (-2, 3); a green 1 x 0.5 box whose bottom left
    // corner is the world origin (the centre of the field).
    Place(world, "Red", unit, {-2, 3, 0}, {1, 0, 0, 1});
    Place(world, "Green", corner, {0, 0, 0}, {0, 1, 0, 1});

    // Arrows in a row at y = 1.5, the red dot marking the picture's top left: plain (right, dot
    // top left), turned 90 (up, dot bottom left), flipX (left, dot top right), scale x -1 then
    // turned 90 (down, dot top left), scale y -1 (right, dot bottom left).
    Place(world, "Arrow plain", arrow, {-2.2f, 1.5f, 0});
    Place(world, "Arrow up", arrow, {-1.1f, 1.5f, 0})
        ->transform()
        .SetRotation(engine::Quaternion::Euler(0, 0, 90));
    Place(world, "Arrow flipX", arrow, {0.0f, 1.5f, 0})->SetFlipX(true);
    auto* mirrored = Place(world, "Arrow mirrored up", arrow, {1.1f, 1.5f, 0});
    mirrored->transform().SetLocalScale({-1, 1, 1});
    mirrored->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
    Place(world, "Arrow flipY", arrow, {2.2f, 1.5f, 0})->transform().SetLocalScale({1, -1, 1});

    // Tints: (10, 10, 10) shows white; half alpha over the green box.
    Place(world, "Overbright", unit, {-2, -1, 0}, {0.1f, 0.1f, 0.1f, 1}, 0);
    Place(world, "Overbright top", unit, {-2, -1, 0}, {10, 10, 10, 1}, 1)
        ->transform()
        .SetLocalScale({0.5f, 0.5f, 1});
    Place(world, "Half blue", unit, {0.5f, 0.25f, 0}, {0, 0, 1, 0.5f}, 1);

    // Ordering: order 1 beats order 0 even when nearer; same order, nearer (smaller z) on top;
    // same order and depth, the later object on top.
    Place(world, "Order0 near", unit, {1.6f, -1.0f, -5}, {1, 1, 0, 1}, 0);
    Place(world, "Order1 far", unit, {2.0f, -1.4f, 5}, {0, 0.6f, 1, 1}, 1);
    Place(world, "Far", unit, {1.6f, -2.8f, 5}, {1, 0, 0, 1}, 0);
    Place(world, "Near", unit, {2.0f, -3.2f, 0}, {0, 1, 0, 1}, 0);
    Place(world, "Tie first", unit, {-0.4f, -2.8f, 0}, {1, 0, 1, 1}, 0);
    Place(world, "Tie second", unit, {0.0f, -3.2f, 0}, {1, 1, 1, 1}, 0);

    // Text meshes.
    GameObject* title = world.Create("Title");
    title->transform().SetPosition({0, 4.2f, 0});
    auto* titleText = title->AddComponent<engine::TextMesh>();
    titleText->SetText("Splitfire 1234");
    titleText->SetCharacterSize(0.7f);
    GameObject* tinted = world.Create("Tinted");
    tinted->transform().SetPosition({0, -4.3f, 0});
    tinted->transform().SetRotation(engine::Quaternion::Euler(0, 0, 8));
    auto* tintedText = tinted->AddComponent<engine::TextMesh>();
    tintedText->SetText("no outline\ntwo lines");
    tintedText->SetOutline(false);
    tintedText->SetColor({1, 0.85f, 0.2f, 1});
    tintedText->SetCharacterSize(0.4f);

    // Particles: discs (no sprite), and arrows with gravity.
    GameObject* sparks = world.Create("Sparks");
    sparks->transform().SetPosition({-1.5f, -2.0f, 0});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->Configure().burstCount = 40;
    ps->Configure().sizeMin = 0.1f;
    ps->Configure().sizeMax = 0.3f;
    ps->Configure().lifetimeMin = 0.8f;
    ps->Configure().lifetimeMax = 1.4f;
    ps->SetStartColor({1.0f, 0.6f, 0.1f, 1});
    sparks->AddComponent<Replay>();
    GameObject* arrows = world.Create("Arrow particles");
    arrows->transform().SetPosition({1.5f, 3.0f, 0});
    auto* aps = arrows->AddComponent<engine::ParticleSystem>();
    aps->Configure().gravity = 3.0f;
    aps->Configure().shrink = false;
    aps->Configure().sizeMin = 0.3f;
    aps->Configure().sizeMax = 0.3f;
    aps->SetSprite(arrow);
    aps->SetStartColor({0.5f, 1, 0.5f, 1});
    arrows->AddComponent<Replay>();

    // Pointer markers and a readout.
    GameObject* markers = world.Create("Markers");
    auto* pm = markers->AddComponent<PointerMarkers>();
    engine::Sprite dot = MakeSprite(Solid(8, 8, white), 40.0f);
    pm->mouse = Place(world, "Mouse", dot, {0, 0, -1}, Color::White(), 50);
    for (int i = 0; i < 3; ++i)
        pm->fingers[i] = Place(world, "Finger", dot, {0, 0, -1}, {0.2f, 1, 1, 1}, 51);
    GameObject* readout = world.Create("Readout");
    readout->transform().SetPosition({0, 3.5f, 0});
    pm->label = readout->AddComponent<engine::TextMesh>();
    pm->label->SetCharacterSize(0.3f);
    pm->label->SetSortingOrder(60);
}

// ---- UI ----------------------------------------------------------------------------------------

namespace ui = engine::ui;
using engine::Vec2;

// A rounded box, `edge` pixels of `rim` colour inside its outline, anti-aliased over one pixel.
std::shared_ptr<engine::Image> RoundedBox(int w, int h, float radius, float edge, uint32_t fill,
                                          uint32_t rim) {
    auto image = std::make_shared<engine::Image>(w, h);
    const float hx = static_cast<float>(w) * 0.5f;
    const float hy = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Signed distance to the rounded box, negative inside.
            const float px = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - radius);
            const float py = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - radius);
            const float ox = std::max(px, 0.0f);
            const float oy = std::max(py, 0.0f);
            const float d =
                std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - radius;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const uint32_t colour = d > -edge ? rim : fill;
            const auto alpha = static_cast<uint8_t>(static_cast<float>(colour >> 24) * coverage);
            image->At(x, y) = (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
        }
    }
    return image;
}

GameObject* UiObject(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = parent->GetWorld().Create(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

ui::Text* Label(GameObject* parent, const char* text, float size,
                ui::Text::HorizontalAlign align = ui::Text::HorizontalAlign::Center) {
    GameObject* o = parent->GetWorld().Create("Label", parent);
    auto* label = o->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(align, ui::Text::VerticalAlign::Middle);
    return label;
}

// Counts the clicks of the sandbox's button on its label.
class ClickCounter final : public engine::Component {
    ENGINE_COMPONENT(ClickCounter)
  public:
    engine::Ref<ui::Text> label;
    int clicks = 0;
    char text[32] = {};
    void Count() {
        std::snprintf(text, sizeof text, "clicks: %d", ++clicks);
        if (label) label->SetText(text);
    }
};

void BuildUi(engine::World& world) {
    const uint32_t white = engine::PackRGBA(255, 255, 255, 255);
    const engine::Sprite panelSprite =
        MakeSprite(RoundedBox(128, 128, 36, 5, engine::PackRGBA(38, 44, 70, 235),
                              engine::PackRGBA(140, 160, 230, 255)),
                   128.0f);
    const engine::Sprite buttonSprite =
        MakeSprite(RoundedBox(96, 96, 26, 6, white, engine::PackRGBA(200, 200, 200, 255)), 128.0f);
    const engine::Sprite barBack =
        MakeSprite(RoundedBox(256, 40, 18, 3, engine::PackRGBA(20, 22, 34, 255),
                              engine::PackRGBA(90, 96, 130, 255)),
                   128.0f);
    const engine::Sprite barFill = MakeSprite(RoundedBox(248, 32, 14, 0, white, white), 128.0f);
    const engine::Sprite disc = MakeSprite(RoundedBox(128, 128, 64, 0, white, white), 128.0f);

    // The menu canvas.
    GameObject* canvas = world.Create("Menu canvas");
    canvas->AddComponent<ui::Canvas>()->SetSortingOrder(0);

    GameObject* panel =
        UiObject("Panel", canvas, {0.5f, 0}, {0.5f, 0}, {0, 110}, {960, 840}, {0.5f, 0});
    auto* panelImage = panel->AddComponent<ui::Image>();
    panelImage->SetSprite(panelSprite);
    panelImage->SetSliceBorder(40, 40, 40, 40);
    ui::Text* title =
        Label(UiObject("Title", panel, {0, 1}, {1, 1}, {0, -70}, {0, 100}), "UI sandbox", 64);
    title->SetOutline(true);

    // A button with a caption and a click counter beside it.
    GameObject* play = UiObject("Play", panel, {0, 1}, {0, 1}, {60, -150}, {440, 140}, {0, 1});
    auto* playImage = play->AddComponent<ui::Image>();
    playImage->SetSprite(buttonSprite);
    playImage->SetSliceBorder(32, 32, 32, 32);
    playImage->SetColor({0.35f, 0.8f, 0.4f, 1});
    auto* button = play->AddComponent<ui::Button>();
    Label(play, "PLAY", 60)->SetColor({0.1f, 0.2f, 0.1f, 1});
    GameObject* counterObject =
        UiObject("Counter", panel, {0, 1}, {0, 1}, {540, -150}, {360, 140}, {0, 1});
    auto* counter = counterObject->AddComponent<ClickCounter>();
    counter->label = Label(counterObject, "clicks: 0", 44, ui::Text::HorizontalAlign::Left);
    engine::Ref<ClickCounter> counterRef = counter;
    button->OnClick().AddSceneListener([counterRef] {
        if (counterRef) counterRef->Count();
    });

    // A toggle with its label; on at the start.
    GameObject* sound = UiObject("Sound", panel, {0, 1}, {0, 1}, {60, -330}, {90, 90}, {0, 1});
    auto* box = sound->AddComponent<ui::Image>();
    box->SetSprite(buttonSprite);
    box->SetSliceBorder(24, 24, 24, 24);
    GameObject* check = UiObject("Check", sound, {0, 0}, {1, 1}, {}, {-36, -36});
    auto* checkImage = check->AddComponent<ui::Image>();
    checkImage->SetColor({0.2f, 0.6f, 1.0f, 1});
    checkImage->SetRaycastTarget(false);
    auto* toggle = sound->AddComponent<ui::Toggle>();
    toggle->SetCheckmark(check);
    toggle->SetIsOn(true, false);
    Label(UiObject("Sound label", panel, {0, 1}, {0, 1}, {180, -330}, {300, 90}, {0, 1}), "Sound",
          48, ui::Text::HorizontalAlign::Left);

    // A faded group: half-transparent, and it lets pointers through.
    GameObject* faded = UiObject("Faded", panel, {0, 1}, {0, 1}, {540, -330}, {360, 90}, {0, 1});
    auto* group = faded->AddComponent<ui::UIGroup>();
    group->SetAlpha(0.45f);
    group->SetBlocksRaycasts(false);
    auto* fadedImage = faded->AddComponent<ui::Image>();
    fadedImage->SetSprite(buttonSprite);
    fadedImage->SetSliceBorder(32, 32, 32, 32);
    fadedImage->SetColor({1.0f, 0.55f, 0.2f, 1});
    Label(faded, "faded 45%", 40);

    // A progress bar: a sliced back, a fill inset by four pixels cut at 65%.
    GameObject* bar = UiObject("Bar", panel, {0, 1}, {1, 1}, {0, -480}, {-120, 50}, {0.5f, 1});
    auto* back = bar->AddComponent<ui::Image>();
    back->SetSprite(barBack);
    back->SetSliceBorder(18, 18, 18, 18);
    GameObject* fillObject = UiObject("Fill", bar, {0, 0}, {1, 1}, {}, {-8, -8});
    auto* fill = fillObject->AddComponent<ui::Image>();
    fill->SetSprite(barFill);
    fill->SetSliceBorder(14, 14, 14, 14);
    fill->SetColor({1.0f, 0.8f, 0.2f, 1});
    fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);

    // Radial fills: a disc at 37.5% (a clock at 4:30) and a plain square at 80%.
    GameObject* dial = UiObject("Dial", panel, {0, 0}, {0, 0}, {60, 40}, {200, 200}, {0, 0});
    auto* dialBack = dial->AddComponent<ui::Image>();
    dialBack->SetSprite(disc);
    dialBack->SetColor({0.15f, 0.17f, 0.26f, 1});
    GameObject* dialFill = UiObject("Dial fill", dial, {0, 0}, {1, 1}, {}, {});
    auto* sweep = dialFill->AddComponent<ui::Image>();
    sweep->SetSprite(disc);
    sweep->SetColor({0.3f, 0.9f, 1.0f, 1});
    sweep->SetFillMethod(ui::Image::FillMethod::Radial360);
    sweep->SetFillAmount(0.375f);
    Label(dial, "37%", 44)->SetOutline(true);
    GameObject* square =
        UiObject("Square fill", panel, {0, 0}, {0, 0}, {300, 40}, {200, 200}, {0, 0});
    auto* squareFill = square->AddComponent<ui::Image>();
    squareFill->SetColor({1.0f, 0.35f, 0.5f, 0.9f});
    squareFill->SetFillMethod(ui::Image::FillMethod::Radial360);
    squareFill->SetFillAmount(0.8f);

    // A grid of six icons, three to a row.
    GameObject* grid = UiObject("Grid", panel, {1, 0}, {1, 0}, {-60, 40}, {330, 220}, {1, 0});
    auto* layout = grid->AddComponent<ui::GridLayout>();
    layout->SetCellSize({100, 100});
    layout->SetSpacing({15, 20});
    layout->SetColumnCount(3);
    const Color icons[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 1}, {0.3f, 0.5f, 1, 1},
                           {1, 0.9f, 0.3f, 1}, {0.8f, 0.4f, 1, 1}, {0.3f, 1, 1, 1}};
    for (const Color& c : icons) {
        auto* icon = world.Create("Icon", grid)->AddComponent<ui::Image>();
        icon->SetSprite(disc);
        icon->SetColor(c);
    }

    // A HUD canvas above the menu: a score at the top right, a badge over the panel's corner.
    GameObject* hud = world.Create("HUD canvas");
    hud->AddComponent<ui::Canvas>()->SetSortingOrder(10);
    ui::Text* score = Label(UiObject("Score", hud, {1, 1}, {1, 1}, {-30, -30}, {400, 90}, {1, 1}),
                            "9876", 72, ui::Text::HorizontalAlign::Right);
    score->SetOutline(true);
    GameObject* badge = UiObject("Badge", hud, {0.5f, 0}, {0.5f, 0}, {430, 920}, {120, 120});
    auto* badgeImage = badge->AddComponent<ui::Image>();
    badgeImage->SetSprite(disc);
    badgeImage->SetColor({0.9f, 0.2f, 0.3f, 1});
    Label(badge, "NEW", 36);
}

}  // namespace

int main(int argc, char** argv) {
    engine::SdlPlatform::Options options;
    int64_t frames = -1;
    bool withUi = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--width")
            options.width = std::atoi(next());
        else if (a == "--height")
            options.height = std::atoi(next());
        else if (a == "--frames")
            frames = std::atoll(next());
        else if (a == "--screenshot")
            options.screenshotPath = next();
        else if (a == "--touch")
            options.touchFromMouse = true;
        else if (a == "--fps")
            options.showFps = true;
        else if (a == "--fullscreen")
            options.fullscreen = true;
        else if (a == "--no-ui")
            withUi = false;
    }
    engine::Engine engine;
    engine.GetWorld().RegisterScene(0, [withUi](engine::World& world) {
        BuildScene(world);
        if (withUi) BuildUi(world);
    });
    options.world = &engine.GetWorld();
    engine::SdlPlatform platform(options);
    if (engine::Status started = platform.Init(); !started) {
        std::fprintf(stderr, "render_sandbox: %s\n", started.Reason().c_str());
        return 2;
    }
    engine.Boot(0);
    engine::FrameDriver driver(engine, platform, nullptr, {frames});
    driver.Run();
    return 0;
}
