// The statistics: what the player is shown after some matches, and records kept from two games at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "persistence/statistics.h"
#include "player_folder.h"

namespace {

// Builds a finished match with the given total in the first slot of Totals. The tally is indexed
// by contract kind 1 to 5, with slot 0 unused: 1 Tricks, 2 Diamonds, 3 Queens, 4 King, 5 Zarn, as
// the averages below show. Each kind has 4 contracts.
MatchRecord Finished(bool partnership, MatchOutcome outcome, int32_t total) {
    MatchRecord r;
    r.Partnership = partnership;
    r.Outcome = outcome;
    r.ContractsPlayed = 20;
    r.Totals = {total, 500, 600, 700};
    r.Tally.Contracts = {0, 4, 4, 4, 4, 4};
    r.Tally.Points = {0, 40, 60, 100, 0, -400};
    return r;
}

// Keys the rows by caption, so a row can be looked up by name. at() throws on a missing caption,
// which fails the test instead of comparing against an empty string.
std::map<std::string, std::string> Figures(const std::vector<MatchRecord>& records) {
    std::map<std::string, std::string> figures;
    for (const auto& [caption, value] : StatisticsRows(records)) {
        figures[caption] = value;
    }
    return figures;
}

TEST(Statistics, FiguresOfAFewMatches) {
    using enum MatchOutcome;
    // The abandoned match with 9999 counts in none of the figures, so it becomes neither the worst
    // total nor a break in the streak.
    const std::vector<MatchRecord> records{
        Finished(false, Won, 300), Finished(false, Won, 250),        Finished(false, Lost, 900),
        Finished(true, Won, 400),  Finished(false, Abandoned, 9999), Finished(false, Won, 100),
        Finished(true, Won, 350),
    };
    const auto f = Figures(records);
    EXPECT_EQ(f.at("Matches played alone"), "4");
    EXPECT_EQ(f.at("Won alone"), "3");
    EXPECT_EQ(f.at("Lost alone"), "1");
    // 3 wins out of 4 matches played alone give 75%.
    EXPECT_EQ(f.at("Win rate alone"), "75%");
    EXPECT_EQ(f.at("Matches played in partnership"), "2");
    EXPECT_EQ(f.at("Win rate in partnership"), "100%");
    EXPECT_EQ(f.at("Matches abandoned (not counted)"), "1");
    // The best total is the lowest one: 100 beats 250, 300, 350 and 400, and the worst is 900.
    EXPECT_EQ(f.at("Best total"), "100");
    EXPECT_EQ(f.at("Worst total"), "900");
    // Won, won, lost, (abandoned: not counted), won, won.
    EXPECT_EQ(f.at("Current winning streak"), "3");
    EXPECT_EQ(f.at("Longest winning streak"), "3");
    // Averages pool points and contracts over the counted matches: six matches with 40 Tricks
    // points in 4 contracts give 240 / 24 = 10.0.
    EXPECT_EQ(f.at("Average points in Tricks"), "10.0");
    EXPECT_EQ(f.at("Average points in Queens"), "25.0");
    EXPECT_EQ(f.at("Average points in Zarn"), "-100.0");
}

TEST(Statistics, NoMatchesYet) {
    // With no matches, the counts read "0", while rates, totals and averages have nothing to
    // divide or pick and read "-".
    const auto f = Figures({});
    EXPECT_EQ(f.at("Matches played alone"), "0");
    EXPECT_EQ(f.at("Win rate alone"), "-");
    EXPECT_EQ(f.at("Best total"), "-");
    EXPECT_EQ(f.at("Average points in King"), "-");
}

TEST(Statistics, RecordsReadBackAsWritten) {
    MatchRecord r = Finished(true, MatchOutcome::Lost, -123);
    r.EndTime = 1765380000;
    r.FrenchRules = true;
    r.SevenOfHeartsLead = true;
    // Two encoded records joined together parse as two records, so each encoded record ends its
    // own line.
    const StatisticsFile file = ParseStatistics(EncodeMatchRecord(r) + EncodeMatchRecord(r));
    ASSERT_TRUE(file.problem.empty()) << file.problem;
    ASSERT_EQ(file.records.size(), 2U);
    // Comparing the re-encoded lines checks at once every field the encoder writes, including the
    // negative total and the flags.
    EXPECT_EQ(EncodeMatchRecord(file.records[1]), EncodeMatchRecord(r));
}

// A match whose deals were reviewed: contracts reviewed and tenths of a point given away per kind.
MatchRecord Reviewed(MatchOutcome outcome, std::array<int32_t, 6> reviewed, std::array<int32_t, 6> tenths) {
    MatchRecord r = Finished(false, outcome, 200);
    r.Tally.Reviewed = reviewed;
    r.Tally.GivenAwayTenths = tenths;
    return r;
}

TEST(Statistics, ReviewedRecordsReadBackAsWritten) {
    MatchRecord r = Reviewed(MatchOutcome::Won, {0, 4, 3, 4, 0, 4}, {0, 125, 0, 3021, 0, 7});
    r.EndTime = 1765380000;
    const std::string line = EncodeMatchRecord(r);
    // A record with reviews is written as a version 2 line.
    EXPECT_TRUE(line.starts_with("zarn-match 2 ")) << line;
    const StatisticsFile file = ParseStatistics(line);
    ASSERT_TRUE(file.problem.empty()) << file.problem;
    ASSERT_EQ(file.records.size(), 1U);
    EXPECT_EQ(file.records[0].Tally.Reviewed, r.Tally.Reviewed);
    EXPECT_EQ(file.records[0].Tally.GivenAwayTenths, r.Tally.GivenAwayTenths);
    EXPECT_EQ(EncodeMatchRecord(file.records[0]), line);
}

// Lines as the first version of the record wrote them, before the reviews: they read as they always did,
// nothing reviewed, and give the same figures, with the reviews' rows empty after them.
TEST(Statistics, VersionOneLinesReadAsBeforeWithNothingReviewed) {
    const std::string text =
        "zarn-match 1 1765380000 0 1 0 won 20 80 150 200 90 4 40 4 60 4 100 4 0 4 -400 4d50008b\n"
        "zarn-match 1 1765390000 1 0 1 lost 20 300 120 250 40 5 55 3 70 4 92 4 0 4 -352 3ec486ef\n";
    const StatisticsFile file = ParseStatistics(text);
    ASSERT_TRUE(file.problem.empty()) << file.problem;
    // newerLines stays empty because neither line is from a later version than the parser reads.
    ASSERT_TRUE(file.newerLines.empty());
    ASSERT_EQ(file.records.size(), 2U);
    EXPECT_EQ(file.records[0].EndTime, 1765380000);
    EXPECT_TRUE(file.records[0].FrenchRules);
    EXPECT_EQ(file.records[1].Outcome, MatchOutcome::Lost);
    EXPECT_EQ(file.records[1].Tally.Points[5], -352);
    for (const MatchRecord& r : file.records) {
        // Version 1 lines carry no reviews, so both review arrays read back as all zero.
        EXPECT_EQ(r.Tally.Reviewed, (std::array<int32_t, 6>{})) << r.EndTime;
        EXPECT_EQ(r.Tally.GivenAwayTenths, (std::array<int32_t, 6>{})) << r.EndTime;
    }
    // The averages pool both matches, for example Tricks (40 + 55) / (4 + 5) = 10.6, Diamonds 130
    // / 7 = 18.6 and Zarn -752 / 8 = -94.0.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Matches played alone", "1"},
        {"Won alone", "1"},
        {"Lost alone", "0"},
        {"Win rate alone", "100%"},
        {"Matches played in partnership", "1"},
        {"Won in partnership", "0"},
        {"Lost in partnership", "1"},
        {"Win rate in partnership", "0%"},
        {"Matches abandoned (not counted)", "0"},
        {"Best total", "80"},
        {"Worst total", "300"},
        {"Current winning streak", "0"},
        {"Longest winning streak", "1"},
        {"Average points in Tricks", "10.6"},
        {"Average points in Diamonds", "18.6"},
        {"Average points in Queens", "24.0"},
        {"Average points in King", "0.0"},
        {"Average points in Zarn", "-94.0"},
        // The reviews' rows, with nothing reviewed.
        {"Average points given away in Tricks", "-"},
        {"Average points given away in Diamonds", "-"},
        {"Average points given away in Queens", "-"},
        {"Average points given away in King", "-"},
        {"Average points given away in Zarn", "-"},
        {"Average points given away per contract", "-"},
        {"Given away per contract, last 10 matches", "-"},
        {"Contracts reviewed", "0"},
    };
    // The whole ordered list is compared, so the row order and the row count are checked as well
    // as the values.
    EXPECT_EQ(StatisticsRows(file.records), expected);
    // Written again, they are this version's lines with the same figures.
    const StatisticsFile again =
        ParseStatistics(EncodeMatchRecord(file.records[0]) + EncodeMatchRecord(file.records[1]));
    EXPECT_EQ(StatisticsRows(again.records), expected);
}

