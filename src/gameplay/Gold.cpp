#include "gameplay/Gold.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace gameplay {

namespace {
engine::Color TintFor(int value) {
    if (value >= 1 && value <= 2) return {0, 0, 1, 1};
    if (value >= 3 && value <= 6) return {0, 1, 1, 1};
    if (value >= 7 && value <= 11) return {0, 1, 0, 1};
    if (value >= 12 && value <= 19) return {1, 0, 1, 1};
    if (value >= 20 && value <= 34) return {1, 0, 0, 1};
    return {1, 0.92156863f, 0.015686275f, 1};
}
}  // namespace

engine::Rigidbody2D* Gold::GoldBody() const {
    return m_body.Get();
}

void Gold::OnEnable() {
    // A coin back from its pool has faded to nothing and its routines were stopped as it
    // switched off: it shows whole again and its timer starts from zero.
    if (engine::SpriteRenderer* image = m_image.Get()) image->SetColor(TintFor(m_value));
    if (engine::SpriteRenderer* glint = m_glint.Get()) glint->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    if (!c_selfDestroyTimer) c_selfDestroyTimer = StartCoroutine(CStartSelfDestroyTimer());
}

engine::Routine Gold::CStartSelfDestroyTimer() {
    float timer = 0.0f;
    while (timer < m_selfDestroyTimer) {
        timer += GetWorld().GetTime().DeltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    timer = m_selfDestroyTimer;
    if (!c_fadeOutTimer) c_fadeOutTimer = StartCoroutine(CFadeOut());
    c_selfDestroyTimer.Reset();
}

engine::Routine Gold::CFadeOut() {
    for (;;) {
        engine::SpriteRenderer* image = m_image.Get();
        engine::Color color = image ? image->GetColor() : engine::Color::Clear();
        if (color.a > 0.0f) {
            // Twenty steps of 0.05 must reach exactly 0, whatever float rounding says.
            color.a -= 0.05f;
            if (color.a < 1e-4f) color.a = 0.0f;
            image->SetColor(color);
            if (engine::SpriteRenderer* glint = m_glint.Get())
                glint->SetColor({1.0f, 1.0f, 1.0f, color.a});
            co_await engine::WaitForEndOfFrame{};
            continue;
        }
        c_fadeOutTimer.Reset();
        // Switched off, the coin is its pool's again. Deactivating ends this routine; it must be
        // the last thing it does.
        gameObject().SetActive(false);
        co_return;
    }
}

void Gold::FadeOut() {
    StopAllCoroutines();
    c_fadeOutTimer = StartCoroutine(CFadeOut());
}

}  // namespace gameplay
