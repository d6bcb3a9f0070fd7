/*
 * Pushes numbers into whichever text fields are set and moves the progress bar with one coroutine
 * at a time. Level and gold are read from the profile, while the score and the bar's target come
 * from the caller. Gold is polled every frame; the other values change when their methods are
 * called.
 */
#include "ui/UIHUDController.h"

#include "core/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {

namespace {
// A field that gives no text is skipped.
void Write(engine::Ref<engine::ui::Text>& field, long long value) {
    if (engine::ui::Text* text = field.Get()) text->SetNumber(value);
}
}  // namespace

// The profile is reached through the manager each time: the manager may replace the record
// (a reload), and a stale reference would show the old values.
core::Player& UIHUDController::Profile() const {
    return core::GameManager::Instance()->PlayerProfile();
}

void UIHUDController::Awake() {
    core::GameManager::Instance();
}

void UIHUDController::Start() {
    UpdateLevel(Profile().Level());
    UpdateCoin();
}

void UIHUDController::Update() {
    UpdateCoin();
}

void UIHUDController::UpdateScore(int score) {
    Write(m_scoreValueField, score);
}

void UIHUDController::UpdateLevel(int level) {
    // Widened before the addition, so a level of 2147483647 shows 2147483648 instead of
    // overflowing.
    Write(m_levelValueField, static_cast<long long>(level) + 1);
    Write(m_currentLevelValueField, Profile().Level());
    Write(m_nextLevelValueField, static_cast<long long>(Profile().Level()) + 1);
}

void UIHUDController::UpdateCoin() {
    Write(m_coinValueField, Profile().Gold());
}

void UIHUDController::FillBar(float fillAmount) {
    if (!gameObject().ActiveInHierarchy()) return;
    if (!c_fillBar) c_fillBar = StartCoroutine(CFillBar(fillAmount));
}

engine::Routine UIHUDController::CFillBar(float fillAmount) {
    // Towards 0.05 from empty the bar shows 0.02, 0.04, 0.06 and then exactly 0.05. A target at or
    // below the present fill is set at once.
    for (;;) {
        engine::ui::Image* bar = m_barHorFill.Get();
        if (!bar) break;
        float current = bar->FillAmount();
        if (current < fillAmount) {
            bar->SetFillAmount(current + 0.02f);
            co_await engine::WaitForEndOfFrame{};
            continue;
        }
        bar->SetFillAmount(fillAmount);
        break;
    }
    // FillBar starts a new fill only on an empty handle.
    c_fillBar.Reset();
}

void UIHUDController::ResetAllValues() {
    if (c_fillBar) StopCoroutine(c_fillBar);
    Write(m_scoreValueField, 0);
    Write(m_coinValueField, Profile().Gold());
    Write(m_levelValueField, Profile().Level());
    if (engine::ui::Image* bar = m_barHorFill.Get()) bar->SetFillAmount(0.0f);
}

}  // namespace ui