// The points given away count per reviewed contract, over the matches that have reviews; matches
// recorded before the reviews and abandoned ones count in none of them, and change none of the other
// figures.
TEST(Statistics, PointsGivenAwayPerReviewedContract) {
    using enum MatchOutcome;
    // Worked values: Tricks (120 + 36) tenths over 4 + 2 contracts is 15.6 / 6 = 2.6, and King 4.2
    // / 8 rounds to 0.5. The abandoned match's 5000 tenths count nowhere.
    const std::vector<MatchRecord> reviewed{
        Reviewed(Won, {0, 4, 4, 4, 4, 4}, {0, 120, 0, 310, 42, 1000}),
        Reviewed(Lost, {0, 2, 4, 4, 4, 4}, {0, 36, 8, 290, 0, 600}),
        Reviewed(Abandoned, {0, 1, 0, 0, 0, 0}, {0, 5000, 0, 0, 0, 0}),
    };
    std::vector<MatchRecord> all = reviewed;
    // The unreviewed match goes second, between reviewed ones.
    all.insert(all.begin() + 1, Finished(false, Won, 300));
    const auto f = Figures(all);
    EXPECT_EQ(f.at("Average points given away in Tricks"), "2.6");  // 15.6 over 6 contracts
    EXPECT_EQ(f.at("Average points given away in Diamonds"), "0.1");
    EXPECT_EQ(f.at("Average points given away in Queens"), "7.5");
    EXPECT_EQ(f.at("Average points given away in King"), "0.5");
    EXPECT_EQ(f.at("Average points given away in Zarn"), "20.0");
    EXPECT_EQ(f.at("Average points given away per contract"), "6.3");  // 240.6 over 38 contracts
    // Only two matches have reviews, so the last-ten figure covers the same matches as the overall
    // one.
    EXPECT_EQ(f.at("Given away per contract, last 10 matches"), "6.3");
    EXPECT_EQ(f.at("Contracts reviewed"), "38");

    // The figures of before the reviews are the same with or without them.
    std::vector<MatchRecord> unreviewed = all;
    for (MatchRecord& r : unreviewed) {
        // Clearing the review arrays turns each match into one recorded before the reviews.
        r.Tally.Reviewed = {};
        r.Tally.GivenAwayTenths = {};
    }
    const auto without = Figures(unreviewed);
    for (const auto& [caption, value] : without) {
        // Only the rows that do not depend on reviews are compared; the review rows differ by
        // design.
        if (caption.find("given away") == std::string::npos &&
            caption.find("Given away") == std::string::npos && caption != "Contracts reviewed") {
            EXPECT_EQ(f.at(caption), value) << caption;
        }
    }
    EXPECT_EQ(without.at("Average points given away in Queens"), "-");
    EXPECT_EQ(without.at("Contracts reviewed"), "0");
}

