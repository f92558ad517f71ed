#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "cards/rules.h"
#include "flow/computer_seats.h"
#include "match_runs.h"
#include "players/card_bits.h"
#include "players/deal_sampler.h"
#include "players/expert_player.h"
#include "players/layout_search.h"
#include "players/opponent_model.h"
#include "players/trick_search.h"
#include "test_support.h"

// The expert players' pieces: the exact search against plain brute force, the legal cards, what the
// play tells about the hidden hands, the sampling of deals, and the determinism of a decision.

namespace {

// Every card tried, no pruning, no table: the points `side` takes when it minimises and the others
// maximise (or, with `byPolicy`, play the policy's card, or with `byModel` too the model's), exactly
// what the search must find.
int BruteForce(const TrickPosition& p, const TrickRules& rules, int side, bool byPolicy = false,
               bool partnership = false, bool byModel = false) {
    if (p.Over() || p.CardsLeft() == 0) {
        return 0;
    }
    const bool minimizing = ((side >> p.ToMove()) & 1) != 0;
    int best = minimizing ? 1 << 20 : -(1 << 20);
    const int other = byModel ? ModelMove(p, rules, partnership) : PolicyMove(p, rules, partnership);
    const CardBits moves = !minimizing && byPolicy ? Bit(other) : LegalMoves(p, rules);
    for (CardBits b = moves; b != 0; b &= b - 1) {
        TrickPosition next = p;
        PlayCard(next, rules, LowestBit(b));
        int gained = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            gained += (side >> seat) & 1 ? next.points[seat] - p.points[seat] : 0;
        }
        const int value = gained + BruteForce(next, rules, side, byPolicy, partnership, byModel);
        best = minimizing ? std::min(best, value) : std::max(best, value);
    }
    return best;
}

// A random ending of `tricks` tricks, sometimes with the first of them already begun.
TrickPosition RandomEnding(std::mt19937& rng, int tricks, const TrickRules& rules) {
    std::vector<int> deck(kCards);
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), rng);
    TrickPosition p;
    p.leader = static_cast<int8_t>(std::uniform_int_distribution<int>(0, 3)(rng));
    const int begun = std::uniform_int_distribution<int>(0, 3)(rng);
    size_t next = 0;
    for (int k = 0; k < kSeats; ++k) {
        const int seat = (p.leader + k) % kSeats;
        for (int i = 0; i < tricks; ++i) {
            p.hands[seat] |= Bit(deck[next++]);
        }
    }
    p.penaltyLeft = rules.penalty & p.CardsLeft();
    // The begun trick: each of its seats plays a legal card at random.
    for (int k = 0; k < begun; ++k) {
        const CardBits legal = LegalMoves(p, rules);
        std::vector<int> options;
        for (CardBits b = legal; b != 0; b &= b - 1) {
            options.push_back(LowestBit(b));
        }
        PlayCard(p, rules, options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(rng)]);
    }
    return p;
}

