/*
 * Models how the computer seats play tricks and choose contracts, so that sampled deals can be
 * judged against what the seats did. ModelScores values each legal card from what the mover can
 * know, namely its own hand and the cards no other seat holds, and ModelMove takes the best of
 * them. ReplaySurprises replays the seen plays on candidate hands and reports each play the model
 * would not have made; ModelSurprises and ModelSurprisesBySeat count these reports. ChoiceReader
 * checks whether a candidate hand for the contract chooser leads ChooseContractAmong to the
 * contract actually in play.
 */
#include "players/opponent_model.h"

#include "cards/card_tables.h"
#include "players/contract_choice.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The lowest kCards bits set: every card of the deck as one bit set.
constexpr CardBits kAllCards = ~CardBits{0} >> (64 - kCards);
// Heights in the trick order used here, with the ace on top at 12.
constexpr int kJackHeight = 9;
constexpr int kQueenHeight = 10;
constexpr int kKingHeight = 11;
constexpr int kAceHeight = 12;
constexpr int kHeartsSuit = 1;

// Bits set in each 13-bit pattern of one suit.
constexpr std::array<uint8_t, 1 << kSuitLength> kSuitBitCounts = [] {
    std::array<uint8_t, 1 << kSuitLength> counts{};
    for (size_t pattern = 1; pattern < counts.size(); ++pattern) {
        // Each count is the count of the pattern without its lowest bit, plus that bit; 0b101 gets
        // counts[0b10] + 1 = 2.
        counts[pattern] = static_cast<uint8_t>(counts[pattern >> 1] + (pattern & 1));
    }
    return counts;
}();

// n / 10, as the division gives it.
constexpr std::array<double, kSuitLength + 1> kTenths = [] {
    std::array<double, kSuitLength + 1> tenths{};
    for (size_t n = 0; n < tenths.size(); ++n) {
        tenths[n] = static_cast<double>(n) / 10.0;
    }
    return tenths;
}();

// The card's height, raised by how lopsided and how large the known part of its suit is. The model
// scores every legal card of every play it explains, so the counts come from tables.
double KnownHeightValue(CardBits known, int bit) {
    const int height = HeightOfBit(bit);
    const auto suit =
        static_cast<unsigned>(known >> (kSuitLength * SuitOfBit(bit))) & ((1U << kSuitLength) - 1);
    // higher and lower count the known cards of the suit above and below this card; at height 5
    // with three known above and one below, the value is 5 + 2 + 0.4 = 7.4.
    const int higher = kSuitBitCounts[suit >> (height + 1)];
    const int lower = kSuitBitCounts[suit & ((1U << height) - 1)];
    return height + std::abs(higher - lower) + kTenths[static_cast<size_t>(lower + higher)];
}

double LeadScore(const TrickPosition& p, const TrickRules& rules, bool partnership, CardBits hand, int bit,
                 double value) {
    const int suit = SuitOfBit(bit);
    const bool heart = suit == kHeartsSuit;
    const int seat = p.ToMove();
    // A lead defaults to the lowest-valued card, and each branch below shifts that for the
    // contract and the hand.
    double score = -value;
    if (rules.contract == kKing && (hand & rules.penalty) != 0) {
        score = heart ? value - 15.0 : value;
    } else if (rules.contract == kQueens && (hand & rules.penalty & SuitMask(suit)) != 0) {
        score -= 10.0;
    } else if (partnership && rules.contract == kKing && ((p.signals >> ((seat + 2) & 3)) & 1) != 0) {
        score -= heart ? 15.0 : 0.0;
    } else if (rules.contract == kKing) {
        score += heart ? 10.0 : 0.0;
    } else if (rules.contract == kQueens && HeightOfBit(bit) != kAceHeight) {
        score += 10.0;
    }
    return score;
}

// A follower's fear that the penalty card of the led suit may still fall under the winning card.
bool PenaltyDanger(const TrickRules& rules, CardBits known, int ledSuit, int bit) {
    const int height = HeightOfBit(bit);
    // A height is missing while that card is still in another seat's hand.
    const auto missing = [&](int h) { return (known & Bit(kSuitLength * ledSuit + h)) == 0; };
    if (rules.contract == kQueens) {
        return (missing(kJackHeight) && height > kJackHeight) ||
               (missing(kKingHeight) && height > kKingHeight);
    }
    if (rules.contract == kKing) {
        return missing(kQueenHeight) && height > kQueenHeight;
    }
    return false;
}

}  // namespace