// The last matches' figure counts the ten newest matches that have reviews, whatever lies between them.
TEST(Statistics, PointsGivenAwayInTheLastTenReviewedMatches) {
    // Two old matches give away 80 points per kind, which is 400 points over 20 contracts, or 20.0
    // per contract.
    std::vector<MatchRecord> records;
    for (int i = 0; i < 2; ++i) {
        records.push_back(Reviewed(MatchOutcome::Lost, {0, 4, 4, 4, 4, 4}, {0, 800, 800, 800, 800, 800}));
    }
    for (int i = 0; i < 10; ++i) {
        // Each unreviewed match sits between two reviewed ones and takes none of the ten places.
        records.push_back(Finished(false, MatchOutcome::Won, 100));  // recorded before the reviews
        records.push_back(Reviewed(MatchOutcome::Won, {0, 4, 4, 4, 4, 4}, {0, 40, 40, 40, 40, 40}));
    }
    const auto f = Figures(records);
    // The ten newest reviewed matches each give away 20 points over 20 contracts, which is 1.0.
    // The two old ones fall outside.
    EXPECT_EQ(f.at("Given away per contract, last 10 matches"), "1.0");
    // (800 + 200) points over 12 × 20 = 240 contracts is 4.17, shown as 4.2.
    EXPECT_EQ(f.at("Average points given away per contract"), "4.2");  // (2 x 400 + 10 x 20) over 240
    EXPECT_EQ(f.at("Contracts reviewed"), "240");
}

