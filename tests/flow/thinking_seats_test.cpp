// The expert players on the worker thread: the same choices as deciding at once, a failing decision
// carried to the game's thread, the decision key made from the same facts as the Expert's seed, and the
// hint H asks of them for the human's seat.
// These tests also run under ThreadSanitizer (make test-tsan).

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "cards/seams.h"
#include "flow/autoplayer.h"
#include "flow/card_movement.h"
#include "flow/card_play.h"
#include "flow/computer_seats.h"
#include "flow/game_frame.h"
#include "flow/play_aids.h"
#include "flow/thinking_seats.h"
#include "match_runs.h"
#include "players/expert_player.h"
#include "test_support.h"

namespace {

TEST(ThinkingSeats, ThinkingOnTheWorkerThreadChangesNoChoice) {
    ExpertPlayer expert(8, FastExpertSettings());
    ImmediateSeats immediate(expert);
    ThinkingSeats thinking(8, true, FastExpertSettings());
    EXPECT_EQ(FrameMatch(&thinking, 31), FrameMatch(&immediate, 31));
    EXPECT_FALSE(thinking.Thinking());
}

// A player whose every decision throws what it is given, and remembers the thread it ran on.
class FailingPlayer final : public SeatPlayer {
public:
    explicit FailingPlayer(std::function<void()> fail, std::atomic<bool>& ranOnGameThread,
                           std::thread::id gameThread)
        : fail_(std::move(fail)), ranOnGameThread_(ranOnGameThread), gameThread_(gameThread) {}
    int16_t Contract(const GameState&, int) override { return Fail(); }
    int16_t TrickCard(const GameState&, int) override { return Fail(); }
    int16_t LayoutSlot(const GameState&, int) override { return Fail(); }

private:
    int16_t Fail() {
        if (std::this_thread::get_id() == gameThread_) {
            ranOnGameThread_ = true;
        }
        fail_();
        return -1;
    }
    std::function<void()> fail_;
    std::atomic<bool>& ranOnGameThread_;
    std::thread::id gameThread_;
};

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    std::string message;  // what() of the exception the game's thread gets
};

std::vector<FailureCase> FailureCases() {
    return {
        {"a std::exception", [] { throw std::runtime_error("the search ran out of room"); },
         "the search ran out of room"},
        {"a std::bad_alloc", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {"something that is no std::exception", [] { throw 7; }, "a computer player failed"},
    };
}

// The first question starts the worker, which fails; the game's thread gets the exception at the next
// question, at every one after it, and at each Prepare, and the program goes on (no std::terminate).
TEST(ThinkingSeats, AFailingDecisionIsThrownOnTheGameThreadAtEveryLaterCall) {
    for (const FailureCase& c : FailureCases()) {
        std::atomic<bool> ranOnGameThread = false;
        ThinkingSeats seats(
            std::make_unique<FailingPlayer>(c.fail, ranOnGameThread, std::this_thread::get_id()), false);
        GameState s = MakeState(kQueens);
        GiveHand(s, 1, {"2S", "3S"});
        ASSERT_EQ(seats.TrickCard(s, 1), std::nullopt) << c.name;
        // Waits for the worker's verdict on a condition, not on a clock.
        while (seats.Thinking()) {
            std::this_thread::yield();
        }
        for (int call = 0; call < 4; ++call) {
            try {
                switch (call) {
                    case 0:
                        (void)seats.TrickCard(s, 1);
                        break;
                    case 1:
                        (void)seats.Contract(s, 2);
                        break;
                    case 2:
                        (void)seats.LayoutSlot(s, 3);
                        break;
                    default:
                        seats.Prepare(s);
                        break;
                }
                ADD_FAILURE() << c.name << ": call " << call << " did not throw";
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), c.message) << c.name << ", call " << call;
            }
        }
        EXPECT_FALSE(ranOnGameThread) << c.name << ": the decision ran on the game's thread";
        EXPECT_FALSE(seats.Thinking()) << c.name;
    }
}

// The game's loop sees the failure as an exception out of a frame, where the program keeps the match
// and stops with a reported fault.
TEST(ThinkingSeats, AFailingDecisionLeavesTheFrameAsAnException) {
    std::atomic<bool> ranOnGameThread = false;
    ThinkingSeats seats(std::make_unique<FailingPlayer>([] { throw std::runtime_error("the expert failed"); },
                                                        ranOnGameThread, std::this_thread::get_id()),
                        true);
    try {
        FrameMatch(&seats, 5);
        ADD_FAILURE() << "the match ended although every decision failed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "the expert failed");
    }
    EXPECT_FALSE(ranOnGameThread);
}

