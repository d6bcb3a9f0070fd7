/*
 * Registers the boot scene and the game scene with the engine's world and sets up which physics
 * layers may touch. The boot scene creates the managers for data, game state, audio and ads. The
 * game scene creates camera, catalog, background, boundaries, cannon and UI, then ties them
 * together through the public fields of their components. Small builder functions each make one
 * part and return the component that others need, so the order in the scene functions follows
 * those needs: the game controller, for one, exists before the cannon and the results panel that
 * refer to it.
 */
#include "scenes/Scenes.h"

#include <memory>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "audio/SoundLibrary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameBoundary.h"
#include "gameplay/GameController.h"
#include "gameplay/Gold.h"
#include "gameplay/LevelConfig.h"
#include "progression/UnlockableManager.h"
#include "scenery/BackgroundController.h"
#include "scenes/Art.h"
#include "scenes/Templates.h"
#include "scenes/Tuning.h"
#include "shooter/Bullet.h"
#include "shooter/GemGainFX.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "sound/SoundBank.h"
#include "ui/EndLevelPanel.h"
#include "ui/GeneralSettings.h"
#include "ui/MainUIController.h"
#include "ui/UIHUDController.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

namespace {

// ---- Boot scene --------------------------------------------------------------------------------

engine::AudioSource* MakeSource(GameObject& parent, const char* name, const char* clip,
                                float volume, bool loop, bool playOnAwake) {
    // Each source gets a child object of its own under the parent. A null clip leaves the source
    // without one, as with the game music and the effect sources, which have no fixed sound at the
    // start.
    auto* source = GameObject::Create(name, &parent)->AddComponent<engine::AudioSource>();
    if (clip) source->SetClip(engine::Resources::LoadClip(clip));
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetPlayOnAwake(playOnAwake);
    return source;
}

void MakeAudioManager() {
    // The bank registers first because the sources made below load their clips by the names it
    // defines.
    sound::SoundBank::Register();
    GameObject* object = GameObject::Create("AudioManager");
    object->AddComponent<audio::SoundLibrary>();
    auto* manager = object->AddComponent<audio::AudioManager>();
    // The menu music plays from the start, at full volume, until a level's music fades it out.
    manager->m_menuMusic =
        MakeSource(*object, "Menu Music", sound::SoundBank::kMenuMusic, 1.0f, true, true);
    // The game music starts with no clip, at zero volume and not playing, so the menu music is the
    // one heard at first.
    manager->m_gameMusic = MakeSource(*object, "Game Music", nullptr, 0.0f, true, false);
    manager->m_fireSound =
        MakeSource(*object, "Fire Sound", sound::SoundBank::kFire, t::kFireVolume, false, false);
    manager->m_hitSound =
        MakeSource(*object, "Hit Sound", sound::SoundBank::kHit, t::kHitVolume, false, false);
    // Several interchangeable sources let effects overlap: a single source would have to cut one
    // sound short to start the next. They start at full volume, without loop or clip.
    for (int i = 0; i < t::kEffectSources; ++i)
        manager->m_sources.emplace_back(
            MakeSource(*object, "Effect Source", nullptr, 1.0f, false, false));
}

// Creates root objects that hold managers, with no camera and nothing to draw.
void BuildBootScene() {
    // The data manager comes first: the game manager loads the profile through it as it wakes.
    GameObject::Create("DataManager")->AddComponent<core::DataManager>();
    GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    MakeAudioManager();
    GameObject::Create("AdManager")->AddComponent<ads::AdManager>();
}

// ---- Game scene --------------------------------------------------------------------------------

engine::BoxCollider2D* MakeBoundary(const char* name, const char* tag, int layer, engine::Vec2 size,
                                    engine::Vec3 position, bool sparks,
                                    float friction = t::kBoundaryFriction) {
    // Walls and ground come from this one builder and differ by tag, layer, size, friction and
    // sparks. The box is centred on the given position, so callers work out the centre from the
    // edge they want.
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    object->transform().SetPosition(position);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetLayer(layer);
    // A new material is made on each call. One shared by all boundaries would take the friction of
    // the last call, and the ground has a friction different from that of the walls.
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->SetBounciness(t::kBoundaryBounciness);
    material->SetFriction(friction);
    collider->SetSharedMaterial(material);
    auto* boundary = object->AddComponent<gameplay::GameBoundary>();
    boundary->m_collider = collider;
    if (sparks) {
        // The effect is created without a parent, so the wall's position does not carry over to
        // it. It is told not to play on enable and stays quiet until it is started.
        GameObject* effect = GameObject::Create("Wall Hit Effect");
        auto* ps = effect->AddComponent<engine::ParticleSystem>();
        ps->Configure().burstCount = t::kWallSparks;
        ps->Configure().playOnEnable = false;
        ps->Configure().speedMin = 1.0f;
        ps->Configure().speedMax = 3.0f;
        ps->SetSprite(Art().Get("particle/spark"));
        ps->SetStartColor({1.0f, 0.95f, 0.7f, 1.0f});
        boundary->m_wallHitEffect = ps;
    }
    return collider;
}

// Lists everything the player can unlock, cannons first and then backgrounds. In both lists the
// item's ID equals its position, so changing the order of the art or of a price table changes what
// an ID means.
progression::UnlockableManager* MakeCatalog() {
    GameObject* object = GameObject::Create("UnlockableManager");
    auto* catalog = object->AddComponent<progression::UnlockableManager>();
    // This variable has the name of the namespace, yet art:: below still means the namespace,
    // because a name before :: is looked up among namespaces and types, not variables.
    const art::ArtLibrary& art = Art();
    for (int i = 0; i < art::ArtLibrary::kShooterLooks; ++i) {
        progression::ShooterItem item;
        item.m_itemID = i;
        // Price, cannon and bullet are picked by the same index: item 2 takes price 2, cannon 2
        // and bullet 2. The index is not checked against the table, so each look needs a price.
        item.m_itemPrice = t::kShooterPrices[static_cast<size_t>(i)];
        item.m_shooterStyle = art.Shooter(i);
        item.m_shooterBulletStyle = art.Bullet(i);
        item.m_lockedSprite = art.Get("ui/lock");
        catalog->m_unlockableShooterList.push_back(item);
    }
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        progression::BackgroundItem item;
        item.m_itemID = i;
        item.m_itemPrice = t::kBackgroundPrices[static_cast<size_t>(i)];
        item.m_lockedSprite = art.Get("ui/lock");
        item.m_background.m_bgSprite = art.Background(i);
        item.m_background.m_unlockedSprite = art.BackgroundIcon(i);
        item.m_background.m_slideSpeed = t::kBackgroundSlideSpeed[static_cast<size_t>(i)];
        // Every background has its own set of block templates, made here with the background's
        // index, so blocks can change with the scenery.
        item.m_background.m_blockTemplates = MakeBlockTemplates(i);
        // Moving the item hands its templates over to the list and spares a copy. The item must
        // not be read after this line.
        catalog->m_unlockableBackgroundList.push_back(std::move(item));
    }
    return catalog;
}