// One review's figure goes into the tally to a tenth of a point; what no review can give is left out.
TEST(Statistics, AReviewAddsItsPointsToTheTallyToATenth) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        int contract;
        double points;
        int32_t reviewed;  // added to the kind's count
        int32_t tenths;    // added to the kind's points given away
    };
    // Points round to the nearest tenth: 2.34 gives 23, 17.96 gives 180 and 0.05001 gives 1. A
    // tiny negative still counts a review but adds 0 tenths, and 1e9 is capped at
    // kMaxGivenAwayTenthsPerDeal. NaN, infinity and contracts outside 1 to 5 add nothing at all.
    const std::vector<Case> cases{
        {1, 2.34, 1, 23},   {3, 0.0, 1, 0},      {5, 17.96, 1, 180},
        {4, 0.05001, 1, 1}, {2, -1e-12, 1, 0},   {2, 1e9, 1, kMaxGivenAwayTenthsPerDeal},
        {2, nan, 0, 0},     {4, infinity, 0, 0}, {0, 5.0, 0, 0},
        {6, 5.0, 0, 0},     {-1, 5.0, 0, 0},
    };
    for (const Case& c : cases) {
        ContractTally tally;
        // Starting every kind at 1 and 10 makes a change to any wrong kind show up.
        tally.Reviewed = {0, 1, 1, 1, 1, 1};
        tally.GivenAwayTenths = {0, 10, 10, 10, 10, 10};
        AddGivenAway(tally, c.contract, c.points);
        for (int kind = 1; kind <= 5; ++kind) {
            const bool thisKind = kind == c.contract;
            EXPECT_EQ(tally.Reviewed[kind], 1 + (thisKind ? c.reviewed : 0)) << c.contract << " " << c.points;
            EXPECT_EQ(tally.GivenAwayTenths[kind], 10 + (thisKind ? c.tenths : 0))
                << c.contract << " " << c.points;
        }
    }
    ContractTally full;
    // A kind already at kMaxReviewedContracts takes no more: both its count and its tenths stay
    // unchanged.
    full.Reviewed[1] = kMaxReviewedContracts;
    AddGivenAway(full, 1, 3.0);
    EXPECT_EQ(full.Reviewed[1], kMaxReviewedContracts);
    EXPECT_EQ(full.GivenAwayTenths[1], 0);
}

TEST(Statistics, TwoGamesAppendingAtOnceKeepEveryRecord) {
    PlayerFolder folder;
    const std::filesystem::path file = folder.Data() / "statistics";
    constexpr int kEach = 200;
    // An ASSERT inside the lambda returns only from the lambda, so a failed append ends that
    // thread's loop, not the test.
    auto game = [&file](int32_t total) {
        for (int i = 0; i < kEach; ++i) {
            ASSERT_TRUE(AppendMatchRecord(file, Finished(false, MatchOutcome::Lost, total), nullptr));
        }
    };
    std::thread first(game, 1);
    std::thread second(game, 2);
    first.join();
    second.join();
    const LoadedStatistics loaded = LoadStatistics(file);
    EXPECT_TRUE(loaded.message.empty()) << loaded.message;
    // Every one of the 2 × 200 appends must survive the interleaving, and the file must load
    // without a problem message.
    EXPECT_EQ(loaded.records.size(), 2U * kEach);
}

TEST(Statistics, ResetEmptiesTheRecord) {
    PlayerFolder folder;
    const std::filesystem::path file = folder.Data() / "statistics";
    ASSERT_TRUE(AppendMatchRecord(file, Finished(false, MatchOutcome::Won, 1), nullptr));
    // The reset must succeed on a file that holds a record.
    ASSERT_TRUE(ResetStatistics(file, nullptr));
    EXPECT_TRUE(LoadStatistics(file).records.empty());
    // StatisticsPath resolves into the test's player data folder while that folder is in use.
    EXPECT_EQ(StatisticsPath(), folder.Data() / "statistics");
}

}  // namespace
