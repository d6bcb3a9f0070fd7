/*
 * Turns the program's arguments into Options, or into an exit status when the program should not
 * go on. The options are declared first, each bound to the field it fills, then parsed in one
 * step, and the rules that the library's own links between options cannot express are checked
 * last. Since the fields are filled directly, Options may be partly changed when a status comes
 * back.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <exception>
#include <limits>

#include <CLI/CLI.hpp>

namespace app {

// Returns nothing when the program should go on, 2 for bad arguments, and the library's own status
// for a help request.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App cli{"Splitfire: drag the cannon, split the blocks, collect the gold."};
    cli.add_flag("--headless", options.headless,
                 "Run without a window or audio, at a fixed 1/60 s");
    cli.add_option("--frames", options.frames, "Quit (saving as usual) after N frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator (default: the clock)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved preferences");
    cli.add_option("--print-levels", options.printLevels,
                   "Print the level tables for levels A to B (\"A-B\") and exit");
    cli.add_option("--print-prices", options.printPrices,
                   "Print the upgrade prices at indices A to B (\"A-B\") and exit");
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay, "A bot plays through the normal touch input");
    // Kept so that the check after parsing can ask whether the option was given. A given number is
    // at least 1, which lets RunBalanceReport take anything lower as not given and play 100
    // levels.
    CLI::Option* levels =
        cli.add_option("--levels", options.levels,
                       "With --autoplay or --balance-report: quit after N ended levels")
            ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    CLI::Option* balance = cli.add_option(
        "--balance-report", options.balanceReport,
        "The bot plays headless on fresh profiles (skills 0.5, 0.8 and 1 unless --skills or "
        "--bot-skill; seed 1 unless --seed), then writes DIR/levels.csv and DIR/balance.png");
    // "0.5,1" gives two skills, each checked against the range. Without --balance-report the parse
    // fails.
    CLI::Option* skills =
        cli.add_option("--skills", options.skills,
                       "With --balance-report: the bot's skills, comma-separated (0 to 1)")
            ->delimiter(',')
            ->check(CLI::Range(0.0f, 1.0f))
            ->needs(balance);
    cli.add_option("--seeds", options.seeds,
                   "With --balance-report: play each skill with N seeds, from --seed on")
        ->check(CLI::Range(1, 1000))
        ->needs(balance);
    // The empty group keeps it out of the help text: RunBalanceReport passes it to the runs it
    // starts.
    cli.add_option("--balance-run", options.balanceRun)->group("");  // one run, for the report
    // The exclusion works both ways, so --skills and --bot-skill cannot be given together in
    // either order.
    CLI::Option* skill =
        cli.add_option("--bot-skill", options.botSkill,
                       "With --autoplay or --balance-report: 1 plays its best, lower adds "
                       "reaction delay and aim and dodge errors (0 to 1)")
            ->check(CLI::Range(0.0f, 1.0f))
            ->excludes(skills);
    CLI::Option* ads =
        cli.add_option("--ads", options.ads,
                       "The simulated ad network: fill (every load succeeds), fail (every load "
                       "fails), flaky (a seeded half fail) or off (no network)")
            ->check(CLI::IsMember({"fill", "fail", "flaky", "off"}));
    CLI::Option* record = cli.add_option("--record", options.record,
                                         "Write the seed and every input event to FILE, to replay");
    // The bot, a new recording and a choice of ad network are refused beside a replay.
    cli.add_option("--replay", options.replay,
                   "Play a recording back headless (saves only with --data-dir)")
        ->excludes(record)
        ->excludes(autoplay)
        ->excludes(ads);
    AddWindowOptions(cli, options.window);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A help request is itself a kind of ParseError, so this handler has to stand before the
        // next one or help would be reported as an error. The call prints the help.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "splitfire: %s (see --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splitfire: %s (see --help)\n", e.what());
        return 2;
    }
    // Any one of the three is enough, whereas `needs` would demand every option it names.
    // --balance-run must count, since those runs are started with --levels and --bot-skill but
    // without --autoplay.
    const bool bot =
        options.autoplay || !options.balanceReport.empty() || !options.balanceRun.empty();
    if (levels->count() > 0 && !bot) {
        std::fprintf(stderr, "splitfire: --levels needs --autoplay or --balance-report\n");
        return 2;
    }
    // Records that the option was present, whatever its value, because RunBalanceReport then plays
    // this skill alone.
    options.botSkillGiven = skill->count() > 0;
    if (options.botSkillGiven && !bot) {
        std::fprintf(stderr, "splitfire: --bot-skill needs --autoplay or --balance-report\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