// Makes the two picture layers that the controller works with and the fixed floor in front of
// them. The layers get no sprite here.
scenery::BackgroundController* MakeBackground() {
    GameObject* object = GameObject::Create("Background");
    auto* controller = object->AddComponent<scenery::BackgroundController>();
    for (int i = 0; i < 2; ++i) {
        GameObject* copy = GameObject::Create(i == 0 ? "Background A" : "Background B");
        auto* renderer = copy->AddComponent<engine::SpriteRenderer>();
        // Low sorting orders keep the scenery behind play: the pictures at -100, the floor at -50,
        // and the cannon at 6.
        renderer->SetSortingOrder(-100);
        (i == 0 ? controller->m_currentSprite : controller->m_nextSprite) = renderer;
    }
    GameObject* floor = GameObject::Create("Floor");
    // Stretched down to the view's bottom edge, so no sky shows under the ground.
    const float floorHeight = t::kGroundTop + t::kCameraSize;
    // The camera is centred on y 0, so the view ends at minus the camera size. With a ground top
    // of -3 and a camera size of 5, the height is 2 and the centre -4, which covers -5 to -3.
    floor->transform().SetPosition({0, t::kGroundTop - floorHeight / 2, 4});
    // The scale equals the height in world units for a sprite one unit tall, so a floor sprite of
    // another height would need a different scale here.
    floor->transform().SetLocalScale({1, floorHeight, 1});
    auto* floorRenderer = floor->AddComponent<engine::SpriteRenderer>();
    floorRenderer->SetSprite(Art().Floor());
    floorRenderer->SetSortingOrder(-50);
    return controller;
}

