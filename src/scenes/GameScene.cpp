/*
 * Sets up physics, registers the scene builders and builds the game scene itself. The builder
 * creates the objects in dependency order and joins them by filling member fields: the walls,
 * background and level data come before the game controller, the controller before the shooter and
 * the end panel, and the HUD and menus before the main UI controller that switches between them.
 * Small local builders each make one part and return the component that the wiring needs. Two
 * further functions start and finish the making of art and sound, and are meant to be called in
 * that order.
 */
#include "scenes/Scenes.h"

#include <memory>

#include "core/MonoManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "gameplay/GameBoundary.h"
#include "gameplay/GameController.h"
#include "gameplay/Gold.h"
#include "gameplay/LevelConfig.h"
#include "gameplay/Tags.h"
#include "scenery/BackgroundController.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Templates.h"
#include "scenes/Tuning.h"
#include "shooter/Bullet.h"
#include "shooter/GemGainFX.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "sound/SoundBank.h"
#include "ui/BackgroundSettings.h"
#include "ui/EndLevelPanel.h"
#include "ui/GeneralSettings.h"
#include "ui/MainUIController.h"
#include "ui/ShooterSettings.h"
#include "ui/UIHUDController.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

namespace {

// Makes one solid box of the field's edge, with its tag, layer and surface, and returns the
// collider. The side walls' colliders are kept for the game controller, while the ground's result
// is dropped.
engine::BoxCollider2D* MakeBoundary(engine::World& world, const char* name, const char* tag,
                                    int layer, engine::Vec2 size, engine::Vec3 position,
                                    bool sparks, float friction = t::kBoundaryFriction) {
    GameObject* object = world.Create(name);
    object->SetTag(tag);
    object->transform().SetPosition(position);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetLayer(layer);
    // Each boundary has a material of its own, so the ground can take a different friction without
    // changing the walls.
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->SetBounciness(t::kBoundaryBounciness);
    material->SetFriction(friction);
    collider->SetSharedMaterial(material);
    auto* boundary = object->AddComponent<gameplay::GameBoundary>();
    boundary->m_collider = collider;
    if (sparks) {
        GameObject* effect = world.Create("Wall Hit Effect");
        auto* ps = effect->AddComponent<engine::ParticleSystem>();
        ps->Configure().burstCount = t::kWallSparks;
        // Without this the sparks would burst once as the scene appears; they wait to be played
        // through the boundary's field.
        ps->Configure().playOnEnable = false;
        ps->Configure().speedMin = 1.0f;
        ps->Configure().speedMax = 3.0f;
        ps->SetSprite(Art().Get(art::SpriteId::ParticleSpark));
        ps->SetStartColor({1.0f, 0.95f, 0.7f, 1.0f});
        boundary->m_wallHitEffect = ps;
    }
    return collider;
}

// Two renderers are made and handed over as the current and the next tile. They get no sprite
// here, since the picture depends on the background in use.
scenery::BackgroundController* MakeBackground(engine::World& world) {
    GameObject* object = world.Create("Background");
    auto* controller = object->AddComponent<scenery::BackgroundController>();
    for (int i = 0; i < 2; ++i) {
        GameObject* copy = world.Create(i == 0 ? "Background A" : "Background B");
        auto* renderer = copy->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(draw::kBackground);
        (i == 0 ? controller->m_currentSprite : controller->m_nextSprite) = renderer;
    }
    GameObject* floor = world.Create("Floor");
    // Stretched down to the view's bottom edge, so no sky shows under the ground.
    const float floorHeight = t::kGroundTop + t::kCameraSize;
    // The camera is centred on y 0 and its size is half the view's height, so the bottom edge lies
    // at minus that size. For example, a ground top of -3 and a camera size of 5 give a height of
    // 2 and a centre at -4, which covers -3 down to -5.
    floor->transform().SetPosition({0, t::kGroundTop - floorHeight / 2, 4});
    // The height is used directly as the scale, which fits as long as the floor picture is one
    // unit high.
    floor->transform().SetLocalScale({1, floorHeight, 1});
    auto* floorRenderer = floor->AddComponent<engine::SpriteRenderer>();
    floorRenderer->SetSprite(Art().Floor());
    floorRenderer->SetSortingOrder(draw::kFloor);
    return controller;
}

// Builds one pick-up effect under the shooter and adds its animator to the shooter's pool. The
// pool holds several, so that one coin's effect can still be running when the next is picked up.
void AddGemGainEffect(GameObject& shooterObject, shooter::Shooter& shooter) {
    GameObject* fx = shooterObject.GetWorld().Create("GemGainFX", &shooterObject);
    auto* sparkle = fx->AddComponent<engine::SpriteRenderer>();
    sparkle->SetSprite(Art().Get(art::SpriteId::GemGain));
    sparkle->SetSortingOrder(draw::kGemGainSparkle);
    sparkle->SetColor(engine::Color::Clear());
    auto* text = fx->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.45f);
    text->SetSortingOrder(draw::kGemGainText);
    text->SetColor({1.0f, 0.9f, 0.3f, 0.0f});
    fx->AddComponent<shooter::GemGainFX>();
    auto* animator = fx->AddComponent<engine::Animator>();
    // Idle hides the effect by drawing it fully clear, so the object stays active and its animator
    // keeps running.
    auto idle = [](GameObject& o, float) {
        o.GetComponent<engine::SpriteRenderer>()->SetColor(engine::Color::Clear());
        o.GetComponent<engine::TextMesh>()->SetColor({1.0f, 0.9f, 0.3f, 0.0f});
    };
    auto play = [](GameObject& o, float n) {
        // The time n goes from 0 to 1. The effect is fully opaque until 0.7 and then fades evenly:
        // 0.85 gives 0.15 / 0.3 = 0.5, and 1 gives 0. The divisor is the length of the fade, so it
        // has to change together with 0.7.
        float alpha = n < 0.7f ? 1.0f : (1.0f - n) / 0.3f;
        const float x = o.GetComponent<shooter::GemGainFX>()->LaneX();
        // The position is local to the shooter, so the effect follows it while rising from 0.9 by
        // the full rise. The lane's x is read again on each step.
        o.transform().SetLocalPosition({x, 0.9f + t::kGemGainRise * n, -0.2f});
        o.GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, alpha * 0.9f});
        o.GetComponent<engine::TextMesh>()->SetColor({1.0f, 0.9f, 0.3f, alpha});
    };
    // The end of the animation frees the effect for the next coin.
    auto finished = [](GameObject& o) { o.GetComponent<shooter::GemGainFX>()->SetBool(); };
    // The transitions below name states by number, in the order they are added: Idle is 0 and Play
    // is 1. Swapping these two lines would turn the transitions round.
    animator->AddState({"Idle", 1.0f, true, idle, nullptr, 1.0f});
    animator->AddState({"Play", t::kGemGainSeconds, false, play, finished, 1.0f});
    int playing = animator->AddBool("Play");
    animator->AddTransition({0, 1, engine::Animator::Condition::BoolTrue, playing});
    // The way back to Idle hangs on the bool going false, not on the animation's length, so an
    // effect whose bool stays true does not return.
    animator->AddTransition({1, 0, engine::Animator::Condition::BoolFalse, playing});
    shooter.m_gemGainFXPool.emplace_back(animator);
}