TEST(ExpertSearch, EqualsBruteForceOnEndingsOfTwoToFourTricksAgainstWorstPolicyOrModelOpponents) {
    const GameState s = MakeState(kTricks);
    const CardBitMap map(s, false);
    std::mt19937 rng(20240611);
    TrickSolver solver(12);
    int cases = 0;
    for (int16_t contract : {kTricks, kDiamonds, kQueens, kKing}) {
        const TrickRules rules = RulesForContract(contract, map);
        for (int tricks = 2; tricks <= 4; ++tricks) {
            for (int round = 0; round < (tricks == 4 ? 6 : 25); ++round) {
                const TrickPosition p = RandomEnding(rng, tricks, rules);
                const int seat = p.ToMove();
                for (bool partnership : {false, true}) {
                    // The other seats: the worst for the side, the policy's card, the model's card.
                    for (int mode = 0; mode < 3; ++mode) {
                        const bool byPolicy = mode > 0;
                        const bool byModel = mode == 2;
                        const int side = partnership ? (1 << seat) | (1 << ((seat + 2) % 4)) : 1 << seat;
                        solver.Reset(side, partnership, byPolicy, byModel);
                        EXPECT_EQ(solver.Solve(p, rules),
                                  BruteForce(p, rules, side, byPolicy, partnership, byModel))
                            << "contract " << contract << ", " << tricks << " tricks, round " << round
                            << ", opponents mode " << mode;
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 1200);
}

// The key the table used before it held the signals and the penalty cards left: the hands and the
// leader only.
uint64_t HandsAndLeaderKey(const TrickPosition& p) {
    const auto mix = [](uint64_t x) {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    };
    return mix(mix(mix(mix(mix(p.hands[0]) ^ p.hands[1]) ^ p.hands[2]) ^ p.hands[3]) ^
               static_cast<uint64_t>(p.leader)) |
           1;
}

// In the King with partners, an opposing leader whose partner has signalled the king of hearts spares
// hearts, so the same cards with and without the signal can be worth different points to the side.
// The table's key tells the two apart (the hands-and-leader key did not), and one solver that has seen
// one of them answers the other as a fresh solver does.
TEST(ExpertSearch, TheTableKeyHoldsTheKingSignalsThatTheModelReads) {
    const GameState s = MakeState(kKing);
    const CardBitMap map(s, false);
    const TrickRules rules = RulesForContract(kKing, map);
    std::mt19937 rng(7);
    const int side = 0b0101;  // seats 0 and 2 against the model's seats 1 and 3
    int differing = 0;
    for (int round = 0; round < 4000 && differing < 3; ++round) {
        TrickPosition signalled = RandomEnding(rng, 4, rules);
        if (signalled.tableCount != 0 || (signalled.leader & 1) == 0 ||
            (signalled.hands[signalled.leader] & rules.signalCard) != 0) {
            continue;
        }
        signalled.signals = static_cast<uint8_t>(1 << ((signalled.leader + 2) % kSeats));
        TrickPosition silent = signalled;
        silent.signals = 0;
        ASSERT_EQ(HandsAndLeaderKey(signalled), HandsAndLeaderKey(silent));
        EXPECT_NE(TrickStartKey(signalled), TrickStartKey(silent));
        TrickSolver fresh(12);
        fresh.Reset(side, true, true, true);
        const int silentValue = fresh.Solve(silent, rules);
        fresh.Reset(side, true, true, true);
        const int signalledValue = fresh.Solve(signalled, rules);
        ASSERT_EQ(signalledValue, BruteForce(signalled, rules, side, true, true, true));
        ASSERT_EQ(silentValue, BruteForce(silent, rules, side, true, true, true));
        if (signalledValue == silentValue) {
            continue;
        }
        ++differing;
        TrickSolver shared(12);
        shared.Reset(side, true, true, true);
        EXPECT_EQ(shared.Solve(signalled, rules), signalledValue);
        EXPECT_EQ(shared.Solve(silent, rules), silentValue) << "round " << round;
    }
    EXPECT_EQ(differing, 3) << "too few positions where the signal changes the value";
    // The penalty cards not yet taken count as well.
    TrickPosition p;
    do {
        p = RandomEnding(rng, 3, rules);
    } while (p.tableCount != 0 || p.penaltyLeft == 0);
    TrickPosition taken = p;
    taken.penaltyLeft = 0;
    EXPECT_EQ(HandsAndLeaderKey(p), HandsAndLeaderKey(taken));
    EXPECT_NE(TrickStartKey(p), TrickStartKey(taken));
}

TEST(ExpertSearch, LegalCardsFollowTheRules) {
    const GameState s = MakeState(kKing);
    const CardBitMap map(s, false);
    struct Case {
        int16_t contract;
        std::vector<std::string_view> hand;
        std::string_view led;
        std::vector<std::string_view> legal;
    };
    const std::vector<Case> cases = {
        {kKing, {"KH", "2C", "5S"}, "AD", {"KH"}},
        {kKing, {"KH", "2C", "5D"}, "AD", {"5D"}},
        {kQueens, {"QS", "QC", "2H", "9S"}, "3D", {"QS", "QC"}},
        {kDiamonds, {"2D", "3H", "4H"}, "AH", {"3H", "4H"}},
        {kDiamonds, {"2D", "7D", "4S"}, "AH", {"2D", "7D"}},
        {kTricks, {"2D", "7D", "4S"}, "AH", {"2D", "7D", "4S"}},
    };
    for (const Case& c : cases) {
        const TrickRules rules = RulesForContract(c.contract, map);
        TrickPosition p;
        p.leader = 3;
        p.hands[0] = 0;
        for (std::string_view card : c.hand) {
            p.hands[0] |= Bit(map.BitOf(CardId(card)));
        }
        p.table[0] = static_cast<int8_t>(map.BitOf(CardId(c.led)));
        p.tableCount = 1;
        CardBits expected = 0;
        for (std::string_view card : c.legal) {
            expected |= Bit(map.BitOf(CardId(card)));
        }
        EXPECT_EQ(LegalMoves(p, rules), expected) << "contract " << c.contract << ", led " << c.led;
    }
}

// Plays a trick contract's cards into the state's play log, seat by seat from `leader`.
void LogTricks(GameState& s, int leader, std::initializer_list<std::string_view> cards) {
    int seat = leader;
    int played = 0;
    for (std::string_view card : cards) {
        NotePlay(s, seat, CardId(card));
        ++played;
        seat = (seat + 1) % kSeats;
    }
    (void)played;
}

TEST(ExpertInference, APlayTellsWhatASeatCannotHold) {
    struct Case {
        int16_t contract;
        std::vector<std::string_view> trick;  // led by seat 1
        int seat;
        std::vector<std::string_view> cannotHold;
        std::vector<std::string_view> mayHold;
    };
    const std::vector<Case> cases = {
        // Seat 3 did not follow clubs and, in King, did not give the king of hearts it would have had to.
        {kKing, {"2C", "5C", "9S", "AC"}, 3, {"3C", "KC", "KH"}, {"QS", "AH"}},
        {kKing, {"2C", "5C", "KH", "AC"}, 3, {"3C"}, {"QS", "AH"}},
        {kQueens, {"2C", "5C", "9S", "AC"}, 3, {"QH", "QS", "QD", "4C"}, {"KS", "AH"}},
        {kDiamonds, {"2C", "5C", "9S", "AC"}, 3, {"2D", "AD", "3C"}, {"KS", "AH"}},
        {kTricks, {"2C", "5C", "9S", "AC"}, 3, {"3C", "KC"}, {"KH", "2D", "QS"}},
    };
    for (const Case& c : cases) {
        GameState s = MakeState(c.contract);
        GiveHand(s, 0, {"7C", "8C", "JH", "4S", "6D", "7D", "8D", "9D", "10D", "JD", "QC", "2S"});
        LogTricks(s, 1, {c.trick[0], c.trick[1], c.trick[2], c.trick[3]});
        const CardBitMap map(s, false);
        const TrickRules rules = RulesForContract(c.contract, map);
        const SeatView view = TrickSeatView(s, 0, map, rules.forced);
        for (std::string_view card : c.cannotHold) {
            EXPECT_TRUE(view.excluded[c.seat] & Bit(map.BitOf(CardId(card)))) << c.contract << " " << card;
        }
        for (std::string_view card : c.mayHold) {
            EXPECT_FALSE(view.excluded[c.seat] & Bit(map.BitOf(CardId(card)))) << c.contract << " " << card;
        }
        EXPECT_EQ(view.counts[c.seat], 12);
        EXPECT_EQ(view.counts[0], 12);
    }
}

TEST(ExpertInference, ASeatThatPassedHeldNoFittingCard) {
    GameState s = MakeState(kLayoutContract);
    GiveHand(s, 0, {"2C", "3C"});
    NotePlay(s, 1, CardId("JH"));
    NotePlay(s, 2, kPassNote);  // then the jacks of clubs, spades, diamonds and the ten, queen of hearts fit
    const CardBitMap map(s, true);
    const SeatView view = LayoutSeatView(s, 0, map);
    for (std::string_view card : {"JC", "JS", "JD", "10H", "QH"}) {
        EXPECT_TRUE(view.excluded[2] & Bit(map.BitOf(CardId(card)))) << card;
    }
    EXPECT_FALSE(view.excluded[2] & Bit(map.BitOf(CardId("9H"))));
    EXPECT_EQ(view.excluded[1], 0U);
    EXPECT_EQ(view.counts[1], 12);
    EXPECT_EQ(view.counts[2], 13);
}

TEST(ExpertInference, SampledDealsRespectEveryConstraint) {
    // A seat void in three suits and a seat barred from many cards: every sample must still give each
    // seat its count, no card twice, no card seen, and nothing a seat cannot hold.
    SeatView view;
    view.seat = 0;
    std::mt19937 rng(5);
    std::vector<int> deck(kCards);
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), rng);
    for (int i = 0; i < 10; ++i) {
        view.own |= Bit(deck[i]);
    }
    for (int i = 10; i < 18; ++i) {
        view.played |= Bit(deck[i]);
    }
    // The hidden 34 cards: seat 1 is void in diamonds and spades, seat 3 in diamonds and hearts, so the
    // diamonds can only go to seat 2.
    view.counts = {10, 12, 11, 11};
    view.excluded[1] = SuitMask(kDiamondsSuit) | SuitMask(kSpades);
    view.excluded[3] = SuitMask(kDiamondsSuit) | SuitMask(kHearts);
    const CardBits hiddenDiamonds = view.Unseen() & SuitMask(kDiamondsSuit);
    ASSERT_LE(CountBits(hiddenDiamonds), 11);
    ExpertRandom random(9);
    std::array<CardBits, kSeats> hands{};
    int dealt = 0;
    for (int round = 0; round < 500; ++round) {
        ASSERT_TRUE(SampleDeal(view, random, hands));
        ++dealt;
        CardBits seen = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            EXPECT_EQ(CountBits(hands[seat]), view.counts[seat]);
            EXPECT_EQ(hands[seat] & seen, 0U);
            EXPECT_EQ(hands[seat] & view.excluded[seat], 0U);
            seen |= hands[seat];
        }
        EXPECT_EQ(hands[0], view.own);
        EXPECT_EQ(seen & view.played, 0U);
        EXPECT_EQ(hands[2] & hiddenDiamonds, hiddenDiamonds);
    }
    EXPECT_EQ(dealt, 500);
}

TEST(ExpertInference, ImpossibleConstraintsAreRefused) {
    SeatView view;
    view.seat = 0;
    view.own = SuitMask(kClubs);
    view.played = SuitMask(kHearts);
    view.counts = {13, 0, 13, 0};
    view.excluded[2] = SuitMask(kSpades);  // seat 2 would have to take all 26 cards, spades among them
    ExpertRandom random(1);
    std::array<CardBits, kSeats> hands{};
    view.counts = {13, 0, 26, 0};
    EXPECT_FALSE(SampleDeal(view, random, hands));
}

TEST(ExpertLayout, PlayoutsEndWithThreeHandsEmptyAndTheRewardsPaidOnce) {
    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> deck(kCards);
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), rng);
        LayoutPosition p;
        for (int i = 0; i < kCards; ++i) {
            p.hands[i % kSeats] |= Bit(deck[i]);
        }
        p.toMove = static_cast<int8_t>(round % kSeats);
        PlayOutLayout(p);
        int empty = 0;
        int rewards = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            empty += p.hands[seat] == 0 ? 1 : 0;
            rewards += LayoutReward(p.finishCode[seat]);
        }
        EXPECT_EQ(empty, 3);
        EXPECT_EQ(rewards, 500);
        EXPECT_EQ(p.laid & (p.hands[0] | p.hands[1] | p.hands[2] | p.hands[3]), 0U);
    }
}

