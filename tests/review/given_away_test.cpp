// The statistics' points given away come from the reviews: a seeded match is played, every deal
// reviewed, each deal's figure fed to the match keeper as the game feeds it, and the recorded match
// read back from the statistics file.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "match_runs.h"
#include "persistence/match_keeper.h"
#include "persistence/statistics.h"
#include "player_folder.h"
#include "recorded_matches.h"
#include "review/deal_reviewer.h"

namespace {

TEST(ReviewedMatch, ThePointsGivenAwayRecordedAreTheSumOfTheReviewsCosts) {
    const std::vector<RecordedDeal> deals = RecordMatch(23, false);
    ASSERT_EQ(deals.size(), 20U);
    PlayerFolder folder;
    const std::filesystem::path statisticsFile = folder.Data() / "statistics";
    MatchKeeper keeper(folder.State(), statisticsFile, true);
    ASSERT_TRUE(keeper.Claim());
    DealReviewer reviewer(23, FastExpertSettings());
    SeededRandom random(23);

    std::array<double, 6> costs{};      // each kind's costs on what the player knew, summed
    std::array<double, 6> decisions{};  // the same, decision by decision
    std::array<int32_t, 6> tenths{};    // each deal's figure to a tenth, as the tally keeps it
    std::array<int32_t, 6> reviewed{};
    double anyCost = 0;
    uint32_t now = 1000;
    for (size_t i = 0; i < deals.size(); ++i) {
        const RecordedDeal& deal = deals[i];
        const int contract = deal.record->contract;
        ASSERT_EQ(contract, deal.scored.Contract);
        reviewer.Submit(deal.record);
        reviewer.WaitUntilIdle();
        const DealReviewStatus status = reviewer.Status(deal.record->id);
        ASSERT_TRUE(status.complete) << "deal " << i;
        const double givenAway = status.bestOnKnowledge - status.points;
        for (const auto& review : status.decisions) {
            decisions[contract] += review->costKnown;
        }
        costs[contract] += givenAway;
        anyCost += givenAway;
        tenths[contract] += static_cast<int32_t>(std::lround(givenAway * 10));
        ++reviewed[contract];
        // The game notes a deal once its review is complete, after the frame that scored it; the last
        // deal's before the frame that records the match.
        now += 60000;
        const bool last = i + 1 == deals.size();
        if (last) {
            keeper.NoteGivenAway(contract, givenAway);
        }
        keeper.AfterFrame(deal.scored, random, now);
        if (!last) {
            keeper.NoteGivenAway(contract, givenAway);
        }
    }
    EXPECT_GT(anyCost, 0) << "a match where the autoplayer never gave a point away proves little";

    const LoadedStatistics statistics = LoadStatistics(statisticsFile);
    EXPECT_TRUE(statistics.message.empty()) << statistics.message;
    ASSERT_EQ(statistics.records.size(), 1U);
    const MatchRecord& record = statistics.records[0];
    EXPECT_EQ(record.ContractsPlayed, 20);
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_EQ(record.Tally.Reviewed[kind], reviewed[kind]) << "kind " << kind;
        EXPECT_EQ(record.Tally.Reviewed[kind], record.Tally.Contracts[kind]) << "kind " << kind;
        EXPECT_EQ(record.Tally.GivenAwayTenths[kind], tenths[kind]) << "kind " << kind;
        // Each deal's figure is kept to a tenth: the kind's sum is within half a tenth a deal.
        EXPECT_NEAR(record.Tally.GivenAwayTenths[kind] / 10.0, costs[kind], 0.05 * reviewed[kind] + 1e-9)
            << "kind " << kind;
        EXPECT_NEAR(costs[kind], decisions[kind], 1e-6) << "kind " << kind;
    }
    // And the statistics show it, per reviewed contract.
    for (const auto& [caption, value] : StatisticsRows(statistics.records)) {
        if (caption == "Contracts reviewed") {
            EXPECT_EQ(value, "20");
        }
    }
}

}  // namespace
