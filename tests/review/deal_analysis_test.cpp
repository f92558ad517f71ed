// The review's figures against brute force: on endings where what the player knew fixes the hidden
// hands, the review names the best card and its cost; on endings of real play, every card's value with
// all hands open is what a brute-force search of the open position finds with the same model of the
// other seats, so a card called free really costs nothing. And the layout and contract decisions.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <string>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "match_runs.h"
#include "players/card_bits.h"
#include "players/expert_player.h"
#include "players/opponent_model.h"
#include "players/trick_search.h"
#include "recorded_matches.h"
#include "review/deal_analysis.h"

namespace {

// The points `side` takes from here on when its seats play to take as few as possible and every other
// seat plays the opponent model's card: every card of the side tried, no pruning, no table.
int BruteForce(const TrickPosition& p, const TrickRules& rules, int side, bool partnership) {
    if (p.Over() || p.CardsLeft() == 0) {
        return 0;
    }
    if (((side >> p.ToMove()) & 1) == 0) {
        TrickPosition next = p;
        PlayCard(next, rules, ModelMove(p, rules, partnership));
        int gained = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            gained += (side >> seat) & 1 ? next.points[seat] - p.points[seat] : 0;
        }
        return gained + BruteForce(next, rules, side, partnership);
    }
    int best = INT_MAX;
    for (CardBits b = LegalMoves(p, rules); b != 0; b &= b - 1) {
        TrickPosition next = p;
        PlayCard(next, rules, LowestBit(b));
        int gained = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            gained += (side >> seat) & 1 ? next.points[seat] - p.points[seat] : 0;
        }
        best = std::min(best, gained + BruteForce(next, rules, side, partnership));
    }
    return best;
}

// The table of `s` with every hand open, the player to move.
TrickPosition OpenPosition(const GameState& s, const CardBitMap& map, const TrickRules& rules) {
    TrickPosition p;
    for (int seat = 0; seat < kSeats; ++seat) {
        p.hands[seat] = map.Of(std::span(s.HeldCards[seat]).first(static_cast<size_t>(s.HeldCount[seat])));
    }
    p.leader = static_cast<int8_t>(WrapSeat(kHumanSeat - s.TableCount));
    p.tableCount = static_cast<int8_t>(s.TableCount);
    CardBits onTable = 0;
    for (int i = 0; i < s.TableCount; ++i) {
        p.table[i] = static_cast<int8_t>(map.BitOf(s.TableCards[i].Card));
        onTable |= Bit(p.table[i]);
    }
    p.penaltyLeft = rules.penalty & (p.CardsLeft() | onTable);
    return p;
}

// The points the player has taken in the tricks swept so far.
int TakenPoints(const GameState& s, const CardBitMap& map, const TrickRules& rules) {
    if (rules.perTrick) {
        return s.TakenCount[kHumanSeat] / kSeats * rules.unitPoints;
    }
    int units = 0;
    for (int i = 0; i < s.TakenCount[kHumanSeat]; ++i) {
        units += (rules.penalty & Bit(map.BitOf(s.TakenCards[kHumanSeat][i]))) != 0 ? 1 : 0;
    }
    return units * rules.unitPoints;
}

// A card by suit letter (C H S D) and rank (2..9, T, J, Q, K, A).
int16_t CardId(const CardBitMap& map, const std::string& name) {
    const std::string suits = "CHSD";
    const std::string ranks = "23456789TJQKA";
    return map.CardOf(kSuitLength * static_cast<int>(suits.find(name[0])) +
                      static_cast<int>(ranks.find(name[1])));
}

