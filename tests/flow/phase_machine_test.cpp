/*
 * Tests the phase machine: a timed pause that parks the current phase and restores it once its
 * length has passed, even across the tick counter's wrap, and pause lengths at each animation
 * speed. Whole contracts are played through a FlowHarness, and the human's click is resolved over
 * overlapping cards. The layout contract's turns are covered too: passing, skipping empty seats,
 * checking the computer's choice, and the finishing order that scores and ends the contract. Tests
 * either drive GameStep with fake services or call single functions on a state built by MakeState.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "flow/card_movement.h"
#include "flow/card_play.h"
#include "flow/dealing.h"
#include "flow/layout_contract.h"
#include "flow/phase_machine.h"
#include "flow/table_layout.h"
#include "flow_harness.h"

namespace {

// --- Timed pauses --------------------------------------------------------------------------------

struct DelayCase {
    const char* name;
    uint32_t start;
    uint32_t elapsed;
    bool passed;
};

class DelayTest : public ::testing::TestWithParam<DelayCase> {};

// StartDelay saves the current phase in DelayedPhase and switches to Paused. A single GameStep
// after the clock moves restores the phase only if strictly more than the length has passed: 1250
// ms stays paused, 1251 ends it.
TEST_P(DelayTest, PauseEndsOnlyAfterItsLength) {
    const DelayCase& c = GetParam();
    GameState s = MakeState();
    ManualClock clock(c.start);
    s.Phase = Phase::NormalPlay;
    StartDelay(s, 1250, clock);
    EXPECT_EQ(s.Phase, Phase::Paused);
    EXPECT_EQ(s.DelayedPhase, Phase::NormalPlay);
    clock.Advance(c.elapsed);
    ScriptedRandom random({0.0});
    NullSound sound;
    GameServices services{random, sound, clock};
    GameStep(s, services);
    EXPECT_EQ(s.Phase, c.passed ? Phase::NormalPlay : Phase::Paused);
    EXPECT_EQ(s.DelayOver, c.passed);
}

// 0xFFFFFF00 is 256 ticks before the wrap, so the elapsed time must be taken as a wrapping
// difference: 1000 is still short of 1250 and 1300 is past it. 0xFFFFFFF0 plus 1250 wraps to a
// small number that an absolute comparison would already have passed.
INSTANTIATE_TEST_SUITE_P(
    PhaseMachine, DelayTest,
    ::testing::Values(DelayCase{"not_yet", 5000, 1250, false}, DelayCase{"over", 5000, 1251, true},
                      // Across the 32-bit wrap of the tick counter (after 49.7 days of uptime).
                      DelayCase{"across_wrap_not_yet", 0xFFFFFF00u, 1000, false},
                      DelayCase{"across_wrap_over", 0xFFFFFF00u, 1300, true},
                      // Near the wrap a start + length sum would overflow and end the pause at once.
                      DelayCase{"sum_would_overflow", 0xFFFFFFF0u, 10, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The fast speed halves every pause between moves; slow keeps them, as slow only stretches the moves.
TEST(PhaseMachine, PauseLengthsAtEachSpeed) {
    struct Case {
        AnimationSpeed speed;
        uint32_t trickCard;
        uint32_t announce;
    };
    for (const Case& c : {Case{AnimationSpeed::Normal, 1250, 1700}, Case{AnimationSpeed::Slow, 1250, 1700},
                          Case{AnimationSpeed::Fast, 625, 850}}) {
        GameState s = MakeState();
        s.Options.Animation = c.speed;
        EXPECT_EQ(PauseLength(s, kTrickCardPause), c.trickCard) << static_cast<int>(c.speed);
        EXPECT_EQ(PauseLength(s, kAnnouncePause), c.announce) << static_cast<int>(c.speed);
    }
}

// --- Whole contracts ------------------------------------------------------------------------------

// Runs a game to the contract choice of its first deal and leaves only `contract` to choose.
void StartWithOnly(FlowHarness& h, int16_t contract) {
    // ASSERT_TRUE in a void helper returns from the helper only; the calling test goes on after a
    // failure unless it checks for one.
    h.Start();
    ASSERT_TRUE(h.RunUntil([](const GameState& s) { return s.Phase == Phase::SelectTrumps; }));
    h.OnlyContractLeft(contract);
}

// Seeds 2, 5 and 12 each play a King-only deal to its end.
TEST(WholeContract, KingEndsRightAfterTheTrickCarryingTheKingOfHearts) {
    for (uint32_t seed : {2u, 5u, 12u}) {
        FlowHarness h(seed);
        StartWithOnly(h, kKing);
        int sweeps = 0;
        int previousTaken = 0;
        // Called after every step: total taken cards change only when a trick is swept (four at
        // once), so each change counts one trick.
        ASSERT_TRUE(h.PlayUntil([&](const GameState& s) {
            int taken = 0;
            for (int seat = 0; seat < kSeats; ++seat) {
                taken += s.TakenCount[seat];
            }
            if (taken != previousTaken) {
                ++sweeps;
                previousTaken = taken;
            }
            return s.Phase == Phase::EndOfMatch;
        }));
        ASSERT_EQ(h.s.Contract, kKing);
        // After the contract ends, TrickWinner still names the last trick's winner, whose last
        // four taken cards are that trick.
        const int16_t w = h.s.TrickWinner;
        bool inLastTrick = false;
        for (int i = h.s.TakenCount[w] - 4; i < h.s.TakenCount[w]; ++i) {
            inLastTrick = inLastTrick || h.s.TakenCards[w][i] == kKingOfHearts;
        }
        EXPECT_TRUE(inLastTrick) << "seed " << seed;
        EXPECT_EQ(h.s.CardsPlayed, 4 * sweeps);
        for (int seat = 0; seat < kSeats; ++seat) {
            // Only the taker of the king of hearts scores, -75; the contract stops with 13 -
            // tricks cards left in every hand.
            EXPECT_EQ(h.s.DealScore[seat], seat == w ? -75 : 0);
            EXPECT_EQ(h.s.HeldCount[seat], 13 - sweeps) << "the other cards stay in the hands";
        }
        EXPECT_EQ(h.s.ContractsPlayed, 1);
    }
}

TEST(WholeContract, TricksRunsAllThirteenTricks) {
    FlowHarness h(7);
    StartWithOnly(h, kTricks);
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.Phase == Phase::EndOfMatch; }));
    EXPECT_EQ(h.s.CardsPlayed, 52);
    int taken = 0;
    int score = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        taken += h.s.TakenCount[seat];
        score += h.s.DealScore[seat];
        // Each trick costs its winner 10, so the thirteen tricks sum to -130.
        EXPECT_EQ(h.s.DealScore[seat], -10 * (h.s.TakenCount[seat] / 4));
        EXPECT_EQ(h.s.HeldCount[seat], 0);
    }
    EXPECT_EQ(taken, 52);
    EXPECT_EQ(score, -130);
}

TEST(WholeContract, LayoutEndsWhenThreeHandsAreEmpty) {
    FlowHarness h(8);
    StartWithOnly(h, kLayoutContract);
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.Phase == Phase::EndOfMatch; }));
    int empty = 0;
    int score = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        empty += HeldCardCount(h.s, seat) == 0 ? 1 : 0;
        score += h.s.DealScore[seat];
    }
    EXPECT_EQ(empty, 3);
    // The finishing scores 200, 150, 100 and 50 (see
    // FinishingOrderGivesCodesAndTheThirdEndsTheContract) sum to 500.
    EXPECT_EQ(score, 500);
}

// --- The human's card click -----------------------------------------------------------------------

class HumanClickTest : public ::testing::Test {
protected:
    // The three cards sit at X 155, 188 and 221 with width 99, so they overlap. X 230 lies inside
    // all three, while X 260 is past slot 0's right edge at 254.
    void SetUp() override {
        s = MakeState(kDiamonds);
        SetUpTableLayout(s);
        GiveHand(s, 0, {"2C", "5H", "9H"});
        for (int slot = 0; slot < 3; ++slot) {
            CardRecord& card = s.Hand[0][slot];
            card.X = static_cast<float>(155 + 33 * slot);
            card.Y = 420;
            card.Width = 99;
            card.Height = 153;
        }
    }
    GameState s;
};

// With hearts led, both hearts are legal and the topmost slot 2 wins; once the click is taken, a
// second one in the same turn finds nothing.
TEST_F(HumanClickTest, OverlapPlaysTheHigherSlotWhenLegal) {
    PutOnTable(s, {"KH"});
    EXPECT_EQ(HumanCardHit(s, 230, 500), 2);  // inside slots 0, 1 and 2
    EXPECT_TRUE(s.HumanClickTaken);
    EXPECT_TRUE(s.HumanMoved);
    EXPECT_EQ(HumanCardHit(s, 230, 500), -1) << "one card per turn";
}

TEST_F(HumanClickTest, IllegalUpperCardPassesToTheLegalCardBelow) {
    PutOnTable(s, {"KC"});  // clubs led: only the two of clubs may be played
    EXPECT_EQ(HumanCardHit(s, 230, 500), 0);
}

// The moving slot 2 is skipped and the legal heart in slot 1 beneath it is chosen.
TEST_F(HumanClickTest, MovingCardIsPassedOver) {
    PutOnTable(s, {"KH"});
    s.Hand[0][2].Moving = true;
    EXPECT_EQ(HumanCardHit(s, 230, 500), 1);
}

TEST_F(HumanClickTest, NothingLegalUnderThePointChangesNothing) {
    PutOnTable(s, {"KC"});
    // Both hearts under X 260 are illegal with clubs led, so nothing is played and the click stays
    // untaken.
    EXPECT_EQ(HumanCardHit(s, 260, 500), -1);  // slots 1 and 2 only
    EXPECT_FALSE(s.HumanClickTaken);
    // X 155 is slot 0's exact left edge, which the hit test does not count as inside.
    EXPECT_EQ(HumanCardHit(s, 155, 500), -1) << "the left edge is outside";
}

// --- The layout contract's turns ----------------------------------------------------------------

class LayoutTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        s = MakeState(kLayoutContract);
        SetUpTableLayout(s);
        for (int suit = 0; suit < 4; ++suit) {
            // Low 12 above high 10 is the empty-suit marking: no jack laid in any suit.
            s.SuitLow[suit] = 12;
            s.SuitHigh[suit] = 10;
        }
        s.NextFinishCode = 3;
        s.Phase = Phase::NormalPlay;
    }
    GameState s;
    ScriptedRandom random{{0.0}};
    RecordingSound sound;
    ManualClock clock;
    GameServices services{random, sound, clock};
};

// The turn goes to the seat after CurrentSeat; seat 1 has no jack and nothing is laid, so it
// passes, showing the pass picture and moving no card.
TEST_F(LayoutTurnTest, SeatWithoutAJackPassesBeforeAnyJackIsLaid) {
    GiveHand(s, 0, {"2C"});
    GiveHand(s, 1, {"QC", "10H"});
    GiveHand(s, 2, {"JD"});
    GiveHand(s, 3, {"5S"});
    s.CurrentSeat = 0;
    StartLayoutTurn(s, services);
    EXPECT_EQ(s.CurrentSeat, 1);
    EXPECT_EQ(s.Phase, Phase::ShowPass);
    EXPECT_TRUE(s.ShowPassPicture);
    EXPECT_FALSE(AnyCardMoving(s));
}

// From seat 0, the empty seat 1 is skipped and seat 2, holding a jack, lays it at once.
TEST_F(LayoutTurnTest, EmptiedSeatsAreSkipped) {
    GiveHand(s, 0, {"2C"});
    GiveHand(s, 1, {});
    GiveHand(s, 2, {"JD"});
    GiveHand(s, 3, {"5S"});
    s.CurrentSeat = 0;
    StartLayoutTurn(s, services);
    EXPECT_EQ(s.CurrentSeat, 2);
    EXPECT_EQ(s.Phase, Phase::NormalPlay);
    EXPECT_TRUE(s.Hand[2][0].Moving) << "the computer lays its jack";
}

// The chooser's -1 ("nothing to lay"), a slot past the hand or an empty slot is reported, never used
// to index the hand; a held card's slot passes.
TEST_F(LayoutTurnTest, AComputerChoiceOfNoCardIsAFaultNotAnIndex) {
    GiveHand(s, 2, {"JD", "5S"});
    s.CurrentSeat = 2;
    // Slot 2 is the first empty slot of the two-card hand.
    for (const int16_t slot : {int16_t{-1}, int16_t{kHandSlots}, int16_t{2}}) {
        EXPECT_THROW(CheckedLayoutChoice(s, slot), std::logic_error) << "slot " << slot;
    }
    EXPECT_EQ(CheckedLayoutChoice(s, 1), 1);
}

// The human's turn passes by itself when no card fits, without waiting for a click.
TEST_F(LayoutTurnTest, HumanWithoutAFittingCardPassesWithoutAClick) {
    GiveHand(s, 0, {"2C", "5H"});
    GiveHand(s, 3, {"JS"});
    s.CurrentSeat = 3;
    StartLayoutTurn(s, services);
    EXPECT_EQ(s.CurrentSeat, 0);
    EXPECT_EQ(s.Phase, Phase::ShowPass);
    EXPECT_FALSE(s.AwaitingHuman);
}

TEST_F(LayoutTurnTest, HumanWithAFittingCardIsAwaited) {
    GiveHand(s, 0, {"2C", "JH"});
    s.CurrentSeat = 3;
    StartLayoutTurn(s, services);
    EXPECT_EQ(s.Phase, Phase::NormalPlay);
    EXPECT_TRUE(s.AwaitingHuman);
    EXPECT_FALSE(s.HumanClickTaken);
}

TEST_F(LayoutTurnTest, FinishingOrderGivesCodesAndTheThirdEndsTheContract) {
    // Seats 1, 3 and 0 empty their hands in that order; seat 2 keeps its cards.
    GiveHand(s, 0, {"JC"});
    GiveHand(s, 1, {"JH"});
    GiveHand(s, 2, {"2D", "3D"});
    GiveHand(s, 3, {"JS"});
    // Each card's target is set to where it stands, so CardArrived lays it without any steps. The
    // phase and DelayOver are reset each time because every arrival starts a pause.
    for (int seat : {1, 3, 0}) {
        s.Phase = Phase::NormalPlay;
        s.DelayOver = false;
        s.CurrentSeat = static_cast<int16_t>(seat);
        CardRecord& card = s.Hand[seat][0];
        card.Moving = true;
        card.TargetX = card.X;
        card.TargetY = card.Y;
        CardArrived(s, card, services);
        // The third finisher (seat 0) ends the contract: its pause leads to EndOfMatch, the
        // earlier two back to play.
        EXPECT_EQ(s.DelayedPhase, seat == 0 ? Phase::EndOfMatch : Phase::NormalPlay) << seat;
        EXPECT_EQ(s.Phase, Phase::Paused);
    }
    EXPECT_EQ(s.DealScore[1], 200);
    EXPECT_EQ(s.DealScore[3], 150);
    EXPECT_EQ(s.DealScore[0], 100);
    // Points follow the finishing order (200, 150, 100), and the seat still holding cards gets 50.
    EXPECT_EQ(s.DealScore[2], 50);
    EXPECT_EQ(s.ContractsPlayed, 1);
}

TEST_F(LayoutTurnTest, PassShowsThePictureThenPausesAndPlayGoesOn) {
    // The loop reuses one state, so the phase, the picture flag and StepDone are reset each time.
    for (const auto& [speed, pause] : {std::pair{AnimationSpeed::Normal, kAnnouncePause},
                                       std::pair{AnimationSpeed::Fast, kAnnouncePause / 2}}) {
        s.Options.Animation = speed;
        s.Phase = Phase::ShowPass;
        s.ShowPassPicture = true;
        s.StepDone = false;
        // The first step shows the pass and stays in ShowPass; the second starts the announce
        // pause, halved at fast speed, that returns to play.
        GameStep(s, services);
        EXPECT_EQ(s.Phase, Phase::ShowPass);
        GameStep(s, services);
        EXPECT_EQ(s.Phase, Phase::Paused);
        EXPECT_EQ(s.DelayedPhase, Phase::NormalPlay);
        EXPECT_EQ(s.DelayLength, pause) << static_cast<int>(speed);
    }
}

}  // namespace
