#include "engine/replay/InputRecording.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Base64.h"

namespace engine {

namespace {
constexpr const char* kMagic = "splitfire-recording";
constexpr uint64_t kFnvOffset = 14695981039346656037ull;

uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Reads the words of one frame line; every number must be there and be whole.
class Words {
  public:
    explicit Words(const std::string& line) : m_in(line) {}
    bool Text(std::string& out) { return static_cast<bool>(m_in >> out); }
    bool Int(long long& out, long long min, long long max) {
        std::string word;
        if (!(m_in >> word)) return false;
        char* end = nullptr;
        errno = 0;
        out = std::strtoll(word.c_str(), &end, 10);
        return errno == 0 && *end == '\0' && out >= min && out <= max;
    }
    bool Real(double& out) {
        std::string word;
        if (!(m_in >> word)) return false;
        char* end = nullptr;
        out = std::strtod(word.c_str(), &end);
        return *end == '\0' && std::isfinite(out);
    }
    bool AtEnd() {
        std::string rest;
        return !(m_in >> rest);
    }

  private:
    std::istringstream m_in;
};

bool ParseFrame(const std::string& line, Recording::Frame& frame) {
    Words w(line);
    std::string tag;
    long long width, height, app, keys, mouse, count;
    double mx, my;
    if (!w.Text(tag) || tag != "f" || !w.Real(frame.delta) || frame.delta < 0 || frame.delta > 60 ||
        !w.Int(width, 1, 1 << 16) || !w.Int(height, 1, 1 << 16) || !w.Int(app, 0, 3) ||
        !w.Int(keys, 0, 3) || !w.Int(mouse, 0, 511) || !w.Real(mx) || !w.Real(my) ||
        !w.Int(count, 0, InputFrame::kMaxTouches))
        return false;
    frame.width = static_cast<int>(width);
    frame.height = static_cast<int>(height);
    frame.events.pause = app & 1;
    frame.events.resume = app & 2;
    InputFrame& input = frame.input;
    input.escapeDown = keys & 1;
    input.f11Down = keys & 2;
    for (size_t b = 0; b < InputFrame::kMouseButtons; ++b) {
        input.mouseDown[b] = mouse & (1 << b);
        input.mouseHeld[b] = mouse & (1 << (b + 3));
        input.mouseUp[b] = mouse & (1 << (b + 6));
    }
    input.mousePosition = {static_cast<float>(mx), static_cast<float>(my)};
    for (long long i = 0; i < count; ++i) {
        long long finger, phase;
        double x, y;
        if (!w.Int(finger, INT32_MIN, INT32_MAX) || !w.Real(x) || !w.Real(y) ||
            !w.Int(phase, 0, static_cast<long long>(TouchPhase::Canceled)))
            return false;
        input.AddTouch(static_cast<int>(finger), {static_cast<float>(x), static_cast<float>(y)},
                       static_cast<TouchPhase>(phase));
    }
    return w.AtEnd();
}

// "name value" with the name given; the value is the rest of the line.
bool HeaderValue(const std::string& line, const char* name, std::string& value) {
    size_t n = std::strlen(name);
    if (line.compare(0, n, name) != 0 || line.size() <= n + 1 || line[n] != ' ') return false;
    value = line.substr(n + 1);
    return true;
}
}  // namespace

Result<Recording> Recording::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Fail("cannot read the recording " + file.string() + ": " +
                    std::generic_category().message(errno));
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    const std::string name = "the recording " + file.string();

    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));  // no line feed: cut off while written
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string value;
    if (lines.empty() || !HeaderValue(lines[0], kMagic, value)) {
        return Fail(name + " is not a Splitfire recording");
    }
    const bool hasAds = value == std::to_string(kFormat);
    if (!hasAds && value != "1") {
        return Fail(name + " has format " + value.substr(0, 20) + "; this build reads format " +
                    std::to_string(kFormat));
    }
    if (lines.size() < 4 || !HeaderValue(lines[1], "rules", value)) {
        return Fail(name + " is truncated in its header");
    }
    if (value != std::to_string(kRules)) {
        return Fail(name + " was made with game rules " + value.substr(0, 20) +
                    "; this build plays rules " + std::to_string(kRules) +
                    " and would replay "
                    "another game");
    }

    Recording recording;
    size_t line = 2;
    char* end = nullptr;
    if (!HeaderValue(lines[line], "seed", value) ||
        (recording.seed = std::strtoull(value.c_str(), &end, 10), *end != '\0')) {
        return Fail(name + " line 3: no seed");
    }
    ++line;
    std::optional<std::string> prefs;
    if (!HeaderValue(lines[line], "prefs", value) || !(prefs = Base64::Decode(value))) {
        if (lines[line] != "prefs") {
            return Fail(name + " line 4: the starting preferences cannot be read");
        }
        prefs = std::string();
    }
    recording.prefs = std::move(*prefs);
    ++line;
    if (hasAds) {
        Words w(line < lines.size() ? lines[line] : std::string());
        std::string tag;
        long long closes = 0;
        if (!w.Text(tag) || tag != "ads" || !w.Text(recording.ads.fill) || !w.Int(closes, 0, 1) ||
            !w.AtEnd()) {
            return Fail(name + " line " + std::to_string(line + 1) + ": no ads line");
        }
        recording.ads.cardsCloseThemselves = closes == 1;
        ++line;
    }

    uint64_t checksum = kFnvOffset;
    for (size_t i = 0; i < line; ++i)
        checksum = Fnv1a(checksum, lines[i] + "\n");
    for (; line < lines.size(); ++line) {
        const std::string& l = lines[line];
        if (l.starts_with("end ")) {
            Words w(l);
            std::string tag, sum;
            long long frames;
            if (!w.Text(tag) || !w.Int(frames, 0, INT64_MAX) || !w.Text(sum) || !w.AtEnd()) {
                return Fail(name + " line " + std::to_string(line + 1) + ": a broken end line");
            }
            char expected[24];
            std::snprintf(expected, sizeof expected, "%016" PRIx64, checksum);
            if (sum != expected || static_cast<size_t>(frames) != recording.frames.size() ||
                line + 1 != lines.size()) {
                return Fail(name +
                            " was changed after it was recorded (its checksum does not match)");
            }
            return recording;
        }
        Recording::Frame frame;
        if (!ParseFrame(l, frame)) {
            if (line + 1 == lines.size()) break;  // the last line, cut off
            return Fail(name + " line " + std::to_string(line + 1) + ": not a frame");
        }
        recording.frames.push_back(frame);
        checksum = Fnv1a(checksum, l + "\n");
    }
    return Fail(name + " is truncated after " + std::to_string(recording.frames.size()) +
                " frames (it has no end line: the game did not finish writing it)");
}

