// The deal recorder on whole autoplayed matches: every deal recorded once, its turns replaying to its
// score, and each of the player's decisions with the table as it stood when it was asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>

#include "cards/rules.h"
#include "flow/scoring.h"
#include "match_runs.h"
#include "players/expert_player.h"
#include "players/layout_search.h"
#include "players/trick_search.h"
#include "recorded_matches.h"

namespace {

// The turns of a trick contract played again on bit sets from the hands as dealt: each seat in turn,
// each card allowed; the points taken are the deal's score.
void ExpectTrickReplay(const RecordedDeal& deal) {
    const DealRecord& r = *deal.record;
    const CardBitMap map(deal.scored, false);
    const TrickRules rules = RulesForContract(r.contract, map);
    TrickPosition p;
    for (int seat = 0; seat < kSeats; ++seat) {
        p.hands[seat] = map.Of(r.dealtHands[seat]);
    }
    p.leader = static_cast<int8_t>(WrapSeat(r.chooser + 1));
    p.penaltyLeft = rules.penalty;
    for (const PlayNote& note : r.plays) {
        ASSERT_FALSE(p.Over());
        ASSERT_EQ(note.seat, p.ToMove());
        const int bit = map.BitOf(note.card);
        ASSERT_NE(LegalMoves(p, rules) & Bit(bit), 0u) << "card " << int{note.card};
        PlayCard(p, rules, bit);
    }
    EXPECT_TRUE(p.Over());
    for (int seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(p.points[seat], -r.dealScore[seat]) << "seat " << seat;
    }
}

// The layout contract's turns: a laid card fits, a pass is made only without a fitting card.
void ExpectLayoutReplay(const RecordedDeal& deal) {
    const DealRecord& r = *deal.record;
    const CardBitMap map(deal.scored, true);
    LayoutPosition p;
    for (int seat = 0; seat < kSeats; ++seat) {
        p.hands[seat] = map.Of(r.dealtHands[seat]);
    }
    for (const PlayNote& note : r.plays) {
        const CardBits fitting = FittingCards(p.laid) & p.hands[note.seat];
        if (note.card == kPassNote) {
            EXPECT_EQ(fitting, 0u);
            continue;
        }
        const int bit = map.BitOf(note.card);
        ASSERT_NE(fitting & Bit(bit), 0u) << "card " << int{note.card};
        p.laid |= Bit(bit);
        p.hands[note.seat] &= ~Bit(bit);
    }
    EXPECT_EQ(std::count_if(p.hands.begin(), p.hands.end(), [](CardBits h) { return h != 0; }), 1);
}

// Each decision of the player's: the question's table is the deal up to its turn, the answer the turn.
void ExpectDecisions(const DealRecord& r, int firstTurn) {
    size_t next = 0;
    if (r.chooser == kHumanSeat && firstTurn == 0) {
        ASSERT_FALSE(r.decisions.empty());
        const PlayerDecision& contract = r.decisions.front();
        EXPECT_EQ(contract.kind, DecisionKind::Contract);
        EXPECT_EQ(contract.chosen, r.contract);
        EXPECT_EQ(contract.playIndex, -1);
        ASSERT_NE(contract.before, nullptr);
        EXPECT_EQ(contract.before->SeatInfo[kHumanSeat][kContractChosenCell + r.contract], 0);
        EXPECT_EQ(contract.before->HeldCount[kHumanSeat], kHandCards);
        next = 1;
    }
    const DecisionKind kind =
        r.contract == kLayoutContract ? DecisionKind::LayoutCard : DecisionKind::TrickCard;
    for (int i = firstTurn; i < static_cast<int>(r.plays.size()); ++i) {
        if (r.plays[i].seat != kHumanSeat) {
            continue;
        }
        ASSERT_LT(next, r.decisions.size()) << "turn " << i;
        const PlayerDecision& d = r.decisions[next++];
        EXPECT_EQ(d.kind, kind);
        EXPECT_EQ(d.playIndex, i);
        EXPECT_EQ(d.chosen, r.plays[i].card);
        ASSERT_NE(d.before, nullptr);
        const GameState& before = *d.before;
        ASSERT_EQ(before.PlayLogCount, i);
        EXPECT_TRUE(std::equal(r.plays.begin(), r.plays.begin() + i, before.PlayLog.begin()));
        EXPECT_EQ(before.CurrentSeat, kHumanSeat);
        EXPECT_EQ(before.Contract, r.contract);
        const auto held =
            std::span(before.HeldCards[kHumanSeat]).first(static_cast<size_t>(before.HeldCount[kHumanSeat]));
        if (d.chosen != kPassNote) {
            EXPECT_NE(std::find(held.begin(), held.end(), d.chosen), held.end());
        }
    }
    EXPECT_EQ(next, r.decisions.size());
}

void ExpectWholeDeal(const RecordedDeal& deal) {
    const DealRecord& r = *deal.record;
    ASSERT_GE(r.contract, kTricks);
    ASSERT_LE(r.contract, kLayoutContract);
    std::vector<int16_t> all;
    for (const auto& hand : r.dealtHands) {
        EXPECT_EQ(hand.size(), static_cast<size_t>(kHandCards));
        all.insert(all.end(), hand.begin(), hand.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kCards));
    EXPECT_EQ(r.dealScore, deal.scored.DealScore);
    if (r.contract == kLayoutContract) {
        ExpectLayoutReplay(deal);
    } else {
        ExpectTrickReplay(deal);
    }
    if (r.contract == kTricks) {
        const auto cards = std::count_if(r.decisions.begin(), r.decisions.end(), [](const PlayerDecision& d) {
            return d.kind == DecisionKind::TrickCard;
        });
        EXPECT_EQ(cards, kHandCards);
    }
}

struct MatchCase {
    const char* name;
    uint32_t seed;
    bool partnership;
    bool expertSeats;
};

// Named by its name in test lists.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordedMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(RecordedMatchTest, EveryDealRecordedOnceWithEveryDecision) {
    const MatchCase& c = GetParam();
    ExpertPlayer expert(c.seed, FastExpertSettings());
    ImmediateSeats seats(expert);
    const std::vector<RecordedDeal> deals =
        RecordMatch(c.seed, c.partnership, c.expertSeats ? &seats : nullptr);
    ASSERT_EQ(deals.size(), static_cast<size_t>(kContractsPerMatch));
    std::array<int, kLayoutContract + 1> kinds{};
    for (size_t i = 0; i < deals.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "deal " << i);
        const DealRecord& r = *deals[i].record;
        EXPECT_EQ(r.id, i + 1);
        EXPECT_EQ(r.contractNumber, static_cast<int16_t>(i));
        EXPECT_EQ(r.partnership, c.partnership);
        ExpectWholeDeal(deals[i]);
        ExpectDecisions(r, 0);
        ++kinds[r.contract];
    }
    for (int contract = kTricks; contract <= kLayoutContract; ++contract) {
        EXPECT_EQ(kinds[contract], kSeats) << "contract " << contract;
    }
}

