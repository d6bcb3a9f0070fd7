// The preference store's file reader: any text either loads or is refused, and what loads saves
// to a text that loads back to the same values, byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PreferenceStore store;
    std::string reason;
    if (!store.LoadText(text, reason)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::string saved = store.ToText();
    engine::PreferenceStore again;
    if (!again.LoadText(saved, reason)) std::abort();
    if (again.ToText() != saved) std::abort();
    return 0;
}
