#pragma once

namespace engine {

class World;

// Installs the browser's vibrator as `world`'s vibration device: navigator.vibrate, where the
// browser has one (Android's); elsewhere the calls do nothing, as on the desktop.
void InstallWebVibration(World& world);

}  // namespace engine
