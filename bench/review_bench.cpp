// The deal review's analysis time: whole matches are played by the game's own players with the
// autoplayer in seat 0 and recorded by the deal recorder, then every deal is reviewed decision by
// decision on this one thread, as the reviewer's worker does, with the Expert's own settings. Prints
// the median time per contract kind and overall for the whole review of a deal, and for the figure of
// the first card (the decisions before it, the contract choice, come first), with the targets.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/game_state.h"
#include "cards/seams.h"
#include "flow/autoplayer.h"
#include "flow/game_frame.h"
#include "review/deal_analysis.h"
#include "review/deal_recorder.h"

namespace {

constexpr double kWholeTargetMs = 2000;
constexpr double kFirstCardTargetMs = 200;

std::vector<std::shared_ptr<const DealRecord>> RecordMatch(uint32_t seed, bool partnership) {
    ManualClock clock;
    SeededRandom random(seed);
    NullSound sound;
    GameServices services{random, sound, clock, nullptr};
    GameState s;
    s.Options.Partnership = partnership;
    StartNewGame(s, services);
    AutoPlayer player(AutoPlayerOptions{0, true, nullptr});
    DealRecorder recorder;
    std::vector<std::shared_ptr<const DealRecord>> deals;
    while (!s.MatchOver) {
        RunGameFrame(s, player.NextInput(s), services, nullptr);
        clock.Advance(17);
        recorder.Observe(s);
        if (auto deal = recorder.TakeFinished()) {
            deals.push_back(std::move(deal));
        }
    }
    return deals;
}

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// This thread's processor time: what the review costs on one core, however busy the machine is.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

const char* KindName(int contract) {
    static const char* const kNames[] = {"", "tricks", "diamonds", "queens", "king", "layout"};
    return kNames[contract];
}

}  // namespace

int main() {
    std::vector<std::shared_ptr<const DealRecord>> deals;
    for (const auto& [seed, partnership] : {std::pair{101u, false}, std::pair{303u, true}}) {
        const auto match = RecordMatch(seed, partnership);
        deals.insert(deals.end(), match.begin(), match.end());
    }
    const ExpertSettings settings;
    std::map<std::string, std::vector<double>> whole;
    std::map<std::string, std::vector<double>> firstCard;
    std::map<std::string, std::vector<double>>
        wholeWall;  // the same on the clock, the machine's load included
    for (const auto& deal : deals) {
        double elapsed = 0;
        double wall = 0;
        double first = -1;
        for (const PlayerDecision& decision : deal->decisions) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ThreadCpuMs();
            ReviewDecision(decision, settings, deal->id);
            elapsed += ThreadCpuMs() - startCpu;
            wall +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (first < 0 && decision.kind != DecisionKind::Contract) {
                first = elapsed;
            }
        }
        for (const std::string& group : {std::string(KindName(deal->contract)), std::string("all")}) {
            whole[group].push_back(elapsed);
            wholeWall[group].push_back(wall);
            firstCard[group].push_back(std::max(first, 0.0));
        }
    }
    std::printf("Deal review times over %zu deals of real play, processor time of one thread (ms)\n",
                deals.size());
    std::printf("%-10s %5s %14s %14s %18s %18s %18s\n", "contract", "deals", "whole median", "whole max",
                "first card median", "first card max", "whole median wall");
    for (const char* group : {"tricks", "diamonds", "queens", "king", "layout", "all"}) {
        const auto& w = whole[group];
        const auto& f = firstCard[group];
        std::printf("%-10s %5zu %14.1f %14.1f %18.1f %18.1f %18.1f\n", group, w.size(), Median(w), Maximum(w),
                    Median(f), Maximum(f), Median(wholeWall[group]));
    }
    std::printf(
        "targets: whole review median <= %.0f ms, first card's figure median <= %.0f ms, on one core\n",
        kWholeTargetMs, kFirstCardTargetMs);
    std::printf("met: whole %s, first card %s\n", Median(whole["all"]) <= kWholeTargetMs ? "yes" : "NO",
                Median(firstCard["all"]) <= kFirstCardTargetMs ? "yes" : "NO");
    return 0;
}
