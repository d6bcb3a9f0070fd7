/*
 * Records a session's input to a text file and plays it back as a platform. InputRecorder writes a
 * header in Open, a line per OnFrame, and an end line with count and checksum in OnEnd.
 * Recording::Read checks the whole file once and rewinds it; FrameSource then reads the frames
 * again one by one as ReplayPlatform polls them, so they are not all held in memory. Writer and
 * reader must agree on line order, bit layout and hashed bytes.
 */
#include "engine/replay/InputRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Base64.h"
#include "engine/storage/FileAccess.h"

namespace engine {

namespace {
constexpr const char* kMagic = "splitfire-recording";
constexpr uint64_t kFnvOffset = 14695981039346656037ull;

// Carries a running FNV-1a hash on over more bytes: hashing "ab" and then "c" gives the same as
// hashing "abc" at once. The product wraps at 64 bits as the algorithm wants, and unsigned char
// keeps bytes above 127 from sign-extending.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Hexadecimal floating point loses no bits, so Words::Real gets back the very value that was
// recorded; 0.5 can be written as 0x1p-1.
std::string Hex(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Reads the words of one frame line; every number must be there and be whole.
class Words {
  public:
    // Reads `line` in place: a frame line costs no allocation, however many of them a long
    // recording has.
    explicit Words(std::string_view line) : m_rest(line) {}
    bool Text(std::string& out) {
        std::string_view word;
        if (!Next(word)) return false;
        out.assign(word);
        return true;
    }
    // Takes the next word only if all of it is a decimal number from min to max. strtoll sets
    // errno on overflow but does not clear it on success, so a stale error would make a good
    // number fail.
    bool Int(long long& out, long long min, long long max) {
        char buffer[32];
        if (!Terminated(buffer, sizeof buffer)) return false;
        char* end = nullptr;
        errno = 0;
        out = std::strtoll(buffer, &end, 10);
        return errno == 0 && *end == '\0' && out >= min && out <= max;
    }
    // Overflow gives infinity, and strtod also takes words such as nan; isfinite turns both down.
    bool Real(double& out) {
        char buffer[64];
        if (!Terminated(buffer, sizeof buffer)) return false;
        char* end = nullptr;
        out = std::strtod(buffer, &end);
        return *end == '\0' && std::isfinite(out);
    }
    bool AtEnd() {
        std::string_view word;
        return !Next(word);
    }

  private:
    static bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    // Takes the word off the front of m_rest whether or not the caller can use it. An empty word
    // means that only spaces were left.
    bool Next(std::string_view& word) {
        size_t start = 0;
        while (start < m_rest.size() && Space(m_rest[start]))
            ++start;
        size_t stop = start;
        while (stop < m_rest.size() && !Space(m_rest[stop]))
            ++stop;
        word = m_rest.substr(start, stop - start);
        m_rest.remove_prefix(stop);
        return !word.empty();
    }
    // The next word, terminated, in `buffer`; false when there is none or it does not fit.
    bool Terminated(char* buffer, size_t size) {
        std::string_view word;
        if (!Next(word) || word.size() >= size) return false;
        std::memcpy(buffer, word.data(), word.size());
        buffer[word.size()] = '\0';
        return true;
    }

    std::string_view m_rest;
};

// Reverses the line OnFrame writes: the tag f, delta, screen size, app bits, key bits, mouse bits,
// mouse position, touch count, then four words per touch. A word that is missing, left over or out
// of range fails the whole line, possibly with `frame` half filled, so callers must not use it
// then.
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
    // Down states start at bit 0, held at bit 3 and up at bit 6. A mouse value of 9 is 1 + 8:
    // button 0 went down and is held.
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
    // The length is tested before line[n] is read. With the name "seed", the line "seed 42" gives
    // "42".
    if (line.compare(0, n, name) != 0 || line.size() <= n + 1 || line[n] != ' ') return false;
    value = line.substr(n + 1);
    return true;
}

// The file's lines one at a time, with no more than one line in memory.
class LineReader {
  public:
    enum class Status { Line, End, TooLong, Failed };

    explicit LineReader(int fd) : m_fd(fd) {}
    // The next line without its line feed; a last line with none (cut off while written) counts.
    Status Next(std::string& line, size_t longest) {
        line.clear();
        for (;;) {
            // The buffer is used up and nothing more came: that is a read error, the end after a
            // line feed, or a last line without one, which is still handed out once.
            if (m_at == m_size && !Fill())
                return m_error                      ? Status::Failed
                       : line.empty() && !m_partial ? Status::End
                                                    : Finish();
            const char* begin = m_buffer + m_at;
            const char* feed = static_cast<const char*>(std::memchr(begin, '\n', m_size - m_at));
            size_t count = feed ? static_cast<size_t>(feed - begin) : m_size - m_at;
            // Tested before appending, so a file with no line feeds cannot make the string grow
            // past `longest`.
            if (line.size() + count > longest) return Status::TooLong;
            line.append(begin, count);
            m_at += count + (feed ? 1 : 0);
            m_partial = !feed;
            if (feed) return Status::Line;
        }
    }
    int Error() const { return m_error; }

