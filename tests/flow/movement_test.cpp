/*
 * Tests where cards are placed and how they move: the screen layout and its per-speed frame
 * counts, one card's step direction, speed and arrival, and plays aimed at a trick slot or a
 * layout cell. They also cover sweeping a trick onto the winner's pile and sorting the human's
 * hand. Most tests build a laid-out state with LaidOutState and hand the code a Services bundle.
 * Its scripted random, recording sound and manual clock let a test count draws and sounds as well
 * as check positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cards/card_tables.h"
#include "flow/card_movement.h"
#include "flow/card_play.h"
#include "flow/phase_machine.h"
#include "flow/table_layout.h"
#include "flow_harness.h"

namespace {

// The speed is set before SetUpTableLayout because the layout's frame counts follow from it (see
// TheAnimationSpeedSetsTheFrameCounts); ResetTrickPositions then fills TrickSlots, which the trick
// tests read.
GameState LaidOutState(AnimationSpeed speed = AnimationSpeed::Normal, int16_t contract = kTricks) {
    GameState s = MakeState(contract);
    s.Options.Animation = speed;
    SetUpTableLayout(s);
    ResetTrickPositions(s);
    return s;
}

// Bundles the fakes a step needs. The GameServices member is built from the three members above
// it, and members are initialised in declaration order, so it has to stay declared last.
struct Services {
    explicit Services(std::vector<double> values) : random(std::move(values)) {}
    ScriptedRandom random;
    RecordingSound sound;
    ManualClock clock;
    GameServices services{random, sound, clock};
};

// --- Table layout ------------------------------------------------------------------------------

TEST(TableLayout, PositionsAndConstantsForTheScreen) {
    // The design resolution's constants: frame counts at normal speed, the 8-pixel arrival
    // tolerance and the jitter ranges for trick and layout targets.
    GameState s = LaidOutState();
    const TableLayout& l = s.Layout;
    EXPECT_EQ(l.PlayFrames, 10);
    EXPECT_EQ(l.PileFrames, 20);
    EXPECT_EQ(l.ArriveTolX, 8);
    EXPECT_EQ(l.TrickJitterX, 20);
    EXPECT_EQ(l.TrickJitterY, 16);
    EXPECT_EQ(l.LayoutJitterX, 12);
    EXPECT_EQ(l.LayoutJitterY, 8);
    // Indexed by seat 0 to 3: each seat's deal origin and the place of its won pile.
    const int dealX[] = {653, 551, 171, 214};
    const int dealY[] = {420, 190, 2, 190};
    const int pileX[] = {20, 663, 583, 20};
    const int pileY[] = {400, 400, 5, 20};
    for (int seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(l.DealOriginX[seat], dealX[seat]) << seat;
        EXPECT_EQ(l.DealOriginY[seat], dealY[seat]) << seat;
        EXPECT_EQ(l.PilePos[seat].x, pileX[seat]) << seat;
        EXPECT_EQ(l.PilePos[seat].y, pileY[seat]) << seat;
    }
    // Filled by ResetTrickPositions, not by SetUpTableLayout.
    const int trickX[] = {336, 406, 344, 289};
    const int trickY[] = {242, 203, 164, 203};
    for (int seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(s.TrickSlots[seat].x, trickX[seat]) << seat;
        EXPECT_EQ(s.TrickSlots[seat].y, trickY[seat]) << seat;
    }
}

TEST(TableLayout, TheAnimationSpeedSetsTheFrameCounts) {
    struct Case {
        AnimationSpeed speed;
        int16_t playFrames;
        int16_t pileFrames;
    };
    // Slow doubles the normal counts, fast halves them.
    for (const Case& c : {Case{AnimationSpeed::Normal, 10, 20}, Case{AnimationSpeed::Slow, 20, 40},
                          Case{AnimationSpeed::Fast, 5, 10}}) {
        // A fresh state per speed, so nothing from the previous case carries over.
        const GameState s = LaidOutState(c.speed);
        EXPECT_EQ(s.Layout.PlayFrames, c.playFrames) << static_cast<int>(c.speed);
        EXPECT_EQ(s.Layout.PileFrames, c.pileFrames) << static_cast<int>(c.speed);
    }
}

// An unknown resolution string leaves every frame count and tolerance at zero, yet the places are
// still worked out.
TEST(TableLayout, OtherResolutionKeepsTheDesignPlacesAndZeroConstants) {
    GameState s = MakeState();
    s.Options.Resolution = "1024x768";
    SetUpTableLayout(s);
    ResetTrickPositions(s);
    const TableLayout& l = s.Layout;
    EXPECT_EQ(l.PlayFrames, 0);
    EXPECT_EQ(l.PileFrames, 0);
    EXPECT_EQ(l.ArriveTolX, 0);
    EXPECT_EQ(l.TrickJitterX, 0);
    // The deck places still follow from the (empty) hand values and the card width.
    EXPECT_EQ(l.DealOriginX[0], 69);
    EXPECT_EQ(l.DealOriginX[1], -129);
    EXPECT_EQ(l.DealOriginX[3], 129);
    EXPECT_EQ(l.PilePos[1].x, 79);
    EXPECT_EQ(s.TrickSlots[0].x, 430);
    EXPECT_EQ(s.TrickSlots[0].y, 310);
    // A move still ends: it takes a single frame.
    CardRecord card;
    card.X = 10;
    StartCardMove(s, card, 50, 0);
    // The whole 50 - 10 = 40 pixels is covered in one step, so a zero frame count cannot leave a
    // card moving forever.
    EXPECT_FLOAT_EQ(card.SpeedX, 40);
}

// Exact halves go to the even neighbour (12.5 to 12, 13.5 to 14); other values round to the
// nearest, so 335.9375 gives 336.
TEST(TableLayout, HalvesRoundToEven) {
    EXPECT_EQ(RoundHalfEven(12.5f), 12);
    EXPECT_EQ(RoundHalfEven(13.5f), 14);
    EXPECT_EQ(RoundHalfEven(335.9375f), 336);
}

// --- Single moves and the arrival rule -----------------------------------------------------------

struct MoveCase {
    const char* name;
    AnimationSpeed speed;
    float fromX, fromY;
    int16_t toX, toY;
    // Step direction per axis, -1, 0 or 1; the speeds are unsigned pixels per frame.
    int16_t stepX, stepY;
    float speedX, speedY;
    int stepsToArrive;
    float restX, restY;  // where the card stops: up to 8 pixels short of the target
};

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

// The step cap of 100 makes a card that never arrives fail the test instead of hanging it.
TEST_P(MoveTest, DirectionSpeedAndArrival) {
    const MoveCase& c = GetParam();
    GameState s = LaidOutState(c.speed);
    Services fake({0.0});
    CardRecord card;
    card.X = c.fromX;
    card.Y = c.fromY;
    StartCardMove(s, card, c.toX, c.toY);
    EXPECT_EQ(card.StepX, c.stepX);
    EXPECT_EQ(card.StepY, c.stepY);
    EXPECT_FLOAT_EQ(card.SpeedX, c.speedX);
    EXPECT_FLOAT_EQ(card.SpeedY, c.speedY);
    int steps = 0;
    while (card.Moving && steps < 100) {
        StepCard(s, card, fake.services);
        ++steps;
    }
    EXPECT_EQ(steps, c.stepsToArrive);
    EXPECT_NEAR(card.X, c.restX, 1e-3);
    EXPECT_NEAR(card.Y, c.restY, 1e-3);
}

// From (400, 100) to (100, 200) at 10 frames gives speeds 300 / 10 = 30 and 100 / 10 = 10, landing
// exactly after ten steps. Slow doubles the frames (15 and 5, 20 steps) and fast halves them (60
// and 20, 5 steps). For 40 pixels at speed 4, seven steps leave 12 to go, and the eighth leaves 8,
// within the tolerance, so the card stops at 32. Fast reaches 32 in four steps of 8.
INSTANTIATE_TEST_SUITE_P(Movement, MoveTest,
                         ::testing::Values(MoveCase{"right_and_above_10_frames", AnimationSpeed::Normal, 400,
                                                    100, 100, 200, -1, 1, 30, 10, 10, 100, 200},
                                           MoveCase{"right_and_above_slow", AnimationSpeed::Slow, 400, 100,
                                                    100, 200, -1, 1, 15, 5, 20, 100, 200},
                                           MoveCase{"right_and_above_fast", AnimationSpeed::Fast, 400, 100,
                                                    100, 200, -1, 1, 60, 20, 5, 100, 200},
                                           MoveCase{"forty_pixels_ends_8_short", AnimationSpeed::Normal, 0,
                                                    50, 40, 50, 1, 0, 4, 0, 8, 32, 50},
                                           MoveCase{"forty_pixels_fast_ends_8_short", AnimationSpeed::Fast, 0,
                                                    50, 40, 50, 1, 0, 8, 0, 4, 32, 50}),
                         [](const auto& param) { return std::string(param.param.name); });

// While any card on the table is moving, a play request for a different card starts no move, plays
// no sound and draws nothing.
TEST(Movement, SecondPlayRequestWhileACardMovesDoesNothing) {
    GameState s = LaidOutState();
    Services fake({0.5});
    s.Hand[1][0].Moving = true;
    CardRecord& other = s.Hand[2][3];
    other.InUse = true;
    PlayCard(s, other, fake.services);
    EXPECT_FALSE(other.Moving);
    EXPECT_TRUE(fake.sound.played.empty());
    EXPECT_EQ(fake.random.Draws(), 0);
}

// The three scripted values are consumed as sound choice, X offset, Y offset. The expected offsets
// 10 and 15 fall within the trick jitter of 20 and 16, so a change in draw order shows up as wrong
// targets.
TEST(Movement, TrickCardDrawsTheSoundFirstThenXThenY) {
    GameState s = LaidOutState();
    Services fake({0.5, 0.5, 0.99});
    s.CurrentSeat = 1;
    s.CardUnderMouse = 4;
    CardRecord& card = s.Hand[1][0];
    card.InUse = true;
    PlayCard(s, card, fake.services);
    ASSERT_EQ(fake.sound.played.size(), 1u);
    EXPECT_EQ(fake.sound.played[0], SoundEffect::CardFlip2);
    EXPECT_EQ(card.TargetX, s.TrickSlots[1].x + 10);
    EXPECT_EQ(card.TargetY, s.TrickSlots[1].y + 15);
    // A play clears the card under the mouse.
    EXPECT_EQ(s.CardUnderMouse, -1);
}

// Clubs rows get homes 8 pixels apart (row 10 at 240, row 11 at 248), and only the jack (row 11)
// is laid, so low and high are both 11. The ten aims 15 above its own cell (225), and the jack is
// pushed from 248 down to 263.
TEST(Movement, TenUnderTheJackAimsAboveItsCellAndPushesTheJackDown) {
    GameState s = LaidOutState(AnimationSpeed::Normal, kLayoutContract);
    Services fake({0.0});
    for (int row = 0; row <= 13; ++row) {
        s.LayoutGrid[kClubs][row].HomeX = 180;
        s.LayoutGrid[kClubs][row].HomeY = static_cast<int16_t>(160 + 8 * row);
    }
    s.SuitLow[kClubs] = 11;
    s.SuitHigh[kClubs] = 11;
    CardRecord& jack = s.LayoutGrid[kClubs][11];
    jack.InUse = true;
    jack.Card = CardId("JC");
    jack.Y = 248;
    GiveHand(s, 0, {"10C"});
    CardRecord& ten = s.Hand[0][0];
    PlayCard(s, ten, fake.services);
    EXPECT_EQ(ten.TargetX, 180);
    EXPECT_EQ(ten.TargetY, 160 + 8 * 10 - 15);
    EXPECT_FLOAT_EQ(jack.Y, 263);
    EXPECT_TRUE(ten.FaceUp);
    EXPECT_EQ(fake.sound.played.size(), 2u);  // the play's flip and the move's flip
}

// Low 12 above high 10 marks a suit with nothing laid yet; laying its jack sets both ends to 11
// and puts the card into grid row 11 at its own X.
TEST(Movement, LayingTheJackOpensBothEnds) {
    GameState s = LaidOutState(AnimationSpeed::Normal, kLayoutContract);
    s.SuitLow[kSpades] = 12;
    s.SuitHigh[kSpades] = 10;
    CardRecord card;
    card.Card = CardId("JS");
    card.X = 420;
    card.Y = 250;
    PlaceTableCard(s, card);
    EXPECT_EQ(s.SuitLow[kSpades], 11);
    EXPECT_EQ(s.SuitHigh[kSpades], 11);
    EXPECT_TRUE(s.LayoutGrid[kSpades][11].InUse);
    EXPECT_FLOAT_EQ(s.LayoutGrid[kSpades][11].X, 420);
}

// All four table cards are marked to gather. The sweep adds four to the winner's won and taken
// counts in play order, so the king of clubs, played second, sits at index 1. CompactTable then
// empties both table counts.
TEST(Movement, SweptTrickJoinsTheWinnersPileAndLeavesTheTableEmpty) {
    GameState s = LaidOutState();
    for (const char* name : {"5C", "KC", "AH", "2C"}) {
        CardRecord card;
        card.Card = CardId(name);
        PlaceTableCard(s, card);
    }
    for (int slot = 0; slot < 4; ++slot) {
        s.TableCards[slot].Gather = true;
    }
    s.TrickWinner = 2;
    SweepTrickToPile(s);
    CompactTable(s);
    EXPECT_EQ(s.WonCount[2], 4);
    EXPECT_EQ(s.TakenCount[2], 4);
    EXPECT_EQ(s.TakenCards[2][1], CardId("KC"));
    EXPECT_EQ(s.TableCount, 0);
    EXPECT_EQ(s.TableCardIdCount, 0);
}

// --- Sorting the human's hand --------------------------------------------------------------------

TEST(Movement, SortedHandEndsOnTheSamePlacesInSuitOrder) {
    // Seed 3 is played until the human is awaited in normal play; the thirteen slot places are
    // recorded rounded, as the cards rest on whole pixels.
    FlowHarness h(3);
    h.Start();
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) {
        return s.Phase == Phase::NormalPlay && s.CurrentSeat == 0 && s.AwaitingHuman;
    }));
    std::array<int16_t, 13> homeX{};
    std::array<int16_t, 13> homeY{};
    for (int slot = 0; slot < 13; ++slot) {
        homeX[slot] = RoundHalfEven(h.s.Hand[0][slot].X);
        homeY[slot] = RoundHalfEven(h.s.Hand[0][slot].Y);
    }
    // The R key starts the sort, which first gathers the cards around the first one.
    h.Frame(KeyDown(kKeyR));
    EXPECT_EQ(h.s.Phase, Phase::GatherAroundFirstCard);
    ASSERT_TRUE(
        h.RunUntil([](const GameState& s) { return s.Phase == Phase::NormalPlay && !AnyCardMoving(s); }));
    for (int slot = 0; slot < 13; ++slot) {
        const CardRecord& card = h.s.Hand[0][slot];
        EXPECT_NEAR(card.X, homeX[slot], 1e-3) << slot;
        EXPECT_NEAR(card.Y, homeY[slot], 1e-3) << slot;
        if (slot > 0) {
            const CardRecord& before = h.s.Hand[0][slot - 1];
            const int32_t suitBefore = h.s.CardSuit[before.Card];
            const int32_t suit = h.s.CardSuit[card.Card];
            // Suits ascend along the slots; within a suit RankOrder descends from slot to slot.
            const bool ordered =
                suitBefore < suit || (suitBefore == suit && h.s.RankOrder[h.s.CardRank[before.Card]] >
                                                                h.s.RankOrder[h.s.CardRank[card.Card]]);
            EXPECT_TRUE(ordered) << "slot " << slot;
        }
    }
    EXPECT_TRUE(h.s.AwaitingHuman);  // the interrupted turn goes on
}

}  // namespace