void ModelScores(const TrickPosition& p, const TrickRules& rules, bool partnership,
                 std::array<double, kCards>& scores) {
    const int seat = p.ToMove();
    const CardBits hand = p.hands[seat];
    const CardBits legal = LegalMoves(p, rules);
    CardBits others = 0;
    for (int other = 0; other < kSeats; ++other) {
        others |= other != seat ? p.hands[other] : 0;
    }
    // known is the mover's own hand plus every card no other seat holds, which includes the cards
    // already played.
    const CardBits known = kAllCards & ~others;
    if (p.tableCount == 0) {
        for (CardBits b = legal; b != 0; b &= b - 1) {
            const int bit = LowestBit(b);
            scores[bit] = LeadScore(p, rules, partnership, hand, bit, KnownHeightValue(known, bit));
        }
        return;
    }
    const int ledSuit = SuitOfBit(p.table[0]);
    int winning = 0;  // table slot of the card now winning
    int tablePenalty = 0;
    for (int i = 0; i < p.tableCount; ++i) {
        // Within one suit a higher bit is a higher card, so the greatest bit of the led suit is
        // the one winning.
        if (SuitOfBit(p.table[i]) == ledSuit && p.table[i] > p.table[winning]) {
            winning = i;
        }
        tablePenalty += (rules.penalty >> p.table[i]) & 1 ? 1 : 0;
    }
    // Each penalty card on the table costs 1000; the cost is worked out in float and then widened.
    const float tableCost = 1000.0F * static_cast<float>(tablePenalty);
    const double tablePenaltyCost = static_cast<double>(tableCost);
    const bool last = p.tableCount == 3;
    // The partner played two seats before the mover, in slot tableCount - 2: with three cards down
    // that is slot 1, and with one card down slot -1 never matches.
    const bool partnerWinning = partnership && winning == p.tableCount - 2;
    for (CardBits b = legal; b != 0; b &= b - 1) {
        const int bit = LowestBit(b);
        const double value = KnownHeightValue(known, bit);
        const int ownPenaltyCost = (rules.penalty >> bit) & 1 ? 50 : 0;
        const bool wins = SuitOfBit(bit) == ledSuit && bit > p.table[winning];
        double score = 0;
        if (wins) {
            // A winning card is taken high when the mover plays last and low otherwise, and both
            // are weighed down by the penalties already on the table.
            score = last ? value - tablePenaltyCost : -value - tablePenaltyCost;
            if (!last && PenaltyDanger(rules, known, ledSuit, bit)) {
                score -= 200.0;
            }
            score -= ownPenaltyCost;
        } else if (partnerWinning) {
            score = value - ownPenaltyCost;  // keep penalties off the partner's trick
        } else {
            // A losing card sheds high, and a penalty card is shed first (+50).
            score = value + ownPenaltyCost;
        }
        scores[bit] = score;
    }
}

int ModelMove(const TrickPosition& p, const TrickRules& rules, bool partnership) {
    std::array<double, kCards> scores;
    ModelScores(p, rules, partnership, scores);
    int best = -1;
    for (CardBits b = LegalMoves(p, rules); b != 0; b &= b - 1) {
        const int bit = LowestBit(b);
        // The strict comparison, from the lowest bit up, keeps the lowest bit on equal scores; the
        // result is -1 when nothing is legal.
        if (best < 0 || scores[bit] > scores[best]) {
            best = bit;
        }
    }
    return best;
}

