/*
 * Moves the overlay image's alpha by m_fadingSpeed per frame in three coroutines, each guarded by
 * its own handle. PassScene covers, calls back and uncovers in one routine, while FadeIn and
 * FadeOut do one half each.
 */
#include "ui/ScreenFader.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace ui {

using engine::Routine;

float ScreenFader::Alpha() const {
    const engine::ui::Image* image = m_fadeImage.Get();
    return image ? image->GetColor().a : 0.0f;
}

void ScreenFader::SetAlpha(float alpha) {
    engine::ui::Image* image = m_fadeImage.Get();
    if (!image) return;
    engine::Color color = image->GetColor();
    color.a = alpha;  // as computed: a phase ends slightly past its bound
    image->SetColor(color);
}

void ScreenFader::PassScene(Callback callback) {
    if (!c_passScene) c_passScene = StartCoroutine(CPassScene(std::move(callback)));
}

void ScreenFader::FadeIn(Callback callback) {
    if (!c_fadeIn) c_fadeIn = StartCoroutine(CFadeIn(std::move(callback)));
}

void ScreenFader::FadeOut(Callback callback) {
    if (!c_fadeOut) c_fadeOut = StartCoroutine(CFadeOut(std::move(callback)));
}

Routine ScreenFader::CPassScene(Callback callback) {
    if (m_fadeImage) m_fadeImage->gameObject().SetActive(true);
    float timer = 0.0f;
    // At the default step of 0.03 the alpha is about 0.99 after 33 frames and 1.02 after 34, which
    // ends the loop.
    while (Alpha() < 1.0f) {
        timer += m_fadingSpeed;
        SetAlpha(timer);
        co_await engine::WaitForEndOfFrame{};
    }
    // The loop waits a frame after its last step, so the callback runs after the covered frame.
    // The handle is still set here, so a PassScene requested by the callback is dropped.
    if (callback) callback();
    timer = 0.0f;
    while (Alpha() > 0.0f) {
        timer += m_fadingSpeed;
        SetAlpha(1.0f - timer);
        co_await engine::WaitForEndOfFrame{};
    }
    if (m_fadeImage) m_fadeImage->gameObject().SetActive(false);
    c_passScene.Reset();
}

Routine ScreenFader::CFadeIn(Callback callback) {
    float timer = 0.0f;
    while (Alpha() < 1.0f) {
        timer += m_fadingSpeed;
        SetAlpha(timer);
        co_await engine::WaitForEndOfFrame{};
    }
    // Runs before the handle is cleared, so a FadeIn requested from inside the callback is
    // dropped.
    if (callback) callback();
    c_fadeIn.Reset();
}

Routine ScreenFader::CFadeOut(Callback callback) {
    float timer = 0.0f;
    while (Alpha() > 0.0f) {
        timer += m_fadingSpeed;
        SetAlpha(1.0f - timer);
        co_await engine::WaitForEndOfFrame{};
    }
    if (callback) callback();
    c_fadeOut.Reset();
}

}  // namespace ui
