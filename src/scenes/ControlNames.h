#pragma once

// The names of the controls that a player's finger is found for by name: the scenes name them, the
// bot looks them up as a test robot would.
namespace scenes::names {

inline constexpr const char* kSecondChanceButton = "SecondChanceButton";
inline constexpr const char* kNoThanksButton = "NoThanksButton";
inline constexpr const char* kTripleGoldButton = "TripleGoldButton";
inline constexpr const char* kDismissButton = "DismissButton";
inline constexpr const char* kMainScreenButton = "MainScreenButton";
inline constexpr const char* kAdCloseButton = "AdCloseButton";
inline constexpr const char* kPrivacyCloseButton = "PrivacyCloseButton";

}  // namespace scenes::names