// Adds one floating "gold gained" effect to the cannon and puts its animator in the cannon's pool.
// It follows the cannon as a child, and starts out fully transparent rather than inactive.
void AddGemGainEffect(GameObject& shooterObject, shooter::Shooter& shooter) {
    GameObject* fx = GameObject::Create("GemGainFX", &shooterObject);
    auto* sparkle = fx->AddComponent<engine::SpriteRenderer>();
    sparkle->SetSprite(Art().Get("gemgain"));
    sparkle->SetSortingOrder(30);
    sparkle->SetColor(engine::Color::Clear());
    auto* text = fx->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.45f);
    text->SetSortingOrder(31);
    text->SetColor({1.0f, 0.9f, 0.3f, 0.0f});
    fx->AddComponent<shooter::GemGainFX>();
    auto* animator = fx->AddComponent<engine::Animator>();
    // Idle writes the transparent colours again, so an effect leaves nothing on screen after Play.
    // The lambdas capture nothing and find their components through the object they are given.
    auto idle = [](GameObject& o, float) {
        o.GetComponent<engine::SpriteRenderer>()->SetColor(engine::Color::Clear());
        o.GetComponent<engine::TextMesh>()->SetColor({1.0f, 0.9f, 0.3f, 0.0f});
    };
    auto play = [](GameObject& o, float n) {
        // Full opacity holds for the first 0.7 of the animation, then fades in a straight line to
        // zero at the end. At n = 0.85 the alpha is 0.15 / 0.3 = 0.5.
        float alpha = n < 0.7f ? 1.0f : (1.0f - n) / 0.3f;
        o.transform().SetLocalPosition({0, 0.9f + t::kGemGainRise * n, -0.2f});
        o.GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, alpha * 0.9f});
        o.GetComponent<engine::TextMesh>()->SetColor({1.0f, 0.9f, 0.3f, alpha});
    };
    // The end of the animation frees the effect for the next coin.
    auto finished = [](GameObject& o) { o.GetComponent<shooter::GemGainFX>()->SetBool(); };
    animator->AddState({"Idle", 1.0f, true, idle, nullptr, 1.0f});
    animator->AddState({"Play", t::kGemGainSeconds, false, play, finished, 1.0f});
    int playing = animator->AddBool("Play");
    // Transitions name states by the order in which they were added: Idle is 0 and Play is 1.
    // Adding a state before them would shift these numbers. The same bool starts Play when true
    // and leads back to Idle when false.
    animator->AddTransition({0, 1, engine::Animator::Condition::BoolTrue, playing});
    animator->AddTransition({1, 0, engine::Animator::Condition::BoolFalse, playing});
    shooter.m_gemGainFXPool.emplace_back(animator);
}

