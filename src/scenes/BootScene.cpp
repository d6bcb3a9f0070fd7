#include <memory>

#include "audio/AudioManager.h"
#include "audio/SoundLibrary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "sound/SoundBank.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

namespace {

engine::AudioSource* MakeSource(GameObject& parent, const char* name, const char* clip,
                                float volume, bool loop, bool playOnAwake) {
    auto* source = parent.GetWorld().Create(name, &parent)->AddComponent<engine::AudioSource>();
    if (clip) source->SetClip(engine::Resources::LoadClip(parent.GetWorld(), clip));
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetPlayOnAwake(playOnAwake);
    return source;
}

void MakeAudioManager(engine::World& world) {
    // The effects now, the music in the background: made before the start, the menu music alone
    // held it for as long as all the pictures.
    sound::SoundBank::StartMaking(world);
    GameObject* object = world.Create("AudioManager");
    object->AddComponent<audio::SoundLibrary>();
    auto* manager = object->AddComponent<audio::AudioManager>();
    // The menu music plays from the start, at full volume, until a level's music fades it out.
    manager->m_menuMusic =
        MakeSource(*object, "Menu Music", sound::SoundBank::kMenuMusic, 1.0f, true, true);
    manager->m_gameMusic = MakeSource(*object, "Game Music", nullptr, 0.0f, true, false);
    manager->m_fireSound =
        MakeSource(*object, "Fire Sound", sound::SoundBank::kFire, t::kFireVolume, false, false);
    manager->m_hitSound =
        MakeSource(*object, "Hit Sound", sound::SoundBank::kHit, t::kHitVolume, false, false);
    for (int i = 0; i < t::kEffectSources; ++i)
        manager->m_sources.Add(MakeSource(*object, "Effect Source", nullptr, 1.0f, false, false));
}

}  // namespace

// The managers that live for the whole run; they survive the change to the game scene.
void BuildBootScene(engine::World& world) {
    // The data manager comes first: the game manager loads the profile through it as it wakes.
    world.Create("DataManager")->AddComponent<core::DataManager>();
    world.Create("GameManager")->AddComponent<core::GameManager>();
    MakeAudioManager(world);
    MakeAdManager(world);
    MakeAdScreen(world);
}

}  // namespace scenes
