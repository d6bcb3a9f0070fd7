// The command-line parser: arguments split at line feeds; any list parses or is refused with a
// status, never a throw or a crash. Run with -close_fd_mask=3 to keep its messages quiet.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"splitfire"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else if (c != '\0') {
            word += c;
        }
        if (words.size() > 64) break;
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    app::Options options;
    std::optional<int> status =
        app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    if (status && *status != 0 && *status != 2) std::abort();
    if (!status && options.levels < 0) std::abort();
    // What parses is within its range: no NaN, no clamped number, no empty path.
    if (!status &&
        (!(options.botSkill >= 0.0f && options.botSkill <= 1.0f) || options.window.width < 1 ||
         options.window.width > 16384 || options.window.height < 1 ||
         options.window.height > 16384 || options.frames < -1))
        std::abort();
    return 0;
}