TEST(ExpertPlayer, TheSameSeedGivesTheSameChoicesAndAnotherSeedMayDiffer) {
    GameState s = MakeState(kQueens);
    GiveHand(s, 1, {"QS", "KS", "2S", "3H", "QH", "AH", "4D", "5D", "9C", "10C", "JC", "QC", "KD"});
    GiveHand(s, 2, {"AS", "3S", "4S", "2H", "4H", "5H", "6D", "7D", "2C", "3C", "4C", "5C", "AD"});
    GiveHand(s, 3, {"5S", "6S", "7S", "6H", "7H", "8H", "8D", "9D", "6C", "7C", "8C", "AC", "QD"});
    GiveHand(s, 0, {"8S", "9S", "10S", "JS", "9H", "10H", "JH", "KH", "2D", "3D", "10D", "JD", "KC"});
    ExpertSettings fast;
    fast.trickSamples = 8;
    fast.trickSamplesMost = 24;
    fast.contractSamples = 12;
    // Every seat's lead and contract choice, as one list.
    const auto choices = [&](ExpertPlayer& player) {
        std::vector<int16_t> made;
        for (int seat = 0; seat < kSeats; ++seat) {
            made.push_back(player.TrickCard(s, seat));
            made.push_back(player.Contract(s, seat));
        }
        return made;
    };
    ExpertPlayer a(77, fast);
    ExpertPlayer b(77, fast);
    const std::vector<int16_t> first = choices(a);
    EXPECT_EQ(choices(b), first);
    // Asking the same player again (its search table and counters already used) changes nothing.
    EXPECT_EQ(choices(a), first);
    // The seed does reach the choices: with few samples, some other seed chooses differently somewhere.
    int differing = 0;
    for (uint64_t seed = 78; seed < 78 + 20; ++seed) {
        ExpertPlayer other(seed, fast);
        differing += choices(other) != first ? 1 : 0;
    }
    EXPECT_GT(differing, 0);
}

}  // namespace

