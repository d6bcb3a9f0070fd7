#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/platform/FieldLayout.h"
#include "engine/ui/Canvas.h"
#include "gameplay/Constants.h"

// The game's tuning and layout values, in one place. Everything the scenes configure reads from
// here; change a number here and the game changes with it.
namespace scenes::tuning {

// ---- View --------------------------------------------------------------------------------------
// Half the view's height in world units: shows the shooter's line (-5.6) and blocks waiting as
// high as 6.5, with room for the largest block's bounce. It is the field's height, which the
// pictures are painted to, so it is kept beside the field's shape in the engine.
inline constexpr float kCameraSize = engine::FieldLayout::kWorldHalfHeight;
// Half the view's width on a 9:16 screen: the walls stand just outside it.
inline constexpr float kFieldHalfWidth = engine::FieldLayout::kWorldHalfWidth;
inline constexpr engine::Color kSkyColor{0.06f, 0.07f, 0.12f, 1.0f};

// ---- Physics -----------------------------------------------------------------------------------
inline constexpr engine::Vec2 kGravity{0.0f, -9.81f};
// What Box2D's pools are grown to before the first level, so play never grows them. The late
// game (levels 110 to 112, gold multiplier 5.2, fire speed 70) holds up to 219 bodies and 119
// contacts at once; a block there throws out up to 116 coins in one place, and the step after
// finds between 6,900 and 10,400 overlapping pairs. Coins per block grow with the level times
// the multiplier, and the pairs with the square of the coins: 32,768 pairs hold about 200 coins
// thrown out at once (level 150 at a multiplier of 6.7).
inline constexpr int kReservedBodies = 512;
inline constexpr int kReservedContacts = 512;
inline constexpr int kReservedPairs = 32768;
// Routines running at once, for which frames are made before the first level: up to 117 in the
// late game (a coin's timer or fade each), of frames under 128 bytes (256 leaves room for other
// compilers' frame layouts).
inline constexpr std::size_t kReservedRoutines = 384;
inline constexpr std::size_t kReservedRoutineBytes = 256;

// Which kinds of object touch which.
enum Layer : int {
    kDefaultLayer = 0,
    kBlockLayer = 8,
    kBulletLayer = 9,
    kCoinLayer = 10,
    kShooterLayer = 11,
    kWallLayer = 12,
    kGroundLayer = 13,
    kBulletDestroyerLayer = 14,
};
struct LayerPair {
    int a;
    int b;
};
// Every pair not listed passes through: blocks overlap each other (depth layers of the field),
// bullets fly through coins and each other, coins roll under blocks.
inline constexpr std::array<LayerPair, 8> kTouchingLayers{{
    {kBlockLayer, kWallLayer},
    {kBlockLayer, kGroundLayer},
    {kBlockLayer, kBulletLayer},
    {kBlockLayer, kShooterLayer},
    {kCoinLayer, kWallLayer},
    {kCoinLayer, kGroundLayer},
    {kCoinLayer, kShooterLayer},
    {kBulletLayer, kBulletDestroyerLayer},
}};

// ---- Field -------------------------------------------------------------------------------------
inline constexpr float kWallWidth = 1.0f;
inline constexpr float kWallHeight = 60.0f;
inline constexpr float kGroundTop = -6.3f;
inline constexpr float kGroundHeight = 2.0f;
inline constexpr float kGroundWidth = 30.0f;
inline constexpr float kBulletDestroyerY = kCameraSize + 1.5f;  // just above the view's top edge
inline constexpr float kBoundaryBounciness = 0.0f;              // blocks and coins bring their own
inline constexpr float kBoundaryFriction = 0.0f;
// The floor grips coins (they come to rest where the cannon can reach them); blocks have no
// friction of their own, so they keep rolling and bouncing as before.
inline constexpr float kGroundFriction = 0.6f;

// ---- Blocks ------------------------------------------------------------------------------------
// Radii by size (Small, Medium, Big, Huge): the same as the entry drop offsets (0.4 to 1.6), so a
// block is wholly on screen when it drops.
inline constexpr std::array<float, 4> kBlockRadius{
    gameplay::Constants::SMALL_BLOCK_SIZE_MULTIPLIER / 10.0f,
    gameplay::Constants::MEDIUM_BLOCK_SIZE_MULTIPLIER / 10.0f,
    gameplay::Constants::BIG_BLOCK_SIZE_MULTIPLIER / 10.0f,
    gameplay::Constants::HUGE_BLOCK_SIZE_MULTIPLIER / 10.0f,
};
inline constexpr std::array<float, 4> kBlockMass{0.5f, 0.7f, 0.85f, 1.0f};
// Elastic: a block bounces back to the height it fell from.
inline constexpr float kBlockBounciness = 1.0f;
inline constexpr float kBlockFriction = 0.0f;
inline constexpr float kBlockLabelSize = 0.55f;  // label line height per world unit of radius
inline constexpr float kHitPulseSeconds = 0.12f;
inline constexpr float kHitPulseScale = 0.88f;
// Each background brings its own block set: the colour schemes of the four sizes (Small,
// Medium, Big, Huge) and the colour of the numbers, over the same sizes and points.
inline constexpr std::array<std::array<int, 4>, 6> kBlockSchemesByBackground{{
    {2, 1, 0, 3},
    {4, 3, 2, 5},
    {6, 5, 4, 7},
    {0, 7, 6, 1},
    {4, 0, 5, 1},
    {7, 2, 3, 6},
}};
inline constexpr std::array<engine::Color, 6> kBlockLabelColorByBackground{{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.96f, 0.8f, 1.0f},
    {0.85f, 0.97f, 1.0f, 1.0f},
    {1.0f, 0.9f, 0.97f, 1.0f},
    {1.0f, 0.9f, 0.75f, 1.0f},
    {0.88f, 1.0f, 0.84f, 1.0f},
}};
inline constexpr std::array<engine::Color, 4> kExplosionColorBySize{{
    {0.55f, 1.0f, 0.75f, 1.0f},
    {0.45f, 0.75f, 1.0f, 1.0f},
    {1.0f, 0.55f, 0.45f, 1.0f},
    {0.8f, 0.55f, 1.0f, 1.0f},
}};

