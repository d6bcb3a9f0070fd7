#pragma once

#include <string>

namespace engine {

// What the libraries under SDL read from the environment when the display opens, set up for a
// game that takes no text and talks to no desktop service it would have to start itself. It
// changes the environment, so it runs before the game starts any thread of its own.
//
// - The session bus: with none named and none at its usual place, libdbus forks the game to run
//   dbus-launch, which waits for the child and, where it is installed, leaves a bus running
//   after the game. A bus started that way has none of the services SDL would ask it (the
//   screen saver's inhibition, an input method), so the game says there is no bus instead.
// - Compose sequences: Xlib's input method reads the locale's whole compose table (thousands
//   of lines, 10-20 ms of the start) while SDL opens the display. The game reads keys and
//   pointers only, never text, so the table it gets is empty. Keys arrive as before.
void PrepareDisplayEnvironment();

// Whether libdbus finds a session bus without starting one: the address named in
// DBUS_SESSION_BUS_ADDRESS, or the socket "bus" in XDG_RUNTIME_DIR. Either may be null.
bool SessionBusNamed(const char* address, const char* runtimeDir);

}  // namespace engine