namespace {

// Plays as the Expert does and checks every decision against the Expert's own values of its choices:
// the best of them (the first, on equal values) is the choice made, and every choice is valued, on what
// the seat knew and with every hand open.
class WorthCheckingPlayer final : public SeatPlayer {
public:
    explicit WorthCheckingPlayer(uint64_t seed)
        : deciding_(seed, FastExpertSettings()), valuing_(seed, FastExpertSettings()) {}
    int16_t Contract(const GameState& s, int seat) override {
        const int16_t choice = deciding_.Contract(s, seat);
        Check(valuing_.ContractWorths(s, seat), valuing_.ContractHindsight(s, seat), choice);
        return choice;
    }
    int16_t TrickCard(const GameState& s, int seat) override {
        const int16_t choice = deciding_.TrickCard(s, seat);
        Check(valuing_.TrickCardWorths(s, seat), valuing_.TrickCardHindsight(s, seat), choice);
        return choice;
    }
    int16_t LayoutSlot(const GameState& s, int seat) override {
        const int16_t slot = deciding_.LayoutSlot(s, seat);
        Check(valuing_.LayoutCardWorths(s, seat), valuing_.LayoutCardHindsight(s, seat),
              slot < 0 ? int16_t{kPassNote} : s.Hand[seat][slot].Card);
        return slot;
    }
    int checked = 0;

private:
    void Check(const std::vector<ChoiceWorth>& known, const std::vector<ChoiceWorth>& hindsight,
               int16_t choice) {
        ASSERT_FALSE(known.empty());
        ASSERT_EQ(known.size(), hindsight.size());
        for (size_t i = 0; i < known.size(); ++i) {
            EXPECT_EQ(known[i].choice, hindsight[i].choice);
        }
        const auto best =
            std::max_element(known.begin(), known.end(),
                             [](const ChoiceWorth& a, const ChoiceWorth& b) { return a.value < b.value; });
        EXPECT_EQ(best->choice, choice);
        ++checked;
    }
    ExpertPlayer deciding_;
    ExpertPlayer valuing_;
};

TEST(ExpertPlayer, TheBestOfItsValuedChoicesIsTheChoiceItMakes) {
    for (uint32_t seed : {22u, 23u}) {
        WorthCheckingPlayer player(seed);
        ImmediateSeats seats(player);
        FrameMatch(&seats, seed);
        EXPECT_GT(player.checked, 200);
    }
}

}  // namespace