// A trick contract's table after scripted tricks (each trick's cards by seat 0..3, played in turn from
// its leader) and the first cards of the trick in progress (in playing order), with the hands left.
GameState ScriptedTable(int16_t contract, int firstLeader,
                        const std::vector<std::array<std::string, kSeats>>& tricks,
                        const std::vector<std::string>& begun,
                        const std::array<std::vector<std::string>, kSeats>& left) {
    GameState s;
    InitCardTables(s);
    s.Contract = contract;
    SetRankOrder(s);
    s.Phase = Phase::NormalPlay;
    const CardBitMap map(s, false);
    const TrickRules rules = RulesForContract(contract, map);
    TrickPosition p;
    for (int seat = 0; seat < kSeats; ++seat) {
        for (const std::string& card : left[seat]) {
            p.hands[seat] |= Bit(map.BitOf(CardId(map, card)));
        }
        for (const auto& trick : tricks) {
            p.hands[seat] |= Bit(map.BitOf(CardId(map, trick[seat])));
        }
    }
    p.leader = static_cast<int8_t>(firstLeader);
    std::vector<std::pair<int, int16_t>> order;  // seat, card
    for (const auto& trick : tricks) {
        const int leader = p.leader;
        for (int k = 0; k < kSeats; ++k) {
            const int seat = WrapSeat(leader + k);
            order.emplace_back(seat, CardId(map, trick[seat]));
        }
        for (const auto& [seat, card] : std::vector(order.end() - kSeats, order.end())) {
            EXPECT_EQ(seat, p.ToMove());
            PlayCard(p, rules, map.BitOf(card));
            NotePlay(s, seat, card);
        }
        for (const auto& [seat, card] : std::vector(order.end() - kSeats, order.end())) {
            s.TakenCards[p.leader][s.TakenCount[p.leader]++] = card;  // the winner leads the next trick
        }
    }
    for (const std::string& name : begun) {
        const int16_t card = CardId(map, name);
        const int seat = p.ToMove();
        p.hands[seat] |= Bit(map.BitOf(card));
        PlayCard(p, rules, map.BitOf(card));
        NotePlay(s, seat, card);
        s.TableCards[s.TableCount++].Card = card;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        int16_t slot = 0;
        for (const std::string& name : left[seat]) {
            const int16_t card = CardId(map, name);
            s.Hand[seat][slot].Card = card;
            s.Hand[seat][slot].InUse = true;
            s.HeldCards[seat][slot++] = card;
        }
        s.HeldCount[seat] = slot;
    }
    s.CurrentSeat = static_cast<int16_t>(p.ToMove());
    s.AwaitingHuman = true;
    return s;
}

// Ten tricks that show each hidden seat void in every suit but the one it holds at the end: seat 1 in
// hearts and spades, seat 2 in clubs and spades, seat 3 in clubs and hearts. The player (seat 0) wins
// them all and has taken the queen of diamonds.
std::vector<std::array<std::string, kSeats>> VoidShowingTricks(bool seat1WinsTheLast) {
    std::vector<std::array<std::string, kSeats>> tricks = {
        {"HA", "D2", "H3", "D3"}, {"SA", "D4", "D5", "S3"}, {"CK", "C2", "D6", "D7"},
        {"SK", "D8", "D9", "S4"}, {"HJ", "DT", "H4", "S5"}, {"CJ", "C5", "H6", "S6"},
        {"DA", "C6", "H7", "S7"}, {"DK", "C7", "H8", "S8"}, {"DQ", "C8", "H9", "S9"},
        {"DJ", "CT", "HT", "ST"}};
    if (seat1WinsTheLast) {
        tricks[8] = {"DQ", "DJ", "H9", "S9"};
        tricks[9] = {"C8", "CT", "HT", "ST"};
    }
    return tricks;
}

struct EndingCase {
    const char* name;
    int16_t contract;
    bool seat1Leads;  // seat 1 has led the last-but-two trick; otherwise the player leads it
    std::vector<std::string> begun;
    std::array<std::vector<std::string>, kSeats> left;
    const char* best;  // the best card, worked out by hand
    double bestCost;   // what the costliest other card gives away
};

// Named by its name in test lists.
void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class KnownEnding : public testing::TestWithParam<EndingCase> {};