namespace {

// Replays the plays from the contract's start with the seats holding `hands` and the played cards, and
// calls `surprised(seat, better)` for each play of a seat in `seats` that the model would not have made,
// `better` the cards the model would rather have played; the replay stops when it returns false.
template <typename Surprised>
void ReplaySurprises(std::span<const SeenPlay> plays, const std::array<CardBits, kSeats>& hands,
                     const TrickRules& rules, bool partnership, int seats, Surprised&& surprised) {
    if (plays.empty()) {
        return;
    }
    TrickPosition p;
    p.hands = hands;
    for (const SeenPlay& play : plays) {
        // Played cards go back to the seats that played them, so the replay starts from the
        // contract's opening hands.
        p.hands[play.seat] |= Bit(play.bit);
    }
    p.leader = plays.front().seat;
    p.penaltyLeft = rules.penalty;
    std::array<double, kCards> scores{};
    for (const SeenPlay& play : plays) {
        // A play is judged only when the replay agrees that it is that seat's turn; other plays
        // are applied without judging.
        if (((seats >> play.seat) & 1) != 0 && p.ToMove() == play.seat) {
            const CardBits legal = LegalMoves(p, rules);
            CardBits better = 0;
            // A play the rules would not allow with these hands makes every legal card better, so
            // it always counts as a surprise.
            if ((legal & Bit(play.bit)) == 0) {
                better = legal;
            } else {
                // Only the legal cards' scores are refreshed and read, so the one array serves
                // every play.
                ModelScores(p, rules, partnership, scores);
                for (CardBits b = legal; b != 0; b &= b - 1) {
                    // better holds the legal cards scored strictly above the card played; an equal
                    // score is no surprise.
                    better |= scores[LowestBit(b)] > scores[play.bit] ? Bit(LowestBit(b)) : 0;
                }
            }
            if (better != 0 && !surprised(play.seat, better)) {
                return;
            }
        }
        PlayCard(p, rules, play.bit);
    }
}

}  // namespace

int ModelSurprises(std::span<const SeenPlay> plays, const std::array<CardBits, kSeats>& hands,
                   const TrickRules& rules, bool partnership, int modelSeats, int limit) {
    int surprises = 0;
    // The callback returns false on reaching limit, so with a limit of 2 the replay stops at the
    // second surprise and 2 is returned; a limit of 0 or less skips the replay.
    if (limit > 0) {
        ReplaySurprises(plays, hands, rules, partnership, modelSeats,
                        [&](int, CardBits) { return ++surprises < limit; });
    }
    return surprises;
}

SeatSurprises ModelSurprisesBySeat(std::span<const SeenPlay> plays, const std::array<CardBits, kSeats>& hands,
                                   const TrickRules& rules, bool partnership, int seats) {
    SeatSurprises surprises;
    // Every judged play is counted without stopping, and all the cards the model preferred are
    // gathered per seat.
    ReplaySurprises(plays, hands, rules, partnership, seats, [&](int seat, CardBits better) {
        ++surprises.plays[seat];
        surprises.better[seat] |= better;
        return true;
    });
    return surprises;
}

int ContractChooser(const GameState& s) {
    // The seat before FirstSeat, wrapped by WrapSeat.
    return WrapSeat(s.FirstSeat - 1);
}

ChoiceReader::ChoiceReader(const GameState& s) : state_(s), otherHeights_(std::make_unique<GameState>(s)) {
    GameState& other = *otherHeights_;
    // The copy is set to the other kind of contract, so SetRankOrder gives it the other card
    // order.
    other.Contract = s.Contract == kLayoutContract ? kTricks : kLayoutContract;
    SetRankOrder(other);
    for (int contract = kTricks; contract <= kLayoutContract; ++contract) {
        // A contract is open while the chooser's contract-chosen cell for it is 0, and the
        // contract in play always counts as open even if its cell is set.
        open_[contract] =
            s.SeatInfo[ContractChooser(s)][kContractChosenCell + contract] == 0 || contract == s.Contract;
    }
}

bool ChoiceReader::Explains(const CardBitMap& map, CardBits dealt) const {
    std::array<int16_t, kCards> cards{};
    size_t count = 0;
    for (CardBits b = dealt; b != 0; b &= b - 1) {
        cards[count++] = map.CardOf(LowestBit(b));
    }
    const std::span<const int16_t> hand(cards.data(), count);
    // The hand explains the choice if ChooseContractAmong picks the contract in play under either
    // card order.
    return ChooseContractAmong(state_, hand, open_) == state_.Contract ||
           ChooseContractAmong(*otherHeights_, hand, open_) == state_.Contract;
}
