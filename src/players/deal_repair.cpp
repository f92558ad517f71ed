#include "players/deal_repair.h"

namespace {

// What seat by seat the deal leaves unexplained, for the seats of `seats`, and the held cards that
// make a seat's plays unexplained (cards the model would rather have played).
void Unexplained(const std::array<CardBits, kSeats>& hands, const RepairRules& r, int seats,
                 std::array<int, kSeats>& left, std::array<CardBits, kSeats>& suspects) {
    const SeatSurprises surprises =
        ModelSurprisesBySeat(r.plays, hands, *r.rules, r.partnership, r.modelSeats & seats);
    for (int seat = 0; seat < kSeats; ++seat) {
        if (((seats >> seat) & 1) != 0) {
            left[seat] = surprises.plays[seat];
            suspects[seat] = surprises.better[seat] & hands[seat];
        }
    }
    if (r.choice != nullptr && ((seats >> r.chooser) & 1) != 0 &&
        !r.choice->Explains(*r.map, hands[r.chooser] | r.chooserPlayed)) {
        ++left[r.chooser];
    }
}

// A random card of `bits`, or -1.
int RandomCard(CardBits bits, ExpertRandom& random) {
    const int count = CountBits(bits);
    if (count == 0) {
        return -1;
    }
    for (int skip = random.Below(count); skip > 0; --skip) {
        bits &= bits - 1;
    }
    return LowestBit(bits);
}

}  // namespace

int RepairDeal(std::array<CardBits, kSeats>& hands, const SeatView& view, const RepairRules& rules,
               ExpertRandom& random, int steps) {
    std::array<int, kSeats> left{};
    std::array<CardBits, kSeats> suspects{};
    Unexplained(hands, rules, 15, left, suspects);
    const int hidden = 15 & ~(1 << view.seat);  // the seats whose cards are not seen
    for (int step = 0; step < steps; ++step) {
        // A seat whose plays are unexplained gives a card to another hidden seat and takes one back.
        int offending = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            offending |= left[seat] > 0 ? 1 << seat : 0;
        }
        if (offending == 0) {
            break;
        }
        int a = -1;
        for (int pick = random.Below(CountBits(offending)), seat = 0; seat < kSeats; ++seat) {
            if (((offending >> seat) & 1) != 0 && pick-- == 0) {
                a = seat;
            }
        }
        const int others = hidden & ~(1 << a);
        int b = -1;
        for (int pick = random.Below(CountBits(others)), seat = 0; seat < kSeats; ++seat) {
            if (((others >> seat) & 1) != 0 && pick-- == 0) {
                b = seat;
            }
        }
        // Half the time a card the model would rather have seen played leaves, when there is one.
        const CardBits suspect = suspects[a] & ~view.excluded[b];
        const int give =
            RandomCard(suspect != 0 && random.Below(2) == 0 ? suspect : hands[a] & ~view.excluded[b], random);
        const int take = RandomCard(hands[b] & ~view.excluded[a], random);
        if (give < 0 || take < 0) {
            continue;
        }
        const int before = left[a] + left[b];
        const std::array<int, kSeats> kept = left;
        const std::array<CardBits, kSeats> keptSuspects = suspects;
        hands[a] ^= Bit(give) | Bit(take);
        hands[b] ^= Bit(give) | Bit(take);
        Unexplained(hands, rules, (1 << a) | (1 << b), left, suspects);
        if (left[a] + left[b] > before) {
            hands[a] ^= Bit(give) | Bit(take);
            hands[b] ^= Bit(give) | Bit(take);
            left = kept;
            suspects = keptSuspects;
        }
    }
    int total = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        total += left[seat];
    }
    return total;
}
