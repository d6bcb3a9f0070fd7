#pragma once

// What draws over what, back to front, in one list. Sprites and world text sort by these orders;
// UI canvases draw over the whole field, in their own order.
namespace scenes::draw {

// ---- The field (sprite and text sorting orders) ------------------------------------------------
inline constexpr int kBackground = -100;  // the two scrolling background tiles
inline constexpr int kFloor = -50;
inline constexpr int kBlock = 0;
inline constexpr int kBullet = 4;
inline constexpr int kBlockLabel = 5;  // a block's number, over every block and bullet
inline constexpr int kShooter = 6;
inline constexpr int kForceField = 7;  // over the shooter it guards
inline constexpr int kCoin = 8;
inline constexpr int kCoinGlint = 9;        // the untinted light over a coin
inline constexpr int kGemGainSparkle = 30;  // the pick-up effect, over everything on the field
inline constexpr int kGemGainText = 31;

// ---- The screens (canvas sorting orders) -------------------------------------------------------
inline constexpr int kHudCanvas = 0;
inline constexpr int kMainScreenCanvas = 0;
inline constexpr int kPauseCanvas = 5;  // "PAUSED" over the dimmed field of a held level
inline constexpr int kEndLevelCanvas = 10;
inline constexpr int kAdBannerCanvas = 20;     // the banner, at the bottom, over the results
inline constexpr int kScreenFaderCanvas = 90;  // the fader's overlay, over every control
inline constexpr int kAdCardCanvas = 100;      // a full-screen ad, over everything

}  // namespace scenes::draw
