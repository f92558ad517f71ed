// A match saved at any moment and resumed ends exactly as the same match played without a break.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "flow_harness.h"
#include "persistence/byte_codec.h"
#include "persistence/match_keeper.h"
#include "persistence/statistics.h"
#include "player_folder.h"

namespace {

constexpr uint32_t kSeed = 20261210;

bool Finished(const GameState& s) {
    return s.MatchOver && s.ContractsPlayed == 20;
}

GameOptions OptionSet(int bits) {
    GameOptions options;
    options.Partnership = (bits & 1) != 0;
    options.PortugueseRules = (bits & 2) == 0;
    options.SevenOfHeartsLead = (bits & 4) != 0;
    ApplyRules(options);
    return options;
}

// Plays the whole match frame by frame; the frames at which it is to be saved get `onFrame`.
struct Played {
    std::array<int16_t, kSeats> totals{};
    int frames = 0;
};

Played PlayWhole(const GameOptions& options) {
    FlowHarness h(kSeed, options);
    h.Start();
    Played played;
    while (!Finished(h.s) && played.frames < 400000) {
        h.Frame(h.player.NextInput(h.s));
        ++played.frames;
    }
    played.totals = h.s.TotalScore;
    return played;
}

// A fresh game of another run: new state, generator, clock and autoplayer, another deck.
struct ResumedGame {
    ResumedGame() : h(1, Presentation()) { h.clock.Set(987654); }
    static GameOptions Presentation() {
        GameOptions options;  // this run's deck and speed; the rules come from the save
        options.DeckName = "Royal";
        options.Animation = AnimationSpeed::Slow;
        return options;
    }
    FlowHarness h;
};

void ExpectRulesOf(const GameOptions& expected, const GameState& s) {
    EXPECT_EQ(s.Options.Partnership, expected.Partnership);
    EXPECT_EQ(s.Options.PortugueseRules, expected.PortugueseRules);
    EXPECT_EQ(s.Options.SevenOfHeartsLead, expected.SevenOfHeartsLead);
    EXPECT_EQ(s.Options.DealPacketSize, expected.DealPacketSize);
    EXPECT_EQ(s.Options.DeckName, "Royal");
}

// Plays to `saveAt`, saves the match into bytes, resumes it in a fresh game and plays to the end.
std::array<int16_t, kSeats> PlayWithBreak(const GameOptions& options, int saveAt) {
    std::vector<uint8_t> bytes;
    {
        FlowHarness h(kSeed, options);
        h.Start();
        for (int frame = 0; frame < saveAt; ++frame) {
            h.Frame(h.player.NextInput(h.s));
        }
        bytes = EncodeSavedMatch(h.s, TakeExtras(h.s, h.random, h.clock.GetTickCount(), {}));
    }
    ResumedGame game;
    FlowHarness& h = game.h;
    RestoreSavedMatch(bytes, h.s, h.random, h.clock.GetTickCount());
    ExpectRulesOf(options, h.s);
    for (int frame = 0; frame < 400000 && !Finished(h.s); ++frame) {
        h.Frame(h.player.NextInput(h.s));
    }
    EXPECT_TRUE(Finished(h.s));
    return h.s.TotalScore;
}

class ExactContinuation : public ::testing::TestWithParam<int> {};

TEST_P(ExactContinuation, ResumedMatchesEndWithTheUninterruptedTotals) {
    const GameOptions options = OptionSet(GetParam());
    const Played whole = PlayWhole(options);
    ASSERT_LT(whole.frames, 400000);
    // Breaks spread over the whole match, at odd frames so cards are caught in flight and pauses running.
    constexpr int kBreaks = 12;
    for (int k = 1; k <= kBreaks; ++k) {
        const int saveAt = whole.frames * k / (kBreaks + 1) + 7 * k;
        EXPECT_EQ(PlayWithBreak(options, saveAt), whole.totals) << "saved at frame " << saveAt;
    }
}

// Partnership, French rules and the seven-of-hearts lead in every combination.
INSTANTIATE_TEST_SUITE_P(EveryRulesOption, ExactContinuation, ::testing::Range(0, 8));

// The same through the player's files: the keeper saves at every save point, the game is dropped
// without a word (as a crash would), and the next game resumes from the last save point.
TEST(KeptMatch, ResumesFromTheLastSavePointAndIsRecordedOnceWhenFinished) {
    const GameOptions options = OptionSet(5);
    const Played whole = PlayWhole(options);
    PlayerFolder folder;
    {
        FlowHarness h(kSeed, options);
        h.Start();
        MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
        ASSERT_TRUE(keeper.Claim());
        for (int frame = 0; frame < whole.frames * 2 / 3; ++frame) {
            h.Frame(h.player.NextInput(h.s));
            keeper.AfterFrame(h.s, h.random, h.clock.GetTickCount());
        }
        EXPECT_TRUE(keeper.TakeMessages().empty());
    }
    ResumedGame game;
    FlowHarness& h = game.h;
    MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
    ASSERT_TRUE(keeper.Claim());
    ASSERT_NE(keeper.SavedMatch(), nullptr);
    keeper.Resume(h.s, h.random, h.clock.GetTickCount());
    ExpectRulesOf(options, h.s);
    for (int frame = 0; frame < 400000 && !Finished(h.s); ++frame) {
        h.Frame(h.player.NextInput(h.s));
        keeper.AfterFrame(h.s, h.random, h.clock.GetTickCount());
    }
    EXPECT_EQ(h.s.TotalScore, whole.totals);
    EXPECT_FALSE(std::filesystem::exists(keeper.SavePath())) << "a finished match leaves no save";
    keeper.Save(h.s, h.random, h.clock.GetTickCount());
    EXPECT_FALSE(std::filesystem::exists(keeper.SavePath())) << "nor does closing the game on its sheet";

    const LoadedStatistics statistics = LoadStatistics(folder.Data() / "statistics");
    ASSERT_EQ(statistics.records.size(), 1U);
    const MatchRecord& record = statistics.records[0];
    EXPECT_NE(record.Outcome, MatchOutcome::Abandoned);
    EXPECT_EQ(record.ContractsPlayed, 20);
    EXPECT_EQ(record.Totals[0], whole.totals[0]);
    EXPECT_TRUE(record.Partnership);
    EXPECT_TRUE(record.SevenOfHeartsLead);
    int contracts = 0;
    int points = 0;
    for (int c = 1; c <= 5; ++c) {
        contracts += record.Tally.Contracts[c];
        points += record.Tally.Points[c];
    }
    EXPECT_EQ(contracts, 20) << "every contract is in the tally, across the break";
    EXPECT_EQ(points, whole.totals[0]);
}

TEST(KeptMatch, ANewMatchInsteadOfTheSavedOneRecordsItAsAbandoned) {
    PlayerFolder folder;
    {
        FlowHarness h(kSeed);
        h.Start();
        MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
        ASSERT_TRUE(keeper.Claim());
        h.PlayUntil([](const GameState& s) { return s.ContractsPlayed == 1; });
        keeper.Save(h.s, h.random, h.clock.GetTickCount());
    }
    MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
    ASSERT_TRUE(keeper.Claim());
    ASSERT_NE(keeper.SavedMatch(), nullptr);
    EXPECT_EQ(SummarizeSavedMatch(*keeper.SavedMatch()).ContractNumber, 2);
    keeper.Abandon();
    EXPECT_FALSE(std::filesystem::exists(keeper.SavePath()));
    const LoadedStatistics statistics = LoadStatistics(folder.Data() / "statistics");
    ASSERT_EQ(statistics.records.size(), 1U);
    EXPECT_EQ(statistics.records[0].Outcome, MatchOutcome::Abandoned);
    EXPECT_EQ(statistics.records[0].ContractsPlayed, 1);
}

TEST(SavedMatch, EveryFrameOfADealRoundTripsExactly) {
    FlowHarness h(kSeed, OptionSet(3));
    h.Start();
    for (int frame = 0; frame < 3000; ++frame) {
        h.Frame(h.player.NextInput(h.s));
        const SavedMatchExtras extras = TakeExtras(h.s, h.random, h.clock.GetTickCount(), {});
        const std::vector<uint8_t> bytes = EncodeSavedMatch(h.s, extras);
        GameState copy = h.s;
        DecodeSavedMatch(bytes, copy);
        ASSERT_EQ(EncodeSavedMatch(copy, extras).size(), bytes.size());
        EXPECT_EQ(copy.Phase, h.s.Phase);
        EXPECT_EQ(copy.TotalScore, h.s.TotalScore);
        EXPECT_EQ(copy.OpponentName, h.s.OpponentName);
        // The deal's play so far comes back whole into a game that has none of it.
        GameState fresh;
        DecodeSavedMatch(bytes, fresh);
        ASSERT_EQ(fresh.PlayLogCount, h.s.PlayLogCount);
        for (int i = 0; i < h.s.PlayLogCount; ++i) {
            EXPECT_EQ(fresh.PlayLog[i].seat, h.s.PlayLog[i].seat);
            EXPECT_EQ(fresh.PlayLog[i].card, h.s.PlayLog[i].card);
        }
    }
}

// A tally with every field set, the reviews' among them.
ContractTally FullTally() {
    ContractTally tally;
    tally.Contracts = {0, 4, 3, 4, 2, 1};
    tally.Points = {0, 40, 30, 100, 0, -100};
    tally.Reviewed = {0, 4, 2, 4, 1, 1};
    tally.GivenAwayTenths = {0, 125, 0, 3021, 7, 455};
    return tally;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// The same match as the first saved-match version kept it: the reviews' tally (five pairs of i32 after
// the tally of points) was not there.
std::vector<uint8_t> AsVersionOne(std::vector<uint8_t> bytes, const SavedMatchExtras& extras) {
    constexpr size_t kHeader = 16;
    constexpr size_t kReviews = 5 * 8;
    const size_t reviewsAt = kHeader + 3 + 4 + extras.RandomState.size() + 4 + 5 * 8;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(reviewsAt),
                bytes.begin() + static_cast<std::ptrdiff_t>(reviewsAt + kReviews));
    PutU32(bytes, 8, 1);
    PutU32(bytes, 12, static_cast<uint32_t>(bytes.size() - kHeader - 4));
    PutU32(bytes, bytes.size() - 4, Crc32(std::span(bytes).first(bytes.size() - 4)));
    return bytes;
}

TEST(SavedMatch, TheTallyAndItsReviewsRoundTripAndAVersionOneSaveReadsWithNothingReviewed) {
    FlowHarness h(kSeed, OptionSet(6));
    h.Start();
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.ContractsPlayed == 3 && s.SavePoints > 8; }));
    const SavedMatchExtras extras = TakeExtras(h.s, h.random, h.clock.GetTickCount(), FullTally());
    const std::vector<uint8_t> bytes = EncodeSavedMatch(h.s, extras);
    EXPECT_EQ(bytes[8], kSavedMatchVersion);

    GameState copy;
    const SavedMatchExtras read = DecodeSavedMatch(bytes, copy);
    EXPECT_EQ(read.Tally.Contracts, extras.Tally.Contracts);
    EXPECT_EQ(read.Tally.Points, extras.Tally.Points);
    EXPECT_EQ(read.Tally.Reviewed, extras.Tally.Reviewed);
    EXPECT_EQ(read.Tally.GivenAwayTenths, extras.Tally.GivenAwayTenths);
    EXPECT_EQ(EncodeSavedMatch(copy, read), bytes);

    // The save of the first version: the same match and points, nothing reviewed.
    GameState old;
    const SavedMatchExtras oldExtras = DecodeSavedMatch(AsVersionOne(bytes, extras), old);
    EXPECT_EQ(oldExtras.Tally.Contracts, extras.Tally.Contracts);
    EXPECT_EQ(oldExtras.Tally.Points, extras.Tally.Points);
    EXPECT_EQ(oldExtras.Tally.Reviewed, (std::array<int32_t, 6>{}));
    EXPECT_EQ(oldExtras.Tally.GivenAwayTenths, (std::array<int32_t, 6>{}));
    EXPECT_EQ(oldExtras.RandomState, extras.RandomState);
    SavedMatchExtras unreviewed = extras;
    unreviewed.Tally.Reviewed = {};
    unreviewed.Tally.GivenAwayTenths = {};
    EXPECT_EQ(EncodeSavedMatch(old, oldExtras), EncodeSavedMatch(h.s, unreviewed));

    // A reviews' figure no game writes is damage.
    for (const auto& [label, tweak] : std::vector<std::pair<const char*, void (*)(ContractTally&)>>{
             {"reviewed below zero", [](ContractTally& t) { t.Reviewed[2] = -1; }},
             {"too many reviewed", [](ContractTally& t) { t.Reviewed[5] = kMaxReviewedContracts + 1; }},
             {"given away below zero", [](ContractTally& t) { t.GivenAwayTenths[1] = -3; }},
         }) {
        SavedMatchExtras bad = extras;
        tweak(bad.Tally);
        GameState scratch;
        EXPECT_THROW(DecodeSavedMatch(EncodeSavedMatch(h.s, bad), scratch), FileFormatError) << label;
    }
}