// What the player knew fixes the hidden hands, so every sampled deal is the real one: the value of each
// card on what was known is its value with all hands open, and both are brute force's.
TEST_P(KnownEnding, TheReviewNamesTheBestCardAndWhatEachCardCosts) {
    const EndingCase& c = GetParam();
    const auto s = std::make_shared<const GameState>(
        ScriptedTable(c.contract, 0, VoidShowingTricks(c.seat1Leads), c.begun, c.left));
    ASSERT_EQ(s->CurrentSeat, kHumanSeat);
    const CardBitMap map(*s, false);
    const TrickRules rules = RulesForContract(c.contract, map);
    const TrickPosition start = OpenPosition(*s, map, rules);
    const int taken = TakenPoints(*s, map, rules);

    std::map<int16_t, double> expected;  // by brute force: the player's points in the deal
    for (CardBits b = LegalMoves(start, rules); b != 0; b &= b - 1) {
        TrickPosition p = start;
        PlayCard(p, rules, LowestBit(b));
        expected[map.CardOf(LowestBit(b))] = -(taken + p.points[0] + BruteForce(p, rules, 1, false));
    }
    double bestValue = -1e9;
    for (const auto& [card, value] : expected) {
        bestValue = std::max(bestValue, value);
    }
    for (const auto& [chosen, chosenValue] : expected) {
        SCOPED_TRACE(testing::Message() << "chosen card " << chosen);
        const PlayerDecision decision{DecisionKind::TrickCard, s, chosen, s->PlayLogCount};
        const DecisionReview review = ReviewDecision(decision, ExpertSettings{}, 5);
        ASSERT_EQ(review.choices.size(), expected.size());
        for (const ChoiceValue& v : review.choices) {
            EXPECT_DOUBLE_EQ(v.known, expected.at(v.choice)) << "card " << v.choice;
            EXPECT_DOUBLE_EQ(v.hindsight, expected.at(v.choice)) << "card " << v.choice;
        }
        EXPECT_EQ(review.bestKnown, CardId(map, c.best));
        EXPECT_EQ(review.bestHindsight, CardId(map, c.best));
        EXPECT_DOUBLE_EQ(review.costKnown, bestValue - chosenValue);
        EXPECT_DOUBLE_EQ(review.costHindsight, bestValue - chosenValue);
    }
    double worst = 1e9;
    for (const auto& [card, value] : expected) {
        worst = std::min(worst, value);
    }
    EXPECT_DOUBLE_EQ(bestValue - worst, c.bestCost);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, KnownEnding,
    testing::Values(
        // Leading the two of hearts loses the lead for good: the player takes no trick. The ace of
        // clubs takes one at once.
        EndingCase{"PlayerLeads",
                   kTricks,
                   false,
                   {},
                   {{{"CA", "C4", "H2"}, {"CQ", "C9", "C3"}, {"HQ", "HK", "H5"}, {"SQ", "SJ", "S2"}}},
                   "H2",
                   10},
        // Seat 1 leads the nine of clubs, the others discard: ducking with the four or winning with the
        // ace, the player takes one trick either way (the ace, first in the hand, counts as the best).
        EndingCase{"PlayerFollows",
                   kTricks,
                   true,
                   {"C9", "H5", "S2"},
                   {{{"CA", "C4", "H2"}, {"CQ", "C3"}, {"HQ", "HK"}, {"SQ", "SJ"}}},
                   "CA",
                   0}),
    [](const testing::TestParamInfo<EndingCase>& param) { return param.param.name; });

// The player's trick cards in the last tricks of real deals (the Classic players all round, each seat
// on its own): every card's value with all hands open is the brute force's, so a card the review calls
// free (no cost in hindsight) really costs nothing.
TEST(DealAnalysis, ACardCalledFreeInHindsightCostsNothingWithAllHandsOpen) {
    int reviewed = 0;
    int free = 0;
    for (const RecordedDeal& deal : RecordMatch(31, false)) {
        for (const PlayerDecision& decision : deal.record->decisions) {
            if (decision.kind != DecisionKind::TrickCard || decision.before->HeldCount[kHumanSeat] > 4) {
                continue;
            }
            const GameState& s = *decision.before;
            const CardBitMap map(s, false);
            const TrickRules rules = RulesForContract(s.Contract, map);
            const TrickPosition start = OpenPosition(s, map, rules);
            const DecisionReview review = ReviewDecision(decision, ExpertSettings{}, 11);
            double best = -1e9;
            for (const ChoiceValue& v : review.choices) {
                TrickPosition p = start;
                PlayCard(p, rules, map.BitOf(v.choice));
                const int points = TakenPoints(s, map, rules) + p.points[0] + BruteForce(p, rules, 1, false);
                EXPECT_DOUBLE_EQ(v.hindsight, -points)
                    << "card " << v.choice << " of deal " << deal.record->id;
                best = std::max(best, -static_cast<double>(points));
            }
            const auto chosen =
                std::find_if(review.choices.begin(), review.choices.end(),
                             [&](const ChoiceValue& v) { return v.choice == decision.chosen; });
            ASSERT_NE(chosen, review.choices.end());
            if (review.costHindsight == 0) {
                EXPECT_DOUBLE_EQ(chosen->hindsight, best);
                ++free;
            }
            ++reviewed;
        }
    }
    EXPECT_GT(reviewed, 40);
    EXPECT_GT(free, 10);
}