// --- The hint at the Expert level ------------------------------------------------------------------

bool WaitingForHuman(const GameState& s) {
    return (AwaitingHumanCard(s) && !AnyCardMoving(s)) || AwaitingHumanContract(s);
}

// Where a hint was checked: the contract choice, the layout contract or trick play.
std::string HintPosition(const GameState& s) {
    if (AwaitingHumanContract(s)) {
        return "contract choice";
    }
    return s.Contract == kLayoutContract ? "layout" : "trick";
}

// What the hint must show in `s`: the Expert's choice for seat 0, as the slot or the button the table
// offers (the first allowed card, or the lowest offered button, when the rules refuse the human it).
int16_t ExpertHint(ExpertPlayer& expert, const GameState& s) {
    if (AwaitingHumanContract(s)) {
        const int button = expert.Contract(s, kHumanSeat) - 1;
        return ButtonOffered(s, button) ? static_cast<int16_t>(button) : FirstOfferedButton(s);
    }
    const int slot = s.Contract == kLayoutContract
                         ? expert.LayoutSlot(s, kHumanSeat)
                         : FindHandSlot(s, kHumanSeat, expert.TrickCard(s, kHumanSeat));
    return HumanSlotLegal(s, slot) ? static_cast<int16_t>(slot) : FirstLegalSlot(s);
}

struct HintMatch {
    std::array<int16_t, kSeats> totals{};
    std::set<std::string> positions;  // where a hint was checked
    int hints = 0;
};

// One match with the Expert in seats 1 to 3 on their worker thread and the human's seat played by the
// game's own players, as a person clicks. With `pressH`, H is pressed at every wait of the human's: the
// frames after it run only once the worker has answered (the table rests meanwhile), the first of them
// shows the hint, which must be the Expert's own choice on the same position and seed, and the human then
// plays as without it.
HintMatch PlayHintMatch(uint32_t seed, bool pressH) {
    ManualClock clock;
    SeededRandom random(seed);
    NullSound sound;
    ThinkingSeats seats(seed, false, FastExpertSettings());
    ExpertPlayer expert(seed, FastExpertSettings());  // the same player, asked here on the test's thread
    GameServices services{random, sound, clock, &seats};
    GameState s;
    StartNewGame(s, services);
    AutoPlayer person(AutoPlayerOptions{0, true, nullptr});
    HintMatch match;
    bool hinted = false;  // H was pressed in this wait already
    for (int64_t frames = 0; !s.MatchOver && frames < 20000000; ++frames) {
        if (!WaitingForHuman(s)) {
            hinted = false;
        } else if (pressH && !hinted) {
            hinted = true;
            const GameState before = s;
            const int16_t wanted = ExpertHint(expert, before);
            InputSnapshot h;
            h.Keys[kKeyH] = true;
            RunGameFrame(s, h, services, nullptr);
            clock.Advance(17);
            // Frames while the worker thinks ask again and change nothing else; the answer is in once
            // the worker is done.
            for (int idle = 0; idle < 2 && s.Aids.HintAwaited; ++idle) {
                RunGameFrame(s, InputSnapshot{}, services, nullptr);
                clock.Advance(17);
            }
            while (s.Aids.HintAwaited && seats.Thinking()) {
                std::this_thread::yield();
            }
            if (s.Aids.HintAwaited) {
                RunGameFrame(s, InputSnapshot{}, services, nullptr);
                clock.Advance(17);
            }
            const std::string position = HintPosition(before);
            EXPECT_FALSE(s.Aids.HintAwaited) << position << ": the answer was in, the hint not shown";
            const int16_t shown = position == "contract choice" ? s.Aids.HintButton : s.Aids.HintSlot;
            EXPECT_EQ(shown, wanted) << "seed " << seed << ", " << position << ", hint " << match.hints;
            EXPECT_TRUE(WaitingForHuman(s)) << "the hint played nothing";
            EXPECT_EQ(s.HeldCards, before.HeldCards) << "the hint played nothing";
            match.positions.insert(position);
            ++match.hints;
            continue;
        }
        RunGameFrame(s, person.NextInput(s), services, nullptr);
        clock.Advance(17);
    }
    EXPECT_TRUE(s.MatchOver);
    match.totals = s.TotalScore;
    return match;
}

