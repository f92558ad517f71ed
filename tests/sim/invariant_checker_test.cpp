/*
 * Tests for InvariantChecker and for RunSimulation. The fixture starts a game and plays it with an
 * AutoPlayer on a manual clock, and the checker inspects the state after every frame. The checker
 * tests play to a given phase and then corrupt the state by hand. Each expects the next AfterFrame
 * call, or a later one, to return a message holding a known phrase. The simulation tests check
 * that a seed fixes the matches, and that animation speed and dealing on change only the frame
 * count, never the outcome.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_tables.h"
#include "cards/seams.h"
#include "flow/autoplayer.h"
#include "flow/game_frame.h"
#include "invariant_checker.h"
#include "simulation.h"
#include "test_support.h"

namespace {

// A game a few frames in, with the checker already watching it.
class CheckerTest : public ::testing::Test {
protected:
    // Three checked frames before any test runs, so the checker has already seen a sound game
    // before a test breaks it.
    void SetUp() override {
        StartNewGame(s, services);
        Frames(3);
    }
    // Each frame feeds the autoplayer's input to RunGameFrame and then advances the clock by a
    // fixed step of 17, so a run depends only on the seed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            RunGameFrame(s, player.NextInput(s), services, nullptr);
            clock.Advance(17);
            // An ASSERT in a void helper returns only from the helper; callers still see the
            // failure through gtest, but the test body goes on.
            ASSERT_FALSE(checker.AfterFrame(s).has_value());
        }
    }
    // Plays on until the predicate holds, every frame checked.
    void PlayUntil(bool (*done)(const GameState&)) {
        // The 200000-frame bound keeps a game that never reaches the phase from hanging; the
        // ASSERT below then reports it.
        for (int i = 0; i < 200000 && !done(s); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(done(s));
    }

    GameState s;
    SeededRandom random{3};
    NullSound sound;
    ManualClock clock;
    GameServices services{random, sound, clock};
    AutoPlayer player;
    InvariantChecker checker;
};

TEST_F(CheckerTest, CardInTwoPlacesIsReported) {
    PlayUntil([](const GameState& g) { return g.Phase == Phase::SelectTrumps; });
    // Copying hand 1's first card into table slot 0 puts one card in two places; the expected
    // message lists both places in this order.
    s.TableCards[0].Card = s.Hand[1][0].Card;
    s.TableCount = 1;
    const auto broken = checker.AfterFrame(s);
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("2 places: [hand 1 slot 0] [table slot 0]"), std::string::npos) << *broken;
}

TEST_F(CheckerTest, LostCardIsReported) {
    PlayUntil([](const GameState& g) { return g.Phase == Phase::SelectTrumps; });
    // Marking a hand slot unused leaves its card neither in the hand nor anywhere else, which the
    // checker reports as "nowhere".
    s.Hand[3][7].InUse = false;
    const auto broken = checker.AfterFrame(s);
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("nowhere"), std::string::npos) << *broken;
}

TEST_F(CheckerTest, ContractChosenTwiceBySameSeatIsReported) {
    PlayUntil([](const GameState& g) { return g.Phase == Phase::ShowContract; });
    // The test treats the seat after CurrentSeat as the chooser at ShowContract, wrapping with
    // kSeats: with CurrentSeat 3 the chooser is seat 0.
    const int chooser = (s.CurrentSeat + 1) % kSeats;
    const int16_t contract = s.Contract;
    PlayUntil([](const GameState& g) { return g.Phase == Phase::EndOfMatch; });
    Frames(1);  // the next deal
    PlayUntil([](const GameState& g) { return g.Phase == Phase::SelectTrumps; });
    // The same owner chooses the kingdom's next deal; make it choose the same contract again.
    s.SeatInfo[chooser][kContractChosenCell + contract] = 0;
    // Every contract from kTricks to kLayoutContract except the one already played is marked
    // chosen, so the only one open is the one this seat chose before.
    for (int c = kTricks; c <= kLayoutContract; ++c) {
        if (c != contract) {
            s.SeatInfo[chooser][kContractChosenCell + c] = kTrueCell;
        }
    }
    std::optional<std::string> broken;
    // These frames are not ASSERTed one by one: the violation is the expected result, and the loop
    // stops at the first message or after 100 frames.
    for (int i = 0; i < 100 && !broken; ++i) {
        RunGameFrame(s, player.NextInput(s), services, nullptr);
        clock.Advance(17);
        broken = checker.AfterFrame(s);
    }
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("a second time"), std::string::npos) << *broken;
}

TEST_F(CheckerTest, TotalsThatDisagreeWithTheSheetAreReported) {
    PlayUntil([](const GameState& g) { return g.Phase == Phase::NormalPlay; });
    // Adding 5 to seat 2's total without a matching sheet entry is caught only when the checker
    // compares totals with the sheet, so play goes on until it reports.
    s.TotalScore[2] = static_cast<int16_t>(s.TotalScore[2] + 5);
    std::optional<std::string> broken;
    for (int i = 0; i < 200000 && !broken; ++i) {
        RunGameFrame(s, player.NextInput(s), services, nullptr);
        clock.Advance(17);
        broken = checker.AfterFrame(s);
    }
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("total of seat 2"), std::string::npos) << *broken;
}

TEST_F(CheckerTest, StuckContractIsReported) {
    // The limit of 50 given here is the number the message quotes.
    InvariantChecker strict(50);
    PlayUntil([](const GameState& g) { return g.Phase == Phase::NormalPlay; });
    std::optional<std::string> broken;
    for (int i = 0; i < 200 && !broken; ++i) {
        // No RunGameFrame runs here, so the same NormalPlay state is seen again and again, as a
        // contract that never ends.
        broken = strict.AfterFrame(s);  // nothing moves on: the game is stuck
    }
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find("did not end within 50 frames"), std::string::npos) << *broken;
}

// Two runs with the same seed must give the same first-seat total and result text, and the same
// frame count.
TEST(Simulation, SameSeedSameMatches) {
    SimulationOptions options;
    options.Matches = 1;
    options.Seed = 42;
    std::string first;
    std::string second;
    const SimulationResult a = RunSimulation(
        options, [&](const MatchLine& line) { first = std::to_string(line.Totals[0]) + line.Result; });
    const SimulationResult b = RunSimulation(
        options, [&](const MatchLine& line) { second = std::to_string(line.Totals[0]) + line.Result; });
    ASSERT_TRUE(a.Passed) << a.Violation;
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.Frames, b.Frames);
    // One match is expected to play 20 contracts.
    EXPECT_EQ(a.Contracts, 20);
}

// The animation speed and dealing on by itself change how many frames a match takes, never the match:
// the same seed deals the same cards and every seat plays the same, to the same totals.
TEST(Simulation, TheSameMatchesAtEverySpeedWithAndWithoutDealingOn) {
    struct Variant {
        const char* name;
        AnimationSpeed speed;
        bool dealOn;
    };
    const Variant variants[] = {
        {"normal", AnimationSpeed::Normal, false},
        {"fast", AnimationSpeed::Fast, false},
        {"slow", AnimationSpeed::Slow, false},
        {"normal, dealing on", AnimationSpeed::Normal, true},
        {"fast, dealing on", AnimationSpeed::Fast, true},
    };
    // Each variant runs both without and with partnership; French is switched on together with
    // partnership.
    for (const bool partnership : {false, true}) {
        std::vector<std::pair<std::array<int16_t, 4>, std::string>> normal;
        int64_t normalFrames = 0;
        for (const Variant& v : variants) {
            SimulationOptions options;
            options.Matches = 3;
            options.Seed = 20261212;
            options.Partnership = partnership;
            options.French = partnership;
            options.Speed = v.speed;
            options.DealOn = v.dealOn;
            std::vector<std::pair<std::array<int16_t, 4>, std::string>> matches;
            const SimulationResult result = RunSimulation(
                options, [&](const MatchLine& line) { matches.emplace_back(line.Totals, line.Result); });
            ASSERT_TRUE(result.Passed) << v.name << ": " << result.Violation;
            ASSERT_EQ(matches.size(), 3U) << v.name;
            // The first variant, normal speed without dealing on, becomes the reference that the
            // others are compared with.
            if (normal.empty()) {
                normal = matches;
                normalFrames = result.Frames;
                continue;
            }
            EXPECT_EQ(matches, normal) << v.name << (partnership ? ", partnership" : "");
            // The frames show that each variant did run at its own pace.
            if (v.speed == AnimationSpeed::Fast) {
                // Fast must take under 60 % of the reference's frames: for a reference of 100000
                // frames, fewer than 60000. Every other variant, including normal speed with
                // dealing on, must take more.
                EXPECT_LT(result.Frames, normalFrames * 6 / 10) << v.name;
            } else {
                EXPECT_GT(result.Frames, normalFrames) << v.name;
            }
        }
    }
}

}  // namespace