// The keeper adds each reviewed deal's points given away to the match's tally, keeps them across a
// break in the saved match and records them with the match.
TEST(KeptMatch, PointsGivenAwayAreKeptAcrossABreakAndRecordedWithTheMatch) {
    const GameOptions options = OptionSet(0);
    PlayerFolder folder;
    ContractTally expected;
    // Each contract scored gets a review of its own, after the frame that scored it, as the game's
    // reviewer gives it.
    auto play = [&expected](FlowHarness& h, MatchKeeper& keeper, int untilContracts) {
        int16_t scored = h.s.ContractsPlayed;
        for (int frame = 0; frame < 400000 && h.s.ContractsPlayed < untilContracts; ++frame) {
            h.Frame(h.player.NextInput(h.s));
            if (h.s.ContractsPlayed > scored && !h.s.MatchOver) {
                scored = h.s.ContractsPlayed;
                const double points = 0.25 * scored + (scored % 3 == 0 ? 0.0 : 3.14);
                keeper.NoteGivenAway(h.s.Contract, points);
                AddGivenAway(expected, h.s.Contract, points);
            }
            keeper.AfterFrame(h.s, h.random, h.clock.GetTickCount());
        }
    };
    {
        FlowHarness h(kSeed, options);
        h.Start();
        MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
        ASSERT_TRUE(keeper.Claim());
        play(h, keeper, 7);
        // Saved when the next deal is under way, then dropped as a crash would.
        const uint32_t savePoints = h.s.SavePoints;
        h.PlayUntil([&](const GameState& s) { return s.SavePoints > savePoints; });
        keeper.AfterFrame(h.s, h.random, h.clock.GetTickCount());
    }
    ResumedGame game;
    FlowHarness& h = game.h;
    MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
    ASSERT_TRUE(keeper.Claim());
    keeper.Resume(h.s, h.random, h.clock.GetTickCount());
    play(h, keeper, 19);
    // The last deal's review comes in before the frame that records the match.
    while (!Finished(h.s)) {
        h.Frame(h.player.NextInput(h.s));
        if (Finished(h.s)) {
            keeper.NoteGivenAway(h.s.Contract, 1.06);
            AddGivenAway(expected, h.s.Contract, 1.06);
        }
        keeper.AfterFrame(h.s, h.random, h.clock.GetTickCount());
    }
    keeper.Save(h.s, h.random, h.clock.GetTickCount());

    const LoadedStatistics statistics = LoadStatistics(folder.Data() / "statistics");
    ASSERT_EQ(statistics.records.size(), 1U);
    const ContractTally& tally = statistics.records[0].Tally;
    EXPECT_EQ(tally.Reviewed, expected.Reviewed);
    EXPECT_EQ(tally.GivenAwayTenths, expected.GivenAwayTenths);
    int reviewed = 0;
    for (int c = 1; c <= 5; ++c) {
        reviewed += tally.Reviewed[c];
        EXPECT_EQ(tally.Reviewed[c], tally.Contracts[c]) << "every contract reviewed, kind " << c;
    }
    EXPECT_EQ(reviewed, 20);
}

}  // namespace

// The saved match's summary names the kingdom's owner as the table's banner does: the seat that deals,
// the one before the deal's first seat.
TEST(SavedMatch, TheSummaryNamesTheSeatThatDealsAsTheKingdomsOwner) {
    struct Case {
        int16_t firstSeat;
        int ownerSeat;
    };
    const Case cases[] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        GameState s;
        s.OpponentName = {"", "Anna", "Bert", "Cleo"};
        s.FirstSeat = c.firstSeat;
        const SavedMatchSummary summary = SummarizeSavedMatch(s);
        EXPECT_EQ(summary.KingdomOwnerSeat, c.ownerSeat) << "first seat " << c.firstSeat;
        EXPECT_EQ(summary.KingdomOwner, c.ownerSeat == 0 ? "you" : s.OpponentName[c.ownerSeat])
            << "first seat " << c.firstSeat;
    }
}