TEST(HintAtTheExpertLevel, IsTheExpertsChoiceForTheHumansSeatAndLeavesTheSeatsMatchAsItWas) {
    // One seed: the test also runs under ThreadSanitizer, where a match takes seconds.
    for (uint32_t seed : {5U}) {
        const HintMatch without = PlayHintMatch(seed, false);
        const HintMatch with = PlayHintMatch(seed, true);
        EXPECT_EQ(with.totals, without.totals) << "seed " << seed << ": pressing H changed the match";
        EXPECT_EQ(with.positions, (std::set<std::string>{"contract choice", "layout", "trick"}))
            << "seed " << seed;
        EXPECT_GT(with.hints, 60) << "seed " << seed;
    }
}

// A player that answers only as the test lets it, each answer read from the position: the card in the
// human's lowest hand slot (which sorting or playing changes), and it counts the questions it took.
class GatedPlayer final : public SeatPlayer {
public:
    int16_t Contract(const GameState&, int) override { return Pass(kTricks); }
    int16_t TrickCard(const GameState& s, int seat) override {
        return Pass(s.Hand[seat][FirstHeldSlot(s, seat)].Card);
    }
    int16_t LayoutSlot(const GameState& s, int seat) override { return Pass(FirstHeldSlot(s, seat)); }

    // Lets `count` more decisions through.
    void Open(int count) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ += count;
        }
        changed_.notify_all();
    }
    int Decided() {
        std::lock_guard<std::mutex> lock(mutex_);
        return decided_;
    }

private:
    static int16_t FirstHeldSlot(const GameState& s, int seat) {
        for (int16_t slot = 0; slot <= kLastHandSlot; ++slot) {
            if (s.Hand[seat][slot].InUse) {
                return slot;
            }
        }
        return -1;
    }
    int16_t Pass(int16_t answer) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return open_ > 0; });
        --open_;
        ++decided_;
        return answer;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    int open_ = 0;
    int decided_ = 0;
};

// The human leads in Tricks with these cards.
GameState HumanToLead(std::initializer_list<std::string_view> hand) {
    GameState s = MakeState(kTricks);
    GiveHand(s, kHumanSeat, hand);
    s.Phase = Phase::NormalPlay;
    s.CurrentSeat = kHumanSeat;
    s.AwaitingHuman = true;
    return s;
}

void WaitForWorker(const ThinkingSeats& seats) {
    while (seats.Thinking()) {
        std::this_thread::yield();
    }
}

// An answer worked out for a question the table no longer asks is never shown: not once the human has
// played (the hint is dropped with the wait), and not when the position changed while it was worked out
// (the hint then shows the answer of the position on the table). Every answer wakes the loop once.
TEST(HintAtTheExpertLevel, AnAnswerForAQuestionNoLongerAskedIsThrownAway) {
    ManualClock clock;
    SeededRandom random(1);
    NullSound sound;
    auto gated = std::make_unique<GatedPlayer>();
    GatedPlayer& gate = *gated;
    ThinkingSeats seats(std::move(gated), false);
    std::atomic<int> wakes = 0;
    seats.WakeOnAnswer([&] { ++wakes; });
    GameServices services{random, sound, clock, &seats};
    PlayAidKeys h;
    h.hint = true;
    const PlayAidKeys none;

    // The human plays before the answer is in.
    GameState s = HumanToLead({"2C", "5S", "9H"});
    UsePlayAidKeys(s, InputSnapshot{}, h, false, services);
    EXPECT_TRUE(s.Aids.HintAwaited);
    EXPECT_EQ(s.Aids.HintSlot, -1);
    EXPECT_FALSE(seats.TakeAnswerNews());
    TakeHumanCard(s, 1);
    UsePlayAidKeys(s, InputSnapshot{}, none, false, services);
    EXPECT_FALSE(s.Aids.HintAwaited) << "the hint is dropped with the wait it was asked in";
    gate.Open(1);
    WaitForWorker(seats);
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_TRUE(seats.TakeAnswerNews());
    EXPECT_FALSE(seats.TakeAnswerNews()) << "the news is taken once";
    s.HumanClickTaken = false;  // the human's next wait
    UsePlayAidKeys(s, InputSnapshot{}, none, false, services);
    EXPECT_EQ(s.Aids.HintSlot, -1) << "the earlier answer was shown unasked";
    EXPECT_FALSE(s.Aids.HintAwaited);

    // The position changes while the answer is worked out: the hand is sorted afresh.
    GameState t = HumanToLead({"3C", "6S", "10H"});
    UsePlayAidKeys(t, InputSnapshot{}, h, false, services);
    ASSERT_TRUE(t.Aids.HintAwaited);
    std::swap(t.Hand[kHumanSeat][0], t.Hand[kHumanSeat][2]);
    RebuildHeld(t, kHumanSeat);
    gate.Open(1);
    WaitForWorker(seats);
    EXPECT_EQ(wakes.load(), 2);
    UsePlayAidKeys(t, InputSnapshot{}, none, false, services);
    EXPECT_TRUE(t.Aids.HintAwaited) << "the answer of the position before was taken";
    EXPECT_EQ(t.Aids.HintSlot, -1);
    gate.Open(1);
    WaitForWorker(seats);
    UsePlayAidKeys(t, InputSnapshot{}, none, false, services);
    EXPECT_FALSE(t.Aids.HintAwaited);
    EXPECT_EQ(t.Hand[kHumanSeat][t.Aids.HintSlot].Card, CardId("10H")) << "not the answer of this position";
    EXPECT_EQ(t.Aids.FocusSlot, t.Aids.HintSlot);
    EXPECT_EQ(gate.Decided(), 3);
    EXPECT_EQ(wakes.load(), 3);
}

