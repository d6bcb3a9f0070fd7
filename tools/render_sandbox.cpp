// A fixed scene for checking the window renderer by eye and by pixel: sprites with every kind of
// transform, tints, sorting ties, text meshes, particles, and markers that follow the mouse and
// the fingers. Built with the project (target render_sandbox):
//
//   render_sandbox [--width W] [--height H] [--frames N] [--screenshot FILE] [--touch] [--fps]
//
// Camera at (0, 0), orthographic size 5: the field is 10 units high and 5.625 wide.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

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

engine::SpriteRenderer* Place(const char* name, const engine::Sprite& sprite, Vec3 position,
                              Color color = Color::White(), int order = 0) {
    GameObject* o = GameObject::Create(name);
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
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        Vec3 m = camera->ScreenToWorldPoint(Vec3(engine::Input::MousePosition(), 0));
        mouse->transform().SetPosition({m.x, m.y, -1});
        mouse->SetColor(engine::Input::GetMouseButton(0) ? Color{1, 0.2f, 0.2f, 1}
                                                         : Color{1, 1, 1, 0.8f});
        for (auto* f : fingers)
            f->gameObject().SetActive(false);
        int n = engine::Input::TouchCount();
        for (int i = 0; i < n && i < 3; ++i) {
            engine::Touch t = engine::Input::GetTouch(i);
            Vec3 p = camera->ScreenToWorldPoint(Vec3(t.position, 0));
            fingers[i]->gameObject().SetActive(true);
            fingers[i]->transform().SetPosition({p.x, p.y, -1});
        }
        engine::Vec2 mp = engine::Input::MousePosition();
        std::snprintf(text, sizeof text, "mouse %.0f,%.0f touches %d", mp.x, mp.y, n);
        label->SetText(text);
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
    }
};

void BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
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
    Place("Red", unit, {-2, 3, 0}, {1, 0, 0, 1});
    Place("Green", corner, {0, 0, 0}, {0, 1, 0, 1});

    // Arrows in a row at y = 1.5, the red dot marking the picture's top left: plain (right, dot
    // top left), turned 90 (up, dot bottom left), flipX (left, dot top right), scale x -1 then
    // turned 90 (down, dot top left), scale y -1 (right, dot bottom left).
    Place("Arrow plain", arrow, {-2.2f, 1.5f, 0});
    Place("Arrow up", arrow, {-1.1f, 1.5f, 0})
        ->transform()
        .SetRotation(engine::Quaternion::Euler(0, 0, 90));
    Place("Arrow flipX", arrow, {0.0f, 1.5f, 0})->SetFlipX(true);
    auto* mirrored = Place("Arrow mirrored up", arrow, {1.1f, 1.5f, 0});
    mirrored->transform().SetLocalScale({-1, 1, 1});
    mirrored->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
    Place("Arrow flipY", arrow, {2.2f, 1.5f, 0})->transform().SetLocalScale({1, -1, 1});

    // Tints: (10, 10, 10) shows white; half alpha over the green box.
    Place("Overbright", unit, {-2, -1, 0}, {0.1f, 0.1f, 0.1f, 1}, 0);
    Place("Overbright top", unit, {-2, -1, 0}, {10, 10, 10, 1}, 1)
        ->transform()
        .SetLocalScale({0.5f, 0.5f, 1});
    Place("Half blue", unit, {0.5f, 0.25f, 0}, {0, 0, 1, 0.5f}, 1);

    // Ordering: order 1 beats order 0 even when nearer; same order, nearer (smaller z) on top;
    // same order and depth, the later object on top.
    Place("Order0 near", unit, {1.6f, -1.0f, -5}, {1, 1, 0, 1}, 0);
    Place("Order1 far", unit, {2.0f, -1.4f, 5}, {0, 0.6f, 1, 1}, 1);
    Place("Far", unit, {1.6f, -2.8f, 5}, {1, 0, 0, 1}, 0);
    Place("Near", unit, {2.0f, -3.2f, 0}, {0, 1, 0, 1}, 0);
    Place("Tie first", unit, {-0.4f, -2.8f, 0}, {1, 0, 1, 1}, 0);
    Place("Tie second", unit, {0.0f, -3.2f, 0}, {1, 1, 1, 1}, 0);

    // Text meshes.
    GameObject* title = GameObject::Create("Title");
    title->transform().SetPosition({0, 4.2f, 0});
    auto* titleText = title->AddComponent<engine::TextMesh>();
    titleText->SetText("Splitfire 1234");
    titleText->SetCharacterSize(0.7f);
    GameObject* tinted = GameObject::Create("Tinted");
    tinted->transform().SetPosition({0, -4.3f, 0});
    tinted->transform().SetRotation(engine::Quaternion::Euler(0, 0, 8));
    auto* tintedText = tinted->AddComponent<engine::TextMesh>();
    tintedText->SetText("no outline\ntwo lines");
    tintedText->SetOutline(false);
    tintedText->SetColor({1, 0.85f, 0.2f, 1});
    tintedText->SetCharacterSize(0.4f);

    // Particles: discs (no sprite), and arrows with gravity.
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition({-1.5f, -2.0f, 0});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->Configure().burstCount = 40;
    ps->Configure().sizeMin = 0.1f;
    ps->Configure().sizeMax = 0.3f;
    ps->Configure().lifetimeMin = 0.8f;
    ps->Configure().lifetimeMax = 1.4f;
    ps->SetStartColor({1.0f, 0.6f, 0.1f, 1});
    sparks->AddComponent<Replay>();
    GameObject* arrows = GameObject::Create("Arrow particles");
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
    GameObject* markers = GameObject::Create("Markers");
    auto* pm = markers->AddComponent<PointerMarkers>();
    engine::Sprite dot = MakeSprite(Solid(8, 8, white), 40.0f);
    pm->mouse = Place("Mouse", dot, {0, 0, -1}, Color::White(), 50);
    for (int i = 0; i < 3; ++i)
        pm->fingers[i] = Place("Finger", dot, {0, 0, -1}, {0.2f, 1, 1, 1}, 51);
    GameObject* readout = GameObject::Create("Readout");
    readout->transform().SetPosition({0, 3.5f, 0});
    pm->label = readout->AddComponent<engine::TextMesh>();
    pm->label->SetCharacterSize(0.3f);
    pm->label->SetSortingOrder(60);
}

}  // namespace

int main(int argc, char** argv) {
    engine::SdlPlatform::Options options;
    int64_t frames = -1;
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
    }
    engine::Engine engine;
    engine.GetWorld().RegisterScene(0, BuildScene);
    engine::SdlPlatform platform(options);
    std::string error;
    if (!platform.Init(error)) {
        std::fprintf(stderr, "render_sandbox: %s\n", error.c_str());
        return 2;
    }
    engine.Boot(0);
    engine::FrameDriver driver(engine, platform, nullptr, {frames});
    driver.Run();
    return 0;
}