namespace {

// Plays as the Expert does and keeps how many deals each trick card was judged on.
class RoundCountingPlayer final : public SeatPlayer {
public:
    RoundCountingPlayer(uint64_t seed, ExpertSettings settings) : expert_(seed, settings) {}
    int16_t Contract(const GameState& s, int seat) override { return expert_.Contract(s, seat); }
    int16_t TrickCard(const GameState& s, int seat) override {
        const int16_t card = expert_.TrickCard(s, seat);
        if (expert_.DealsJudged() > 0) {  // none where only one card could be played
            judged.push_back(expert_.DealsJudged());
        }
        return card;
    }
    int16_t LayoutSlot(const GameState& s, int seat) override { return expert_.LayoutSlot(s, seat); }
    std::vector<int> judged;

private:
    ExpertPlayer expert_;
};

TEST(ExpertPlayer, CloseCardsAreJudgedOnMoreRoundsOfDealsUpToTheLimit) {
    ExpertSettings settings = FastExpertSettings();
    settings.trickSamples = 6;
    settings.trickSamplesMost = 30;
    RoundCountingPlayer player(5, settings);
    ImmediateSeats seats(player);
    FrameMatch(&seats, 5);
    ASSERT_GT(player.judged.size(), 100U);
    int oneRound = 0;
    int more = 0;
    for (int deals : player.judged) {
        // Never past the limit (a whole number of rounds here).
        EXPECT_LE(deals, settings.trickSamplesMost);
        oneRound += deals <= settings.trickSamples ? 1 : 0;
        more += deals > settings.trickSamples ? 1 : 0;
    }
    // Clear choices stop after the first round, close ones go on.
    EXPECT_GT(oneRound, 0);
    EXPECT_GT(more, 0);
}

}  // namespace

