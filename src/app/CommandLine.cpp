#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <list>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>

namespace app {

namespace {
constexpr int kLargestWindow = 16384;  // pixels a side; more than any display, within SDL's limits

// A flag's value as typed, kept to a line's worth: a value thousands of digits long is still
// named in one short line.
std::string Shown(std::string_view text) {
    constexpr size_t kLongest = 24;
    return text.size() <= kLongest ? std::string(text) : std::string(text.substr(0, 21)) + "...";
}

// A number flag: read as text by the parser, then checked here so that a value past the range
// (20 nines for --frames, a seed past 2^64) is refused rather than clamped, NaN and infinity
// are refused, and the message names the range in plain numbers.
struct NumberFlag {
    const char* name;
    std::string text;
    CLI::Option* option = nullptr;
    // Writes the value when it is a number within the range; else the message.
    std::function<bool(std::string_view, std::string&)> store;
};

template <typename T>
std::function<bool(std::string_view, std::string&)> Whole(T& out, T min, T max) {
    return [&out, min, max](std::string_view text, std::string& range) {
        range = std::to_string(min) + " to " + std::to_string(max);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
            return false;
        out = value;
        return true;
    };
}

std::function<bool(std::string_view, std::string&)> Fraction(float& out, float min, float max) {
    return [&out, min, max](std::string_view text, std::string& range) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g to %g", min, max);
        range = buffer;
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            value < min || value > max)
            return false;
        out = static_cast<float>(value);
        return true;
    };
}

// An empty path would silently mean another folder (--data-dir "" the real save); refused.
const CLI::Validator kNotEmpty(
    [](std::string& value) {
        return value.empty() ? std::string("an empty value is no path") : std::string();
    },
    "", "not empty");
}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App cli{"Splitfire: drag the cannon, split the blocks, collect the gold."};
    std::list<NumberFlag> numbers;  // the parser keeps the address of each one's text
    auto addNumber = [&](const char* name, const char* help,
                         std::function<bool(std::string_view, std::string&)> store) {
        numbers.push_back({name, {}, nullptr, std::move(store)});
        NumberFlag& flag = numbers.back();
        flag.option = cli.add_option(name, flag.text, help)->type_name("NUMBER");
        return flag.option;
    };
    cli.add_flag("--headless", options.headless,
                 "Run without a window or audio, at a fixed 1/60 s");
    addNumber("--frames", "Quit (saving as usual) after N frames",
              Whole<int64_t>(options.frames, 0, std::numeric_limits<int64_t>::max()));
    uint64_t seed = 0;
    CLI::Option* seedOption =
        addNumber("--seed", "Seed of the random generator (default: the clock)",
                  Whole<uint64_t>(seed, 0, std::numeric_limits<uint64_t>::max()));
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved preferences")
        ->check(kNotEmpty);
    cli.add_option("--print-levels", options.printLevels,
                   "Print the level tables for levels A to B (\"A-B\") and exit")
        ->check(kNotEmpty);
    cli.add_option("--print-prices", options.printPrices,
                   "Print the upgrade prices at indices A to B (\"A-B\") and exit")
        ->check(kNotEmpty);
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay, "A bot plays through the normal touch input");
    CLI::Option* levels =
        addNumber("--levels", "With --autoplay or --balance-report: quit after N ended levels",
                  Whole<int>(options.levels, 1, std::numeric_limits<int>::max()));
    CLI::Option* balance =
        cli.add_option("--balance-report", options.balanceReport,
                       "The bot plays headless on fresh profiles (skills 0.5, 0.8 and 1 "
                       "unless --skills or --bot-skill; seed 1 unless --seed), then "
                       "writes DIR/levels.csv and DIR/balance.png")
            ->check(kNotEmpty);
    // Each skill is checked after the parse, as the number flags are: NaN passes a range check.
    CLI::Option* skills =
        cli.add_option("--skills", options.skills,
                       "With --balance-report: the bot's skills, comma-separated (0 to 1)")
            ->delimiter(',')
            ->needs(balance);
    addNumber("--seeds", "With --balance-report: play each skill with N seeds, from --seed on",
              Whole<int>(options.seeds, 1, 1000))
        ->needs(balance);
    cli.add_option("--balance-run", options.balanceRun)
        ->check(kNotEmpty)
        ->group("");  // one run, for the report
    CLI::Option* skill =
        addNumber("--bot-skill",
                  "With --autoplay or --balance-report: 1 plays its best, lower adds reaction "
                  "delay and aim and dodge errors (0 to 1)",
                  Fraction(options.botSkill, 0.0f, 1.0f))
            ->excludes(skills);
    CLI::Option* ads =
        cli.add_option("--ads", options.ads,
                       "The simulated ad network: fill (every load succeeds), fail (every load "
                       "fails), flaky (a seeded half fail) or off (no network)")
            ->check(CLI::IsMember({"fill", "fail", "flaky", "off"}));
    CLI::Option* record = cli.add_option("--record", options.record,
                                         "Write the seed and every input event to FILE, to replay")
                              ->check(kNotEmpty);
    cli.add_option("--replay", options.replay,
                   "Play a recording back headless (saves only with --data-dir, into an empty or "
                   "new folder)")
        ->check(kNotEmpty)
        ->excludes(record)
        ->excludes(autoplay)
        ->excludes(ads);
    addNumber("--width", "Window width in pixels",
              Whole<int>(options.window.width, 1, kLargestWindow));
    addNumber("--height", "Window height in pixels",
              Whole<int>(options.window.height, 1, kLargestWindow));
    AddWindowOptions(cli, options.window);
    cli.get_option("--screenshot")->check(kNotEmpty);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "splitfire: %s (see --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splitfire: %s (see --help)\n", e.what());
        return 2;
    }
    for (NumberFlag& flag : numbers) {
        if (flag.option->count() == 0) continue;
        std::string range;
        if (!flag.store(flag.text, range)) {
            std::fprintf(stderr, "splitfire: %s %s: must be %s\n", flag.name,
                         Shown(flag.text).c_str(), range.c_str());
            return 2;
        }
    }
    for (float value : options.skills) {
        if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
            std::fprintf(stderr, "splitfire: --skills %g: must be 0 to 1\n", value);
            return 2;
        }
    }
    if (seedOption->count() > 0) options.seed = seed;
    const bool bot =
        options.autoplay || !options.balanceReport.empty() || !options.balanceRun.empty();
    if (levels->count() > 0 && !bot) {
        std::fprintf(stderr, "splitfire: --levels needs --autoplay or --balance-report\n");
        return 2;
    }
    options.botSkillGiven = skill->count() > 0;
    if (options.botSkillGiven && !bot) {
        std::fprintf(stderr, "splitfire: --bot-skill needs --autoplay or --balance-report\n");
        return 2;
    }
    // Headless runs draw nothing, so there would be no picture to write.
    if (!options.window.screenshotPath.empty() &&
        (options.headless || !options.replay.empty() || !options.balanceReport.empty())) {
        std::fprintf(stderr, "splitfire: --screenshot needs a window; %s runs draw nothing\n",
                     options.headless          ? "--headless"
                     : !options.replay.empty() ? "--replay"
                                               : "--balance-report");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