// ---- Coins -------------------------------------------------------------------------------------
inline constexpr float kCoinSize = 0.42f;
inline constexpr float kCoinMass = 1.5f;
inline constexpr float kCoinBounciness = 0.35f;
inline constexpr float kCoinFriction = 0.4f;
// Coins made when the game scene starts, for the most out at once. Measured late games: level
// 110 at the fire speed, power and multiplier of a long run's upgrades, and a long run's levels
// 100 to 150.
inline constexpr int kCoinPoolSize = 600;

// ---- Shooter -----------------------------------------------------------------------------------
inline constexpr float kShooterY = -5.6f;
inline constexpr engine::Vec2 kShooterHitBox{1.1f, 1.0f};
// The bullet's launch force (shooter::Bullet::kLaunchForce) over one physics step
// (engine::Time::kFixedDeltaTime), divided by this mass, is its speed: the view's height in under
// a second.
inline constexpr float kBulletMass = 0.0016f;
inline constexpr engine::Vec2 kBulletHitBox{0.16f, 0.36f};
inline constexpr int kGemGainEffects = 4;
inline constexpr float kGemGainSeconds = 0.7f;
inline constexpr float kGemGainRise = 1.2f;

// ---- Effects -----------------------------------------------------------------------------------
inline constexpr int kHitSparks = 6;
inline constexpr int kExplosionShards = 18;
inline constexpr int kWallSparks = 8;

// ---- HUD (reference pixels of a 1080 x 1920 screen, from the top centre) ------------------------
inline constexpr engine::Vec2 kHudBarPosition{0.0f, -150.0f};
inline constexpr engine::Vec2 kHudBarSize{640.0f, 48.0f};
inline constexpr float kHudBarInset = 4.0f;  // the fill sits this far inside the back
inline constexpr float kHudBarCaps = 20.0f;  // the rounded ends, kept when the bar stretches
inline constexpr float kHudLevelBadgeOffset = 390.0f;  // current and next level, either side
inline constexpr float kHudLevelFont = 56.0f;
inline constexpr engine::Vec2 kHudScorePosition{0.0f, -270.0f};
inline constexpr float kHudScoreFont = 110.0f;
inline constexpr engine::Vec2 kHudGoldPosition{-40.0f, -24.0f};  // from the top right corner
inline constexpr float kHudGoldFont = 54.0f;
inline constexpr float kHudGoldIcon = 64.0f;
inline constexpr engine::Vec2 kHudLevelPosition{40.0f, -24.0f};  // from the top left corner
inline constexpr float kHudSmallFont = 44.0f;
inline constexpr engine::Color kHudBarColor{1.0f, 0.78f, 0.25f, 1.0f};