namespace {

// Plays as the Classic seats do and, before every card, reads the contract's choice against each seat's
// hand as dealt (what it holds and what it has played).
class ChoiceCheckingPlayer final : public SeatPlayer {
public:
    int16_t Contract(const GameState& s, int seat) override { return classic_.Contract(s, seat); }
    int16_t TrickCard(const GameState& s, int seat) override {
        Check(s, false);
        return classic_.TrickCard(s, seat);
    }
    int16_t LayoutSlot(const GameState& s, int seat) override {
        Check(s, true);
        return classic_.LayoutSlot(s, seat);
    }
    int checked = 0;
    int othersUnexplained = 0;

private:
    void Check(const GameState& s, bool layoutOrder) {
        const CardBitMap map(s, layoutOrder);
        const ChoiceReader reader(s);
        const auto dealt = [&](int seat) {
            CardBits bits = map.Of({s.HeldCards[seat].data(), static_cast<size_t>(s.HeldCount[seat])});
            for (int i = 0; i < s.PlayLogCount; ++i) {
                bits |= s.PlayLog[i].seat == seat && s.PlayLog[i].card >= 0
                            ? Bit(map.BitOf(s.PlayLog[i].card))
                            : 0;
            }
            return bits;
        };
        EXPECT_TRUE(reader.Explains(map, dealt(ContractChooser(s))))
            << "contract " << s.Contract << " after " << s.ContractsPlayed;
        for (int seat = 0; seat < kSeats; ++seat) {
            othersUnexplained += seat != ContractChooser(s) && !reader.Explains(map, dealt(seat)) ? 1 : 0;
        }
        ++checked;
    }
    ClassicPlayer classic_;
};

TEST(ExpertInference, TheChoosersRealHandAlwaysExplainsTheContractItChose) {
    for (uint32_t seed : {31u, 32u, 33u}) {
        ChoiceCheckingPlayer player;
        ImmediateSeats seats(player);
        FrameMatch(&seats, seed);
        EXPECT_GT(player.checked, 500);
        // The choice tells something: other hands often would not have made it.
        EXPECT_GT(player.othersUnexplained, player.checked / 4);
    }
}

}  // namespace
