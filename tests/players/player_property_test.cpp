/*
 * Property tests over many seeded random deals, checking the computer's trick, layout and contract
 * choices against rules the test states for itself. RandomDeal shuffles every card id into four
 * hands of kHandScan slots. RandomTrickPosition and RandomLayoutPosition then play it forward with
 * a mix of computer choices and random legal cards. Each test takes such a position and asserts
 * four things: the chosen card or slot is held and allowed, the same state gives the same answer,
 * and reshuffling the hands the seat cannot see leaves the answer unchanged. The expert model's
 * scores and moves must also agree with the classic seat's scores. All randomness comes from each
 * test's own std::mt19937, so a failing round can be reproduced from its seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "players/card_bits.h"
#include "players/computer_player.h"
#include "players/layout_choice.h"
#include "players/layout_search.h"
#include "players/opponent_model.h"
#include "players/player_knowledge.h"
#include "players/trick_choice.h"
#include "players/trick_search.h"
#include "test_support.h"

// Many random deals played to random points, each choice checked against the rules. The test draws
// its own random numbers; the players draw none.

namespace {

// Slots scanned per seat. RandomDeal also gives each seat this many consecutive cards of the
// shuffled deck, so kCards must be at least kSeats times this.
constexpr int kHandScan = 13;

// View of the seat's first HeldCount held cards, in the order RebuildHeld leaves them. The tests
// pair the i-th entry with the i-th score of TrickCardScores, and the view goes stale once
// RebuildHeld runs for that seat.
std::span<const int16_t> HeldList(const GameState& s, int seat) {
    return {s.HeldCards[seat].data(), static_cast<size_t>(s.HeldCount[seat])};
}

// Reads the slot records rather than the held list, so it checks the choice against the hand
// itself.
bool HoldsCard(const GameState& s, int seat, int16_t card) {
    for (int slot = 0; slot < kHandScan; ++slot) {
        if (s.Hand[seat][slot].InUse && s.Hand[seat][slot].Card == card) {
            return true;
        }
    }
    return false;
}

// The rules of play for any seat, as the human's card is judged.
bool SeatMayPlay(const GameState& s, int seat, int16_t card) {
    // In the layout contract only the laid sequences matter, and the seat's hand is not consulted.
    if (s.Contract == kLayoutContract) {
        return IsLayoutPlayable(s, card);
    }
    // An empty table means the seat leads, and under this rule any held card may be led.
    if (s.TableCount < 1) {
        return true;
    }
    // The suit to follow is that of the first card on the table.
    const int32_t ledSuit = s.CardSuit[s.TableCards[0].Card];
    bool holdsLedSuit = false;
    // The loop does not stop early; it ORs over every in-use slot.
    for (int slot = 0; slot < kHandScan; ++slot) {
        const CardRecord& held = s.Hand[seat][slot];
        holdsLedSuit = holdsLedSuit || (held.InUse && s.CardSuit[held.Card] == ledSuit);
    }
    // A seat holding the led suit must follow it, whatever the contract.
    if (holdsLedSuit) {
        return s.CardSuit[card] == ledSuit;
    }
    // A seat void in the led suit has a contract-specific discard duty. For example, in Queens,
    // with hearts led and a hand of the queen of spades and a club, only the queen (rank 12) is
    // allowed.
    const auto held = HeldList(s, seat);
    switch (s.Contract) {
        case kKing:
            return !HoldsKingOfHearts(s, held) || card == kKingOfHearts;
        case kQueens:
            return !HoldsQueen(s, held) || s.CardRank[card] == 12;
        case kDiamonds:
            return !HoldsDiamond(s, held) || s.CardSuit[card] == kDiamondsSuit;
        default:
            return true;
    }
}

// Shuffles card ids 0..kCards-1 and hands seat k the cards at deck positions k*13 through k*13+12,
// all marked in use. Each suit's bounds start at high 10 and low 12, an empty range, so nothing
// counts as laid yet.
GameState RandomDeal(std::mt19937& rng, int16_t contract) {
    GameState s = MakeState(contract);
    std::vector<int16_t> deck(kCards);
    std::iota(deck.begin(), deck.end(), int16_t{0});
    std::shuffle(deck.begin(), deck.end(), rng);
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int slot = 0; slot < kHandScan; ++slot) {
            CardRecord& record = s.Hand[seat][slot];
            record.Card = deck[static_cast<size_t>(seat * kHandScan + slot)];
            record.InUse = true;
        }
        RebuildHeld(s, seat);
    }
    s.Options.Partnership = std::bernoulli_distribution(0.5)(rng);
    s.SuitHigh.fill(10);
    s.SuitLow.fill(12);
    return s;
}

// Uniform index in 0..count-1; count must be at least 1.
int Pick(std::mt19937& rng, size_t count) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(rng);
}

// Clears every in-use slot holding the card, then rebuilds the held list so HeldCount and
// HeldCards match the slots again.
void RemoveFromHand(GameState& s, int seat, int16_t card) {
    for (int slot = 0; slot < kHandScan; ++slot) {
        if (s.Hand[seat][slot].InUse && s.Hand[seat][slot].Card == card) {
            s.Hand[seat][slot].InUse = false;
        }
    }
    RebuildHeld(s, seat);
}

// Plays one card of a trick contract for the seat to move, as the flow would: the computer's choice or,
// half the time, any card the rules allow; a finished trick goes to its winner's pile.
void PlayTrickCard(GameState& s, std::mt19937& rng) {
    const int seat = s.CurrentSeat;
    int16_t card = 0;
    if (std::bernoulli_distribution(0.5)(rng)) {
        // The signal is noted before the choice, as in the whole-deal test, so the choice sees the
        // signal state the seat would see.
        NoteKingLeadSignal(s, seat);
        card = ChooseTrickCard(s, seat);
    } else {
        // Candidates come from the held list filtered by SeatMayPlay. The seat to move always
        // holds at least one allowed card, so Pick is never given zero.
        std::vector<int16_t> legal;
        for (int16_t id : HeldList(s, seat)) {
            if (SeatMayPlay(s, seat, id)) {
                legal.push_back(id);
            }
        }
        card = legal[static_cast<size_t>(Pick(rng, legal.size()))];
    }
    RemoveFromHand(s, seat, card);
    CardRecord& placed = s.TableCards[s.TableCount++];
    placed.Card = card;
    placed.InUse = true;
    // Until the fourth card, the turn passes to the next seat.
    if (s.TableCount < 4) {
        s.CurrentSeat = static_cast<int16_t>((seat + 1) % kSeats);
        return;
    }
    // TrickWinnerSlot is taken as a table slot counted from the leader. For example, with four
    // seats, if seat 2 plays the fourth card and slot 1 wins, the leader is seat 3 and the winner
    // is (2+1+1)%4 = 0.
    const int winner = (seat + 1 + TrickWinnerSlot(s)) % kSeats;  // the leader sits after the fourth seat
    for (int slot = 0; slot < 4; ++slot) {
        s.WonPile[winner][s.WonCount[winner]++] = s.TableCards[slot];
    }
    // The table is emptied and the winner leads the next trick.
    s.TableCount = 0;
    s.CurrentSeat = static_cast<int16_t>(winner);
}

// Deals the cards the seat cannot see afresh among the other seats, each keeping its number of cards.
GameState ShuffleHiddenHands(const GameState& s, int seat, std::mt19937& rng) {
    // Copies the state and changes only the other seats' slot cards; the seat's own hand, the
    // table, won piles and SeatInfo stay as they were.
    GameState other = s;
    std::vector<int16_t> hidden;
    for (int k = 0; k < kSeats; ++k) {
        if (k != seat) {
            for (int16_t id : HeldList(s, k)) {
                hidden.push_back(id);
            }
        }
    }
    // Every in-use slot of another seat takes exactly one card back from the shuffled pool, so
    // each seat keeps its card count and the pool is used up exactly.
    std::shuffle(hidden.begin(), hidden.end(), rng);
    size_t next = 0;
    for (int k = 0; k < kSeats; ++k) {
        if (k == seat) {
            continue;
        }
        for (int slot = 0; slot < kHandScan; ++slot) {
            if (other.Hand[k][slot].InUse) {
                other.Hand[k][slot].Card = hidden[next++];
            }
        }
        RebuildHeld(other, k);
    }
    return other;
}

// A random deal of the trick contract, a random seat to move and a random number of cards played;
// with `signals`, King-lead signals left as a human may have left them.
GameState RandomTrickPosition(std::mt19937& rng, int16_t contract, bool signals) {
    GameState s = RandomDeal(rng, contract);
    s.CurrentSeat = static_cast<int16_t>(Pick(rng, kSeats));
    // Each seat's King-lead cell is set with probability 0.2 before play. Computer-chosen plays
    // may then update it through NoteKingLeadSignal.
    if (signals) {
        for (int seat = 0; seat < kSeats; ++seat) {
            s.SeatInfo[seat][kKingLeadSignalCell] = std::bernoulli_distribution(0.2)(rng) ? kTrueCell : 0;
        }
    }
    // At most kCards-1 cards are played. The seat to move has not yet played in the current trick,
    // so it still holds at least one card.
    const int plays = Pick(rng, kCards);
    for (int k = 0; k < plays; ++k) {
        PlayTrickCard(s, rng);
    }
    return s;
}

TEST(PlayerProperties, SeatLegalityAgreesWithTheHumansRule) {
    std::mt19937 rng(7);
    // Contracts cycle 1 through 4. Only seat 0's cards are judged by IsLegalPlay, so agreement
    // there is what lets SeatMayPlay stand in for the rule at every seat.
    for (int round = 0; round < 400; ++round) {
        const auto contract = static_cast<int16_t>(1 + round % 4);
        GameState s = RandomDeal(rng, contract);
        s.CurrentSeat = static_cast<int16_t>(Pick(rng, kSeats));
        const int plays = Pick(rng, kCards);
        // Play stops early once seat 0 has no cards left to judge.
        for (int k = 0; k < plays && s.HeldCount[0] > 0; ++k) {
            PlayTrickCard(s, rng);
        }
        for (int slot = 0; slot < kHandScan; ++slot) {
            const CardRecord& record = s.Hand[0][slot];
            if (record.InUse) {
                ASSERT_EQ(SeatMayPlay(s, 0, record.Card), IsLegalPlay(s, record)) << "card " << record.Card;
            }
        }
    }
}

TEST(PlayerProperties, TrickChoiceIsAlwaysAHeldLegalCardAndDependsOnlyOnWhatTheSeatSees) {
    std::mt19937 rng(2026);
    int checked = 0;
    for (int round = 0; round < 1500; ++round) {
        const auto contract = static_cast<int16_t>(1 + round % 4);
        GameState s = RandomTrickPosition(rng, contract, true);
        const int seat = s.CurrentSeat;
        ASSERT_GT(s.HeldCount[seat], 0);
        const int16_t card = ChooseTrickCard(s, seat);
        ASSERT_TRUE(HoldsCard(s, seat, card)) << "round " << round;
        ASSERT_TRUE(SeatMayPlay(s, seat, card)) << "round " << round;

        // The same state must give the same card, so the choice must not depend on hidden mutable
        // state or randomness.
        const GameState copy = s;
        EXPECT_EQ(ChooseTrickCard(copy, seat), card);
        // Reshuffling only what the seat cannot see must leave the card and the whole score vector
        // unchanged.
        const GameState shuffled = ShuffleHiddenHands(s, seat, rng);
        EXPECT_EQ(ChooseTrickCard(shuffled, seat), card) << "round " << round;
        EXPECT_EQ(TrickCardScores(shuffled, seat), TrickCardScores(s, seat));
        ++checked;
    }
    // ASSERT failures end the test, so this count confirms that every round reached its checks.
    EXPECT_EQ(checked, 1500);
}

TEST(PlayerProperties, HeightValueFromTheCountsAgreesWithTheCardsAboveAndBelow) {
    // The counted heights against a walk over the piles: the height, the lopsidedness, a tenth of the size.
    std::mt19937 rng(77);
    for (int round = 0; round < 600; ++round) {
        // No signals are set here, since only heights are compared.
        GameState s = RandomTrickPosition(rng, static_cast<int16_t>(1 + round % 4), false);
        const auto list = HeldList(s, s.CurrentSeat);
        const int count = static_cast<int>(list.size());
        for (int16_t card : list) {
            const int higher = KnownHigher(s, card, list, count);
            const int lower = KnownLower(s, card, list, count);
            // For example, a RankOrder value of 9 with 3 known higher and 1 known lower gives 9 +
            // 2 + 0.4 = 11.4. Both sides compute the same sum, so exact equality on doubles is
            // expected.
            const double expected =
                s.RankOrder[s.CardRank[card]] + std::abs(higher - lower) + (lower + higher) / 10.0;
            ASSERT_EQ(HeightValue(s, card, list, count), expected) << "round " << round << " card " << card;
        }
    }
}

// The state's trick position with every hand open, and the signals the seats have given.
TrickPosition OpenPosition(const GameState& s, const CardBitMap& map, const TrickRules& rules) {
    // Every hand becomes a bit set, and each seat with a nonzero King-lead cell sets its own bit
    // in signals.
    TrickPosition p;
    for (int seat = 0; seat < kSeats; ++seat) {
        p.hands[seat] = map.Of(HeldList(s, seat));
        if (s.SeatInfo[seat][kKingLeadSignalCell] != 0) {
            p.signals = static_cast<uint8_t>(p.signals | (1 << seat));
        }
    }
    p.tableCount = static_cast<int8_t>(s.TableCount);
    // The leader is the seat to move stepped back by the cards already on the table. For example,
    // seat 1 to move with 2 cards down gives (1-2+4)%4 = 3 with four seats.
    p.leader = static_cast<int8_t>((s.CurrentSeat - s.TableCount + kSeats) % kSeats);
    for (int i = 0; i < s.TableCount; ++i) {
        p.table[i] = static_cast<int8_t>(map.BitOf(s.TableCards[i].Card));
    }
    p.penaltyLeft = rules.penalty;
    return p;
}

TEST(PlayerProperties, TheExpertsModelOfAnotherSeatScoresEveryCardAsTheClassicSeatDoes) {
    std::mt19937 rng(4242);
    int checked = 0;
    for (int round = 0; round < 1500; ++round) {
        const auto contract = static_cast<int16_t>(1 + round % 4);
        GameState s = RandomTrickPosition(rng, contract, true);
        const int seat = s.CurrentSeat;
        // The false argument is the trick form of the map; the layout tests pass true.
        const CardBitMap map(s, false);
        const TrickRules rules = RulesForContract(contract, map);
        const TrickPosition p = OpenPosition(s, map, rules);
        // OpenPosition's leader and table count must reproduce the seat to move, or the comparison
        // below would score the wrong seat.
        ASSERT_EQ(p.ToMove(), seat);
        std::array<double, kCards> model{};
        ModelScores(p, rules, s.Options.Partnership, model);
        const std::vector<double> classic = TrickCardScores(s, seat);
        const auto list = HeldList(s, seat);
        const CardBits legal = LegalMoves(p, rules);
        double best = -1e9;
        // For each held card, the model's legal set must match SeatMayPlay. Each legal card's
        // model score must equal the classic score at the same list index, and best collects the
        // highest classic score over legal cards only.
        for (size_t i = 0; i < list.size(); ++i) {
            const int bit = map.BitOf(list[i]);
            ASSERT_EQ((legal & Bit(bit)) != 0, SeatMayPlay(s, seat, list[i])) << "round " << round;
            if ((legal & Bit(bit)) != 0) {
                ASSERT_EQ(model[bit], classic[i]) << "round " << round << " card " << list[i];
                best = std::max(best, classic[i]);
            }
        }
        // The model's card is one the Classic seat rates highest.
        const int move = ModelMove(p, rules, s.Options.Partnership);
        ASSERT_NE(legal & Bit(move), 0U);
        const auto at = std::find(list.begin(), list.end(), map.CardOf(move));
        ASSERT_NE(at, list.end());
        // Ties are allowed: the move need only share the best classic score, not be the first card
        // with it.
        EXPECT_EQ(classic[static_cast<size_t>(at - list.begin())], best) << "round " << round;
        ++checked;
    }
    EXPECT_EQ(checked, 1500);
}

TEST(PlayerProperties, TheModelIsSurprisedExactlyByThePlaysTheClassicSeatWouldNotHaveMade) {
    std::mt19937 rng(515);
    for (int round = 0; round < 400; ++round) {
        const auto contract = static_cast<int16_t>(1 + round % 4);
        GameState s = RandomDeal(rng, contract);
        s.CurrentSeat = static_cast<int16_t>(Pick(rng, kSeats));
        const CardBitMap map(s, false);
        const TrickRules rules = RulesForContract(contract, map);
        // modelSeats is a seat mask from 1 to 15, so at least one seat is modelled.
        const int modelSeats = 1 + Pick(rng, 15);
        const double straying = round % 3 == 0 ? 0.0 : 0.3;  // a third of the deals all by the rules
        std::vector<SeenPlay> seen;
        int expected = 0;
        const int plays = Pick(rng, kCards);
        for (int k = 0; k < plays; ++k) {
            const int seat = s.CurrentSeat;
            const std::vector<double> scores = TrickCardScores(s, seat);
            // By default the seat plays the first card with the highest classic score. When
            // straying, it plays a random allowed card instead.
            const double best = *std::max_element(scores.begin(), scores.end());
            std::vector<size_t> legal;
            for (size_t i = 0; i < scores.size(); ++i) {
                if (SeatMayPlay(s, seat, HeldList(s, seat)[i])) {
                    legal.push_back(i);
                }
            }
            size_t pick = static_cast<size_t>(std::find(scores.begin(), scores.end(), best) - scores.begin());
            if (std::bernoulli_distribution(straying)(rng)) {
                pick = legal[static_cast<size_t>(Pick(rng, legal.size()))];
            }
            const int16_t card = HeldList(s, seat)[pick];
            // A surprise is expected only from a modelled seat whose card scored below the best. A
            // random pick that ties the best does not count.
            if (((modelSeats >> seat) & 1) != 0 && scores[pick] < best) {
                ++expected;
            }
            NoteKingLeadSignal(s, seat);
            // Each play is recorded as seat and card bit in play order, after the signal is noted
            // and before the card leaves the hand.
            seen.push_back({static_cast<int8_t>(seat), static_cast<int8_t>(map.BitOf(card))});
            RemoveFromHand(s, seat, card);
            s.TableCards[s.TableCount++].Card = card;
            if (s.TableCount < 4) {
                s.CurrentSeat = static_cast<int16_t>((seat + 1) % kSeats);
                continue;
            }
            const int winner = (seat + 1 + TrickWinnerSlot(s)) % kSeats;
            for (int slot = 0; slot < 4; ++slot) {
                s.WonPile[winner][s.WonCount[winner]++] = s.TableCards[slot];
            }
            s.TableCount = 0;
            s.CurrentSeat = static_cast<int16_t>(winner);
        }
        // The model receives the hands as they stand after all recorded plays.
        std::array<CardBits, kSeats> hands{};
        for (int seat = 0; seat < kSeats; ++seat) {
            hands[seat] = map.Of(HeldList(s, seat));
        }
        EXPECT_EQ(ModelSurprises(seen, hands, rules, s.Options.Partnership, modelSeats), expected)
            << "round " << round;
    }
}

TEST(PlayerProperties, WholeDealsPlayedByTheComputerFollowTheRules) {
    std::mt19937 rng(99);
    for (int round = 0; round < 200; ++round) {
        GameState s = RandomDeal(rng, static_cast<int16_t>(1 + round % 4));
        // Each round starts from a different seat, cycling through all of them.
        s.CurrentSeat = static_cast<int16_t>(round % kSeats);
        for (int k = 0; k < kCards; ++k) {
            const int seat = s.CurrentSeat;
            NoteKingLeadSignal(s, seat);
            const int16_t card = ChooseTrickCard(s, seat);
            ASSERT_TRUE(HoldsCard(s, seat, card));
            ASSERT_TRUE(SeatMayPlay(s, seat, card));
            RemoveFromHand(s, seat, card);
            CardRecord& placed = s.TableCards[s.TableCount++];
            placed.Card = card;
            if (s.TableCount < 4) {
                s.CurrentSeat = static_cast<int16_t>((seat + 1) % kSeats);
                continue;
            }
            const int winner = (seat + 1 + TrickWinnerSlot(s)) % kSeats;
            for (int slot = 0; slot < 4; ++slot) {
                s.WonPile[winner][s.WonCount[winner]++] = s.TableCards[slot];
            }
            s.TableCount = 0;
            s.CurrentSeat = static_cast<int16_t>(winner);
        }
        // After kCards plays, every card must have reached exactly one won pile.
        EXPECT_EQ(s.WonCount[0] + s.WonCount[1] + s.WonCount[2] + s.WonCount[3], kCards);
    }
}

// Lays a card for the seat if it can: the computer's choice or any fitting card.
void LayCard(GameState& s, int seat, std::mt19937& rng) {
    // Collects slot indices, not card ids, because ChooseLayoutCard also answers with a slot.
    std::vector<int> fitting;
    for (int slot = 0; slot < kHandScan; ++slot) {
        if (s.Hand[seat][slot].InUse && IsLayoutPlayable(s, s.Hand[seat][slot].Card)) {
            fitting.push_back(slot);
        }
    }
    // With no fitting card the seat passes and the state is left untouched.
    if (fitting.empty()) {
        return;  // a pass
    }
    const int slot = std::bernoulli_distribution(0.5)(rng)
                         ? ChooseLayoutCard(s, seat)
                         : fitting[static_cast<size_t>(Pick(rng, fitting.size()))];
    const int16_t card = s.Hand[seat][slot].Card;
    const int32_t suit = s.CardSuit[card];
    const int16_t rank = s.CardRank[card];
    // A card extends its suit downward if its rank is one below the low end, and upward if it is
    // one above the high end. With fresh bounds (low 12, high 10), rank 11 matches both tests, and
    // both ends become 11.
    if (rank == s.SuitLow[suit] - 1) {
        s.SuitLow[suit] = rank;
    }
    if (rank == s.SuitHigh[suit] + 1) {
        s.SuitHigh[suit] = rank;
    }
    s.Hand[seat][slot].InUse = false;
    RebuildHeld(s, seat);
}

// A layout deal some way through: up to 120 turns of cards laid at random.
GameState RandomLayoutPosition(std::mt19937& rng) {
    GameState s = RandomDeal(rng, kLayoutContract);
    // Fewer than 120 turns. A seat without cards still uses up its turn, and play stops early once
    // LayoutFinished holds.
    const int turns = Pick(rng, 120);
    int seat = Pick(rng, kSeats);
    for (int k = 0; k < turns && !LayoutFinished(s); ++k) {
        if (HeldCardCount(s, seat) > 0) {
            LayCard(s, seat, rng);
        }
        seat = (seat + 1) % kSeats;
    }
    return s;
}

TEST(PlayerProperties, LayoutChoiceIsAlwaysAHeldFittingSlot) {
    std::mt19937 rng(11);
    int asked = 0;
    for (int round = 0; round < 600; ++round) {
        GameState s = RandomLayoutPosition(rng);
        for (int who = 0; who < kSeats; ++who) {
            // CurrentSeat is set before asking, because CanPlayLayout reads the state rather than
            // taking the seat.
            s.CurrentSeat = static_cast<int16_t>(who);
            const int16_t slot = ChooseLayoutCard(s, who);
            // When the seat to move cannot lay a card, the choice must be -1.
            if (!CanPlayLayout(s)) {
                EXPECT_EQ(slot, -1);
                continue;
            }
            ++asked;
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, kHandScan);
            ASSERT_TRUE(s.Hand[who][slot].InUse) << "round " << round;
            ASSERT_TRUE(IsLayoutPlayable(s, s.Hand[who][slot].Card)) << "round " << round;
            const GameState copy = s;
            EXPECT_EQ(ChooseLayoutCard(copy, who), slot);
            EXPECT_EQ(ChooseLayoutCard(ShuffleHiddenHands(s, who, rng), who), slot);
        }
    }
    // More than 600 asks over 600 rounds means that, on average, more than one seat per position
    // had a card to lay.
    EXPECT_GT(asked, 600);
}

TEST(PlayerProperties, TheExpertsModelOfAnotherSeatLaysACardTheClassicSeatRatesHighest) {
    std::mt19937 rng(12);
    int asked = 0;
    for (int round = 0; round < 600; ++round) {
        GameState s = RandomLayoutPosition(rng);
        const CardBitMap map(s, true);
        LayoutPosition p;
        for (int who = 0; who < kSeats; ++who) {
            // Each in-use slot adds its card's bit, using the layout form of the map.
            for (const CardRecord& card : s.Hand[who]) {
                p.hands[who] |= card.InUse ? Bit(map.BitOf(card.Card)) : 0;
            }
        }
        for (int suit = 0; suit < 4; ++suit) {
            // Ranks SuitLow through SuitHigh count as laid, at bit kSuitLength*suit + rank - 1. A
            // fresh suit (low 12, high 10) adds no bits.
            for (int rank = s.SuitLow[suit]; rank <= s.SuitHigh[suit]; ++rank) {
                p.laid |= Bit(kSuitLength * suit + rank - 1);
            }
        }
        for (int who = 0; who < kSeats; ++who) {
            s.CurrentSeat = static_cast<int16_t>(who);
            p.toMove = static_cast<int8_t>(who);
            const int move = LayoutModelMove(p);
            if (!CanPlayLayout(s)) {
                EXPECT_EQ(move, -1) << "round " << round;
                continue;
            }
            ++asked;
            const std::array<float, kHandCards> scores = LayoutSlotScores(s, who);
            float best = -1e9F;
            float chosen = -1e9F;
            for (int slot = 0; slot < kHandCards; ++slot) {
                if (s.Hand[who][slot].InUse) {
                    best = std::max(best, scores[slot]);
                    // chosen keeps -1e9 unless the model's bit matches a held card, so a move
                    // outside the hand fails the check.
                    chosen = map.BitOf(s.Hand[who][slot].Card) == move ? scores[slot] : chosen;
                }
            }
            EXPECT_EQ(chosen, best) << "round " << round << " seat " << who;
        }
    }
    EXPECT_GT(asked, 600);
}

TEST(PlayerProperties, ContractChoiceIsAlwaysOneTheSeatHasNotChosen) {
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        GameState s = RandomDeal(rng, kTricks);
        // The order in force is the previous contract's: ace high, or the rank itself after the layout.
        s.Contract = std::bernoulli_distribution(0.2)(rng) ? kLayoutContract : kTricks;
        SetRankOrder(s);
        const int seat = Pick(rng, kSeats);
        // Bit c-1 of the mask marks contract c as already chosen. Excluding 31 leaves at least one
        // contract open.
        const int mask = std::uniform_int_distribution<int>(0, 30)(rng);  // never all five
        for (int16_t contract = 1; contract <= 5; ++contract) {
            if ((mask >> (contract - 1)) & 1) {
                MarkContractChosen(s, seat, contract);
            }
        }
        const int16_t choice = ChooseContract(s, seat);
        ASSERT_GE(choice, 1);
        ASSERT_LE(choice, 5);
        // The chosen contract's cell must still be zero, meaning this seat has not marked it
        // before.
        ASSERT_EQ(s.SeatInfo[seat][kContractChosenCell + choice], 0) << "round " << round;
        EXPECT_EQ(ChooseContract(GameState(s), seat), choice);
        EXPECT_EQ(ChooseContract(ShuffleHiddenHands(s, seat, rng), seat), choice);
    }
}

TEST(PlayerProperties, EverySeatChoosesFiveDifferentContractsInAMatch) {
    std::mt19937 rng(31);
    for (int round = 0; round < 300; ++round) {
        GameState s = MakeState(kTricks);
        const int seat = Pick(rng, kSeats);
        std::vector<int16_t> chosen;
        for (int deal = 0; deal < 5; ++deal) {
            // Each deal is fresh, but it carries over the match's SeatInfo, so every choice sees
            // the contracts already marked.
            GameState dealt = RandomDeal(rng, s.Contract);
            dealt.SeatInfo = s.SeatInfo;
            const int16_t contract = ChooseContract(dealt, seat);
            MarkContractChosen(s, seat, contract);
            chosen.push_back(contract);
            // The contract just chosen sets the rank order for the next choice, as between deals
            // in a match.
            s.Contract = contract;  // its order is the next choice's order
            SetRankOrder(s);
        }
        std::sort(chosen.begin(), chosen.end());
        // Five choices with none repeated must cover exactly contracts 1 through 5.
        EXPECT_EQ(chosen, (std::vector<int16_t>{1, 2, 3, 4, 5}));
    }
}

}  // namespace