  private:
    Status Finish() {
        m_partial = false;
        return Status::Line;
    }
    // True only when new bytes are in the buffer. Reading zero bytes means the end of the file and
    // leaves m_error at 0, which is how Next tells it from a failure.
    bool Fill() {
        for (;;) {
            ssize_t count = ::read(m_fd, m_buffer, sizeof m_buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) m_error = errno;
            m_at = 0;
            m_size = count > 0 ? static_cast<size_t>(count) : 0;
            m_total += m_size;
            if (m_total > Recording::kLargestFile) {
                m_error = EFBIG;  // it grew while being read
                return false;
            }
            return count > 0;
        }
    }

    int m_fd;
    char m_buffer[65536];
    size_t m_at = 0;
    size_t m_size = 0;
    uint64_t m_total = 0;
    bool m_partial = false;
    int m_error = 0;
};

// A frame line is far shorter: ten touches take about 400 bytes.
constexpr size_t kLongestFrameLine = 4096;
}  // namespace

// Owns the open file and hands out its frames from disk one at a time. Rewind must have succeeded
// before Reader() is used, since it makes the reader.
class Recording::FrameSource {
  public:
    FrameSource(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}
    ~FrameSource() { ::close(m_fd); }
    FrameSource(const FrameSource&) = delete;
    FrameSource& operator=(const FrameSource&) = delete;

    // Goes back to the first frame line, `offset` bytes into the file.
    bool Rewind(off_t offset) {
        if (::lseek(m_fd, offset, SEEK_SET) != offset) return false;
        // A new reader drops the old buffer and byte total, and leaves references from an earlier
        // Reader() call dangling.
        m_reader = std::make_unique<LineReader>(m_fd);
        return true;
    }
    // The next frame, or false at the end line (or where the file no longer reads as it did).
    bool Next(Frame& frame) {
        if (!m_reader || m_reader->Next(m_line, kLongestFrameLine) != LineReader::Status::Line)
            return Changed();
        if (m_line.starts_with("end ")) return false;
        frame = Frame{};
        return ParseFrame(m_line, frame) || Changed();
    }
    LineReader& Reader() { return *m_reader; }

  private:
    // Logs once and drops the reader, so later calls fail without another message. The result is
    // false for the callers to pass on.
    bool Changed() {
        if (!m_warned) Log::Error(m_name + " changed while it was replayed; the replay ends here");
        m_warned = true;
        m_reader.reset();
        return false;
    }

