/*
 * Runs the overlay shown when a level ends, choosing on activation between the second-chance offer
 * and the results. Coroutines fade each part in and out by fixed steps per frame, each started
 * through a handle that is checked first. Pressing an ad button records which offer it was for;
 * the ad callbacks set atomic flags, and OnApplicationPause turns those into a reward or a closed
 * offer. Dismissing the results ends the level through the game controller and deactivates the
 * panel, whose OnDisable readies it for the next showing. The outcome has to be set before the
 * panel is activated.
 */
#include "ui/EndLevelPanel.h"

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "gameplay/GameController.h"
#include "shooter/Shooter.h"
#include "ui/ScreenFader.h"

namespace ui {

using engine::Routine;
using engine::ads::AdEventArgs;

namespace {

// Critically damped smoothing with a fixed step in place of the frame time, so these fades keep
// their pace while the game time is slowed to a stop.
float Smooth(float value, float target, float& velocity, float step) {
    // The velocity carries over from call to call, so each smoothed value needs a variable of its
    // own, starting at zero.
    return engine::Mathf::SmoothDamp(value, target, velocity, 1.0f, 10.0f, step);
}

// Like the helpers below, this skips a reference that is not set, so a scene may leave a field
// unwired.
void Show(engine::Ref<engine::ui::Text>& field, int value) {
    if (engine::ui::Text* text = field.Get()) text->SetNumber(value);
}
void SetActive(engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
template <class T>
void SetActiveOf(engine::Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}
float Alpha(engine::Ref<engine::ui::UIGroup>& group) {
    // A missing group reads as fully shown, so the fade-in loops, which run while alpha is below
    // 1, end at once.
    return group ? group->Alpha() : 1.0f;
}
void SetAlpha(engine::Ref<engine::ui::UIGroup>& group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// A panel takes presses only once it has fully appeared: a tap meant for the screen before it
// (a repeated tap on a button that stood where this panel's buttons are) presses nothing.
void SetTakesPresses(engine::Ref<engine::ui::UIGroup>& group, bool takes) {
    if (engine::ui::UIGroup* g = group.Get()) g->SetInteractable(takes);
}

}  // namespace

// A copy (Instantiate) takes the scene's wiring, not the state of a showing.
EndLevelPanel::EndLevelPanel(const EndLevelPanel& other)
    : engine::Behaviour(other),
      m_secondChancePanel(other.m_secondChancePanel),
      m_secondChanceButton(other.m_secondChanceButton),
      m_secondChanceButtonStroke(other.m_secondChanceButtonStroke),
      m_skipSecondChanceButton(other.m_skipSecondChanceButton),
      m_secondChanceGroup(other.m_secondChanceGroup),
      m_endLevelPanelGroup(other.m_endLevelPanelGroup),
      m_endLevelPanel(other.m_endLevelPanel),
      m_scoreValueField(other.m_scoreValueField),
      m_coinValueField(other.m_coinValueField),
      m_levelValueField(other.m_levelValueField),
      m_highestScoreValueField(other.m_highestScoreValueField),
      m_getTripleCoinButton(other.m_getTripleCoinButton),
      m_dismissEndLevelPanelButton(other.m_dismissEndLevelPanelButton),
      m_mainScreenButton(other.m_mainScreenButton),
      m_completedTextImage(other.m_completedTextImage),
      m_failedTextImage(other.m_failedTextImage),
      m_screenFader(other.m_screenFader),
      m_gameController(other.m_gameController),
      m_interstitialAdInterval(other.m_interstitialAdInterval) {}

const char* EndLevelPanel::AdStateName(RewardedAdState state) {
    switch (state) {
        case RewardedAdState::None:
            return "None";
        case RewardedAdState::SecondChance:
            return "SecondChance";
        case RewardedAdState::TripleCoin:
            return "TripleCoin";
    }
    // Reached only by a value outside the enum.
    return "None";
}

ads::AdManager* EndLevelPanel::Ads() {
    return m_adManager.Get();
}

// ---- Values --------------------------------------------------------------------------------

void EndLevelPanel::SetIsLevelSucceeded(bool succeeded) {
    // Worked out before the field changes, because it needs the old outcome. With the panel still
    // inactive the outcome is only stored, for OnEnable to act on.
    const bool wonWhileOffered =
        succeeded && !m_isLevelSucceeded && gameObject().ActiveInHierarchy();
    m_isLevelSucceeded = succeeded;
    if (!wonWhileOffered) return;
    // The level was lost, then won by a bullet still in flight: the profile counts it won, so
    // the panel does too. The offer goes as after a skip, and the results show the win.
    SetActive(m_completedTextImage, true);
    SetActive(m_failedTextImage, false);
    // The countdown may still be fading the offer in: it must not fight the fade-out.
    if (c_secondChanceTimer) StopCoroutine(c_secondChanceTimer);
    // If the results are already up there is no offer to close, and swapping the title images is
    // enough.
    if (m_secondChancePanel && m_secondChancePanel->ActiveInHierarchy()) SkipSecondChance();
}

// The stored amount is what OnTripleCoinAdFinished later multiplies, so it must stay the level's
// plain gold.
void EndLevelPanel::SetCoinValue(int value) {
    m_coinValue = value;
    Show(m_coinValueField, value);
}

void EndLevelPanel::SetScoreValue(int value) {
    m_scoreValue = value;
    Show(m_scoreValueField, value);
}

void EndLevelPanel::SetLevelValue(int value) {
    m_levelValue = value;
    Show(m_levelValueField, value);
}

// Shown but not stored: OnEnable reads the best score from the profile again at each showing.
void EndLevelPanel::SetBestScoreValue(int value) {
    Show(m_highestScoreValueField, value);
}

// ---- Lifecycle -----------------------------------------------------------------------------

void EndLevelPanel::Awake() {
    if (!m_audioManager) m_audioManager = audio::AudioManager::Instance();
    if (!m_gameManager) m_gameManager = core::GameManager::Instance();
    if (!m_adManager) m_adManager = ads::AdManager::Instance();
    engine::ads::AdNetwork* network = engine::ads::AdNetwork::In(GetWorld());
    // Borrowed from the network, not owned. With no network it stays null, nothing is subscribed,
    // and the code that uses it checks for that.
    m_ad = network ? &network->RewardedVideo() : nullptr;
    if (!m_ad) return;
    // The callbacks hold a bare this, so both ids are kept for OnDestroy to remove them.
    m_closedSubscription =
        m_ad->OnAdClosed.Subscribe([this](const AdEventArgs& a) { HandleRewardedAdClosed(a); });
    m_openedSubscription = m_ad->OnAdOpening.Subscribe(
        [this](const AdEventArgs& a) { HandleRewardBasedVideoOpened(a); });
}

void EndLevelPanel::OnDestroy() {
    // The two subscriptions live as long as the panel; they must not outlive it.
    if (!m_ad) return;
    m_ad->OnAdClosed.Unsubscribe(m_closedSubscription);
    m_ad->OnAdOpening.Unsubscribe(m_openedSubscription);
    UnsubscribeReward(m_secondChanceRewardSubscription);
    UnsubscribeReward(m_tripleCoinRewardSubscription);
    // Cleared last, since UnsubscribeReward needs the pointer to remove a reward subscription.
    m_ad = nullptr;
}

// A first loss has both flags false and opens the offer. A win, or a loss after the second chance
// was asked for, goes straight to the results.
void EndLevelPanel::OnEnable() {
    if (m_isLevelSucceeded || m_isSecondChanceUsed)
        StartEndLevelPanelSlideIn();
    else
        StartSecondChanceTimer();
    SetActive(m_completedTextImage, m_isLevelSucceeded);
    SetActive(m_failedTextImage, !m_isLevelSucceeded);
    // Paired with UnbindButtons in OnDisable; without that, each showing would add another handler
    // and one press would act several times.
    BindButtons();
    if (m_gameManager) SetBestScoreValue(m_gameManager->PlayerProfile().HighestScore());
}

void EndLevelPanel::OnDisable() {
    if (m_bannerAd) m_bannerAd->Destroy();  // the field keeps it
    if (ads::AdManager* adManager = Ads()) adManager->RequestBannerAd();
    SetActive(m_completedTextImage, false);
    SetActive(m_failedTextImage, false);
    if (m_secondChanceButtonStroke) m_secondChanceButtonStroke->SetFillAmount(0.0f);
    // Reports left over from this showing must not continue a later level on the next resume.
    m_isSecondChanceRewarded = false;
    m_isReturnedFromAd = false;
    // Undoes the lock that OnTripleCoinAdFinished puts on the button, so the next level's gold can
    // be tripled too.
    if (m_getTripleCoinButton) m_getTripleCoinButton->SetInteractable(true);
    // The slide-in loop runs only while alpha is below 1, so without this the next results would
    // appear with no fade.
    SetAlpha(m_endLevelPanelGroup, 0.0f);
    // Hidden again until the next countdown has run far enough to show it.
    SetActiveOf(m_skipSecondChanceButton, false);
    UnbindButtons();
}

void EndLevelPanel::BindButtons() {
    // Each listener keeps its own copy of this reference and checks it when pressed, so a press
    // after the panel is gone does nothing.
    engine::Ref<EndLevelPanel> self = this;
    auto bind = [&self](engine::Ref<engine::ui::Button>& button, void (EndLevelPanel::*handler)()) {
        if (!button) return;
        button->OnClick().AddListener([self, handler] {
            if (EndLevelPanel* panel = self.Get()) (panel->*handler)();
        });
    };
    bind(m_dismissEndLevelPanelButton, &EndLevelPanel::DismissEndLevelPanel);
    bind(m_mainScreenButton, &EndLevelPanel::GoToMainScreen);
    bind(m_skipSecondChanceButton, &EndLevelPanel::SkipSecondChance);
    bind(m_getTripleCoinButton, &EndLevelPanel::StartTripleCoinAd);
    bind(m_secondChanceButton, &EndLevelPanel::StartSecondChanceAd);
}

void EndLevelPanel::UnbindButtons() {
    // This list has to match the buttons bound above: one left out would gain a second handler at
    // the next OnEnable.
    for (auto* button : {&m_dismissEndLevelPanelButton, &m_mainScreenButton,
                         &m_skipSecondChanceButton, &m_getTripleCoinButton, &m_secondChanceButton})
        if (*button) (*button)->OnClick().RemoveAllListeners();
}

// ---- The second chance ---------------------------------------------------------------------

void EndLevelPanel::StartSecondChanceTimer() {
    if (!c_secondChanceTimer) c_secondChanceTimer = StartCoroutine(CSecondChanceTimer());
}

// Works in two phases: the offer fades in while the game slows, then the ring fills frame by
// frame. Both count fixed steps per frame, because the time scale is close to zero by then.
Routine EndLevelPanel::CSecondChanceTimer() {
    SetActive(m_secondChancePanel, true);
    SetTakesPresses(m_secondChanceGroup, false);
    float timeVelocity = 0.0f;
    float alphaVelocity = 0.0f;
    // The game slows to a near stop while the offer fades in; the music slows with it.
    while (Alpha(m_secondChanceGroup) < 1.0f) {
        const float scale = Smooth(GetWorld().GetTime().TimeScale(), 0.0f, timeVelocity, 0.06f);
        GetWorld().GetTime().SetTimeScale(scale);
        if (m_audioManager) m_audioManager->SetGameMusicPitch(scale);
        // The target lies above 1 because the smoothing only creeps towards it; aimed at 1 itself,
        // the alpha might never get there and the loop would not end.
        SetAlpha(m_secondChanceGroup,
                 Smooth(Alpha(m_secondChanceGroup), 1.1f, alphaVelocity, 0.04f));
        if (Alpha(m_secondChanceGroup) >= 1.0f) SetTakesPresses(m_secondChanceGroup, true);
        co_await engine::WaitForEndOfFrame{};
    }
    // The pitch is set to exactly zero here, while the time scale stays at the small value the
    // smoothing reached.
    if (m_audioManager) m_audioManager->SetGameMusicPitch(0.0f);
    // Covers a group whose alpha was already 1, for which the loop body never ran.
    SetTakesPresses(m_secondChanceGroup, true);
    float ringTimer = 0.0f;
    while (true) {
        engine::ui::Image* ring = m_secondChanceButtonStroke.Get();
        // A missing ring counts as a full one, so the offer closes rather than waiting forever.
        // The reference is fetched anew each frame because the image may go away between frames.
        if (!ring || ring->FillAmount() >= 1.0f) {
            // When the offer has already been skipped or rewarded its panel is hidden, and the
            // countdown just ends without starting another fade.
            if (m_secondChancePanel && m_secondChancePanel->ActiveInHierarchy()) SkipSecondChance();
            c_secondChanceTimer.Reset();
            co_return;
        }
        ringTimer += 0.02f;
        // Each frame adds 0.02 * 0.25 = 0.005 to the fill, so the ring is full when ringTimer
        // reaches 4, after about 200 frames. The skip button appears at ringTimer 1, about 50
        // frames in, with a quarter of the ring filled.
        ring->SetFillAmount(ringTimer * 0.25f);
        if (m_skipSecondChanceButton && !m_skipSecondChanceButton->gameObject().ActiveSelf() &&
            ringTimer >= 1.0f)
            m_skipSecondChanceButton->gameObject().SetActive(true);
        co_await engine::WaitForEndOfFrame{};
    }
}

void EndLevelPanel::StartSecondChanceAd() {
    if (ads::AdManager* adManager = Ads()) adManager->ShowRewardAd();
    // Decides which reward the opening handler subscribes to, and which reward OnApplicationPause
    // accepts.
    m_adState = RewardedAdState::SecondChance;
    GetWorld().GetTime().SetTimeScale(0.0f);
    // The countdown goes on: should no ad show, its full ring skips the offer.
    c_secondChanceTimer.Reset();
    // Set when the ad is asked for, not when it pays out, so the offer is spent even if no reward
    // comes. Only DoEndLevelOperations clears it, at the end of the level.
    m_isSecondChanceUsed = true;
}

// Reached from the skip button, a full ring, a late win and an ad that paid nothing. These can
// overlap, and the handle makes them share one fade.
void EndLevelPanel::SkipSecondChance() {
    if (!c_skipSecondChance) c_skipSecondChance = StartCoroutine(CSkipSecondChance());
}

Routine EndLevelPanel::CSkipSecondChance() {
    if (c_secondChanceTimer) c_secondChanceTimer.Reset();
    // Locked during the fade so that no ad can be asked for from an offer that is closing; it is
    // unlocked once the panel is hidden.
    if (m_secondChanceButton) m_secondChanceButton->SetInteractable(false);
    float velocity = 0.0f;
    while (Alpha(m_secondChanceGroup) > 0.0f) {
        // The target lies below zero for the same reason the fade-in aims above 1: the loop needs
        // the alpha to reach zero. The step is twice the fade-in's, so the offer leaves faster
        // than it came.
        SetAlpha(m_secondChanceGroup, Smooth(Alpha(m_secondChanceGroup), -0.1f, velocity, 0.08f));
        co_await engine::WaitForEndOfFrame{};
    }
    // The last step can land slightly below zero, so the value is set exactly.
    SetAlpha(m_secondChanceGroup, 0.0f);
    if (m_secondChanceButtonStroke) m_secondChanceButtonStroke->SetFillAmount(0.0f);
    SetActive(m_secondChancePanel, false);
    if (m_secondChanceButton) m_secondChanceButton->SetInteractable(true);
    // Emptied before the results start, so that a later offer can be skipped again.
    c_skipSecondChance.Reset();
    StartEndLevelPanelSlideIn();
}

// ---- The results ---------------------------------------------------------------------------

void EndLevelPanel::StartEndLevelPanelSlideIn() {
    // Decided here, not when the panel opened: a bullet in flight can still win a lost level.
    SetActiveOf(m_mainScreenButton, m_isLevelSucceeded);
    if (!c_endLevelPanelSlide) c_endLevelPanelSlide = StartCoroutine(CEndLevelPanelSlideIn());
}

Routine EndLevelPanel::CEndLevelPanelSlideIn() {
    // The banner is kept in the field so that OnDisable can destroy it when the panel closes.
    if (ads::AdManager* adManager = Ads()) m_bannerAd = adManager->ShowBannerAd();
    if (m_audioManager) m_audioManager->CrossFadeGameMusicToMenuMusic();
    SetActive(m_endLevelPanel, true);
    SetTakesPresses(m_endLevelPanelGroup, false);
    float timer = 0.0f;
    while (Alpha(m_endLevelPanelGroup) < 1.0f) {
        // A straight ramp rather than a smoothed one: at 0.02 a frame the results are fully shown
        // after about 50 frames.
        timer += 0.02f;
        SetAlpha(m_endLevelPanelGroup, timer);
        // Fully shown, it takes presses from this frame on.
        if (Alpha(m_endLevelPanelGroup) >= 1.0f) SetTakesPresses(m_endLevelPanelGroup, true);
        co_await engine::WaitForEndOfFrame{};
    }
    // Needed when the alpha was already 1 and the loop did not run, or the buttons would stay
    // dead.
    SetTakesPresses(m_endLevelPanelGroup, true);
    c_endLevelPanelSlide.Reset();
}

// Unlike the second-chance ad this leaves the game time alone. The gold is given on resume, in
// OnTripleCoinAdFinished.
void EndLevelPanel::StartTripleCoinAd() {
    if (ads::AdManager* adManager = Ads()) adManager->ShowRewardAd();
    m_adState = RewardedAdState::TripleCoin;
}

// ---- Ad notifications (the SDK's thread) ---------------------------------------------------

void EndLevelPanel::UnsubscribeReward(std::atomic<engine::ads::AdEvent::Id>& id) {
    // The exchange hands the id to one caller only, so the SDK's thread and the main thread cannot
    // both remove the same subscription. Zero means there is none.
    const engine::ads::AdEvent::Id old = id.exchange(0);
    if (old != 0 && m_ad) m_ad->OnAdRewarded.Unsubscribe(old);
}

void EndLevelPanel::HandleRewardBasedVideoOpened(const AdEventArgs&) {
    engine::Log::Info("HandleRewardBasedVideoOpened event received");
    if (!m_ad) return;
    switch (m_adState.load()) {
        case RewardedAdState::TripleCoin:
            // An older subscription goes first; otherwise an ad opened again after an unfinished
            // one would report its reward twice.
            UnsubscribeReward(m_tripleCoinRewardSubscription);
            m_tripleCoinRewardSubscription = m_ad->OnAdRewarded.Subscribe(
                [this](const AdEventArgs& a) { HandleUserEarnedTripleCoinReward(a); });
            break;
        case RewardedAdState::SecondChance:
            UnsubscribeReward(m_secondChanceRewardSubscription);
            m_secondChanceRewardSubscription = m_ad->OnAdRewarded.Subscribe(
                [this](const AdEventArgs& a) { HandleUserEarnedSecondChanceReward(a); });
            break;
        case RewardedAdState::None:
            break;
    }
}

void EndLevelPanel::HandleRewardedAdClosed(const AdEventArgs&) {
    engine::Log::Info("HandleRewardedAdClosed event received");
    engine::Log::Info(AdStateName(m_adState.load()));
    // Says only that the ad is over. Whether it paid is known from the reward flags, and
    // OnApplicationPause looks at both together.
    m_isReturnedFromAd = true;
}

void EndLevelPanel::HandleUserEarnedSecondChanceReward(const AdEventArgs&) {
    engine::Log::Info("HandleUserEarnedSecondChanceReward event received");
    m_isSecondChanceRewarded = true;
}

void EndLevelPanel::HandleUserEarnedTripleCoinReward(const AdEventArgs&) {
    engine::Log::Info("HandleUserEarnedTripleCoinReward event received");
    m_isTripleCoinRewarded = true;
}

void EndLevelPanel::HandleRewardedAdFailedToShow(const AdEventArgs& args) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + args.message);
    m_isReturnedFromAd = true;
}

// ---- Back from an ad (the main thread) -----------------------------------------------------

void EndLevelPanel::OnApplicationPause(bool paused) {
    if (paused) return;
    // A reward counts for the ad that was asked for last: a second-chance reward whose ad never
    // reported its closing (the offer ran out meanwhile) must not continue the level when a
    // triple-gold ad closes later.
    if (m_isSecondChanceRewarded && m_adState != RewardedAdState::SecondChance)
        m_isSecondChanceRewarded = false;
    // The same rule for the other offer: a triple-gold reward is dropped if a second-chance ad was
    // asked for after it.
    if (m_isTripleCoinRewarded && m_adState != RewardedAdState::TripleCoin)
        m_isTripleCoinRewarded = false;
    // Both flags are required: a reward alone waits for the ad to be reported closed. They are
    // cleared before acting, so one ad pays once even if the app resumes again.
    if (m_isSecondChanceRewarded && m_isReturnedFromAd) {
        m_isSecondChanceRewarded = false;
        m_isReturnedFromAd = false;
        UnsubscribeReward(m_secondChanceRewardSubscription);
        OnVideoAdFinished();
    }
    if (m_isTripleCoinRewarded && m_isReturnedFromAd) {
        m_isTripleCoinRewarded = false;
        m_isReturnedFromAd = false;
        UnsubscribeReward(m_tripleCoinRewardSubscription);
        OnTripleCoinAdFinished();
    }
    // The branches above clear the return flag, so this is the ad that came back without a reward.
    // For example, a second-chance ad closed early leaves only m_isReturnedFromAd set, and the
    // offer is skipped to the results. After an unpaid triple-gold ad the button stays usable for
    // another try.
    if (!m_isSecondChanceRewarded && !m_isTripleCoinRewarded && m_isReturnedFromAd) {
        m_isReturnedFromAd = false;
        if (m_adState == RewardedAdState::TripleCoin) {
            UnsubscribeReward(m_tripleCoinRewardSubscription);
        } else if (m_adState == RewardedAdState::SecondChance) {
            UnsubscribeReward(m_secondChanceRewardSubscription);
            if (m_secondChancePanel && m_secondChancePanel->ActiveInHierarchy()) SkipSecondChance();
        }
    }
}

void EndLevelPanel::OnVideoAdFinished() {
    // A level that a bullet in flight won meanwhile is not played on: its results follow.
    if (m_isLevelSucceeded) {
        if (m_secondChancePanel && m_secondChancePanel->ActiveInHierarchy()) SkipSecondChance();
        return;
    }
    // Hidden at once instead of through SkipSecondChance, whose fade would lead into the results
    // while the level goes on.
    SetActive(m_secondChancePanel, false);
    // The next offer fades in from this value, so it must be back at zero.
    SetAlpha(m_secondChanceGroup, 0.0f);
    if (m_gameController) m_gameController->ContinueGame();
    if (m_gameManager)
        if (shooter::Shooter* shooter = m_gameManager->ActiveShooter())
            shooter->DeactiveColliderForAmountOfTime(3.0f);
    // Triggers OnDisable, which resets the panel. m_isSecondChanceUsed stays set, so another loss
    // in this level opens the results directly.
    gameObject().SetActive(false);
}

void EndLevelPanel::OnTripleCoinAdFinished() {
    // A late level's gold can pass a third of the int range: the sums stop at its end, as every
    // other gold sum does, instead of overflowing.
    const int64_t gold = m_coinValue;
    // Adds only the two extra shares, while the field shows all three: with 150 gold in the level
    // the profile gains 300 and the panel shows 450. At 1,500,000,000 the doubled sum exceeds the
    // int range and is held at 2,147,483,647.
    if (m_gameManager) m_gameManager->PlayerProfile().GainGold(core::SaturateToInt(2 * gold));
    Show(m_coinValueField, core::SaturateToInt(3 * gold));
    // One tripling per showing; OnDisable unlocks the button again.
    if (m_getTripleCoinButton) m_getTripleCoinButton->SetInteractable(false);
}

// ---- Dismiss -------------------------------------------------------------------------------

void EndLevelPanel::DismissEndLevelPanel() {
    if (ScreenFader* fader = m_screenFader.Get()) {
        // The fader calls back later, when the panel may be gone, so the callback holds a checked
        // reference instead of this.
        engine::Ref<EndLevelPanel> self = this;
        fader->PassScene([self] {
            if (EndLevelPanel* panel = self.Get()) panel->DoEndLevelOperations();
        });
    } else {
        // With no fader wired the level ends at once, within the button press.
        DoEndLevelOperations();
    }
}

void EndLevelPanel::GoToMainScreen() {
    // A press while the fader already passes a dismiss changes nothing, as a second dismiss does.
    const ScreenFader* fader = m_screenFader.Get();
    if (!m_isLevelSucceeded || (fader && fader->IsPassing())) return;
    // Must be set before the dismiss, which without a fader runs DoEndLevelOperations immediately.
    m_toMainScreen = true;
    DismissEndLevelPanel();
}

// Closes the finished level first and only then moves on: to the next level or the main screen
// after a win, to the main screen after a loss.
void EndLevelPanel::DoEndLevelOperations() {
    SetActive(m_endLevelPanel, false);
    gameplay::GameController* controller = m_gameController.Get();
    if (controller) controller->EndLevel();
    // Copied and cleared before use, so the choice holds for this dismiss only and the next win
    // goes on to the next level by default.
    const bool toMainScreen = m_toMainScreen;
    m_toMainScreen = false;
    if (m_isLevelSucceeded) {
        m_isSecondChanceUsed = false;
        if (controller && toMainScreen)
            controller->SetCurrentGameState(gameplay::GameController::GameState::Ready);
        else if (controller)
            controller->StartLevel();
    } else {
        ++m_gameFailCount;
        // With the interval at 10, the tenth dismissed loss shows the ad and the count starts
        // over. Wins in between do not reset it, and an interval of zero or less never matches.
        if (m_gameFailCount == m_interstitialAdInterval) {
            if (ads::AdManager* adManager = Ads()) adManager->ShowInterAd();
            m_gameFailCount = 0;
        }
        m_isSecondChanceUsed = false;
        if (controller) controller->SetCurrentGameState(gameplay::GameController::GameState::Ready);
    }
    // Comes last, as it runs OnDisable, which destroys the banner and unbinds the buttons.
    gameObject().SetActive(false);
}

}  // namespace ui