// Builds the cannon with its body, hit box, muzzles, force field and gold effects. The controller
// must already exist, since the cannon keeps a link to it.
shooter::Shooter* MakeShooter(gameplay::GameController& controller) {
    GameObject* object = GameObject::Create("Shooter");
    object->transform().SetPosition({0, t::kShooterY, 5});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(6);
    auto* rb = object->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is moved by code and ignores gravity. As its collider is a trigger,
    // contacts are reported without pushing the cannon or what it meets.
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(t::kShooterHitBox);
    collider->SetIsTrigger(true);
    collider->SetLayer(t::kShooterLayer);
    auto* shooter = object->AddComponent<shooter::Shooter>();
    shooter->m_thisBody = rb;
    shooter->m_shooterRenderer = renderer;
    shooter->m_collider = collider;
    shooter->m_gameController = &controller;
    shooter->m_bullet = MakeBulletTemplate(0);
    const char* tipNames[] = {"Left Tip", "Middle Tip", "Right Tip"};
    // These are pointers to the cannon's three fields, so the loop below can fill them. Names,
    // fields and muzzle positions are matched by index and must all run left, middle, right.
    engine::Ref<GameObject>* tips[] = {&shooter->m_leftCannonTip, &shooter->m_middleCannonTip,
                                       &shooter->m_rightCannonTip};
    auto muzzles = art::ArtLibrary::ShooterMuzzles(0);
    for (int i = 0; i < 3; ++i) {
        GameObject* tip = GameObject::Create(tipNames[i], object);
        // The muzzle positions are local to the cannon, so the tips travel with it. They are those
        // of look 0, the same look as the bullet template above.
        tip->transform().SetLocalPosition(
            {muzzles[static_cast<size_t>(i)].x, muzzles[static_cast<size_t>(i)].y, 0});
        *tips[i] = tip;
    }
    GameObject* field = GameObject::Create("Force Field", object);
    field->transform().SetLocalPosition({0, 0.1f, -0.1f});
    auto* fieldRenderer = field->AddComponent<engine::SpriteRenderer>();
    fieldRenderer->SetSprite(Art().Get("forcefield"));
    // One above the cannon's 6, so the field is drawn over it.
    fieldRenderer->SetSortingOrder(7);
    field->SetActive(false);
    shooter->m_forceField = field;
    // With several effects in the pool, a coin picked up while one is still playing can use
    // another.
    for (int i = 0; i < t::kGemGainEffects; ++i)
        AddGemGainEffect(*object, *shooter);
    return shooter;
}

// A UI object under `parent`, anchored at `anchor` of it, placed and sized in reference pixels.
GameObject* UiObject(const char* name, GameObject* parent, engine::Vec2 anchor, engine::Vec2 pivot,
                     engine::Vec2 position, engine::Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    // Both anchors are the same point, so the size delta is the exact size and does not grow with
    // the parent. With a top anchor, a centred pivot, y -100 and height 80, the object spans 60 to
    // 140 below the parent's top edge.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return o;
}

// Turns an object that already has its rectangle into a label. The text stays unset, so callers
// with fixed words set them on the returned pointer, while number fields are filled later.
engine::ui::Text* UiLabel(GameObject& object, float fontSize,
                          engine::ui::Text::HorizontalAlign align) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(align, engine::ui::Text::VerticalAlign::Middle);
    text->SetOutline(true);
    return text;
}

