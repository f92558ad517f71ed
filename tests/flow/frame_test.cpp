/*
 * These tests drive the game's per-frame step through FlowHarness and check how keys, clicks, the
 * score sheet's dealing on by itself, the drawing hooks and the autoplayer's click points behave.
 * A test builds a harness, calls Start, and advances it frame by frame with Frame(input) or with
 * PlayUntil/RunUntil until a predicate on the GameState holds; it then reads h.s or edits it
 * directly to set up a case. Time comes from the harness's clock, which SheetStaysFor reads to run
 * frames for a span of milliseconds. RecordingDrawing replaces the FrameDrawing hooks so the order
 * of RunGameFrame's drawing calls can be compared as strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/autoplayer.h"
#include "flow/card_movement.h"
#include "flow/game_frame.h"
#include "flow/phase_machine.h"
#include "flow_harness.h"

namespace {

// True when seat 0 must act in normal play and still holds all 13 cards, that is, before it has
// played any card of the deal. The sort tests use it as their PlayUntil target.
bool HumansFirstCard(const GameState& s) {
    return s.Phase == Phase::NormalPlay && s.CurrentSeat == 0 && s.AwaitingHuman && s.HeldCount[0] == 13;
}

// Logs each hook by name. WaitForDisplay returns displayReady, so a test can make the display
// unavailable for a frame.
class RecordingDrawing final : public FrameDrawing {
public:
    bool WaitForDisplay() override {
        calls.push_back("wait");
        return displayReady;
    }
    void DrawBackground(const GameState&) override { calls.push_back("background"); }
    void DrawTableLayer(const GameState&) override { calls.push_back("table"); }
    bool displayReady = true;
    std::vector<std::string> calls;
};

// --- Keys ----------------------------------------------------------------------------------------

TEST(Frame, EscapeAsksToExitEvenWhilePaused) {
    FlowHarness h;
    h.Start();
    h.Frame(KeyDown(kKeyP));
    ASSERT_TRUE(h.s.Paused);
    EXPECT_TRUE(h.Frame(KeyDown(kKeyEscape)).ExitRequested);
}

// Five frames in a row with P down count as one press and leave the game paused. The two frames
// that follow must step nothing. Then a fresh press resumes, and keeping P down on the next frame
// must not pause again.
TEST(Frame, HoldingPPausesOnceAndTheNextPressResumes) {
    FlowHarness h;
    h.Start();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(h.Frame(KeyDown(kKeyP)).Paused) << i;
    }
    const int16_t dealt = h.s.CardsDealt;
    h.Frame();
    h.Frame();
    EXPECT_TRUE(h.s.Paused);
    EXPECT_EQ(h.s.CardsDealt, dealt) << "no game step while paused";
    EXPECT_FALSE(h.Frame(KeyDown(kKeyP)).Paused);
    h.Frame(KeyDown(kKeyP));
    EXPECT_FALSE(h.s.Paused) << "still the same press";
}

// R on the human's first turn starts the gather. NormalPlay is saved in SavedPhase so play can
// come back to it.
TEST(Frame, SortKeyStartsTheSortOnTheHumansFirstTurn) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil(HumansFirstCard));
    h.Frame(KeyDown(kKeyR));
    EXPECT_EQ(h.s.Phase, Phase::GatherAroundFirstCard);
    EXPECT_EQ(h.s.SavedPhase, Phase::NormalPlay);
}

// After a sort started during the contract choice, the flow must come back to SelectTrumps with
// the human still to choose. A click inside the King button, offset 100,20 from its corner, must
// then pick the King.
TEST(Frame, SortDuringTheHumansContractChoiceReturnsToTheChoice) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.RunUntil([](const GameState& s) { return s.Phase == Phase::SelectTrumps; }));
    h.s.CurrentSeat = 3;  // the choice's first step moves on to the human
    h.s.FirstSeat = 1;
    h.Frame();
    ASSERT_TRUE(h.s.ContractMenuOn);
    h.Frame(KeyDown(kKeyR));
    EXPECT_EQ(h.s.Phase, Phase::GatherAroundFirstCard);
    ASSERT_TRUE(h.RunUntil([](const GameState& s) { return s.Phase == Phase::SelectTrumps; }));
    EXPECT_TRUE(h.s.AwaitingHuman);
    const ContractButtonRecord& king = h.s.ContractButton[kKing - 1];
    h.Frame(ClickAt(king.x + 100, king.y + 20));
    EXPECT_EQ(h.s.Contract, kKing);
    EXPECT_EQ(h.s.Phase, Phase::ShowContract);
}

// A moving card in any seat's hand, here seat 2's, is enough to forbid the sort.
TEST(Frame, SortKeyIgnoredWhileACardMoves) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil(HumansFirstCard));
    h.s.Hand[2][5].Moving = true;
    EXPECT_FALSE(SortAllowed(h.s));
    h.s.Hand[2][5].Moving = false;
    EXPECT_TRUE(SortAllowed(h.s));
}

// Once seat 0 is down to 12 cards, R leaves the phase in NormalPlay.
TEST(Frame, SortKeyIgnoredAfterTheFirstCard) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil(HumansFirstCard));
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) {
        return s.Phase == Phase::NormalPlay && s.CurrentSeat == 0 && s.AwaitingHuman && s.HeldCount[0] == 12;
    }));
    h.Frame(KeyDown(kKeyR));
    EXPECT_EQ(h.s.Phase, Phase::NormalPlay);
}

TEST(Frame, SortKeyIgnoredOnAComputersTurn) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(
        h.PlayUntil([](const GameState& s) { return s.Phase == Phase::NormalPlay && s.CurrentSeat != 0; }));
    EXPECT_FALSE(SortAllowed(h.s));
}

// --- Clicks --------------------------------------------------------------------------------------

TEST(Frame, ClickOnAHandCardPlaysIt) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil(HumansFirstCard));
    // The AutoPlayer gives the same left click a player would make on a playable card.
    AutoPlayer player;
    const InputSnapshot click = player.NextInput(h.s);
    ASSERT_TRUE(click.Buttons[0]);
    h.Frame(click);
    EXPECT_TRUE(h.s.HumanClickTaken);
    EXPECT_TRUE(AnyCardMoving(h.s));
    // Once the click is taken, the card leaves the hand and CardUnderMouse is reset to -1.
    EXPECT_EQ(h.s.CardUnderMouse, -1);
}

TEST(Frame, ClickWhilePausedIsIgnored) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil(HumansFirstCard));
    AutoPlayer player;
    InputSnapshot click = player.NextInput(h.s);
    h.Frame(KeyDown(kKeyP));
    click.Keys[kKeyP] = true;  // still held: no second toggle
    h.Frame(click);
    EXPECT_FALSE(h.s.HumanClickTaken) << "a card taken now could never be played";
    h.Frame();
    // A frame without P (632) must come first, because a held P does not toggle again.
    h.Frame(KeyDown(kKeyP));
    ASSERT_FALSE(h.s.Paused);
    // With P released, this frame is a plain click, and it must now take the card.
    click.Keys[kKeyP] = false;
    h.Frame(click);
    EXPECT_TRUE(h.s.HumanClickTaken);
    EXPECT_TRUE(AnyCardMoving(h.s));
}

// A contract button is placed at 305,360, and the click at 400,380 lies past its corner. Because
// seat 1 is to choose, the click must not count as the human's move: seat 0's chosen cell stays 0
// and seat 1 picks the contract itself.
TEST(Frame, StaleButtonsDoNotTakeOverAComputersChoice) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.RunUntil([](const GameState& s) { return s.Phase == Phase::SelectTrumps; }));
    h.s.CurrentSeat = 0;  // the choice's first step moves on to seat 1
    h.s.FirstSeat = 2;
    ContractButtonRecord& button = h.s.ContractButton[4];
    button = {305, 360, 256, 52, kTrueCell};
    h.Frame(ClickAt(400, 380));
    EXPECT_FALSE(h.s.HumanMoved);
    EXPECT_EQ(h.s.SeatInfo[0][kContractChosenCell + kLayoutContract], 0);
    EXPECT_NE(h.s.SeatInfo[1][kContractChosenCell + h.s.Contract], 0) << "seat 1 chose";
}

// The click after one contract starts the next deal; ContractsPlayed stays at 1.
TEST(Frame, ClickAtTheEndOfAContractStartsTheNextDeal) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.Phase == Phase::EndOfMatch; }));
    EXPECT_EQ(h.s.ContractsPlayed, 1);
    h.Frame(ClickAt(10, 10));
    EXPECT_EQ(h.s.Phase, Phase::DealingCards);
    EXPECT_EQ(h.s.ContractsPlayed, 1);
}

// After 20 contracts with MatchOver set, the click starts a whole new match, and the count and the
// flag are reset.
TEST(Frame, ClickAfterTheTwentiethContractStartsANewMatch) {
    FlowHarness h(5);
    h.Start();
    h.s.Phase = Phase::EndOfMatch;
    h.s.MatchOver = true;
    h.s.ContractsPlayed = 20;
    h.Frame(ClickAt(10, 10));
    EXPECT_EQ(h.s.Phase, Phase::DealingCards);
    EXPECT_EQ(h.s.ContractsPlayed, 0);
    EXPECT_FALSE(h.s.MatchOver);
}

// --- Dealing on by itself ------------------------------------------------------------------------

bool ScoreSheet(const GameState& s) {
    // EndOfMatch is the phase both after each contract and after the twentieth, as the click tests
    // above show.
    return s.Phase == Phase::EndOfMatch;
}

// Frames without input for `ms` milliseconds of the harness's clock; false once the phase leaves the
// score sheet.
bool SheetStaysFor(FlowHarness& h, uint32_t ms, const InputSnapshot& input = {}) {
    const uint32_t until = h.clock.GetTickCount() + ms;
    // The signed difference survives a wrap of the tick count. For example, with until = 5 just
    // after a wrap and a current tick of 0xFFFFFFF0, the unsigned difference is 21, which is still
    // positive, so frames keep running.
    while (static_cast<int32_t>(until - h.clock.GetTickCount()) > 0) {
        h.Frame(input);
        if (!ScoreSheet(h.s)) {
            return false;
        }
    }
    return true;
}

TEST(DealOn, TheNextDealStartsAboutThreeSecondsAfterTheScoreOnlyWhenChosen) {
    for (const bool chosen : {false, true}) {
        GameOptions options;
        options.DealOnByItself = chosen;
        FlowHarness h(5, options);
        h.Start();
        ASSERT_TRUE(h.PlayUntil(ScoreSheet)) << chosen;
        ASSERT_EQ(h.s.ContractsPlayed, 1);
        const uint32_t shown = h.clock.GetTickCount();
        // Running 17 ms short of kDealOnWait must keep the sheet up. The next 100 ms must then
        // cross the deadline, but only when the option is chosen.
        EXPECT_TRUE(SheetStaysFor(h, kDealOnWait - 17)) << "still the score sheet just before the wait ends";
        const bool dealt = !SheetStaysFor(h, 100);
        EXPECT_EQ(dealt, chosen);
        if (chosen) {
            EXPECT_EQ(h.s.Phase, Phase::DealingCards);
            EXPECT_EQ(h.s.ContractsPlayed, 1);
            // The deal must come no later than 34 ms past kDealOnWait after the sheet was first
            // reached.
            EXPECT_LE(h.clock.GetTickCount() - shown, kDealOnWait + 2 * 17);
        } else {
            // A full minute without input must leave the sheet up when the option is off.
            EXPECT_TRUE(SheetStaysFor(h, 60000)) << "without the option only the click deals";
        }
    }
}

// The review of the deal and the pause hold the wait; once they let go it starts afresh, all three
// seconds of it.
TEST(DealOn, TheWaitHoldsWhileTheReviewIsOpenOrPausedAndStartsAfresh) {
    // hold and release bracket the held span; heldInput is the input fed to every frame while it
    // is held.
    struct Case {
        const char* name;
        std::function<void(FlowHarness&)> hold;
        std::function<void(FlowHarness&)> release;
        InputSnapshot heldInput;
    };
    const Case cases[] = {
        {"the review",
         [](FlowHarness& h) { h.s.Aids.ReviewOpen = true; },
         [](FlowHarness& h) { h.s.Aids.ReviewOpen = false; },
         {}},
        {"the pause",
         [](FlowHarness& h) {
             h.Frame(KeyDown(kKeyP));
             ASSERT_TRUE(h.s.Paused);
         },
         [](FlowHarness& h) {
             h.Frame();
             // The frame without P just before is needed, because a held P does not toggle the
             // pause again.
             h.Frame(KeyDown(kKeyP));
             ASSERT_FALSE(h.s.Paused);
         },
         {}},
    };
    for (const Case& c : cases) {
        GameOptions options;
        options.DealOnByItself = true;
        FlowHarness h(5, options);
        h.Start();
        ASSERT_TRUE(h.PlayUntil(ScoreSheet)) << c.name;
        // Letting 2000 ms of the wait pass first means a wait that merely resumed would end well
        // before the check at 754.
        ASSERT_TRUE(SheetStaysFor(h, 2000)) << c.name;
        c.hold(h);
        EXPECT_TRUE(SheetStaysFor(h, 10000, c.heldInput)) << c.name << ": the wait runs on while held";
        c.release(h);
        // Nearly a full kDealOnWait (51 ms short) must pass after the release with the sheet still
        // up, which proves the wait restarted.
        EXPECT_TRUE(SheetStaysFor(h, kDealOnWait - 17 * 3)) << c.name << ": the wait did not start afresh";
        EXPECT_FALSE(SheetStaysFor(h, 200)) << c.name << ": the wait never ended";
        EXPECT_EQ(h.s.Phase, Phase::DealingCards) << c.name;
    }
}

// Even with DealOnByItself set, 10 seconds at the end of the twentieth contract deal nothing; only
// the click starts a new match, with ContractsPlayed back to 0.
TEST(DealOn, TheMatchsEndWaitsForTheClick) {
    GameOptions options;
    options.DealOnByItself = true;
    FlowHarness h(5, options);
    h.Start();
    h.s.Phase = Phase::EndOfMatch;
    h.s.MatchOver = true;
    h.s.ContractsPlayed = 20;
    EXPECT_TRUE(SheetStaysFor(h, 10000));
    h.Frame(ClickAt(10, 10));
    EXPECT_EQ(h.s.Phase, Phase::DealingCards);
    EXPECT_EQ(h.s.ContractsPlayed, 0);
}

// --- Drawing hooks -------------------------------------------------------------------------------

TEST(Frame, DrawsBackgroundBeforeAndTableAfterTheGameStep) {
    FlowHarness h;
    h.Start();
    RecordingDrawing drawing;
    const int16_t dealt = h.s.CardsDealt;
    // During the deal each frame deals one card, which shows that the game step runs between the
    // background and table calls.
    RunGameFrame(h.s, {}, h.services, &drawing);
    EXPECT_EQ(drawing.calls, (std::vector<std::string>{"wait", "background", "table"}));
    EXPECT_EQ(h.s.CardsDealt, dealt + 1);

    drawing.calls.clear();
    drawing.displayReady = false;
    // With the display not ready, only the wait is called, yet CardsDealt still advances because
    // the game goes on.
    RunGameFrame(h.s, {}, h.services, &drawing);
    EXPECT_EQ(drawing.calls, (std::vector<std::string>{"wait"})) << "no drawing, but the game goes on";

    drawing.calls.clear();
    // A frame that pauses calls no hook at all, not even the wait.
    RunGameFrame(h.s, KeyDown(kKeyP), h.services, &drawing);
    EXPECT_TRUE(drawing.calls.empty()) << "nothing is drawn while paused";
}

// --- The autoplayer's clicks ---------------------------------------------------------------------

TEST(AutoPlayerClicks, PointLiesInTheVisiblePartOfTheCard) {
    // Four cards are fanned 33 px apart, each 99 by 153. Each card shows from its left edge to the
    // next card's edge, except the last, which shows whole. For slot 0 that is 155 to 188; for
    // slot 3 it is 254 to 353. VisibleCardPoint must return a point strictly inside the visible
    // strip and strictly inside the card's height.
    GameState s = MakeState();
    GiveHand(s, 0, {"2C", "3C", "4C", "5C"});
    for (int slot = 0; slot < 4; ++slot) {
        CardRecord& card = s.Hand[0][slot];
        card.X = static_cast<float>(155 + 33 * slot);
        card.Y = 420;
        card.Width = 99;
        card.Height = 153;
    }
    for (int slot = 0; slot < 4; ++slot) {
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(VisibleCardPoint(s, slot, x, y));
        const float right = slot == 3 ? 155 + 99 * 1.0f + 33 * 3 : 155 + 33.0f * (slot + 1);
        EXPECT_GT(x, 155 + 33 * slot) << slot;
        EXPECT_LT(x, right) << slot;
        EXPECT_GT(y, 420);
        EXPECT_LT(y, 420 + 153);
    }
}

}  // namespace
