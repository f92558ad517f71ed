/*
 * Drives a seeded FlowHarness one frame at a time, checking the game state after each
 * InputSnapshot. The helpers build key snapshots, tap keys for one frame and run until the human
 * is awaited. The hint tests compare the shown slot or button with the computer players' own
 * choice for the human's seat. SlowForTheHuman holds back that answer to test a hint that is still
 * awaited. The last tests play one seed twice, once plain and once with aid keys pressed
 * throughout, and require the same scores and random draws; others check the mute switch and that
 * a muted game still asks its seats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "flow/card_movement.h"
#include "flow/card_play.h"
#include "flow/computer_seats.h"
#include "flow/play_aids.h"
#include "flow_harness.h"
#include "players/computer_player.h"
#include "players/seat_player.h"

// The play aids, driven through the input snapshot as a person would: the keyboard focus, Enter and
// Space, the hint, the last-trick view and the sound switch.

namespace {

// A card wait counts only once no card is in flight, so the tests press keys on a still table. A
// contract wait counts at once.
bool Waiting(const GameState& s) {
    return (AwaitingHumanCard(s) && !AnyCardMoving(s)) || AwaitingHumanContract(s);
}

// The score sheet between contracts is in this phase too. Callers test MatchOver to tell the final
// sheet from the others.
bool EndOfMatch(const GameState& s) {
    return s.Phase == Phase::EndOfMatch;
}

// Only the listed keys are down; every other key and button stays at the snapshot's default.
InputSnapshot Keys(std::initializer_list<int> keys) {
    InputSnapshot input;
    for (int key : keys) {
        input.Keys[key] = true;
    }
    return input;
}

// A key pressed for one frame and released in the next.
void Tap(FlowHarness& h, std::initializer_list<int> keys) {
    // The empty second frame releases the keys, so the next Tap of the same key is a fresh press.
    // A key held across frames acts only once, as HeldEnterActsOnce checks.
    h.Frame(Keys(keys));
    h.Frame();
}

// Runs frames with no input until the human is awaited or a contract ends.
bool RunToHumanOrEnd(FlowHarness& h) {
    // The bool is what RunUntil returns; the callers assert it, with "the game stopped moving" as
    // the failure.
    return h.RunUntil([](const GameState& s) { return Waiting(s) || EndOfMatch(s); });
}

// Which seat holds each card now.
std::map<int16_t, int> HoldersOfCards(const GameState& s) {
    // Scans slots 0 to 12 of every seat and skips slots not in use. A card once played drops out
    // of the map, which is how the layout test finds the card just laid.
    std::map<int16_t, int> holders;
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int slot = 0; slot <= 12; ++slot) {
            if (s.Hand[seat][slot].InUse) {
                holders[s.Hand[seat][slot].Card] = seat;
            }
        }
    }
    return holders;
}

std::string ContractNameForTest(int16_t contract) {
    static const char* const kNames[] = {"", "tricks", "diamonds", "queens", "king", "layout"};
    // Only 1 to 5 index the table, so its first entry is never returned; any other number gives
    // "?". For example, 3 gives "queens".
    return contract >= 1 && contract <= 5 ? kNames[contract] : "?";
}

// --- Keyboard play -------------------------------------------------------------------------------

TEST(KeyboardPlay, AWholeMatchByKeysAloneEndsWithEveryCardLegal) {
    FlowHarness h(11);
    h.Start();
    int cardsPlayed = 0;
    int contractsChosen = 0;
    int presses = 0;
    // Ends only at the final score sheet; the sheets between contracts are passed with Enter
    // below.
    while (!(EndOfMatch(h.s) && h.s.MatchOver)) {
        ASSERT_TRUE(RunToHumanOrEnd(h)) << "the game stopped moving";
        if (EndOfMatch(h.s)) {
            if (h.s.MatchOver) {
                break;
            }
            Tap(h, {kKeyEnter});
            ASSERT_EQ(h.s.Phase, Phase::DealingCards) << "Enter at the score sheet deals on";
            continue;
        }
        // Right a few times (the first shows the focus), then Enter or Space.
        for (int i = 0; i < 1 + presses % 4; ++i) {
            Tap(h, {kKeyRight});
            if (AwaitingHumanCard(h.s)) {
                ASSERT_TRUE(HumanMayPlaySlot(h.s, h.s.Aids.FocusSlot))
                    << "focus on slot " << h.s.Aids.FocusSlot;
            }
        }
        ++presses;
        if (AwaitingHumanContract(h.s)) {
            const int16_t button = h.s.Aids.FocusButton;
            ASSERT_GE(button, 0);
            ASSERT_NE(h.s.ContractButton[button].enabled, 0);
            // Enter and Space alternate by parity, so both keys choose contracts and play cards
            // over the match.
            Tap(h, {presses % 2 == 0 ? kKeyEnter : kKeySpace});
            // A button's index is its contract minus one.
            EXPECT_EQ(h.s.Contract, button + 1);
            EXPECT_FALSE(h.s.ContractMenuOn);
            ++contractsChosen;
            continue;
        }
        const int16_t slot = h.s.Aids.FocusSlot;
        ASSERT_TRUE(HumanMayPlaySlot(h.s, slot));
        const int16_t card = h.s.Hand[0][slot].Card;
        Tap(h, {presses % 2 == 0 ? kKeyEnter : kKeySpace});
        EXPECT_TRUE(h.s.HumanClickTaken);
        // The card leaves the hand as a moving card rather than at once.
        EXPECT_TRUE(h.s.Hand[0][slot].Moving) << "the focused card " << card << " is on its way";
        ++cardsPlayed;
    }
    // Four seats each choose five contracts, giving 20 in all; the human's five are counted here.
    EXPECT_EQ(h.s.ContractsPlayed, 20);
    EXPECT_EQ(contractsChosen, 5) << "one kingdom of five contracts is the human's";
    EXPECT_GT(cardsPlayed, 150);
}

TEST(KeyboardPlay, FocusFollowsTheMouseOnlyOverAllowedCardsAndStartsOnTheFirstFromTheLeft) {
    FlowHarness h(5);
    h.Start();
    // A wait where some cards are refused: the human follows a led suit it holds but not everywhere.
    int checked = 0;
    while (checked < 6) {
        ASSERT_TRUE(
            h.PlayUntil([](const GameState& s) { return AwaitingHumanCard(s) && !AnyCardMoving(s); }));
        h.Frame();
        int first = -1;
        // Stops at the first playable slot from the left, since first is then no longer negative;
        // with no playable slot it stays -1.
        for (int slot = 0; slot <= 12 && first < 0; ++slot) {
            first = HumanMayPlaySlot(h.s, slot) ? slot : -1;
        }
        EXPECT_EQ(h.s.Aids.FocusSlot, first);
        for (int slot = 0; slot <= 12; ++slot) {
            int32_t x = 0;
            int32_t y = 0;
            // Slots that are empty or have no visible point under the mouse are skipped.
            if (!h.s.Hand[0][slot].InUse || !VisibleCardPoint(h.s, slot, x, y)) {
                continue;
            }
            const int16_t before = h.s.Aids.FocusSlot;
            InputSnapshot move;
            move.MouseX = x;
            move.MouseY = y;
            h.Frame(move);
            // Hovering a refused card leaves the focus where it was.
            EXPECT_EQ(h.s.Aids.FocusSlot, HumanMayPlaySlot(h.s, slot) ? slot : before)
                << "mouse over slot " << slot;
            EXPECT_FALSE(h.s.HumanClickTaken) << "moving the mouse plays nothing";
        }
        ++checked;
        // The autoplayer's click plays a card, so the next wait is reached.
        h.Frame(h.player.NextInput(h.s));
    }
}

TEST(KeyboardPlay, ArrowsAndTabWalkTheContractButtonsAndEnterChooses) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.RunUntil([](const GameState& s) { return s.Phase == Phase::SelectTrumps; }));
    // The human owns this deal's kingdom, and has already chosen Diamonds.
    h.s.CurrentSeat = 3;
    // Marking Diamonds chosen leaves its button, index 1, not offered. That is why the second
    // Right goes from 0 to 2.
    h.s.SeatInfo[0][kContractChosenCell + kDiamonds] = kTrueCell;
    ASSERT_TRUE(h.RunUntil(AwaitingHumanContract));
    h.Frame();
    EXPECT_EQ(h.s.Aids.FocusButton, 0) << "the lowest button first";
    EXPECT_FALSE(h.s.Aids.FocusVisible);
    Tap(h, {kKeyRight});
    EXPECT_EQ(h.s.Aids.FocusButton, 0) << "the first key shows the focus where it is";
    EXPECT_TRUE(h.s.Aids.FocusVisible);
    Tap(h, {kKeyRight});
    EXPECT_EQ(h.s.Aids.FocusButton, 2) << "Diamonds is not offered";
    Tap(h, {kKeyTab});
    EXPECT_EQ(h.s.Aids.FocusButton, 3);
    // Shift with Tab walks backwards, from 3 to 2.
    Tap(h, {kKeyTab, kKeyLeftShift});
    EXPECT_EQ(h.s.Aids.FocusButton, 2);
    Tap(h, {kKeyDown});
    EXPECT_EQ(h.s.Aids.FocusButton, 0);
    Tap(h, {kKeyLeft});
    // Left from button 0 goes to the last button, 4.
    EXPECT_EQ(h.s.Aids.FocusButton, 4) << "the walk wraps around";
    Tap(h, {kKeyUp});
    EXPECT_EQ(h.s.Aids.FocusButton, 0);
    Tap(h, {kKeyUp});
    EXPECT_EQ(h.s.Aids.FocusButton, 2);
    Tap(h, {kKeyEnter});
    // Button 2 is Queens, since the index is the contract minus one.
    EXPECT_EQ(h.s.Contract, kQueens);
    EXPECT_EQ(h.s.SeatInfo[0][kContractChosenCell + kQueens], kTrueCell);
    EXPECT_EQ(h.s.Aids.FocusButton, -1) << "no focus once the choice is made";
}

TEST(KeyboardPlay, EnterAtTheScoreSheetDealsOnButAltEnterOnlySwitchesTheScreen) {
    FlowHarness h(5);
    h.Start();
    h.s.Phase = Phase::EndOfMatch;
    // Both Alt keys with either Enter are tried; neither deals.
    Tap(h, {kKeyEnter, kKeyLeftAlt});
    EXPECT_EQ(h.s.Phase, Phase::EndOfMatch);
    Tap(h, {kKeyPadEnter, kKeyRightAlt});
    EXPECT_EQ(h.s.Phase, Phase::EndOfMatch);
    // A single frame is enough for Space, with no release needed.
    h.Frame(Keys({kKeySpace}));
    EXPECT_EQ(h.s.Phase, Phase::DealingCards);
}

TEST(KeyboardPlay, HeldEnterActsOnceAndAClickHidesTheFocus) {
    FlowHarness h(5);
    h.Start();
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return AwaitingHumanCard(s) && !AnyCardMoving(s); }));
    // This press only makes the focus visible.
    h.Frame(Keys({kKeyEnter}));
    EXPECT_TRUE(h.s.Aids.FocusVisible);
    EXPECT_FALSE(h.s.HumanClickTaken) << "the first Enter shows the focus before anything is played";
    // The key is still down from the previous frame, so nothing is played.
    h.Frame(Keys({kKeyEnter}));
    EXPECT_FALSE(h.s.HumanClickTaken) << "a held key acts once";
    InputSnapshot click = h.player.NextInput(h.s);
    // The autoplayer clicks with the left button, and a mouse play hides the keyboard focus.
    ASSERT_TRUE(click.Buttons[0]);
    h.Frame(click);
    EXPECT_TRUE(h.s.HumanClickTaken);
    EXPECT_FALSE(h.s.Aids.FocusVisible);
}

// --- Hint ----------------------------------------------------------------------------------------

// What the hint is checked on: the contract and whether the human leads, the layout contract, and
// the contract choice.
std::string Position(const GameState& s) {
    // The returned string is a key in the coverage set of the test below. Leading is told apart
    // from following by an empty trick.
    if (AwaitingHumanContract(s)) {
        return "contract choice";
    }
    if (s.Contract == kLayoutContract) {
        return "layout";
    }
    return ContractNameForTest(s.Contract) + (s.TrickCards == 0 ? " lead" : " follow");
}

TEST(Hint, EqualsTheComputerPlayersChoiceForTheHumansSeatAndPlaysNothing) {
    const std::set<std::string> wanted = {
        "contract choice", "layout",      "tricks lead",   "tricks follow", "diamonds lead",
        "diamonds follow", "queens lead", "queens follow", "king lead",     "king follow",
    };
    std::set<std::string> seen;
    // Two seeds are needed to reach every wanted position.
    for (uint32_t seed : {3U, 7U}) {
        FlowHarness h(seed);
        h.Start();
        while (!(EndOfMatch(h.s) && h.s.MatchOver)) {
            ASSERT_TRUE(
                h.PlayUntil([](const GameState& s) { return Waiting(s) || (EndOfMatch(s) && s.MatchOver); }));
            if (EndOfMatch(h.s)) {
                break;
            }
            const std::string position = Position(h.s);
            // The copy keeps the position before H, so the choice functions are asked about the
            // same table the hint saw.
            const GameState before = h.s;
            Tap(h, {kKeyH});
            if (AwaitingHumanContract(before)) {
                const int16_t choice = ChooseContract(before, kHumanSeat);
                ASSERT_NE(before.ContractButton[choice - 1].enabled, 0);
                EXPECT_EQ(h.s.Aids.HintButton, choice - 1) << position;
                EXPECT_EQ(h.s.Aids.FocusButton, choice - 1) << position;
                EXPECT_TRUE(h.s.ContractMenuOn) << "the hint chooses nothing";
            } else {
                const int16_t slot =
                    before.Contract == kLayoutContract
                        ? ChooseLayoutCard(before, kHumanSeat)
                        : FindHandSlot(before, kHumanSeat, ChooseTrickCard(before, kHumanSeat));
                // A negative slot means FindHandSlot did not find the chosen card in the human's
                // hand.
                if (slot < 0 || !IsLegalPlay(before, before.Hand[0][slot])) {
                    // The rules refuse the human this card: the hint falls back to the first allowed
                    // card from the left.
                    int firstAllowed = -1;
                    // The scan runs from the right, so the last assignment is the leftmost allowed
                    // card. For example, with slots 2 and 5 allowed, firstAllowed becomes 5, then
                    // 2.
                    for (int left = kLastHandSlot; left >= 0; --left) {
                        const CardRecord& card = before.Hand[kHumanSeat][left];
                        firstAllowed = card.InUse && IsLegalPlay(before, card) ? left : firstAllowed;
                    }
                    EXPECT_EQ(h.s.Aids.HintSlot, firstAllowed) << position;
                } else {
                    EXPECT_EQ(h.s.Aids.HintSlot, slot) << position;
                    // Only positions where the player's own choice was allowed count as covered;
                    // the contract choice is added further on.
                    seen.insert(position);
                }
                EXPECT_EQ(h.s.Aids.FocusSlot, h.s.Aids.HintSlot);
                EXPECT_FALSE(h.s.HumanClickTaken) << "the hint plays nothing";
                EXPECT_FALSE(AnyCardMoving(h.s));
            }
            if (position == "contract choice") {
                seen.insert(position);
            }
            EXPECT_EQ(h.s.Phase, before.Phase);
            // The hint must not move any card between hands or the table.
            EXPECT_EQ(h.s.HeldCards, before.HeldCards);
            // Plays on as the autoplayer would, ending the wait.
            h.Frame(h.player.NextInput(h.s));
        }
    }
    for (const std::string& position : wanted) {
        EXPECT_TRUE(seen.count(position) == 1) << "no hint was checked in the position: " << position;
    }
}

// The hint in positions whose answer is known by reading the cards, not by asking the players' code:
// the card (its slot in the hand as dealt here) or the contract button the hint must show.
TEST(Hint, ShowsTheKnownAnswerOfHandPickedPositions) {
    // hand is dealt to the human and table holds the cards already played to the trick, in order.
    // slot is the hand slot the hint must show.
    struct CardCase {
        const char* position;
        int16_t contract;
        std::initializer_list<std::string_view> hand;
        std::initializer_list<std::string_view> table;
        int16_t slot;
    };
    const CardCase cards[] = {
        {"tricks, last to play: ducks under the trick", kTricks, {"10C", "2C"}, {"5C", "9C", "3C"}, 1},
        {"king, last to play, no penalty about: the highest card",
         kKing,
         {"3S", "AS"},
         {"5S", "9S", "2S"},
         1},
        {"queens, second: drops the queen under the king", kQueens, {"3S", "QS"}, {"KS"}, 1},
        {"queens, second, must win: the king fears the jack less", kQueens, {"AS", "KS"}, {"10S"}, 1},
        {"tricks, leading: the lowest card for its suit", kTricks, {"KC", "4S", "9H"}, {}, 1},
    };
    for (const CardCase& c : cards) {
        FlowHarness h;
        h.s = MakeState(c.contract);
        GiveHand(h.s, kHumanSeat, c.hand);
        PutOnTable(h.s, c.table);
        h.s.Phase = Phase::NormalPlay;
        h.s.CurrentSeat = kHumanSeat;
        h.s.AwaitingHuman = true;
        ASSERT_TRUE(AwaitingHumanCard(h.s)) << c.position;
        PlayAidKeys keys;
        keys.hint = true;
        // The aid keys are passed directly with an empty snapshot, so no frame of game flow runs
        // around the hint.
        UsePlayAidKeys(h.s, InputSnapshot{}, keys, false, h.services);
        EXPECT_EQ(h.s.Aids.HintSlot, c.slot) << c.position;
        EXPECT_EQ(h.s.Aids.FocusSlot, c.slot) << c.position;
    }
    struct ContractCase {
        const char* position;
        std::initializer_list<std::string_view> hand;
        std::initializer_list<int16_t> chosen;
        int16_t button;
    };
    const ContractCase contracts[] = {
        {"the one contract left",
         {"AH", "KH", "QH", "JH", "AS", "KS", "QS", "JS", "AC", "KC", "QC", "2D", "3D"},
         {kTricks, kDiamonds, kQueens, kKing},
         kLayoutContract - 1},
        {"queen, jack, ten of diamonds: the layout rather than diamonds",
         {"QD", "JD", "10D", "AC", "2C", "3C", "4C", "2S", "3S", "4S", "2H", "3H", "4H"},
         {kQueens, kKing, kTricks},
         kLayoutContract - 1},
        {"no queen, no king, no ace: queens",
         {"JC", "10C", "9C", "JS", "10S", "9S", "JH", "10H", "9H", "JD", "10D", "2D", "3D"},
         {},
         kQueens - 1},
    };
    for (const ContractCase& c : contracts) {
        FlowHarness h;
        h.s = MakeState(kTricks);
        GiveHand(h.s, kHumanSeat, c.hand);
        for (int16_t contract : c.chosen) {
            MarkContractChosen(h.s, kHumanSeat, contract);
        }
        // Only contracts the human has not yet chosen are offered. The menu setup is skipped here,
        // so the buttons are set directly.
        for (int16_t contract = kTricks; contract <= kLayoutContract; ++contract) {
            h.s.ContractButton[contract - 1].enabled =
                h.s.SeatInfo[kHumanSeat][kContractChosenCell + contract] == 0 ? 1 : 0;
        }
        h.s.Phase = Phase::SelectTrumps;
        h.s.CurrentSeat = kHumanSeat;
        h.s.AwaitingHuman = true;
        h.s.ContractMenuOn = true;
        ASSERT_TRUE(AwaitingHumanContract(h.s)) << c.position;
        PlayAidKeys keys;
        keys.hint = true;
        UsePlayAidKeys(h.s, InputSnapshot{}, keys, false, h.services);
        // Each expected button is its contract minus one, matching the index rule above.
        EXPECT_EQ(h.s.Aids.HintButton, c.button) << c.position;
        EXPECT_EQ(h.s.Aids.FocusButton, c.button) << c.position;
    }
}

// Decides at once for seats 1 to 3 with the game's own players; for the human's seat (the hint) it is
// still thinking until the test lets the answer in, and it counts the human's questions.
class SlowForTheHuman final : public ComputerSeats {
public:
    std::optional<int16_t> Contract(const GameState& s, int seat) override {
        return Answer(seat, [&] { return classic_.Contract(s, seat); });
    }
    std::optional<int16_t> TrickCard(const GameState& s, int seat) override {
        return Answer(seat, [&] { return classic_.TrickCard(s, seat); });
    }
    std::optional<int16_t> LayoutSlot(const GameState& s, int seat) override {
        return Answer(seat, [&] { return classic_.LayoutSlot(s, seat); });
    }

    // Set by the test to let the human seat's answer through.
    bool ready = false;
    // Counts every question for the human's seat, including those answered with nothing.
    int humanQuestions = 0;

private:
    template <typename Decide>
    std::optional<int16_t> Answer(int seat, Decide decide) {
        if (seat == kHumanSeat) {
            ++humanQuestions;
            if (!ready) {
                return std::nullopt;
            }
        }
        return decide();
    }
    ClassicPlayer classic_;
};

std::string WaitKind(const GameState& s) {
    if (AwaitingHumanContract(s)) {
        return "contract choice";
    }
    // Every trick contract falls in one kind, since only the wait's kind is checked here.
    return s.Contract == kLayoutContract ? "layout" : "trick";
}

// H while the computer players still think: nothing shows yet and nothing is played; the hint is asked
// for again each frame and shows, with the focus on it, in the frame its answer is in. When the human
// chooses first, the hint is dropped with the wait and never asked for again.
TEST(Hint, WaitsForTheComputerPlayersAnswerAndIsDroppedWithItsWait) {
    FlowHarness h(3);
    SlowForTheHuman computers;
    h.services.computers = &computers;
    h.Start();
    std::set<std::string> shown;
    std::set<std::string> dropped;
    for (int wait = 0; !(EndOfMatch(h.s) && h.s.MatchOver); ++wait) {
        ASSERT_TRUE(
            h.PlayUntil([](const GameState& s) { return Waiting(s) || (EndOfMatch(s) && s.MatchOver); }));
        if (EndOfMatch(h.s)) {
            break;
        }
        const std::string kind = WaitKind(h.s);
        const GameState before = h.s;
        // Cleared before H, so the first frames of the hint get no answer.
        computers.ready = false;
        const int questionsBefore = computers.humanQuestions;
        Tap(h, {kKeyH});
        EXPECT_TRUE(h.s.Aids.HintAwaited) << kind;
        EXPECT_EQ(h.s.Aids.HintSlot, -1) << kind;
        EXPECT_EQ(h.s.Aids.HintButton, -1) << kind;
        EXPECT_TRUE(h.s.Aids.FocusVisible) << kind;
        // Tap runs two frames and each asks once, so the count goes up by 2.
        EXPECT_EQ(computers.humanQuestions, questionsBefore + 2) << kind << ": asked once a frame";
        EXPECT_EQ(h.s.Phase, before.Phase) << kind;
        EXPECT_EQ(h.s.HeldCards, before.HeldCards) << kind;
        EXPECT_EQ(h.s.ContractMenuOn, before.ContractMenuOn) << kind;
        // Even waits let the answer arrive before the human acts; odd waits have the human click
        // first.
        if (wait % 2 == 0) {
            computers.ready = true;
            h.Frame();
            EXPECT_FALSE(h.s.Aids.HintAwaited) << kind;
            if (kind == "contract choice") {
                EXPECT_EQ(h.s.Aids.HintButton, ComputerChoiceButtonForHuman(before)) << kind;
                EXPECT_EQ(h.s.Aids.FocusButton, h.s.Aids.HintButton) << kind;
            } else {
                EXPECT_EQ(h.s.Aids.HintSlot, ComputerChoiceSlotForHuman(before)) << kind;
                EXPECT_EQ(h.s.Aids.FocusSlot, h.s.Aids.HintSlot) << kind;
            }
            shown.insert(kind);
            // The autoplayer's input plays, with the hint still on the table.
            h.Frame(h.player.NextInput(h.s));
            EXPECT_FALSE(Waiting(h.s)) << kind << ": the human's click chose";
        } else {
            // Taken before the click, so any question after the wait ended would raise the count.
            const int questionsAtClick = computers.humanQuestions;
            h.Frame(h.player.NextInput(h.s));
            EXPECT_FALSE(Waiting(h.s)) << kind << ": the human's click chose";
            EXPECT_FALSE(h.s.Aids.HintAwaited) << kind;
            computers.ready = true;
            h.Frame();
            // Even with the answer now available, the wait has ended and the hint must not ask
            // again.
            EXPECT_EQ(computers.humanQuestions, questionsAtClick) << kind << ": asked after the wait";
            EXPECT_EQ(h.s.Aids.HintSlot, -1) << kind;
            EXPECT_EQ(h.s.Aids.HintButton, -1) << kind;
            dropped.insert(kind);
        }
    }
    // Both branches must meet every kind, so the loop has to run through a whole match.
    const std::set<std::string> every = {"contract choice", "layout", "trick"};
    EXPECT_EQ(shown, every);
    EXPECT_EQ(dropped, every);
}

// --- Last trick ----------------------------------------------------------------------------------

TEST(LastTrick, ShowsTheFourCardsOfTheTrickJustGatheredBySeat) {
    FlowHarness h(9);
    h.Start();
    for (int trick = 0; trick < 3; ++trick) {
        ASSERT_TRUE(h.PlayUntil(
            [](const GameState& s) { return s.Phase == Phase::NormalPlay && s.TrickCards == 0; }));
        // Taken at the start of the trick, before any card leaves a hand, so each table card maps
        // to the seat that played it.
        const std::map<int16_t, int> holders = HoldersOfCards(h.s);
        // Stops with all four cards still on the table, paused before gathering.
        ASSERT_TRUE(h.PlayUntil([](const GameState& s) {
            return s.Phase == Phase::Paused && s.DelayedPhase == Phase::GettingCardsGathering;
        }));
        const GameState complete = h.s;
        // One more frame records the trick in the view.
        h.Frame(h.player.NextInput(h.s));
        ASSERT_EQ(h.s.Aids.LastTrickCount, 4);
        EXPECT_EQ(h.s.Aids.LastTrickWinner, complete.TrickWinner);
        for (int i = 0; i < 4; ++i) {
            const ShownTrickCard& shown = h.s.Aids.LastTrick[i];
            // The view keeps the table's order and positions.
            EXPECT_EQ(shown.Card, complete.TableCards[i].Card);
            EXPECT_EQ(shown.Seat, holders.at(shown.Card)) << "card " << shown.Card;
            EXPECT_EQ(shown.X, complete.TableCards[i].X);
            EXPECT_EQ(shown.Y, complete.TableCards[i].Y);
        }
        // The trick is gathered and swept; the view keeps it as it lay.
        ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.Phase == Phase::NormalPlay; }));
        EXPECT_EQ(h.s.TableCount, 0);
        EXPECT_EQ(h.s.Aids.LastTrick[0].X, complete.TableCards[0].X);
        // L is held along with the autoplayer's own input, so play continues normally.
        InputSnapshot held = h.player.NextInput(h.s);
        held.Keys[kKeyL] = true;
        h.Frame(held);
        EXPECT_TRUE(h.s.Aids.LastTrickShown);
        // Released, the view closes; it shows only while the key is held.
        h.Frame(h.player.NextInput(h.s));
        EXPECT_FALSE(h.s.Aids.LastTrickShown);
        InputSnapshot right = h.player.NextInput(h.s);
        right.Buttons[1] = true;
        h.Frame(right);
        EXPECT_TRUE(h.s.Aids.LastTrickShown) << "the right button shows it too";
    }
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.Phase == Phase::DealingCards; }));
    h.Frame();
    // Checked one frame into the new deal.
    EXPECT_EQ(h.s.Aids.LastTrickCount, 0) << "a new deal has no last trick";
}

TEST(LastTrick, InTheLayoutContractShowsTheLastFourCardsLaidByWhoLaidThem) {
    FlowHarness h(4);
    h.Start();
    // Leaves only the layout contract, so this deal plays it.
    h.OnlyContractLeft(kLayoutContract);
    ASSERT_TRUE(h.PlayUntil(
        [](const GameState& s) { return s.Contract == kLayoutContract && s.Phase == Phase::NormalPlay; }));
    const std::map<int16_t, int> holders = HoldersOfCards(h.s);
    std::vector<int16_t> laid;
    int16_t cardsPlayed = h.s.CardsPlayed;
    // Each frame may lay at most one card, which the CardsPlayed change reveals.
    while (laid.size() < 9 && !EndOfMatch(h.s)) {
        h.Frame(h.player.NextInput(h.s));
        if (h.s.CardsPlayed != cardsPlayed) {
            cardsPlayed = h.s.CardsPlayed;
            // The card just laid is the one its seat no longer holds.
            for (const auto& [card, seat] : holders) {
                if (std::find(laid.begin(), laid.end(), card) == laid.end() &&
                    !HoldersOfCards(h.s).count(card)) {
                    laid.push_back(card);
                }
            }
            const PlayAids& aids = h.s.Aids;
            // At most the last four laid cards are kept.
            ASSERT_EQ(aids.LastLaidCount, std::min<int>(4, static_cast<int>(laid.size())));
            for (int i = 0; i < aids.LastLaidCount; ++i) {
                const LaidCardMark& mark = aids.LastLaid[i];
                const int16_t card = h.s.LayoutGrid[mark.Suit][mark.Cell].Card;
                // Oldest first: with 6 cards laid and a count of 4, marks 0 to 3 are laid[2] to
                // laid[5].
                EXPECT_EQ(card, laid[laid.size() - aids.LastLaidCount + i]);
                EXPECT_EQ(mark.Seat, holders.at(card));
            }
        }
    }
    EXPECT_EQ(laid.size(), 9U);
}

// --- Nothing but Enter and Space changes the game -------------------------------------------------

TEST(PlayAids, AMatchWithEveryAidInUsePlaysExactlyAsWithoutThem) {
    FlowHarness plain(21);
    FlowHarness aided(21);
    plain.Start();
    aided.Start();
    const int aidKeys[] = {kKeyH, kKeyL, kKeyRight, kKeyLeft, kKeyTab, kKeyM, kKeyUp, kKeyDown};
    // The frame cap stops the loop if the plain match never ends.
    for (int frame = 0; frame < 400000 && !(plain.s.MatchOver && EndOfMatch(plain.s)); ++frame) {
        plain.Frame(plain.player.NextInput(plain.s));
        InputSnapshot input = aided.player.NextInput(aided.s);
        // Each aid key is in play for three frames, pressed on the first and released on the other
        // two. For example, H is down at frame 0 and L at frame 3; Right and Left bring the focus
        // up.
        input.Keys[aidKeys[(frame / 3) % 8]] = frame % 3 == 0;
        // The right button is down for 20 of every 50 frames, which opens the last-trick view.
        input.Buttons[1] = frame % 50 < 20;
        aided.Frame(input);
    }
    ASSERT_TRUE(plain.s.MatchOver);
    EXPECT_TRUE(aided.s.MatchOver);
    EXPECT_EQ(aided.s.TotalScore, plain.s.TotalScore);
    EXPECT_EQ(aided.s.ScoreHistory, plain.s.ScoreHistory);
    EXPECT_EQ(aided.s.Phase, plain.s.Phase);
    // Equal next draws show both games took the same number of random values.
    EXPECT_EQ(aided.random.Rnd(), plain.random.Rnd()) << "the same random numbers were drawn";
}

// --- Sound ---------------------------------------------------------------------------------------

TEST(Mute, MSwitchesEverySoundOffAndOnAgain) {
    FlowHarness h(5);
    // Set before Start, so even the opening shuffle must be silent.
    h.s.Aids.Muted = true;  // as a kept setting would at start
    h.Start();
    EXPECT_TRUE(h.sound.played.empty()) << "not even the shuffle";
    for (int i = 0; i < 300; ++i) {
        h.Frame();
    }
    EXPECT_TRUE(h.sound.played.empty());
    Tap(h, {kKeyM});
    EXPECT_FALSE(h.s.Aids.Muted);
    for (int i = 0; i < 300; ++i) {
        h.Frame();
    }
    EXPECT_FALSE(h.sound.played.empty()) << "dealing is heard again";
    const size_t heard = h.sound.played.size();
    // One frame of M switches the sound off again.
    h.Frame(Keys({kKeyM}));
    EXPECT_TRUE(h.s.Aids.Muted);
    for (int i = 0; i < 300; ++i) {
        h.Frame(Keys({kKeyM}));  // held: one switch only
    }
    EXPECT_TRUE(h.s.Aids.Muted);
    // Nothing was heard while muted.
    EXPECT_EQ(h.sound.played.size(), heard);
}

TEST(Mute, MWorksWhilePaused) {
    FlowHarness h(5);
    h.Start();
    // P pauses the game; M must still work while paused.
    Tap(h, {kKeyP});
    ASSERT_TRUE(h.s.Paused);
    Tap(h, {kKeyM});
    EXPECT_TRUE(h.s.Aids.Muted);
}

}  // namespace

namespace {

// Counts the decisions asked of the seats handed to the game, deciding as the game's own players would.
class CountingSeats final : public ComputerSeats {
public:
    std::optional<int16_t> Contract(const GameState& s, int seat) override {
        // The comma operator counts the question, then returns the player's answer unchanged.
        return ++asked, player.Contract(s, seat);
    }
    std::optional<int16_t> TrickCard(const GameState& s, int seat) override {
        return ++asked, player.TrickCard(s, seat);
    }
    std::optional<int16_t> LayoutSlot(const GameState& s, int seat) override {
        return ++asked, player.LayoutSlot(s, seat);
    }
    ClassicPlayer player;
    int asked = 0;
};

TEST(Mute, ASilentGameStillAsksTheSeatsItWasHanded) {
    FlowHarness h(5);
    CountingSeats seats;
    // The harness uses these seats instead of its own players.
    h.services.computers = &seats;
    h.s.Aids.Muted = true;
    h.Start();
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.ContractsPlayed >= 1; }));
    EXPECT_GT(seats.asked, 0) << "the sound switch must not swap the chosen players for the game's own";
}

}  // namespace