InputRecorder::~InputRecorder() {
    if (m_out) std::fclose(m_out);
}

Status InputRecorder::Open(const std::filesystem::path& file, uint64_t seed,
                           const std::string& prefs, const Recording::Ads& ads) {
    m_out = std::fopen(file.c_str(), "wb");
    if (!m_out)
        return Fail("cannot write the recording " + file.string() + ": " +
                    std::generic_category().message(errno));
    m_file = file;
    m_checksum = kFnvOffset;
    Write(std::string(kMagic) + " " + std::to_string(Recording::kFormat));
    Write("rules " + std::to_string(Recording::kRules));
    Write("seed " + std::to_string(seed));
    Write("prefs " + Base64::Encode(prefs));
    Write("ads " + ads.fill + " " + (ads.cardsCloseThemselves ? "1" : "0"));
    if (!m_out) return Fail("cannot write the recording " + file.string());
    return {};
}

void InputRecorder::Write(const std::string& line) {
    if (!m_out) return;
    std::string text = line + "\n";
    m_checksum = Fnv1a(m_checksum, text);
    if (std::fwrite(text.data(), 1, text.size(), m_out) != text.size()) {
        Log::Error("Could not write the recording " + m_file.string() + ": " +
                   std::generic_category().message(errno) + "; recording stops.");
        std::fclose(m_out);
        m_out = nullptr;
    }
}

void InputRecorder::OnFrame(double delta, const InputFrame& input, const PlatformEvents& events) {
    if (!m_out) return;
    int mouse = 0;
    for (size_t b = 0; b < InputFrame::kMouseButtons; ++b)
        mouse |= (input.mouseDown[b] << b) | (input.mouseHeld[b] << (b + 3)) |
                 (input.mouseUp[b] << (b + 6));
    std::string line = "f " + Hex(delta) + " " + std::to_string(m_screen.Width()) + " " +
                       std::to_string(m_screen.Height()) + " " +
                       std::to_string(int(events.pause) + 2 * int(events.resume)) + " " +
                       std::to_string(int(input.escapeDown) + 2 * int(input.f11Down)) + " " +
                       std::to_string(mouse) + " " + Hex(input.mousePosition.x) + " " +
                       Hex(input.mousePosition.y) + " " + std::to_string(input.touchCount);
    for (int i = 0; i < input.touchCount; ++i) {
        const Touch& t = input.touches[static_cast<size_t>(i)];
        line += " " + std::to_string(t.fingerId) + " " + Hex(t.position.x) + " " +
                Hex(t.position.y) + " " + std::to_string(static_cast<int>(t.phase));
    }
    Write(line);
    ++m_entries;
}

void InputRecorder::OnEnd(int64_t) {
    if (!m_out || m_ended) return;
    m_ended = true;
    char sum[24];
    std::snprintf(sum, sizeof sum, "%016" PRIx64, m_checksum);
    // The entries, not the frames run: a poll that paused the app is an entry of its own.
    Write("end " + std::to_string(m_entries) + " " + sum);
    if (m_out && std::fclose(m_out) != 0)
        Log::Error("Could not write the recording " + m_file.string() + ": " +
                   std::generic_category().message(errno));
    m_out = nullptr;
}

Status ReplayPlatform::Init() {
    // The game boots before the first frame: on the screen the recording starts with.
    if (!m_recording.frames.empty())
        m_screen.SetSize(m_recording.frames[0].width, m_recording.frames[0].height);
    return {};
}

void ReplayPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    if (m_next >= m_recording.frames.size()) {
        input = InputFrame{};
        events.quit = true;
        return;
    }
    const Recording::Frame& frame = m_recording.frames[m_next++];
    input = frame.input;
    events.pause = frame.events.pause;
    events.resume = frame.events.resume;
    m_screen.SetSize(frame.width, frame.height);
}

double ReplayPlatform::FrameDelta() {
    return m_next == 0 ? 1.0 / 60.0 : m_recording.frames[m_next - 1].delta;
}

}  // namespace engine