// ---- Main screen -------------------------------------------------------------------------------
inline constexpr engine::Vec2 kTitlePosition{0.0f, 420.0f};  // from the centre
inline constexpr float kTitleFont = 150.0f;
inline constexpr engine::Color kTitleColor{1.0f, 0.82f, 0.3f, 1.0f};
// The middle of the screen stays free of controls: a tap there starts a level.
inline constexpr engine::Vec2 kTapHintPosition{0.0f, 40.0f};
inline constexpr float kTapHintFont = 56.0f;
inline constexpr engine::Color kTapHintColor{0.95f, 0.97f, 1.0f, 1.0f};
// Gold, level and best score, side by side under the title.
inline constexpr engine::Vec2 kSummaryPosition{0.0f, 210.0f};
inline constexpr float kSummaryStep = 340.0f;
inline constexpr engine::Vec2 kSummaryCellSize{320.0f, 150.0f};
inline constexpr float kSummaryCaptionFont = 40.0f;
inline constexpr float kSummaryValueFont = 72.0f;
inline constexpr engine::Color kSummaryCaptionColor{0.7f, 0.76f, 0.9f, 1.0f};
// Settings, cannons and backgrounds, in a row above the upgrade panel (from the bottom centre).
inline constexpr float kMenuButtonsY = 780.0f;
inline constexpr float kMenuButtonStep = 350.0f;
inline constexpr engine::Vec2 kMenuButtonSize{320.0f, 190.0f};
inline constexpr float kMenuButtonIcon = 100.0f;
inline constexpr float kMenuButtonFont = 32.0f;
inline constexpr engine::Color kSettingsButtonColor{0.45f, 0.55f, 0.95f, 1.0f};
inline constexpr engine::Color kShootersButtonColor{0.95f, 0.58f, 0.3f, 1.0f};
inline constexpr engine::Color kBackgroundsButtonColor{0.3f, 0.75f, 0.68f, 1.0f};

// ---- Menus -------------------------------------------------------------------------------------
// The settings drawer hangs from the top edge; the menu itself slides it between its closed and
// open positions, so only its lowest kDrawerVisible pixels ever show.
inline constexpr engine::Vec2 kDrawerSize{930.0f, 490.0f};
inline constexpr float kDrawerVisible = 300.0f;
inline constexpr float kDrawerControlStep = 300.0f;
inline constexpr engine::Vec2 kDrawerControlSize{260.0f, 220.0f};
inline constexpr float kDrawerCaptionFont = 36.0f;
inline constexpr engine::Vec2 kSwitchPillSize{150.0f, 70.0f};
inline constexpr engine::Color kSwitchOnColor{0.3f, 0.78f, 0.42f, 1.0f};
inline constexpr engine::Color kSwitchOffColor{0.9f, 0.42f, 0.4f, 1.0f};
inline constexpr engine::Color kDrawerControlColor{0.32f, 0.38f, 0.62f, 1.0f};
inline constexpr engine::Vec2 kPrivacyPosition{
    0.0f, -430.0f};  // from the top centre, under the drawer's tab
inline constexpr engine::Vec2 kPrivacySize{960.0f, 760.0f};
inline constexpr float kPrivacyTitleFont = 64.0f;
inline constexpr float kPrivacyTextFont = 44.0f;
inline constexpr float kPrivacyCloseY = 90.0f;  // from the panel's bottom
inline constexpr engine::Vec2 kPrivacyCloseSize{360.0f, 110.0f};
inline constexpr engine::Vec2 kDrawerCloseSize{220.0f, 100.0f};
inline constexpr float kDrawerCloseInset = 30.0f;  // from the drawer's right edge
// The shops: a panel over a dimmed screen, the catalog's grid in it, a button to close it.
// Dark enough that the main screen's captions do not read through around the panel.
inline constexpr engine::Color kShopBackdropColor{0.0f, 0.0f, 0.05f, 0.82f};
inline constexpr engine::Vec2 kShopPanelSize{960.0f, 1440.0f};
inline constexpr float kShopTitleFont = 80.0f;
inline constexpr engine::Vec2 kShopGridPosition{0.0f, -200.0f};  // from the panel's top
inline constexpr engine::Vec2 kShopGridSize{840.0f, 940.0f};
inline constexpr engine::Vec2 kShooterCellSize{250.0f, 250.0f};
inline constexpr int kShooterColumns = 3;
inline constexpr engine::Vec2 kBackgroundCellSize{175.0f, 312.0f};
inline constexpr int kBackgroundColumns = 4;
inline constexpr engine::Vec2 kShopCellSpacing{45.0f, 40.0f};
inline constexpr engine::Vec2 kShopCloseButtonSize{480.0f, 140.0f};
inline constexpr engine::Color kPauseDimColor{0.0f, 0.0f, 0.05f, 0.72f};
inline constexpr float kPauseTitleFont = 120.0f;
inline constexpr float kPauseHintFont = 56.0f;
inline constexpr float kShopCloseButtonY = 110.0f;  // from the panel's bottom
inline constexpr float kShopGoldY = 250.0f;         // the gold line, from the panel's bottom
inline constexpr engine::Vec2 kShopGoldSize{420.0f, 80.0f};
inline constexpr float kShopGoldIcon = 60.0f;
inline constexpr float kShopGoldFont = 56.0f;