// Builds the shooter with its body, hit box, muzzle tips, force field and pick-up effects. It
// starts with the bullet and muzzles of look 0, the free one in the shop.
shooter::Shooter* MakeShooter(engine::World& world, gameplay::GameController& controller) {
    GameObject* object = world.Create("Shooter");
    object->transform().SetPosition({0, t::kShooterY, 5});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(draw::kShooter);
    auto* rb = object->AddComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity and hits do not move it; its position is set by code.
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(t::kShooterHitBox);
    // A trigger reports what overlaps it without pushing it away.
    collider->SetIsTrigger(true);
    collider->SetLayer(t::kShooterLayer);
    auto* shooter = object->AddComponent<shooter::Shooter>();
    shooter->m_thisBody = rb;
    shooter->m_shooterRenderer = renderer;
    shooter->m_collider = collider;
    shooter->m_gameController = &controller;
    shooter->m_bullet = MakeBulletTemplate(world, 0);
    // Names, fields and muzzles are matched by index in the loop below, so all three have to run
    // left, middle, right.
    const char* tipNames[] = {"Left Tip", "Middle Tip", "Right Tip"};
    engine::Ref<GameObject>* tips[] = {&shooter->m_leftCannonTip, &shooter->m_middleCannonTip,
                                       &shooter->m_rightCannonTip};
    auto muzzles = art::ArtLibrary::ShooterMuzzles(0);
    for (int i = 0; i < 3; ++i) {
        // The tips are children of the shooter, so they move with it and their positions are
        // offsets from its centre.
        GameObject* tip = world.Create(tipNames[i], object);
        tip->transform().SetLocalPosition(
            {muzzles[static_cast<size_t>(i)].x, muzzles[static_cast<size_t>(i)].y, 0});
        *tips[i] = tip;
    }
    GameObject* field = world.Create("Force Field", object);
    field->transform().SetLocalPosition({0, 0.1f, -0.1f});
    auto* fieldRenderer = field->AddComponent<engine::SpriteRenderer>();
    fieldRenderer->SetSprite(Art().Get(art::SpriteId::ForceField));
    fieldRenderer->SetSortingOrder(draw::kForceField);
    // Built hidden; the shooter holds the object and switches it on when it is guarded.
    field->SetActive(false);
    shooter->m_forceField = field;
    for (int i = 0; i < t::kGemGainEffects; ++i)
        AddGemGainEffect(*object, *shooter);
    return shooter;
}

