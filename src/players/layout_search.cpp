/*
 * Plays the layout contract with every hand open, on card bit sets. FittingCards gives the cards
 * that extend each suit, LayCard and NextTurn change a LayoutPosition in place, and two choosers
 * pick a fitting card: a rule-of-thumb policy and a model of the computer seats. PlayOutLayout
 * repeats choose, lay and pass the turn until at most one seat holds cards, handing out finishing
 * codes 3, 2 and 1 as seats empty their hands.
 */
#include "players/layout_search.h"

namespace {

// In layout order the ace is 0, so the jack sits at height 10; it is the only card that opens an
// empty suit.
constexpr int kJackHeight = 10;

}  // namespace

bool LayoutPosition::Over() const {
    // Play ends when at most one seat holds cards, so LayCard never gives the last holder a
    // finishing code.
    int holding = 0;
    for (CardBits hand : hands) {
        holding += hand != 0 ? 1 : 0;
    }
    return holding <= 1;
}

CardBits FittingCards(CardBits laid) {
    CardBits fitting = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const CardBits inSuit = laid & SuitMask(suit);
        if (inSuit == 0) {
            fitting |= Bit(kSuitLength * suit + kJackHeight);
            continue;
        }
        const int low = LowestBit(inSuit);
        const int high = HighestBit(inSuit);
        // A run that already reaches height 0 or kSuitLength - 1 cannot grow that way, so no bit
        // of a neighbouring suit is added.
        if (HeightOfBit(low) > 0) {
            fitting |= Bit(low - 1);
        }
        if (HeightOfBit(high) < kSuitLength - 1) {
            fitting |= Bit(high + 1);
        }
    }
    return fitting;
}

void LayCard(LayoutPosition& p, int bit) {
    CardBits& hand = p.hands[p.toMove];
    hand &= ~Bit(bit);
    p.laid |= Bit(bit);
    // The first seat to empty its hand gets 3, the next 2, then 1; the turn itself stays put.
    if (hand == 0) {
        p.finishCode[p.toMove] = p.nextCode;
        --p.nextCode;
    }
}

void NextTurn(LayoutPosition& p) {
    // At most four steps, so if no seat holds cards the turn comes back to where it started.
    for (int tries = 0; tries < kSeats; ++tries) {
        p.toMove = static_cast<int8_t>((p.toMove + 1) & 3);
        if (p.hands[p.toMove] != 0) {
            return;
        }
    }
}

int LayoutPolicyMove(const LayoutPosition& p) {
    const CardBits hand = p.hands[p.toMove];
    const CardBits playable = hand & FittingCards(p.laid);
    int best = -1;
    int bestValue = -1;
    for (CardBits b = playable; b != 0; b &= b - 1) {
        const int bit = LowestBit(b);
        const int suit = SuitOfBit(bit);
        const int height = HeightOfBit(bit);
        const CardBits inSuit = p.laid & SuitMask(suit);
        // Which way the card extends its suit: the jack opens both ways.
        const bool down = inSuit == 0 || bit < LowestBit(inSuit);
        const bool up = inSuit == 0 || bit > HighestBit(inSuit);
        int value = 0;
        int weight = 64;
        if (down) {
            // Own cards beyond the laid card weigh 64, 32, 16 and so on down to 1; an unopened
            // jack with the ten and queen in hand scores 64 + 64 = 128.
            for (int h = height - 1; h >= 0; --h, weight = weight > 1 ? weight / 2 : 1) {
                value += (hand >> (kSuitLength * suit + h)) & 1 ? weight : 0;
            }
        }
        weight = 64;
        if (up) {
            for (int h = height + 1; h<kSuitLength; ++h, weight = weight> 1 ? weight / 2 : 1) {
                value += (hand >> (kSuitLength * suit + h)) & 1 ? weight : 0;
            }
        }
        // An end card (ace, king) frees nobody: lay it early.
        if (height == 0 || height == kSuitLength - 1) {
            value += 16;
        }
        if (value > bestValue) {
            bestValue = value;
            best = bit;
        }
    }
    return best;
}

int LayoutModelMove(const LayoutPosition& p) {
    constexpr int kTopRank = 13;
    const CardBits hand = p.hands[p.toMove];
    int best = -1;
    float bestValue = 0.0F;
    for (CardBits b = hand & FittingCards(p.laid); b != 0; b &= b - 1) {
        const int bit = LowestBit(b);
        const int suit = SuitOfBit(bit);
        const int rank = HeightOfBit(bit) + 1;  // ace 1 .. king 13
        const CardBits laid = p.laid & SuitMask(suit);
        // An unopened suit reads as laid from the queen down to the jack's place, so the jack fits
        // both ways and counts downwards.
        const int low = laid != 0 ? HeightOfBit(LowestBit(laid)) + 1 : 12;
        const int high = laid != 0 ? HeightOfBit(HighestBit(laid)) + 1 : 10;
        float weight = 1000.0F;
        float bonus = 5.0F;
        float held = 0.0F;
        // A held card adds the current weight (1000, 500, ...); a gap halves it and takes off 2
        // percent more, so cards past gaps count less.
        const auto step = [&](int r) {
            if (((hand >> (kSuitLength * suit + r - 1)) & 1) != 0) {
                bonus += weight;
                weight /= 2.0F;
                held += 1.0F;
            } else {
                weight /= 2.0F;
                weight = static_cast<float>(weight * 0.98);
            }
        };
        float ratio = 0.0F;
        if (rank < low) {
            for (int r = rank - 1; r >= 1; --r) {
                step(r);
            }
            // The ratio is the held cards plus one over the ranks left on that side, which adds
            // less than 1 to the value.
            ratio = (held + 1.0F) / static_cast<float>(low);
        } else {
            for (int r = rank + 1; r <= kTopRank; ++r) {
                step(r);
            }
            ratio = (held + 1.0F) / static_cast<float>(kTopRank + 1 - high);
        }
        // The value is at least the starting bonus of 5, above bestValue's 0, so the first fitting
        // card is always taken and ties keep the lowest bit.
        const auto value = static_cast<float>(ratio * 0.98 + bonus);
        if (value > bestValue) {
            bestValue = value;
            best = bit;
        }
    }
    return best;
}

void PlayOutLayout(LayoutPosition& p, int modelSeats) {
    while (!p.Over()) {
        if (p.hands[p.toMove] != 0) {
            const int bit = ((modelSeats >> p.toMove) & 1) != 0 ? LayoutModelMove(p) : LayoutPolicyMove(p);
            // A seat with no fitting card gets -1 and simply passes.
            if (bit >= 0) {
                LayCard(p, bit);
            }
        }
        // Checked before NextTurn, so play stops as soon as one holder is left, with toMove still
        // on the seat that laid last.
        if (p.Over()) {
            return;
        }
        NextTurn(p);
    }
}