    int m_fd;
    std::string m_name;
    std::unique_ptr<LineReader> m_reader;
    std::string m_line;
    bool m_warned = false;
};

Result<Recording> Recording::Read(const std::filesystem::path& file) {
    const std::string name = "the recording " + file.string();
    int fd = -1;
    if (int openError = files::OpenForReading(file, fd))
        return Fail("cannot read the recording " + file.string() + ": " +
                    files::ErrorText(openError, file));
    // From here the source owns fd, so every early return closes it.
    auto source = std::make_shared<FrameSource>(fd, name);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) > kLargestFile)
        return Fail(name + " is larger than " + std::to_string(kLargestFile >> 20) +
                    " MiB; no session is that long");
    source->Rewind(0);
    LineReader& reader = source->Reader();
    auto fail = [](const std::string& why) -> Result<Recording> { return Fail(why); };
    auto unreadable = [&]() -> Result<Recording> {
        return fail(reader.Error() == EFBIG
                        ? name + " is larger than " + std::to_string(kLargestFile >> 20) + " MiB"
                        : "cannot read the recording " + file.string() + ": " +
                              files::ErrorText(reader.Error()));
    };

    // The header: the magic and format, the rules, the seed, the preferences (as long as the
    // file allows), then from format 2 the ads line.
    std::vector<std::string> header;
    std::string text;
    off_t offset = 0;
    auto readHeaderLine = [&]() -> LineReader::Status {
        // With three lines read, the next is the preferences line, which may be as long as the
        // whole file.
        LineReader::Status status =
            reader.Next(text, header.size() == 3 ? kLargestFile : kLongestFrameLine);
        if (status == LineReader::Status::Line) {
            header.push_back(text);
            // One more byte for the line feed: "seed 42" moves the offset by 8. The sum is where
            // the first frame line starts, which Rewind needs.
            offset += static_cast<off_t>(text.size() + 1);
        }
        return status;
    };
    LineReader::Status status = readHeaderLine();
    if (status == LineReader::Status::Failed) return unreadable();
    std::string value;
    if (status != LineReader::Status::Line || !HeaderValue(header[0], kMagic, value))
        return fail(name + " is not a Splitfire recording");
    // Format 1 has no ads line, so recording.ads keeps its defaults for it.
    const bool hasAds = value == std::to_string(kFormat);
    if (!hasAds && value != "1")
        return fail(name + " has format " + value.substr(0, 20) + "; this build reads format " +
                    std::to_string(kFormat));
    while (header.size() < 4 && (status = readHeaderLine()) == LineReader::Status::Line) {
    }
    if (status == LineReader::Status::Failed) return unreadable();
    if (header.size() < 4 || !HeaderValue(header[1], "rules", value))
        return fail(name + " is truncated in its header");
    if (value != std::to_string(kRules))
        return fail(name + " was made with game rules " + value.substr(0, 20) +
                    "; this build plays rules " + std::to_string(kRules) +
                    " and would replay another game");

    Recording recording;
    char* end = nullptr;
    if (!HeaderValue(header[2], "seed", value) ||
        (recording.seed = std::strtoull(value.c_str(), &end, 10), *end != '\0'))
        return fail(name + " line 3: no seed");
    std::optional<std::string> prefs;
    if (!HeaderValue(header[3], "prefs", value) || !(prefs = Base64::Decode(value))) {
        if (header[3] != "prefs")
            return fail(name + " line 4: the starting preferences cannot be read");
        prefs = std::string();
    }
    recording.prefs = std::move(*prefs);
    if (hasAds) {
        status = readHeaderLine();
        if (status == LineReader::Status::Failed) return unreadable();
        Words w(status == LineReader::Status::Line ? std::string_view(header.back())
                                                   : std::string_view());
        std::string tag;
        long long closes = 0;
        if (status != LineReader::Status::Line || !w.Text(tag) || tag != "ads" ||
            !w.Text(recording.ads.fill) || !w.Int(closes, 0, 1) || !w.AtEnd())
            return fail(name + " line 5: no ads line");
        recording.ads.cardsCloseThemselves = closes == 1;
    }

    // The recorder hashes the header too, each line with its line feed, so the sum starts over the
    // same bytes.
    uint64_t checksum = kFnvOffset;
    for (const std::string& line : header)
        checksum = Fnv1a(Fnv1a(checksum, line), "\n");
    const size_t headerLines = header.size();
    header.clear();
    header.shrink_to_fit();
    int64_t frames = 0;
    bool cutOff = false;
    for (size_t line = headerLines;; ++line) {
        status = reader.Next(text, kLongestFrameLine);
        if (status == LineReader::Status::Failed) return unreadable();
        if (status == LineReader::Status::End) break;
        if (status == LineReader::Status::TooLong)
            return fail(name + " line " + std::to_string(line + 1) + ": not a frame");
        if (text.starts_with("end ")) {
            Words w(text);
            std::string tag, sum;
            long long count;
            if (!w.Text(tag) || !w.Int(count, 0, INT64_MAX) || !w.Text(sum) || !w.AtEnd())
                return fail(name + " line " + std::to_string(line + 1) + ": a broken end line");
            char expected[24];
            // The end line is not part of the sum, just as OnEnd formats its sum before writing
            // that line. Both print 16 digits with leading zeros, so comparing the text is enough.
            std::snprintf(expected, sizeof expected, "%016" PRIx64, checksum);
            std::string after;
            if (sum != expected || count != frames ||
                reader.Next(after, kLongestFrameLine) != LineReader::Status::End)
                return fail(name +
                            " was changed after it was recorded (its checksum does not match)");
            recording.frameCount = frames;
            // The rewind replaces the LineReader that `reader` refers to, so neither `reader` nor
            // `unreadable` may be used after it.
            if (!source->Rewind(offset))
                return fail("cannot read the recording " + file.string() + ": " +
                            files::ErrorText(errno));
            recording.frames = std::move(source);
            return recording;
        }
        Recording::Frame frame;
        if (!ParseFrame(text, frame)) {
            // The last line, cut off, makes the file truncated; any other is no frame.
            std::string next;
            LineReader::Status after = reader.Next(next, kLongestFrameLine);
            if (after == LineReader::Status::End) {
                cutOff = true;
                break;
            }
            if (after == LineReader::Status::Failed) return unreadable();
            return fail(name + " line " + std::to_string(line + 1) + ": not a frame");
        }
        if (frames == 0) {
            recording.firstWidth = frame.width;
            recording.firstHeight = frame.height;
        }
        ++frames;
        checksum = Fnv1a(Fnv1a(checksum, text), "\n");
    }
    (void)cutOff;
    // Reached only when the lines ran out with no end line, either after a whole frame or at a
    // last line that does not parse.
    return fail(name + " is truncated after " + std::to_string(frames) +
                " frames (it has no end line: the game did not finish writing it)");
}