// Builds the HUD and stores in its controller the labels and the bar that change during play.
ui::UIHUDController* MakeHud() {
    using Align = engine::ui::Text::HorizontalAlign;
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<engine::ui::Canvas>();
    auto* controller = hud->AddComponent<ui::UIHUDController>();
    const engine::Vec2 top{0.5f, 1.0f}, topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f};
    const engine::Vec2 centre{0.5f, 0.5f};

    // The level's progress: a bar between the current and the next level's numbers.
    GameObject* bar = UiObject("Progress", hud, top, centre, t::kHudBarPosition, t::kHudBarSize);
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->SetSprite(Art().Get("ui/bar_back"));
    back->SetSliceBorder(t::kHudBarCaps, t::kHudBarCaps, 0, 0);
    back->SetRaycastTarget(false);
    GameObject* fillObject = GameObject::Create("Progress Fill", bar);
    auto* fillRect = fillObject->AddComponent<engine::ui::RectTransform>();
    fillRect->Stretch();
    // A negative delta on a stretched rectangle shrinks it: an inset of 4 takes 8 off the width
    // and height, which is 4 per side.
    fillRect->SetSizeDelta({-2 * t::kHudBarInset, -2 * t::kHudBarInset});
    auto* fill = fillObject->AddComponent<engine::ui::Image>();
    fill->SetSprite(Art().Get("ui/bar_fill"));
    fill->SetSliceBorder(t::kHudBarCaps - t::kHudBarInset, t::kHudBarCaps - t::kHudBarInset, 0, 0);
    fill->SetColor(t::kHudBarColor);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    // The bar starts empty; from here on the fill amount, not the rectangle's width, shows the
    // progress.
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    controller->m_barHorFill = fill;
    const engine::Vec2 badge{120, 80};
    controller->m_currentLevelValueField =
        UiLabel(*UiObject("Current Level", hud, top, centre,
                          t::kHudBarPosition - engine::Vec2{t::kHudLevelBadgeOffset, 0}, badge),
                t::kHudLevelFont, Align::Center);
    controller->m_nextLevelValueField =
        UiLabel(*UiObject("Next Level", hud, top, centre,
                          t::kHudBarPosition + engine::Vec2{t::kHudLevelBadgeOffset, 0}, badge),
                t::kHudLevelFont, Align::Center);

    controller->m_scoreValueField =
        UiLabel(*UiObject("Score", hud, top, centre, t::kHudScorePosition, {800, 140}),
                t::kHudScoreFont, Align::Center);

    // Total gold: the coin icon in the corner, the number right-aligned beside it.
    GameObject* gold = UiObject("Gold", hud, topRight, {1, 1}, t::kHudGoldPosition, {360, 80});
    const engine::Vec2 right{1.0f, 0.5f};
    GameObject* icon =
        UiObject("Gold Icon", gold, right, right, {0, 0}, {t::kHudGoldIcon, t::kHudGoldIcon});
    auto* iconImage = icon->AddComponent<engine::ui::Image>();
    iconImage->SetSprite(Art().Get("ui/icon/gold"));
    iconImage->SetRaycastTarget(false);
    // The number ends 14 pixels left of the icon. Being right-aligned, it grows to the left, away
    // from the icon, as the gold gains digits.
    controller->m_coinValueField = UiLabel(
        *UiObject("Gold Value", gold, right, right, {-(t::kHudGoldIcon + 14), 0}, {280, 80}),
        t::kHudGoldFont, Align::Right);

    controller->m_levelValueField =
        UiLabel(*UiObject("Level", hud, topLeft, {0, 1}, t::kHudLevelPosition, {300, 80}),
                t::kHudSmallFont, Align::Left);
    hud->SetActive(false);
    return controller;
}

// The main screen shown while no level runs: the title and how to start.
GameObject* MakeMainScreen() {
    using Align = engine::ui::Text::HorizontalAlign;
    // Unlike the HUD and the results, this screen is left active, so it is what shows when the
    // scene opens. It holds two labels and no button.
    GameObject* screen = GameObject::Create("Main Screen");
    screen->AddComponent<engine::ui::Canvas>();
    const engine::Vec2 centre{0.5f, 0.5f};
    auto* title =
        UiLabel(*UiObject("Title", screen, centre, centre, t::kTitlePosition, {1000, 200}),
                t::kTitleFont, Align::Center);
    title->SetText("SPLITFIRE");
    title->SetColor(t::kTitleColor);
    auto* hint =
        UiLabel(*UiObject("Tap To Play", screen, centre, centre, t::kTapHintPosition, {900, 120}),
                t::kTapHintFont, Align::Center);
    hint->SetText("Tap to play");
    return screen;
}

