#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "progression/UnlockableManager.h"
#include "scenes/Art.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// "Canvas/Panel/Title": where a picture sits, for the failure message.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* p = object.transform().Parent(); p; p = p->transform().Parent())
        path = p->Name() + "/" + path;
    return path;
}

// The pictures that are plain rectangles of their colour, by object name.
const std::set<std::string> kPlainRectangles{"Backdrop",       "Banner",  "FadeImage",
                                             "Privacy Policy", "Results", "SecondChance"};

struct Moment {
    const char* name;
    void (*reach)(GameFixture&);
};
// Names the case in test listings and failures, instead of its bytes.
void PrintTo(const Moment& c, std::ostream* os) {
    *os << c.name;
}

const Moment kMoments[] = {
    // The game scene with every screen built: the HUD, the main screen with its menus and
    // shops, the end-of-level panel, the fader; the templates and the pools filled from them.
    {"OnTheMainScreen",
     [](GameFixture& t) {
         t.Boot();
         t.Step(5);
     }},
    // Blocks, bullets and coins taken from their pools and given their looks.
    {"InALevel",
     [](GameFixture& t) {
         t.Boot();
         t.Step(5);
         t.Tap();
         ASSERT_EQ(t.Controller().CurrentGameState(), gameplay::GameController::GameState::Playing);
         t.Step(180);
     }},
};

// Every picture that the built scenes hold, found by walking every object (inactive ones and
// templates too) and the catalog: none may be the placeholder of a sprite that does not exist,
// and none may be empty unless it is one of the plain rectangles the screens are meant to have.
class SceneArtTest : public GameFixture, public ::testing::WithParamInterface<Moment> {
  protected:
    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        auto check = [&](const engine::Sprite& sprite, const std::string& where) {
            if (art::ArtLibrary::IsPlaceholder(sprite))
                faults.push_back(where + ": the placeholder for '" + sprite.name + "'");
            else if (!sprite)
                empty.insert(where);
            else
                seen.insert(sprite.name);
        };
        Eng().GetWorld().ForEachObject([&](const engine::GameObject& object) {
            for (const auto& component : object.Components()) {
                const engine::Component* c = component.get();
                if (auto* r = dynamic_cast<const engine::SpriteRenderer*>(c))
                    check(r->GetSprite(), PathOf(object) + " (SpriteRenderer)");
                if (auto* image = dynamic_cast<const engine::ui::Image*>(c))
                    check(image->GetSprite(), PathOf(object) + " (Image)");
                if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c))
                    check(ps->GetSprite(), PathOf(object) + " (ParticleSystem)");
            }
        });
        auto* catalog = TestWorld().FindObjectOfType<progression::UnlockableManager>();
        if (!catalog) faults.push_back("no catalog");
        if (catalog) {
            for (const progression::ShooterItem& item : catalog->UnlockableShooters()) {
                const std::string at = "cannon " + std::to_string(item.ID());
                check(item.ShooterStyle(), at + " look");
                check(item.ShooterBulletStyle(), at + " bullet");
                check(item.LockedSprite(), at + " locked");
            }
            for (const progression::BackgroundItem& item : catalog->UnlockableBackgrounds()) {
                const std::string at = "background " + std::to_string(item.ID());
                check(item.Background().BackgroundSprite(), at + " picture");
                check(item.Background().UnlockedSprite(), at + " icon");
                check(item.LockedSprite(), at + " locked");
            }
        }
        return faults;
    }
    std::set<std::string> empty;
    std::set<std::string> seen;
};

TEST_P(SceneArtTest, EveryPictureIsAPaintedSprite) {
    GetParam().reach(*this);
    for (const std::string& fault : Faults())
        ADD_FAILURE() << fault;
    for (const std::string& where : empty) {
        const size_t slash = where.rfind('/') + 1;  // 0 when the object is a root
        const std::string name = where.substr(slash, where.rfind(" (") - slash);
        EXPECT_TRUE(kPlainRectangles.count(name)) << where << " has no sprite";
    }
    // Nothing asked for a sprite or a sound that is not there.
    for (const engine::LogLine& line : m_log.Lines()) {
        EXPECT_NE(line.text.rfind("ArtLibrary:", 0), 0u) << line.text;
        EXPECT_NE(line.text.rfind("Resources: no clip", 0), 0u) << line.text;
    }
    // The walk reaches every sprite of the list: each one is in use somewhere. The neutral block
    // is painted for a tint of the game's own, and no screen shows it yet.
    for (const std::string& name : scenes::Art().Names()) {
        if (name == "block/neutral") continue;
        EXPECT_TRUE(seen.count(name)) << name << " is shown nowhere";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneArtTest, ::testing::ValuesIn(kMoments),
                         [](const auto& moment) { return std::string(moment.param.name); });

}  // namespace