// Gives the world its physics and sets which layers touch. A physics world that already exists is
// kept, and then just the gravity and the layer table are set again; the reserved sizes count at
// creation alone.
void ConfigurePhysics(engine::Engine& engine) {
    if (!engine::PhysicsWorld2D::Of(engine.GetWorld())) {
        engine::Physics2DSettings settings;
        settings.gravity = t::kGravity;
        settings.reservedBodies = t::kReservedBodies;
        settings.reservedContacts = t::kReservedContacts;
        settings.reservedPairs = t::kReservedPairs;
        engine.SetPhysics(std::make_unique<engine::PhysicsWorld2D>(settings));
    }
    // Looked up again, because the first look finds nothing when the physics world has just been
    // made.
    engine::PhysicsWorld2D& physics = *engine::PhysicsWorld2D::Of(engine.GetWorld());
    physics.SetGravity(t::kGravity);
    // Every pair is switched off first, so that the table below is the full list of layers that
    // touch. The inner loop starts at a because a pair has no direction: three layers would give
    // 00, 01, 02, 11, 12 and 22. Run after the table, this would wipe it.
    for (int a = 0; a < engine::PhysicsWorld2D::kLayerCount; ++a)
        for (int b = a; b < engine::PhysicsWorld2D::kLayerCount; ++b)
            physics.SetLayerCollision(a, b, false);
    for (const auto& pair : t::kTouchingLayers)
        physics.SetLayerCollision(pair.a, pair.b, true);
}

}  // namespace