// ---- End-level panel ---------------------------------------------------------------------------
inline constexpr float kResultsPanelSlice = 40.0f;
inline constexpr float kResultsTitleFont = 72.0f;
inline constexpr float kResultsRowFont = 60.0f;
inline constexpr float kButtonSlice = 32.0f;
inline constexpr engine::Color kWonTitleColor{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr engine::Color kLostTitleColor{1.0f, 0.45f, 0.4f, 1.0f};
inline constexpr engine::Color kContinueButtonColor{0.35f, 0.8f, 0.45f, 1.0f};

// The second-chance offer and the results, in reference pixels from the panel's centre.
// The second-chance offer, over the slowed field.
// Dark enough that the balls rolling on behind the offer do not show through its words.
inline constexpr engine::Color kOfferBackdrop{0.02f, 0.03f, 0.08f, 0.8f};
inline constexpr float kOfferTitleY = 470.0f;
inline constexpr float kOfferTitleFont = 96.0f;
inline constexpr float kOfferLineY = 350.0f;
inline constexpr float kOfferLineFont = 50.0f;
inline constexpr float kOfferButtonY = 20.0f;
inline constexpr float kRingSize = 460.0f;  // the countdown ring round the button
inline constexpr float kOfferButtonSize = 350.0f;
inline constexpr engine::Color kRingColor{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr engine::Color kOfferButtonColor{0.3f, 0.78f, 0.42f, 1.0f};
inline constexpr float kOfferButtonFont = 60.0f;
inline constexpr float kAdTagFont = 40.0f;
inline constexpr engine::Vec2 kSkipSize{440.0f, 110.0f};
inline constexpr float kSkipY = -420.0f;
inline constexpr float kSkipFont = 54.0f;
inline constexpr engine::Color kSkipColor{0.45f, 0.48f, 0.6f, 1.0f};

// The results.
inline constexpr engine::Vec2 kResultsSize{860.0f, 1280.0f};
inline constexpr float kResultsTitleY = 445.0f;
inline constexpr float kResultsFirstRowY = 280.0f;  // rows go down from here
inline constexpr float kResultsRowStep = 110.0f;
inline constexpr engine::Vec2 kTripleGoldSize{560.0f, 130.0f};
inline constexpr float kTripleGoldY = -215.0f;
inline constexpr engine::Color kTripleGoldColor{0.95f, 0.68f, 0.2f, 1.0f};
inline constexpr engine::Vec2 kDismissSize{560.0f, 140.0f};
inline constexpr float kDismissY = -395.0f;
inline constexpr engine::Vec2 kResultsMenuSize{360.0f, 100.0f};
inline constexpr float kResultsMenuY = -545.0f;
inline constexpr float kResultsMenuFont = 46.0f;
inline constexpr engine::Color kResultsMenuColor{0.45f, 0.48f, 0.6f, 1.0f};

// The screen fader's overlay: opaque night blue, only its alpha changes.
inline constexpr engine::Color kFaderColor{0.02f, 0.02f, 0.05f, 0.0f};

// ---- Test advertisements -----------------------------------------------------------------------
// The SDK's banner is 320 x 50 of its units (density-independent pixels); the reference screen
// is 360 of them wide, so one unit is three reference pixels.
inline constexpr float kSdkUnit = engine::ui::Canvas::kReferenceWidth / 360.0f;
inline constexpr engine::Vec2 kBannerSize{320.0f * kSdkUnit, 50.0f * kSdkUnit};
inline constexpr engine::Color kBannerColor{0.93f, 0.93f, 0.96f, 1.0f};
inline constexpr engine::Color kBannerTextColor{0.15f, 0.17f, 0.25f, 1.0f};
inline constexpr float kBannerFont = 40.0f;

inline constexpr engine::Color kCardColor{0.07f, 0.08f, 0.14f, 1.0f};
inline constexpr engine::Color kCardBadgeColor{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr float kCardBadgeFont = 120.0f;
inline constexpr float kCardTitleFont = 72.0f;
inline constexpr float kCardLineFont = 46.0f;
inline constexpr float kCardCountdownFont = 64.0f;
inline constexpr engine::Vec2 kAdCloseSize{300.0f, 120.0f};
inline constexpr engine::Vec2 kAdCloseMargin{40.0f, 60.0f};
inline constexpr engine::Color kAdCloseColor{0.55f, 0.58f, 0.7f, 1.0f};

// ---- Sound -------------------------------------------------------------------------------------
inline constexpr int kEffectSources = 8;  // one-shot effects at once; more are dropped
inline constexpr float kFireVolume = 0.35f;
inline constexpr float kHitVolume = 0.5f;

// ---- Catalog -----------------------------------------------------------------------------------
// Prices climb with what a player earns over the first 50 levels: the second cannon after a few
// levels, the last ones around level 50. ID 0 of each kind is the free start.
inline constexpr std::array<int, 8> kShooterPrices{0, 80, 250, 900, 3000, 8000, 20000, 45000};
inline constexpr std::array<int, 6> kBackgroundPrices{0, 150, 700, 4000, 15000, 50000};
inline constexpr std::array<float, 6> kBackgroundSlideSpeed{0.35f, 0.25f, 0.4f, 0.3f, 0.5f, 0.2f};

// ---- Shops (reference pixels) ------------------------------------------------------------------
inline constexpr engine::Vec2 kShopButtonSize{300.0f, 300.0f};
// The picture spans this share of the button (from its bottom left), above the price.
inline constexpr engine::Vec2 kShopPictureAnchorMin{0.1f, 0.26f};
inline constexpr engine::Vec2 kShopPictureAnchorMax{0.9f, 0.94f};
inline constexpr float kShopPriceBottom = 14.0f;  // the price line's bottom above the button's
inline constexpr float kShopPriceFont = 38.0f;
inline constexpr float kShopPriceX = 22.0f;  // the price line's centre, right of the gem
inline constexpr engine::Color kShopButtonColor{0.24f, 0.27f, 0.4f, 1.0f};
inline constexpr engine::Color kShopOutlineColor{1.0f, 0.84f, 0.3f, 1.0f};

// ---- Upgrade panel (reference pixels, on the main screen) --------------------------------------
// From the bottom centre, above the cannon's line, so the cannon shows under the main screen.
inline constexpr engine::Vec2 kUpgradePanelPosition{0.0f, 380.0f};
inline constexpr engine::Vec2 kUpgradePanelSize{1000.0f, 280.0f};
inline constexpr engine::Vec2 kUpgradeButtonSize{310.0f, 270.0f};
inline constexpr float kUpgradeButtonStep = 335.0f;  // centre to centre
inline constexpr float kUpgradeCaptionFont = 38.0f;
inline constexpr float kUpgradeValueFont = 56.0f;
// Right of the icon: the value now, small and dim, over the one the next purchase gives.
inline constexpr engine::Vec2 kUpgradeCurrentPosition{-5.0f, 62.0f};
inline constexpr engine::Vec2 kUpgradeCurrentSize{150.0f, 40.0f};
inline constexpr float kUpgradeCurrentFont = 30.0f;
inline constexpr const char* kUpgradeCurrentLead = "NOW ";
inline constexpr engine::Color kUpgradeCurrentColor{0.82f, 0.85f, 0.95f, 0.85f};
inline constexpr engine::Vec2 kUpgradeNextPosition{-5.0f, 12.0f};
inline constexpr engine::Vec2 kUpgradeNextSize{150.0f, 66.0f};
inline constexpr float kUpgradePriceFont = 48.0f;
inline constexpr std::array<engine::Color, 3> kUpgradeButtonColor{{
    {0.95f, 0.55f, 0.25f, 1.0f},  // fire speed
    {0.9f, 0.35f, 0.45f, 1.0f},   // fire power
    {0.35f, 0.75f, 0.45f, 1.0f},  // gold multiplier
}};

}  // namespace scenes::tuning
