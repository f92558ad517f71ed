/*
 * Builds what one seat can know of the hidden cards and draws whole deals that agree with it.
 * TrickSeatView and LayoutSeatView read the play log into a SeatView: the seat's own cards, the
 * cards played, how many cards each seat still holds, and for each seat the cards it cannot hold.
 * SampleDeal then gives each unseen card to a seat allowed to take it, and uses Feasible so that
 * no placement leaves a later card with nowhere to go.
 */
#include "players/deal_sampler.h"

#include <vector>

CardBits SeatView::Unseen() const {
    // Mask of the lowest kCards bits, one bit per card of the map.
    const CardBits all = ~CardBits{0} >> (64 - kCards);
    return all & ~own & ~played;
}

namespace {

SeatView StartView(const GameState& s, int seat, const CardBitMap& map) {
    SeatView view;
    view.seat = seat;
    view.own =
        map.Of(std::span<const int16_t>(s.HeldCards[seat].data(), static_cast<size_t>(s.HeldCount[seat])));
    view.counts.fill(kHandCards);
    return view;
}

}  // namespace

SeatView TrickSeatView(const GameState& s, int seat, const CardBitMap& map, CardBits forced) {
    SeatView view = StartView(s, seat, map);
    int ledSuit = -1;
    for (int i = 0; i < s.PlayLogCount; ++i) {
        const PlayNote note = s.PlayLog[i];
        if (note.card < 0) {
            continue;
        }
        const int bit = map.BitOf(note.card);
        const int suit = SuitOfBit(bit);
        // Log entries are grouped by trick from index 0, so entry i leads when i is a multiple of
        // 4; an entry with no card is skipped but still counts in that grouping.
        if (i % 4 == 0) {
            ledSuit = suit;
        } else if (suit != ledSuit) {
            // Not following suit shows that the seat is void in the led suit.
            view.excluded[note.seat] |= SuitMask(ledSuit);
            // A seat that went off suit with a card outside `forced` is taken to hold none of the
            // `forced` cards.
            if ((forced & Bit(bit)) == 0) {
                view.excluded[note.seat] |= forced;
            }
        }
        view.played |= Bit(bit);
        --view.counts[note.seat];
    }
    // The seat's own count comes from its real hand rather than from the decrements above.
    view.counts[seat] = CountBits(view.own);
    return view;
}

SeatView LayoutSeatView(const GameState& s, int seat, const CardBitMap& map) {
    SeatView view = StartView(s, seat, map);
    constexpr int kJackHeight = 10;
    for (int i = 0; i < s.PlayLogCount; ++i) {
        const PlayNote note = s.PlayLog[i];
        if (note.card >= 0) {
            view.played |= Bit(map.BitOf(note.card));
            --view.counts[note.seat];
            continue;
        }
        // A note without a card is a pass: the seat then held none of the cards that fitted the
        // layout at that moment. `played` grows entry by entry, so each pass is judged against the
        // layout as it stood then.
        CardBits fitting = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const CardBits laid = view.played & SuitMask(suit);
            if (laid == 0) {
                // An empty suit can only be opened by its card at height kJackHeight.
                fitting |= Bit(kSuitLength * suit + kJackHeight);
                continue;
            }
            const int low = LowestBit(laid);
            const int high = HighestBit(laid);
            // One below the lowest and one above the highest laid card fit, as long as they stay
            // inside the suit.
            if (HeightOfBit(low) > 0) {
                fitting |= Bit(low - 1);
            }
            if (HeightOfBit(high) < kSuitLength - 1) {
                fitting |= Bit(high + 1);
            }
        }
        view.excluded[note.seat] |= fitting;
    }
    view.counts[seat] = CountBits(view.own);
    return view;
}

namespace {

// Hall's condition for the cards still to deal, grouped by the set of seats that may take them:
// every group of seats must have room for the cards that can go nowhere else. Sums over subsets are
// built up one seat at a time, as the check runs once for every card dealt.
bool Feasible(const std::array<int, 16>& typeCounts, const std::array<int, kSeats>& room) {
    if (typeCounts[0] != 0) {
        return false;
    }
    std::array<int, 16> need = typeCounts;
    std::array<int, 16> space{};
    for (int seat = 0; seat < kSeats; ++seat) {
        space[1 << seat] = room[seat];
    }
    // Example: seats 1 and 2 have room 2 and 3, and three cards may go only to seat 1. Then need
    // is 3 for {1} against space 2, so the check fails.
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int seats = 1; seats < 16; ++seats) {
            if ((seats >> seat) & 1) {
                need[seats] += need[seats ^ (1 << seat)];
                space[seats] += space[seats ^ (1 << seat)];
            }
        }
    }
    for (int seats = 1; seats < 16; ++seats) {
        if (need[seats] > space[seats]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// On false, `hands` may hold a partial deal. The viewing seat and seats with no room never receive
// a card.
bool SampleDeal(const SeatView& view, ExpertRandom& random, std::array<CardBits, kSeats>& hands) {
    hands.fill(0);
    hands[view.seat] = view.own;
    std::array<int, kSeats> room{};
    for (int seat = 0; seat < kSeats; ++seat) {
        // The viewing seat's cards are already placed, so it gets no room.
        room[seat] = seat == view.seat ? 0 : view.counts[seat];
    }
    int cards[kCards];
    int types[kCards];
    int n = 0;
    std::array<int, 16> typeCounts{};
    for (CardBits b = view.Unseen(); b != 0; b &= b - 1) {
        const int bit = LowestBit(b);
        int type = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            // A card's type is the bit set of the seats that may still take it.
            if (seat != view.seat && room[seat] > 0 && (view.excluded[seat] & Bit(bit)) == 0) {
                type |= 1 << seat;
            }
        }
        cards[n] = bit;
        types[n] = type;
        ++typeCounts[type];
        ++n;
    }
    if (!Feasible(typeCounts, room)) {
        return false;
    }
    // When every card may go to every seat with room, no placement can make the rest impossible.
    int anySeat = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        anySeat |= room[seat] > 0 ? 1 << seat : 0;
    }
    const bool constrained = n != typeCounts[anySeat];
    for (int i = n - 1; i > 0; --i) {
        const int j = random.Below(i + 1);
        std::swap(cards[i], cards[j]);
        std::swap(types[i], types[j]);
    }
    for (int i = 0; i < n; ++i) {
        // The card leaves the pool before any check, so Feasible tests only the cards still to
        // place.
        --typeCounts[types[i]];
        // Seats that may take the card, drawn in proportion to their room; the first that keeps the
        // rest of the deal possible takes it.
        int tried = 0;
        while (true) {
            int total = 0;
            for (int seat = 0; seat < kSeats; ++seat) {
                if (((types[i] & ~tried) >> seat) & 1) {
                    total += room[seat];
                }
            }
            if (total == 0) {
                return false;
            }
            // Example: allowed seats with room 3 and 1 give a pick below 4; picks 0 to 2 choose
            // the first seat and 3 chooses the second.
            int pick = random.Below(total);
            int seat = 0;
            for (; seat < kSeats; ++seat) {
                if (((types[i] & ~tried) >> seat) & 1) {
                    if (pick < room[seat]) {
                        break;
                    }
                    pick -= room[seat];
                }
            }
            --room[seat];
            // When a seat taking the card breaks the Hall check, that seat gets its room back and
            // is not drawn again for this card.
            if (!constrained || Feasible(typeCounts, room)) {
                hands[seat] |= Bit(cards[i]);
                break;
            }
            ++room[seat];
            tried |= 1 << seat;
        }
    }
    return true;
}