// The camera, the field and its walls, the level machinery, the shooter, and the screens over it.
void BuildGameScene(engine::World& world) {
    GameObject* cameraObject = world.Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(t::kCameraSize);
    camera->SetBackgroundColor(t::kSkyColor);

    scenery::BackgroundController* background = MakeBackground(world);

    // Just outside the view; the game controller puts them at the edges of the screen it has.
    const float wallX = t::kFieldHalfWidth + 0.5f * t::kWallWidth;
    // The wall's centre lies half its width beyond the field, which puts its inner face on the
    // edge: a half width of 5 and a wall 2 wide give a centre at 6, spanning 5 to 7.
    engine::BoxCollider2D* left =
        MakeBoundary(world, "Left Wall", gameplay::tags::kWall, t::kWallLayer,
                     {t::kWallWidth, t::kWallHeight}, {-wallX, 0, 5}, true);
    engine::BoxCollider2D* right =
        MakeBoundary(world, "Right Wall", gameplay::tags::kWall, t::kWallLayer,
                     {t::kWallWidth, t::kWallHeight}, {wallX, 0, 5}, true);
    // Centred half its height below the ground line, so its top face meets the top of the floor
    // picture. It has no sparks and a friction of its own.
    MakeBoundary(world, "Ground", gameplay::tags::kGround, t::kGroundLayer,
                 {t::kGroundWidth, t::kGroundHeight}, {0, t::kGroundTop - t::kGroundHeight / 2, 5},
                 false, t::kGroundFriction);
    GameObject* destroyer = world.Create(gameplay::tags::kBulletDestroyer);
    destroyer->transform().SetPosition({0, t::kBulletDestroyerY, 5});
    auto* destroyerCollider = destroyer->AddComponent<engine::BoxCollider2D>();
    destroyerCollider->SetSize({t::kGroundWidth, 1.0f});
    // A trigger on a layer of its own, so it notices what enters it and stops nothing.
    destroyerCollider->SetIsTrigger(true);
    destroyerCollider->SetLayer(t::kBulletDestroyerLayer);

    GameObject* levelObject = world.Create("LevelConfig");
    auto* levels = levelObject->AddComponent<gameplay::LevelConfig>();

    GameObject* controllerObject = world.Create("GameController");
    auto* controller = controllerObject->AddComponent<gameplay::GameController>();
    controller->m_preDefinedBlockPool = MakeBlockTemplates(world, 0);
    controller->m_levelConfig = levels;
    controller->m_bulletHitEffectTemplate = MakeHitEffectTemplate(world);
    controller->m_goldTemplate = MakeCoinTemplate(world);
    controller->m_goldPoolSize = t::kCoinPoolSize;
    controller->m_leftBoundaryCollider = left;
    controller->m_rightBoundaryCollider = right;
    controller->m_bgController = background;

    // The shooter needs the game controller and the controller needs the shooter's controller, so
    // the circle is closed by setting the last field after both exist.
    shooter::Shooter* shooter = MakeShooter(world, *controller);
    GameObject* shooterControllerObject = world.Create("ShooterController");
    auto* shooterController = shooterControllerObject->AddComponent<shooter::ShooterController>();
    shooterController->m_shooter = shooter;
    shooterController->m_gameController = controller;
    controller->m_shooterController = shooterController;

    ui::UIHUDController* hud = MakeHud(world);
    controller->m_uiHudController = hud;
    MakePauseScreen(world, *controller);
    // The main screen with its menus, and the controller that switches between it and the HUD.
    // At the start the main screen is shown at full opacity and the HUD is hidden.
    MainScreen main = MakeMainScreen(world);
    // The upgrades in the main screen's bottom band, under the menus that open over it.
    MakeUpgradePanel(world, main.screen);
    ui::GeneralSettings* general = MakeGeneralSettings(*main.screen);
    ShopMenus shops = MakeShopMenus(*main.screen);
    // Needs the grids of the shop menus, so it comes after them. The result is dropped, as nothing
    // else here refers to the catalogue.
    MakeCatalog(world, shops.shooterGrid, shops.backgroundGrid);
    GameObject* menuObject = world.Create("MainUI");
    auto* menu = menuObject->AddComponent<ui::MainUIController>();
    menu->m_uiHudController = hud;
    menu->m_generalSettingsButton = main.settingsButton;
    menu->m_backgroundSettingsButton = main.backgroundsButton;
    menu->m_shooterSettingsButton = main.shootersButton;
    menu->m_settings = general;
    menu->m_bgSettings = shops.backgrounds;
    menu->m_shooterSettings = shops.shooters;
    menu->m_mainUIPanelGroup = main.group;
    menu->m_mainBG = main.background;
    menu->m_startText = main.title;
    controller->m_mainUIController = menu;
    // The fader is made as an argument, so it exists before the panel that stores a pointer to it.
    controller->m_endLevelPanel = MakeEndLevelPanel(world, *controller, *MakeScreenFader(world));
    MakeSaveNotice(world);
}

// Begins the work on art and sound. The result of the Art call is not used; it is made for what
// the call sets going.
void StartMakingAssets(engine::World& world) {
    Art();
    sound::SoundBank::StartMaking(world);
}

// Completes what the start call began: the painting is finished and the sounds are loaded ahead of
// use.
void FinishMakingAssets(engine::World& world) {
    Art().FinishPainting();
    sound::SoundBank::Preload(world);
}

// Physics and the routine memory are set up before the scenes are registered, so both are ready by
// the time a scene is built. Registering just hands over the builder functions and creates no
// objects here.
void RegisterScenes(engine::Engine& engine) {
    ConfigurePhysics(engine);
    engine::ReserveRoutineFrames(t::kReservedRoutines, t::kReservedRoutineBytes);
    engine.GetWorld().RegisterScene(kBootScene, BuildBootScene);
    engine.GetWorld().RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace scenes