// The results shown when a level ends, with the button that goes on.
ui::EndLevelPanel* MakeEndLevelPanel(gameplay::GameController& controller) {
    using Align = engine::ui::Text::HorizontalAlign;
    GameObject* root = GameObject::Create("EndLevelPanel");
    // The results set an explicit sorting order so that they are drawn over the HUD, which keeps
    // the default.
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
    auto* panel = root->AddComponent<ui::EndLevelPanel>();
    panel->m_gameController = &controller;
    const engine::Vec2 centre{0.5f, 0.5f};

    GameObject* results = UiObject("Results", root, centre, centre, {0, 0}, t::kResultsSize);
    auto* back = results->AddComponent<engine::ui::Image>();
    back->SetSprite(Art().Get("ui/panel"));
    back->SetSliceBorder(t::kResultsPanelSlice, t::kResultsPanelSlice, t::kResultsPanelSlice,
                         t::kResultsPanelSlice);
    panel->m_endLevelPanel = results;

    // Measured from the panel's centre: a panel 900 high puts the titles at 450 - 110 = 340, which
    // is 110 below its top edge.
    const float titleY = t::kResultsSize.y / 2 - 110;
    // Both titles take the same place and start inactive, so just the one that fits the outcome
    // should be switched on.
    auto title = [&](const char* name, const char* words, engine::Color color) {
        GameObject* o = UiObject(name, results, centre, centre, {0, titleY}, {800, 120});
        auto* text = UiLabel(*o, t::kResultsTitleFont, Align::Center);
        text->SetText(words);
        text->SetColor(color);
        o->SetActive(false);
        return o;
    };
    panel->m_completedTextImage = title("Completed", "LEVEL COMPLETE!", t::kWonTitleColor);
    panel->m_failedTextImage = title("Failed", "LEVEL FAILED", t::kLostTitleColor);

    auto row = [&](int index, const char* caption) {
        // Rows run downward from the first. With a first row at 100 and a step of 90, row 2 lies
        // at 100 - 180 = -80.
        float y = t::kResultsFirstRowY - t::kResultsRowStep * static_cast<float>(index);
        UiLabel(*UiObject(caption, results, centre, {0, 0.5f}, {-340, y}, {360, 100}),
                t::kResultsRowFont, Align::Left)
            ->SetText(caption);
        // The caption's left edge is at -340 and the value's right edge at 340, so both columns
        // keep straight outer edges whatever the length of the text. The value label is returned
        // for the panel to fill.
        return UiLabel(*UiObject("Value", results, centre, {1, 0.5f}, {340, y}, {360, 100}),
                       t::kResultsRowFont, Align::Right);
    };
    panel->m_levelValueField = row(0, "Level");
    panel->m_scoreValueField = row(1, "Score");
    panel->m_coinValueField = row(2, "Gold");
    panel->m_highestScoreValueField = row(3, "Best");

    GameObject* buttonObject = UiObject("Continue", results, centre, centre,
                                        {0, t::kContinueButtonY}, t::kContinueButtonSize);
    auto* buttonImage = buttonObject->AddComponent<engine::ui::Image>();
    buttonImage->SetSprite(Art().Get("ui/button"));
    buttonImage->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    buttonImage->SetColor(t::kContinueButtonColor);
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    // The listener holds a Ref instead of a bare pointer and tests it first, so a click does
    // nothing once the Ref is empty.
    engine::Ref<ui::EndLevelPanel> owner = panel;
    button->OnClick().AddSceneListener([owner] {
        if (owner) owner->DismissEndLevelPanel();
    });
    panel->m_dismissEndLevelPanelButton = button;
    UiLabel(*UiObject("Label", buttonObject, centre, centre, {0, 0}, t::kContinueButtonSize),
            t::kResultsRowFont, Align::Center)
        ->SetText("CONTINUE");

    // Hiding the root comes after all the children are built and leaves the results object's own
    // flag on. Activating the root therefore brings up the results, with both titles still off.
    root->SetActive(false);
    return panel;
}

