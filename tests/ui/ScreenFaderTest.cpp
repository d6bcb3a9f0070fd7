/*
 * Runs a ScreenFader over an overlay image and checks how the alpha moves, when callbacks run and
 * what becomes of a request made during a pass. SetUp builds the canvas, the fader and the overlay
 * inside Load; the tests then start a fade, step frames and read the image's alpha.
 */
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/ScreenFader.h"

namespace {

class ScreenFaderTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this] {
            engine::GameObject* root = TestWorld().Create("Fader");
            root->AddComponent<engine::ui::Canvas>();
            fader = root->AddComponent<ui::ScreenFader>();
            engine::GameObject* overlay = TestWorld().Create("FadeImage", root);
            image = overlay->AddComponent<engine::ui::Image>();
            image->SetColor({0.1f, 0.2f, 0.3f, 0.0f});
            fader->m_fadeImage = image;
            // Inactive at alpha 0 is also how a finished pass leaves the overlay, so the tests can
            // see the fader switch it on.
            overlay->SetActive(false);
        });
    }
    float Alpha() const { return image->GetColor().a; }

    ui::ScreenFader* fader = nullptr;
    engine::ui::Image* image = nullptr;
};

// 34 frames to cover, the callback once while covered, 34 frames to clear; a second pass asked
// for meanwhile is dropped with its callback.
TEST_F(ScreenFaderTest, PassSceneCoversRunsTheCallbackOnceAndClears) {
    int calls = 0, dropped = 0;
    int frames = 0, coveredAt = -1;
    fader->PassScene([&] {
        ++calls;
        // The callback runs inside Step, before the loop counts that frame, so the number is one
        // behind; the tolerance of 1 below allows for it.
        coveredAt = frames;
    });
    EXPECT_TRUE(image->gameObject().ActiveSelf());
    fader->PassScene([&] { ++dropped; });
    std::vector<float> alphas;
    while (fader->IsPassing() && frames < 200) {
        Step();
        ++frames;
        alphas.push_back(Alpha());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dropped, 0);
    // 33 steps of 0.03 reach only 0.99, so the 34th, at 1.02, is the first to cover the screen.
    EXPECT_NEAR(coveredAt, 34, 1) << "covered after 34 steps of 0.03";
    EXPECT_NEAR(frames, 68, 2);
    EXPECT_FALSE(image->gameObject().ActiveSelf()) << "the overlay goes when clear";
    EXPECT_LT(Alpha(), 0.0f) << "the last step ends slightly past clear, as computed";
    const engine::Color color = image->GetColor();
    EXPECT_EQ(color.r, 0.1f) << "only the alpha changes";
    fader->PassScene([&] { ++calls; });
    EXPECT_TRUE(fader->IsPassing()) << "a new pass starts once the last has ended";
}

TEST_F(ScreenFaderTest, FadeInOnACoveredScreenCallsBackAtOnceAndFadeOutClearsFirst) {
    image->SetColor({0, 0, 0, 1.0f});
    int calls = 0;
    fader->FadeIn([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "already opaque: the callback runs in the call";
    // No alpha here comes near 2, so this value means that the callback has not run yet and keeps
    // the loop going.
    float alphaAtCallback = 2.0f;
    int frames = 0;
    fader->FadeOut([&] { alphaAtCallback = Alpha(); });
    while (alphaAtCallback > 1.5f && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_LE(alphaAtCallback, 0.0f);
    EXPECT_LE(frames, 34);
}

}  // namespace
