#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "flow/computer_seats.h"
#include "match_runs.h"
#include "players/card_bits.h"
#include "players/deal_repair.h"
#include "players/deal_sampler.h"
#include "players/opponent_model.h"
#include "players/seat_player.h"
#include "players/trick_search.h"

// Mending sampled deals towards ones the model of the other seats explains, on positions of real play.

namespace {

// Plays as the Classic seats do and keeps a copy of every fifth trick position.
class PositionKeeper final : public SeatPlayer {
public:
    int16_t Contract(const GameState& s, int seat) override { return classic_.Contract(s, seat); }
    int16_t TrickCard(const GameState& s, int seat) override {
        if (count_++ % 5 == 0) {
            positions.push_back(std::make_shared<GameState>(s));
        }
        return classic_.TrickCard(s, seat);
    }
    int16_t LayoutSlot(const GameState& s, int seat) override { return classic_.LayoutSlot(s, seat); }
    std::vector<std::shared_ptr<GameState>> positions;

private:
    ClassicPlayer classic_;
    int count_ = 0;
};

struct Judged {
    int drawnUnexplained = 0;   // deals left unexplained as drawn
    int mendedUnexplained = 0;  // and after mending
    int deals = 0;
};

TEST(DealRepair, MendedDealsKeepToWhatTheSeatSawAndAreExplainedFarMoreOften) {
    PositionKeeper keeper;
    ImmediateSeats seats(keeper);
    FrameMatch(&seats, 41);
    ASSERT_GT(keeper.positions.size(), 60U);
    Judged judged;
    ExpertRandom random(3);
    for (const auto& state : keeper.positions) {
        const GameState& s = *state;
        const int seat = s.CurrentSeat;
        const CardBitMap map(s, false);
        const TrickRules rules = RulesForContract(s.Contract, map);
        const SeatView view = TrickSeatView(s, seat, map, rules.forced);
        std::vector<SeenPlay> plays;
        CardBits chooserPlayed = 0;
        for (int i = 0; i < s.PlayLogCount; ++i) {
            const int bit = map.BitOf(s.PlayLog[i].card);
            plays.push_back({static_cast<int8_t>(s.PlayLog[i].seat), static_cast<int8_t>(bit)});
            chooserPlayed |= s.PlayLog[i].seat == ContractChooser(s) ? Bit(bit) : 0;
        }
        const ChoiceReader choice(s);
        RepairRules repair;
        repair.plays = plays;
        repair.rules = &rules;
        repair.modelSeats = 15 & ~(1 << seat);
        repair.choice = ContractChooser(s) != seat ? &choice : nullptr;
        repair.chooser = ContractChooser(s);
        repair.chooserPlayed = chooserPlayed;
        repair.map = &map;

        // The real deal is explained already and stays as it is.
        std::array<CardBits, kSeats> real{};
        for (int other = 0; other < kSeats; ++other) {
            real[other] = map.Of({s.HeldCards[other].data(), static_cast<size_t>(s.HeldCount[other])});
        }
        std::array<CardBits, kSeats> hands = real;
        ASSERT_EQ(RepairDeal(hands, view, repair, random, 20), 0);
        EXPECT_EQ(hands, real);

        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(SampleDeal(view, random, hands));
            RepairRules count = repair;
            const int drawn = RepairDeal(hands, view, count, random, 0);
            const int mended = RepairDeal(hands, view, repair, random, 30);
            EXPECT_LE(mended, drawn);
            judged.drawnUnexplained += drawn > 0 ? 1 : 0;
            judged.mendedUnexplained += mended > 0 ? 1 : 0;
            ++judged.deals;
            // Still a deal the seat could face: its own hand, each seat its count, nothing seen or barred.
            CardBits all = 0;
            for (int other = 0; other < kSeats; ++other) {
                EXPECT_EQ(CountBits(hands[other]), view.counts[other]);
                EXPECT_EQ(hands[other] & view.excluded[other], 0U);
                EXPECT_EQ(hands[other] & all, 0U);
                all |= hands[other];
            }
            EXPECT_EQ(hands[seat], view.own);
            EXPECT_EQ(all & view.played, 0U);
        }
    }
    // Drawn at random most deals leave some play unexplained; mended, not half as many.
    EXPECT_GT(judged.drawnUnexplained, judged.deals / 2);
    EXPECT_LT(judged.mendedUnexplained * 2, judged.drawnUnexplained);
}

}  // namespace
