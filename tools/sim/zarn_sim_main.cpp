// zarn-sim: plays whole matches headless, frame by frame, checking every rule of the game on the way.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "decision_simulation.h"
#include "duplicate_tournament.h"
#include "simulation.h"

namespace {

// Parses "classic", "expert", or four levels for seats 0..3 separated by commas.
bool ParseLevels(const std::string& text, std::array<PlayerLevel, kSeats>& levels) {
    // Splits at every comma and keeps empty pieces, so "expert," yields "expert" and an empty
    // part; the checks below then reject it.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // With no comma left, npos as the length takes the rest of the text; otherwise the piece
        // ends just before the comma.
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Only a single part or exactly one part per seat is accepted; three parts, for example, fail
    // here before any seat is written.
    if (parts.size() != 1 && parts.size() != kSeats) {
        return false;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        // One part is read for every seat; with four parts, seat n reads part n. A bad word
        // returns false after earlier seats were already set, so levels holds meaningful values
        // only on true.
        const std::string& part = parts[parts.size() == 1 ? 0 : seat];
        if (part == "classic") {
            levels[seat] = PlayerLevel::Classic;
        } else if (part == "expert") {
            levels[seat] = PlayerLevel::Expert;
        } else {
            return false;
        }
    }
    return true;
}

// Prints one line per finished match to standard output; both the frame run and the decision run
// use it as their per-match callback.
void PrintMatch(const MatchLine& line) {
    std::printf("match %d seed %u totals %d %d %d %d %s\n", line.Match, line.Seed, line.Totals[0],
                line.Totals[1], line.Totals[2], line.Totals[3], line.Result.c_str());
}

// Runs the decision-by-decision simulation and prints the same summary as the frame run, without
// the frame count. Returns the exit code: 0 on success, 1 on a broken rule.
int RunDecisions(const SimulationOptions& options, const std::array<PlayerLevel, kSeats>& levels,
                 uint64_t expertSeed, const ExpertSettings& expert, bool checkEveryTrick) {
    DecisionOptions run;
    run.Matches = options.Matches;
    run.Seed = options.Seed;
    run.Partnership = options.Partnership;
    run.French = options.French;
    run.SevenHearts = options.SevenHearts;
    run.Levels = levels;
    run.ExpertSeed = expertSeed;
    run.Expert = expert;
    // main passes the inverse of --check-contracts-only, so every trick is checked unless that
    // flag is given.
    run.CheckEveryTrick = checkEveryTrick;
    const DecisionResult result = RunDecisionSimulation(run, PrintMatch);
    if (!result.Passed) {
        // Flushing first keeps the match lines already printed ahead of the error in a merged log.
        std::fflush(stdout);
        std::fprintf(stderr, "zarn-sim: rule broken in %s\n", result.Violation.c_str());
        return 1;
    }
    std::array<double, kSeats> average{};
    int wins = 0;
    // Each match's total is divided by the match count as it is added, so average ends as the mean
    // per seat; with no matches every entry stays 0.
    for (size_t m = 0; m < result.Totals.size(); ++m) {
        for (int seat = 0; seat < kSeats; ++seat) {
            average[seat] += result.Totals[m][seat] / static_cast<double>(result.Totals.size());
        }
        // A match counts as won only when its result text is exactly "We Won!", the same test the
        // frame run uses.
        wins += result.Results[m] == "We Won!" ? 1 : 0;
    }
    std::printf("matches %d contracts %lld\n", result.Matches, static_cast<long long>(result.Contracts));
    std::printf("average totals %.1f %.1f %.1f %.1f\n", average[0], average[1], average[2], average[3]);
    std::printf("human side win rate %.3f\n",
                result.Matches > 0 ? static_cast<double>(wins) / result.Matches : 0.0);
    if (result.RefusedChoices > 0) {
        std::printf("seat 0 choices refused by the rules %d\n", result.RefusedChoices);
    }
    std::fflush(stdout);
    // The speed goes to standard error after stdout is flushed, so standard output depends only on
    // the options and seeds.
    std::fprintf(stderr, "matches per second %.0f\n",
                 result.Seconds > 0 ? result.Matches / result.Seconds : 0.0);
    return 0;
}

}  // namespace

