#pragma once

namespace engine {

// Installs the browser's vibrator as the engine's vibration device: navigator.vibrate, where the
// browser has one (Android's); elsewhere the calls do nothing, as on the desktop.
void InstallWebVibration();

}  // namespace engine