// Creates the parts first and links them as soon as both ends exist. Links that run both ways,
// such as those between the game controller and the shooter controller, are set after the second
// one is made.
void BuildGameScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the height of the view, so the camera sees from -size to +size
    // around y 0.
    camera->SetOrthographicSize(t::kCameraSize);
    camera->SetBackgroundColor(t::kSkyColor);

    MakeCatalog();
    scenery::BackgroundController* background = MakeBackground();

    // The walls are centred at -6 and 6, so the open field between them is narrower than 12 by one
    // wall width: a width of 1 leaves 11. Their colliders are kept because the game controller
    // takes both.
    engine::BoxCollider2D* left = MakeBoundary("Left Wall", "Wall", t::kWallLayer,
                                               {t::kWallWidth, t::kWallHeight}, {-6, 0, 5}, true);
    engine::BoxCollider2D* right = MakeBoundary("Right Wall", "Wall", t::kWallLayer,
                                                {t::kWallWidth, t::kWallHeight}, {6, 0, 5}, true);
    // Half the height is subtracted so that the upper face lies exactly at the ground's top. With
    // a top of -3 and a height of 2, the centre is at -4. The ground makes no sparks.
    MakeBoundary("Ground", "Ground", t::kGroundLayer, {t::kGroundWidth, t::kGroundHeight},
                 {0, t::kGroundTop - t::kGroundHeight / 2, 5}, false, t::kGroundFriction);
    GameObject* destroyer = GameObject::Create("BulletDestroyer");
    destroyer->transform().SetPosition({0, t::kBulletDestroyerY, 5});
    auto* destroyerCollider = destroyer->AddComponent<engine::BoxCollider2D>();
    destroyerCollider->SetSize({t::kGroundWidth, 1.0f});
    // As a trigger it detects bullets without bouncing them back into the field. It spans the same
    // width as the ground.
    destroyerCollider->SetIsTrigger(true);
    destroyerCollider->SetLayer(t::kBulletDestroyerLayer);

    GameObject* levelObject = GameObject::Create("LevelConfig");
    auto* levels = levelObject->AddComponent<gameplay::LevelConfig>();

    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<gameplay::GameController>();
    // Play starts with block set 0, the index of the first background in the catalog.
    controller->m_preDefinedBlockPool = MakeBlockTemplates(0);
    controller->m_levelConfig = levels;
    controller->m_bulletHitEffectTemplate = MakeHitEffectTemplate();
    controller->m_goldTemplate = MakeCoinTemplate();
    controller->m_leftBoundaryCollider = left;
    controller->m_rightBoundaryCollider = right;
    controller->m_bgController = background;

    shooter::Shooter* shooter = MakeShooter(*controller);
    GameObject* shooterControllerObject = GameObject::Create("ShooterController");
    auto* shooterController = shooterControllerObject->AddComponent<shooter::ShooterController>();
    shooterController->m_shooter = shooter;
    shooterController->m_gameController = controller;
    controller->m_shooterController = shooterController;

    // The game controller and the main menu get the same HUD, so both act on one set of labels and
    // one active flag.
    ui::UIHUDController* hud = MakeHud();
    controller->m_uiHudController = hud;
    GameObject* menuObject = GameObject::Create("MainUI");
    auto* menu = menuObject->AddComponent<ui::MainUIController>();
    menu->m_uiHudController = hud;
    menu->m_mainUIPanel = MakeMainScreen();
    menu->m_settings = GameObject::Create("General Settings")->AddComponent<ui::GeneralSettings>();
    controller->m_mainUIController = menu;
    controller->m_endLevelPanel = MakeEndLevelPanel(*controller);
}

// Sets gravity and the table of layers that collide. It reuses a physics world that already exists
// and creates one just when there is none.
void ConfigurePhysics(engine::Engine& engine) {
    if (!engine::PhysicsWorld2D::Current())
        engine.SetPhysics(std::make_unique<engine::PhysicsWorld2D>());
    engine::PhysicsWorld2D& physics = *engine::PhysicsWorld2D::Current();
    physics.SetGravity(t::kGravity);
    // Every pair is switched off first, so layers touch just where the list below says so. The
    // inner loop starts at a, which visits each pair once and includes a layer with itself: three
    // layers would give six pairs.
    for (int a = 0; a < engine::PhysicsWorld2D::kLayerCount; ++a)
        for (int b = a; b < engine::PhysicsWorld2D::kLayerCount; ++b)
            physics.SetLayerCollision(a, b, false);
    // A new layer passes through everything until its pairs are added to this list.
    for (const auto& pair : t::kTouchingLayers)
        physics.SetLayerCollision(pair.a, pair.b, true);
}

}  // namespace

// Physics is set up here, once for both scenes, and not in their builders. The builders are handed
// over as functions under their scene names and are not run by this function itself.
void RegisterScenes(engine::Engine& engine) {
    ConfigurePhysics(engine);
    engine.GetWorld().RegisterScene(kBootScene, BuildBootScene);
    engine.GetWorld().RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace scenes