// Parses the options, then picks one run in this order: duplicate tournament, decision simulation,
// frame simulation. Exit codes are 0 for success, 1 for a broken rule and 2 for a command-line
// mistake.
int main(int argc, char** argv) {
    CLI::App app{"Plays whole Zarn matches headless, frame by frame, and checks every rule on the way."};
    SimulationOptions options;
    // In the frame run a pass means every requested match finished, so the range guarantees its
    // averages divide by at least one.
    app.add_option("--matches", options.Matches, "Matches to play")->check(CLI::Range(1, 1000000000));
    app.add_option("--seed", options.Seed, "Seed of the random generator (the same seed, the same games)");
    app.add_flag("--partnership", options.Partnership, "Opposite seats play as partners");
    app.add_flag("--french", options.French, "Deal in packets of 13 (the French rules)");
    bool slow = false;
    bool fast = false;
    // The pointer is kept so that --fast can name it in excludes, which makes giving both flags a
    // parse error.
    CLI::Option* slowFlag = app.add_flag("--slow", slow, "Slow card animation");
    app.add_flag("--fast", fast, "Fast card animation (half the frames and pauses); not with --slow")
        ->excludes(slowFlag);
    app.add_flag("--deal-on", options.DealOn,
                 "The table deals on by itself after each contract (seat 0 clicks only at a match's end)");
    app.add_flag("--seven-hearts", options.SevenHearts,
                 "The holder of the seven of hearts owns the first kingdom");
    app.add_option("--frame-bound", options.FrameBound,
                   "Frames one contract may take before it counts as stuck")
        ->check(CLI::Range(1, 1000000000));
    bool decisions = false;
    app.add_flag("--decisions", decisions, "Play decision by decision, without frames or animation");
    std::string players = "classic";
    app.add_option("--players", players,
                   "Level of the seats: classic, expert, or four levels for seats 0..3 (classic,expert,...);"
                   " other levels than classic need --decisions");
    bool duplicate = false;
    app.add_flag("--duplicate", duplicate,
                 "Duplicate tournament of Expert against Classic on the same deals (decision by decision)");
    bool checkContracts = false;
    app.add_flag("--check-contracts-only", checkContracts,
                 "With --decisions: check the deals, choices and contract ends, not every trick");
    uint64_t expertSeed = 1;
    app.add_option("--expert-seed", expertSeed, "Seed of the Expert players' own generator");
    ExpertSettings expert;
    // Each Expert option writes straight into its ExpertSettings field; options left out keep the
    // struct's defaults.
    app.add_option("--expert-samples", expert.trickSamples, "Expert: deals sampled per trick card")
        ->check(CLI::Range(1, 100000));
    app.add_option("--expert-samples-most", expert.trickSamplesMost,
                   "Expert: deals sampled per trick card at most, in rounds, while the best cards are close")
        ->check(CLI::Range(1, 100000));
    app.add_option("--expert-close", expert.closeDeviations,
                   "Expert: standard errors of the difference within which two cards are too close")
        ->check(CLI::Range(0.0, 100.0));
    app.add_option("--expert-exact", expert.exactCards,
                   "Expert: cards left from which the play is searched exactly")
        ->check(CLI::Range(0, 52));
    app.add_option("--expert-exact-tricks", expert.exactCardsTricks,
                   "Expert: the same in the Tricks contract")
        ->check(CLI::Range(0, 52));
    app.add_option("--expert-layout-samples", expert.layoutSamples, "Expert: deals sampled per layout card")
        ->check(CLI::Range(1, 100000));
    // Several Expert flags name the opposite of a settings field, so they land in local bools and
    // are inverted after parsing.
    bool layoutByPolicy = false;
    app.add_flag("--expert-layout-by-policy", layoutByPolicy,
                 "Expert: the other seats lay the playouts' rule of thumb instead of the Classic-like model");
    app.add_option("--expert-contract-samples", expert.contractSamples,
                   "Expert: deals sampled per contract choice")
        ->check(CLI::Range(1, 100000));
    app.add_option("--expert-contract-exact", expert.contractExactCards,
                   "Expert: cards left from which a contract choice's playouts are searched exactly")
        ->check(CLI::Range(0, 52));
    bool worstOpponents = false;
    app.add_flag("--expert-worst-opponents", worstOpponents,
                 "Expert: the exact search lets the other seats play the card worst for the Expert's side");
    bool ruleOfThumbOpponents = false;
    app.add_flag(
        "--expert-rule-of-thumb-opponents", ruleOfThumbOpponents,
        "Expert: the other seats play the playouts' rule of thumb instead of the Classic-like model");
    app.add_option("--expert-inference-pool", expert.inferencePool,
                   "Expert: deals drawn per trick card, as a multiple of the samples, to keep those the "
                   "model explains")
        ->check(CLI::Range(1, 100));
    app.add_flag("--expert-side-by-model", expert.sideByModel,
                 "Expert: its own side plays the model in the playouts");
    bool ignoreChoice = false;
    bool expertField = false;
    // Only the duplicate tournament reads this; the other runs ignore it.
    app.add_flag("--expert-field", expertField,
                 "Duplicate: the other three seats are Experts (the Classic seat plays among them too)");
    app.add_flag("--expert-ignore-choice", ignoreChoice,
                 "Expert: draw the deals without reading the chooser's hand from the contract it chose");
    app.add_option("--expert-repair-steps", expert.repairSteps,
                   "Expert: exchanges of hidden cards that mend a drawn deal the model cannot explain")
        ->check(CLI::Range(0, 10000));
    app.add_option("--expert-choice-pool", expert.choicePool,
                   "Expert: the further multiple of the deals drawn to keep those that explain the choice")
        ->check(CLI::Range(1, 100));
    app.set_version_flag("--version", std::string("zarn-sim ") + ZARN_VERSION, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version exit with 0; every command-line mistake with 2, as the game does.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // With neither flag the speed is Normal; both flags together never get this far because of
    // excludes.
    options.Speed = slow ? AnimationSpeed::Slow : fast ? AnimationSpeed::Fast : AnimationSpeed::Normal;
    // These four settings are the inverse of their flags, so with every flag left off,
    // opponentsByPolicy, choiceInference, layoutByModel and opponentsByModel are all on.
    expert.opponentsByPolicy = !worstOpponents;
    expert.choiceInference = !ignoreChoice;
    expert.layoutByModel = !layoutByPolicy;
    expert.opponentsByModel = !ruleOfThumbOpponents;

    std::array<PlayerLevel, kSeats> levels{};
    // Levels are parsed before any branch, so a bad --players stops even a duplicate run, which
    // never uses the parsed levels.
    if (!ParseLevels(players, levels)) {
        std::fprintf(stderr,
                     "zarn-sim: --players takes classic, expert, or four of them separated by commas\n");
        return 2;
    }
    // Only the frame run refuses Expert seats; this value is tested only after the duplicate and
    // decision branches.
    const bool anyExpert = std::find(levels.begin(), levels.end(), PlayerLevel::Expert) != levels.end();
    // --duplicate takes precedence over --decisions and sets its own seat layout, so --players,
    // --decisions and the animation options have no effect here.
    if (duplicate) {
        DuplicateOptions run;
        run.Matches = options.Matches;
        run.Seed = options.Seed;
        run.Partnership = options.Partnership;
        run.French = options.French;
        run.ExpertSeed = expertSeed;
        run.Expert = expert;
        run.ExpertField = expertField;
        std::string error;
        const std::string report = RunDuplicateTournament(run, error);
        // The report is printed whether or not error is set, and always ahead of the error
        // message.
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
        if (!error.empty()) {
            std::fprintf(stderr, "zarn-sim: rule broken in %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (decisions) {
        return RunDecisions(options, levels, expertSeed, expert, !checkContracts);
    }
    // The frame simulation plays Classic seats only, so an Expert seat without --decisions or
    // --duplicate is treated as a command-line mistake.
    if (anyExpert) {
        std::fprintf(stderr, "zarn-sim: Expert seats play with --decisions or --duplicate\n");
        return 2;
    }

    // PrintMatch runs as each match ends, so match lines appear during the run, before the
    // summary.
    const SimulationResult result = RunSimulation(options, PrintMatch);

    if (!result.Passed) {
        std::fflush(stdout);
        std::fprintf(stderr, "zarn-sim: rule broken in %s\n", result.Violation.c_str());
        return 1;
    }
    // RunSimulation computed the averages and the win rate; with zero matches they stay 0.
    std::printf("matches %d contracts %lld\n", result.Matches, static_cast<long long>(result.Contracts));
    std::printf("average totals %.1f %.1f %.1f %.1f\n", result.AverageTotals[0], result.AverageTotals[1],
                result.AverageTotals[2], result.AverageTotals[3]);
    std::printf("human side win rate %.3f\n", result.HumanWinRate);
    std::printf("frames %lld\n", static_cast<long long>(result.Frames));
    if (result.RefusedChoices > 0) {
        std::printf("seat 0 choices refused by the rules %d\n", result.RefusedChoices);
    }
    // Flushing first keeps the summary ahead of the timing line on standard error when both
    // streams share a terminal.
    std::fflush(stdout);
    // Timing varies from run to run, so it goes to standard error: standard output depends on the seed only.
    const double fps = result.Seconds > 0 ? static_cast<double>(result.Frames) / result.Seconds : 0.0;
    std::fprintf(stderr, "frames per second %.0f\n", fps);
    return 0;
}