// The contract and layout decisions of a match: every choice the rules allowed is valued, the best on
// what was known is the Expert's own choice on the same table and seed, and the costs are the
// differences from the best, never below zero.
TEST(DealAnalysis, ContractAndLayoutDecisionsAreReviewedAgainstTheExpertsChoice) {
    const ExpertSettings settings;
    constexpr uint64_t kSeed = 3;
    std::array<int, 3> reviewed{};
    for (const RecordedDeal& deal : RecordMatch(8, false)) {
        for (const PlayerDecision& decision : deal.record->decisions) {
            if (decision.kind == DecisionKind::TrickCard) {
                continue;
            }
            const GameState& s = *decision.before;
            const DecisionReview review = ReviewDecision(decision, settings, kSeed);
            ExpertPlayer expert(kSeed, settings);
            std::vector<int16_t> allowed;
            int16_t expertChoice = -1;
            if (decision.kind == DecisionKind::Contract) {
                for (int16_t c = kTricks; c <= kLayoutContract; ++c) {
                    if (s.SeatInfo[kHumanSeat][kContractChosenCell + c] == 0) {
                        allowed.push_back(c);
                    }
                }
                expertChoice = expert.Contract(s, kHumanSeat);
            } else {
                for (int slot = 0; slot <= kLastHandSlot; ++slot) {
                    if (s.Hand[kHumanSeat][slot].InUse && IsLegalPlay(s, s.Hand[kHumanSeat][slot])) {
                        allowed.push_back(s.Hand[kHumanSeat][slot].Card);
                    }
                }
                const int16_t slot = expert.LayoutSlot(s, kHumanSeat);
                expertChoice = slot < 0 ? int16_t{kPassNote} : s.Hand[kHumanSeat][slot].Card;
                if (allowed.empty()) {
                    allowed.push_back(kPassNote);
                }
            }
            std::vector<int16_t> valued;
            for (const ChoiceValue& v : review.choices) {
                valued.push_back(v.choice);
            }
            std::sort(allowed.begin(), allowed.end());
            std::sort(valued.begin(), valued.end());
            EXPECT_EQ(valued, allowed);
            EXPECT_EQ(review.bestKnown, expertChoice);
            const auto value = [&](int16_t choice) {
                return *std::find_if(review.choices.begin(), review.choices.end(),
                                     [&](const ChoiceValue& v) { return v.choice == choice; });
            };
            for (const ChoiceValue& v : review.choices) {
                EXPECT_LE(v.known, value(review.bestKnown).known);
                EXPECT_LE(v.hindsight, value(review.bestHindsight).hindsight);
            }
            EXPECT_DOUBLE_EQ(review.costKnown, value(review.bestKnown).known - value(decision.chosen).known);
            EXPECT_DOUBLE_EQ(review.costHindsight,
                             value(review.bestHindsight).hindsight - value(decision.chosen).hindsight);
            ++reviewed[decision.kind == DecisionKind::Contract ? 0 : decision.chosen == kPassNote ? 1 : 2];
        }
    }
    EXPECT_GT(reviewed[0], 2) << "contract choices";
    EXPECT_GT(reviewed[1], 0) << "passes";
    EXPECT_GT(reviewed[2], 5) << "layout cards";
}

}  // namespace
