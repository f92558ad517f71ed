// Simulated matches per second: whole matches through the frame function, seat 0 played by the
// autoplayer, with a fake clock and no drawing. Before the timings, the same seeded matches are played
// at the normal speed, at the fast speed and with the table dealing on by itself, and compared: the
// pace of the table must never change a match.
//
//   sim_bench [--matches=N] [benchmark options]   (N matches per comparison, 1000 by default)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cards/game_state.h"
#include "cards/seams.h"
#include "flow/autoplayer.h"
#include "flow/game_frame.h"
#include "simulation.h"

namespace {

void SimulatedMatches(benchmark::State& state) {
    ManualClock clock;
    SeededRandom random(1);
    NullSound sound;
    GameServices services{random, sound, clock};
    GameState s;
    s.Options.Animation = static_cast<AnimationSpeed>(state.range(0));
    StartNewGame(s, services);
    AutoPlayer player;
    int64_t frames = 0;
    for (auto _ : state) {
        // One match: play until its 20th contract is scored, then click on to the next one.
        while (!s.MatchOver) {
            RunGameFrame(s, player.NextInput(s), services, nullptr);
            clock.Advance(17);
            ++frames;
        }
        while (s.MatchOver) {
            RunGameFrame(s, player.NextInput(s), services, nullptr);
            clock.Advance(17);
            ++frames;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["matches_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Speed 0 normal, 1 slow, 2 fast (AnimationSpeed's order).
BENCHMARK(SimulatedMatches)->Arg(0)->Arg(1)->Arg(2)->ArgName("speed")->Unit(benchmark::kMillisecond);

using MatchEnd = std::pair<std::array<int16_t, 4>, std::string>;  // totals and result

struct Variant {
    const char* name;
    AnimationSpeed speed;
    bool dealOn;
};

// Plays `matches` seeded matches in each variant and compares every match's totals and result with
// the normal speed's; prints one line per variant. True when every variant played the same matches.
bool SameMatchesAtEveryPace(int matches, uint32_t seed) {
    const Variant variants[] = {
        {"normal", AnimationSpeed::Normal, false},
        {"fast", AnimationSpeed::Fast, false},
        {"normal, dealing on", AnimationSpeed::Normal, true},
        {"fast, dealing on", AnimationSpeed::Fast, true},
    };
    std::printf("Same seed, same match at every pace: %d matches from seed %u\n", matches, seed);
    std::vector<MatchEnd> normal;
    bool allSame = true;
    for (const Variant& v : variants) {
        SimulationOptions options;
        options.Matches = matches;
        options.Seed = seed;
        options.Speed = v.speed;
        options.DealOn = v.dealOn;
        std::vector<MatchEnd> ends;
        ends.reserve(static_cast<size_t>(matches));
        const SimulationResult result = RunSimulation(
            options, [&](const MatchLine& line) { ends.emplace_back(line.Totals, line.Result); });
        if (!result.Passed) {
            std::printf("  %-20s a rule broke: %s\n", v.name, result.Violation.c_str());
            allSame = false;
            continue;
        }
        std::string verdict = "the reference";
        if (normal.empty()) {
            normal = ends;
        } else {
            int differing = 0;
            int first = -1;
            for (size_t m = 0; m < ends.size() && m < normal.size(); ++m) {
                if (ends[m] != normal[m]) {
                    first = first < 0 ? static_cast<int>(m) + 1 : first;
                    ++differing;
                }
            }
            differing += static_cast<int>(ends.size() > normal.size() ? ends.size() - normal.size()
                                                                      : normal.size() - ends.size());
            verdict = differing == 0 ? "identical to normal"
                                     : std::to_string(differing) + " matches differ, the first is match " +
                                           std::to_string(first);
            allSame = allSame && differing == 0;
        }
        std::printf("  %-20s %6d matches %11lld frames (%6.0f a match) %6.1f s  %s\n", v.name, result.Matches,
                    static_cast<long long>(result.Frames),
                    result.Matches > 0 ? static_cast<double>(result.Frames) / result.Matches : 0.0,
                    result.Seconds, verdict.c_str());
    }
    std::printf("%s\n\n", allSame ? "IDENTICAL: every pace played the same matches"
                                  : "DIFFERENT: the pace changed a match");
    std::fflush(stdout);
    return allSame;
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 1000;
    // Our own option comes out of the arguments before the benchmark library reads them.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        constexpr const char* kMatches = "--matches=";
        if (std::strncmp(argv[i], kMatches, std::strlen(kMatches)) == 0) {
            matches = std::max(1, std::atoi(argv[i] + std::strlen(kMatches)));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    const bool same = SameMatchesAtEveryPace(matches, 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return same ? 0 : 1;
}