// --- The decision key -----------------------------------------------------------------------------

// Two states that differ in one fact an expert decision reads: the key of every kind and the Expert's
// seed both change. Two copies of one state share both.
TEST(DecisionKey, ChangesWithEveryFactTheExpertReadsAndTogetherWithItsSeed) {
    GameState base = MakeState(kKing);
    GiveHand(base, 2, {"2S", "9S", "KH", "4D", "JC"});
    GiveHand(base, 1, {"3S", "5H"});
    PutOnTable(base, {"5S"});
    base.PlayLog[0].seat = 1;
    base.PlayLog[0].card = static_cast<int8_t>(CardId("5S"));
    base.PlayLogCount = 1;
    struct Change {
        const char* fact;
        std::function<void(GameState&)> apply;
    };
    const std::vector<Change> changes = {
        {"a card of the hand",
         [](GameState& s) {
             s.Hand[2][1].Card = CardId("10S");
             RebuildHeld(s, 2);
         }},
        {"the hand's slots",
         [](GameState& s) {
             std::swap(s.Hand[2][0], s.Hand[2][4]);
             RebuildHeld(s, 2);
         }},
        {"the held order", [](GameState& s) { std::swap(s.HeldCards[2][0], s.HeldCards[2][1]); }},
        {"the trick on the table", [](GameState& s) { s.TableCards[0].Card = CardId("6S"); }},
        {"the play log", [](GameState& s) { s.PlayLog[0].seat = 3; }},
        {"the contract", [](GameState& s) { s.Contract = kQueens; }},
        {"the contracts played", [](GameState& s) { s.ContractsPlayed = 3; }},
        {"partnership", [](GameState& s) { s.Options.Partnership = true; }},
        {"the layout's next finishing code", [](GameState& s) { s.NextFinishCode = 2; }},
        {"a seat's finishing code", [](GameState& s) { s.SeatInfo[3][kFinishCodeCell] = 1; }},
        {"a contract chosen",
         [](GameState& s) { s.SeatInfo[0][kContractChosenCell + kDiamonds] = kTrueCell; }},
        {"the partner's King lead signal",
         [](GameState& s) { s.SeatInfo[0][kKingLeadSignalCell] = kTrueCell; }},
    };
    const ExpertPlayer expert(11);
    const GameState copy = base;
    for (auto kind :
         {ThinkingSeats::Kind::Contract, ThinkingSeats::Kind::TrickCard, ThinkingSeats::Kind::LayoutSlot}) {
        EXPECT_EQ(DecisionKey(kind, copy, 2), DecisionKey(kind, base, 2));
    }
    EXPECT_EQ(expert.DecisionSeed(copy, 2), expert.DecisionSeed(base, 2));
    EXPECT_NE(DecisionKey(ThinkingSeats::Kind::TrickCard, base, 2),
              DecisionKey(ThinkingSeats::Kind::LayoutSlot, base, 2));
    EXPECT_NE(DecisionKey(ThinkingSeats::Kind::TrickCard, base, 2),
              DecisionKey(ThinkingSeats::Kind::TrickCard, base, 1));
    for (const Change& change : changes) {
        GameState s = base;
        change.apply(s);
        EXPECT_NE(DecisionFacts(s, 2), DecisionFacts(base, 2)) << change.fact;
        EXPECT_NE(expert.DecisionSeed(s, 2), expert.DecisionSeed(base, 2)) << change.fact;
        for (auto kind : {ThinkingSeats::Kind::Contract, ThinkingSeats::Kind::TrickCard,
                          ThinkingSeats::Kind::LayoutSlot}) {
            EXPECT_NE(DecisionKey(kind, s, 2), DecisionKey(kind, base, 2)) << change.fact;
        }
    }
}

}  // namespace