INSTANTIATE_TEST_SUITE_P(Matches, RecordedMatchTest,
                         testing::Values(MatchCase{"Classic", 5, false, false},
                                         MatchCase{"ClassicPartnership", 9, true, false},
                                         MatchCase{"Expert", 12, false, true}),
                         [](const testing::TestParamInfo<MatchCase>& param) { return param.param.name; });

// A recorder that first sees the table in the middle of a deal (a resumed match) records that deal from
// there: the hands as dealt and the turns before come from the table, decisions only from then on; the
// deals after it are recorded whole, as they would have been anyway.
TEST(DealRecorder, ResumedMidDealRecordsFromWhereItResumed) {
    const std::vector<RecordedDeal> whole = RecordMatch(21, false);
    int midPlay = 0;
    for (int64_t startFrame : {3000, 9000, 25000}) {
        SCOPED_TRACE(testing::Message() << "from frame " << startFrame);
        const std::vector<RecordedDeal> resumed = RecordMatch(21, false, nullptr, startFrame);
        ASSERT_FALSE(resumed.empty());
        ASSERT_LE(resumed.size(), whole.size());
        const size_t skipped = whole.size() - resumed.size();
        const DealRecord& first = *resumed.front().record;
        const DealRecord& same = *whole[skipped].record;
        EXPECT_EQ(first.contractNumber, same.contractNumber);
        EXPECT_EQ(first.dealtHands, same.dealtHands);
        EXPECT_EQ(first.plays, same.plays);
        EXPECT_EQ(first.contract, same.contract);
        EXPECT_EQ(first.chooser, same.chooser);
        EXPECT_EQ(first.dealScore, same.dealScore);
        EXPECT_LE(first.decisions.size(), same.decisions.size());
        midPlay += first.decisions.size() < same.decisions.size() ? 1 : 0;
        for (size_t i = 1; i < resumed.size(); ++i) {
            const DealRecord& r = *resumed[i].record;
            EXPECT_EQ(r.plays, whole[skipped + i].record->plays);
            EXPECT_EQ(r.decisions.size(), whole[skipped + i].record->decisions.size());
            ExpectDecisions(r, 0);
        }
    }
    EXPECT_GT(midPlay, 0) << "no start fell in the middle of a deal's play";
}

}  // namespace
