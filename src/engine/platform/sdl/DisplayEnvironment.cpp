#include "engine/platform/sdl/DisplayEnvironment.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace engine {

bool SessionBusNamed(const char* address, const char* runtimeDir) {
    if (address && *address) return true;
    if (!runtimeDir || !*runtimeDir) return false;
    const std::string socket = std::string(runtimeDir) + "/bus";
    struct stat info {};
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void PrepareDisplayEnvironment() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // An address of a kind libdbus does not know: it answers "no bus" at once.
    if (!SessionBusNamed(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
}

}  // namespace engine