// Closing without OnEnd leaves a file with no end line, which Read reports as truncated.
InputRecorder::~InputRecorder() {
    if (m_out) std::fclose(m_out);
}

Status InputRecorder::Open(const std::filesystem::path& file, uint64_t seed,
                           const std::string& prefs, const Recording::Ads& ads) {
    // Only a regular file (or a new one): a FIFO would make the game wait for a reader.
    int fd = -1;
    int openError = files::OpenForWriting(file, fd);
    m_out = openError == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!m_out) {
        if (openError == 0) {
            // Kept before close, which may overwrite errno.
            openError = errno;
            ::close(fd);
        }
        return Fail("cannot write the recording " + file.string() + ": " +
                    files::ErrorText(openError, file));
    }
    m_file = file;
    m_checksum = kFnvOffset;
    Write(std::string(kMagic) + " " + std::to_string(Recording::kFormat));
    Write("rules " + std::to_string(Recording::kRules));
    Write("seed " + std::to_string(seed));
    Write("prefs " + Base64::Encode(prefs));
    // `fill` has to be a single word, because Read takes exactly one word there before the 0 or 1.
    Write("ads " + ads.fill + " " + (ads.cardsCloseThemselves ? "1" : "0"));
    // Write clears m_out on failure, so this one test covers all the header lines.
    if (!m_out) return Fail("cannot write the recording " + file.string());
    return {};
}

// Only logs and sets m_failed; closing the file and clearing m_out is left to the callers.
void InputRecorder::Stop(int error) {
    Log::Error("Could not write the recording " + m_file.string() + ": " +
               std::generic_category().message(error) + "; recording stops.");
    m_failed = true;
}

// Appends one line and folds it, line feed included, into the checksum. After a failure the file
// is closed and m_out is null, so later calls do nothing.
void InputRecorder::Write(const std::string& line) {
    if (!m_out) return;
    std::string text = line + "\n";
    m_checksum = Fnv1a(m_checksum, text);
    if (std::fwrite(text.data(), 1, text.size(), m_out) != text.size()) {
        Stop(errno);
        std::fclose(m_out);
        m_out = nullptr;
    }
}

void InputRecorder::OnFrame(double delta, const InputFrame& input, const PlatformEvents& events) {
    if (!m_out) return;
    int mouse = 0;
    // Packs the buttons into the bits ParseFrame unpacks: button 1 down and held is 2 + 16 = 18.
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
        line += ' ';
        line += std::to_string(t.fingerId) + " " + Hex(t.position.x) + " " + Hex(t.position.y) +
                " " + std::to_string(static_cast<int>(t.phase));
    }
    Write(line);
    ++m_entries;
}

// Finishes the file with the end line, a flush and a close. A second call does nothing, and m_out
// ends up null so that the destructor does not close the file again.
void InputRecorder::OnEnd(int64_t) {
    if (!m_out || m_ended) return;
    m_ended = true;
    char sum[24];
    // Formatted before the end line is written, because Write would fold that line into
    // m_checksum.
    std::snprintf(sum, sizeof sum, "%016" PRIx64, m_checksum);
    // The entries, not the frames run: a poll that paused the app is an entry of its own.
    Write("end " + std::to_string(m_entries) + " " + sum);
    if (!m_out) return;
    const bool flushed = std::fflush(m_out) == 0;
    // fclose may overwrite errno, so the flush's error is saved for Stop. Buffered lines may fail
    // to reach the file only at this point.
    const int flushError = errno;
    const bool closed = std::fclose(m_out) == 0;
    if (!flushed || !closed) Stop(flushed ? errno : flushError);
    m_out = nullptr;
}

Status ReplayPlatform::Init() {
    // The game boots before the first frame: on the screen the recording starts with.
    if (m_recording.frameCount > 0)
        m_screen.SetSize(m_recording.firstWidth, m_recording.firstHeight);
    return {};
}

// Serves one recorded entry per call. When the count is reached, or the file no longer reads as
// before, the call asks the game to quit.
void ReplayPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    if (m_played >= m_recording.frameCount || !m_recording.frames ||
        !m_recording.frames->Next(m_frame)) {
        // Marks the replay as finished, so later polls do not read the file again; the blank input
        // leaves no key or touch held.
        m_played = m_recording.frameCount;
        input = InputFrame{};
        events.quit = true;
        return;
    }
    ++m_played;
    input = m_frame.input;
    events.pause = m_frame.events.pause;
    events.resume = m_frame.events.resume;
    m_screen.SetSize(m_frame.width, m_frame.height);
}

// Belongs to the entry polled last, so PollEvents has to come first in a frame. Before any entry
// has been played it is 1/60 of a second.
double ReplayPlatform::FrameDelta() {
    return m_played == 0 ? 1.0 / 60.0 : m_frame.delta;
}

}  // namespace engine
