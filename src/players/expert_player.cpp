/*
 * Chooses a seat's card in trick contracts, its card or pass in the layout contract, and its
 * contract. Each choice samples deals that match what the seat has seen and plays every candidate
 * out on each deal, using a policy playout and then the exact solver for small trick endings. It
 * sums the side's results per candidate bit in a Totals. Trick cards and contracts take the lowest
 * cost and layout choices the highest reward. The Worths methods turn these totals into per-deal
 * values where higher is better, and the Hindsight methods score the candidates on the real hands.
 */
#include "players/expert_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "cards/rules.h"
#include "players/deal_repair.h"
#include "players/deal_sampler.h"
#include "players/layout_search.h"
#include "players/opponent_model.h"
#include "players/sample_rounds.h"

namespace {

constexpr int kContractCount = 5;

// Deals the model explains this badly are all as bad as each other.
constexpr int kSurpriseLimit = 3;

// What a whole contract costs the table: a seat with an average hand bears a quarter of it.
constexpr std::array<double, kContractCount + 1> kContractWhole{0, 130, 195, 100, 75, -500};

// Sums the points of the seats whose bit is set in the side mask.
int SidePoints(const std::array<int16_t, kSeats>& points, int side) {
    int total = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        total += (side >> seat) & 1 ? points[seat] : 0;
    }
    return total;
}

// The side's layout reward, summed from each of its seats' finish codes.
int SideReward(const LayoutPosition& p, int side) {
    int total = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        total += (side >> seat) & 1 ? LayoutReward(p.finishCode[seat]) : 0;
    }
    return total;
}

// The trick position of the real table with the sampled hands.
TrickPosition TablePosition(const GameState& s, int seat, const CardBitMap& map, const TrickRules& rules,
                            const std::array<CardBits, kSeats>& hands) {
    TrickPosition p;
    p.hands = hands;
    p.tableCount = static_cast<int8_t>(s.TableCount);
    // The leader is the seat that put down the first table card: seat 2 with one card on the table
    // finds seat 1.
    p.leader = static_cast<int8_t>(WrapSeat(seat - s.TableCount));
    CardBits onTable = 0;
    for (int i = 0; i < s.TableCount; ++i) {
        p.table[i] = static_cast<int8_t>(map.BitOf(s.TableCards[i].Card));
        onTable |= Bit(p.table[i]);
    }
    // Only penalty cards not yet swept count as left: those still in a hand or lying on the table.
    p.penaltyLeft = rules.penalty & (p.CardsLeft() | onTable);
    // `signals` marks, as a bit set of seats, every seat whose king-lead signal note is set.
    for (int other = 0; other < kSeats; ++other) {
        if (s.SeatInfo[other][kKingLeadSignalCell] != 0) {
            p.signals = static_cast<uint8_t>(p.signals | (1 << other));
        }
    }
    return p;
}

// Plays the rest of the contract: the policy until the ending is small, then the exact search.
int FinishPlay(TrickPosition& p, const TrickRules& rules, bool partnership, int side, int exactCards,
               int modelSeats, TrickSolver& solver) {
    // Points taken during the playout count first. When the playout leaves the contract
    // unfinished, the solver's value of the remaining position is added.
    PlayOut(p, rules, partnership, exactCards, modelSeats);
    int value = SidePoints(p.points, side);
    if (!p.Over()) {
        value += solver.Solve(p, rules);
    }
    return value;
}

// The cards the seat has played in this deal, as bits of `map`.
CardBits PlayedBy(const GameState& s, const CardBitMap& map, int seat) {
    CardBits played = 0;
    for (int i = 0; i < s.PlayLogCount; ++i) {
        if (s.PlayLog[i].card >= 0 && s.PlayLog[i].seat == seat) {
            played |= Bit(map.BitOf(s.PlayLog[i].card));
        }
    }
    return played;
}

}  // namespace

int SideMask(const GameState& s, int seat) {
    // Example: in partnership, seat 1 gives bits 1 and 3, the mask 10; playing alone it gives 2.
    return s.Options.Partnership ? (1 << seat) | (1 << WrapSeat(seat + 2)) : 1 << seat;
}

ExpertPlayer::ExpertPlayer(uint64_t seed, ExpertSettings settings)
    : seed_(seed), settings_(settings), solver_(16) {}

// Hashes only what the seat can see: the game's counters, the whole play log, the seat's own slots
// and held cards, the table, and each seat's public notes. Log cards are hashed as card + 1, so a
// pass note counts as 0, with the seat in the low 4 bits. No other seat's hand enters the hash, so
// two states that look the same to the seat give the same seed.
uint64_t DecisionFacts(const GameState& s, int seat) {
    uint64_t h = MixHash(static_cast<uint64_t>(seat), static_cast<uint64_t>(s.ContractsPlayed) << 16 |
                                                          static_cast<uint64_t>(s.Contract) << 8 |
                                                          static_cast<uint64_t>(s.TableCount));
    h = MixHash(h, static_cast<uint64_t>(s.Options.Partnership) << 8 |
                       static_cast<uint64_t>(s.NextFinishCode & 0xFF));
    h = MixHash(h, static_cast<uint64_t>(s.PlayLogCount));
    for (int i = 0; i < s.PlayLogCount; ++i) {
        h = MixHash(
            h, static_cast<uint64_t>(s.PlayLog[i].card + 1) << 4 | static_cast<uint64_t>(s.PlayLog[i].seat));
    }
    for (int slot = 0; slot <= kLastHandSlot; ++slot) {
        const CardRecord& card = s.Hand[seat][slot];
        h = MixHash(h, card.InUse ? static_cast<uint64_t>(card.Card) + 1 : 0);
    }
    h = MixHash(h, static_cast<uint64_t>(s.HeldCount[seat]));
    for (int i = 0; i < s.HeldCount[seat]; ++i) {
        h = MixHash(h, static_cast<uint64_t>(s.HeldCards[seat][i]));
    }
    for (int i = 0; i < s.TableCount; ++i) {
        h = MixHash(h, static_cast<uint64_t>(s.TableCards[i].Card));
    }
    for (int other = 0; other < kSeats; ++other) {
        const auto& info = s.SeatInfo[other];
        // Each seat's notes pack its finish code, then one bit per contract it has chosen, then
        // the signal bit.
        uint64_t notes = static_cast<uint16_t>(info[kFinishCodeCell]);
        for (int contract = kTricks; contract <= kLayoutContract; ++contract) {
            notes = notes << 1 | (info[kContractChosenCell + contract] != 0 ? 1 : 0);
        }
        notes = notes << 1 | (info[kKingLeadSignalCell] != 0 ? 1 : 0);
        h = MixHash(h, notes);
    }
    return h;
}

uint64_t ExpertPlayer::DecisionSeed(const GameState& s, int seat) const {
    return MixHash(seed_, DecisionFacts(s, seat));
}

std::vector<std::array<CardBits, kSeats>> ExpertPlayer::TrickDeals(const GameState& s, const SeatView& view,
                                                                   const CardBitMap& map,
                                                                   const TrickRules& rules, int modelSeats,
                                                                   ExpertRandom& random) const {
    // Only real card plays go to the model; pass notes are left out.
    std::vector<SeenPlay> plays;
    for (int i = 0; i < s.PlayLogCount; ++i) {
        if (s.PlayLog[i].card >= 0) {
            plays.push_back(
                {static_cast<int8_t>(s.PlayLog[i].seat), static_cast<int8_t>(map.BitOf(s.PlayLog[i].card))});
        }
    }
    // The contract's chooser, when it is one of the modelled seats, chose it with its hand as dealt.
    const int chooser = ContractChooser(s);
    const bool readChoice = settings_.choiceInference && ((modelSeats >> chooser) & 1) != 0;
    // The chooser's hand as dealt is the hand sampled for it plus the cards it has already played.
    const CardBits chooserPlayed = readChoice ? PlayedBy(s, map, chooser) : 0;
    const std::optional<ChoiceReader> choice =
        readChoice ? std::optional<ChoiceReader>(std::in_place, s) : std::nullopt;
    // Inference runs when modelled seats have played or the choice is read; otherwise every drawn
    // deal counts as explained.
    const bool infer = (modelSeats != 0 && !plays.empty()) || readChoice;
    // Example: 20 samples, an inference pool of 5 and a choice pool of 3 allow up to 300 draws.
    const int pool = infer ? settings_.trickSamples * std::max(1, settings_.inferencePool) *
                                 (readChoice ? std::max(1, settings_.choicePool) : 1)
                           : settings_.trickSamples;
    RepairRules repair;
    repair.plays = plays;
    repair.rules = &rules;
    repair.partnership = s.Options.Partnership;
    repair.modelSeats = modelSeats;
    repair.choice = choice ? &*choice : nullptr;
    repair.chooser = chooser;
    repair.chooserPlayed = chooserPlayed;
    repair.map = &map;
    std::vector<std::array<CardBits, kSeats>> drawn;
    std::vector<int> surprises;
    int explained = 0;
    std::array<CardBits, kSeats> hands{};
    // Drawing stops once trickSamples deals are fully explained, when the pool runs out, or as
    // soon as no deal can be drawn.
    for (int i = 0; i < pool && explained < settings_.trickSamples; ++i) {
        if (!SampleDeal(view, random, hands)) {
            break;
        }
        int n = 0;
        if (infer && settings_.repairSteps > 0) {
            // Repair may change `hands` before it is stored. Its count is capped at the same limit
            // as the others, so all badly explained deals tie.
            n = std::min(kSurpriseLimit + 1, RepairDeal(hands, view, repair, random, settings_.repairSteps));
        } else if (choice && !choice->Explains(map, hands[chooser] | chooserPlayed)) {
            n = kSurpriseLimit + 1;  // behind every deal that explains the choice
        } else if (infer) {
            n = ModelSurprises(plays, hands, rules, s.Options.Partnership, modelSeats, kSurpriseLimit);
        }
        explained += n == 0 ? 1 : 0;
        drawn.push_back(hands);
        surprises.push_back(n);
    }
    // The deals the model explains best, in the order they were drawn.
    std::vector<size_t> order(drawn.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort keeps draw order among deals with equal counts, so the kept deals are the
    // earliest of the best.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return surprises[a] < surprises[b]; });
    order.resize(std::min(order.size(), static_cast<size_t>(settings_.trickSamples)));
    // Back to draw order after cutting the list down to trickSamples.
    std::sort(order.begin(), order.end());
    std::vector<std::array<CardBits, kSeats>> kept;
    kept.reserve(order.size());
    for (size_t i : order) {
        kept.push_back(drawn[i]);
    }
    return kept;
}

namespace {

bool Cancelled(const std::atomic<bool>* cancel) {
    // A null flag never cancels.
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The cards the seat may play to the trick now, as bits.
CardBits TrickLegal(const GameState& s, int seat, const CardBitMap& map, const TrickRules& rules) {
    std::array<CardBits, kSeats> known{};
    // Only the seat's own hand is filled in; the other seats stay empty for the legality check.
    known[seat] = TrickSeatView(s, seat, map, rules.forced).own;
    return LegalMoves(TablePosition(s, seat, map, rules, known), rules);
}

std::span<const int16_t> HeldBy(const GameState& s, int seat) {
    return {s.HeldCards[seat].data(), static_cast<size_t>(s.HeldCount[seat])};
}

// The points the side has taken in the tricks already swept, as the score sheet counts them (above zero).
int TakenSoFar(const GameState& s, int side, const CardBitMap& map, const TrickRules& rules) {
    int units = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (((side >> seat) & 1) == 0) {
            continue;
        }
        for (int i = 0; i < s.TakenCount[seat]; ++i) {
            // In per-trick scoring every taken card is a unit; otherwise only penalty cards are.
            units += rules.perTrick || (rules.penalty & Bit(map.BitOf(s.TakenCards[seat][i]))) != 0 ? 1 : 0;
        }
    }
    // Example: 12 taken cards in per-trick scoring give 3 tricks times unitPoints, while 3 taken
    // penalty cards give 3 times unitPoints.
    return rules.perTrick ? units / kSeats * rules.unitPoints : units * rules.unitPoints;
}

// Every seat's real hand, as the table holds it.
std::array<CardBits, kSeats> OpenHands(const GameState& s, const CardBitMap& map) {
    std::array<CardBits, kSeats> hands{};
    for (int seat = 0; seat < kSeats; ++seat) {
        hands[seat] = map.Of(HeldBy(s, seat));
    }
    return hands;
}

// The layout position of the real table, the hands to be filled in.
LayoutPosition LayoutStart(const GameState& s, int seat, CardBits laid) {
    LayoutPosition start;
    start.laid = laid;
    start.toMove = static_cast<int8_t>(seat);
    start.nextCode = static_cast<int8_t>(s.NextFinishCode);
    for (int other = 0; other < kSeats; ++other) {
        start.finishCode[other] = static_cast<int8_t>(s.SeatInfo[other][kFinishCodeCell]);
    }
    return start;
}

// Plays the layout contract out after the seat lays `bit`, or passes (kPassBit).
int LayoutOutcome(LayoutPosition p, int bit, int side, int passBit, int modelSeats) {
    // `p` is a copy, so the caller's start position serves every candidate. A pass lays nothing
    // and only moves the turn on.
    if (bit != passBit) {
        LayCard(p, bit);
    }
    if (!p.Over()) {
        NextTurn(p);
        PlayOutLayout(p, modelSeats);
    }
    return SideReward(p, side);
}

std::vector<int16_t> OpenContracts(const GameState& s, int seat) {
    std::vector<int16_t> open;
    // Open contracts come in ascending id order, and that order decides ties in Contract.
    for (int16_t contract = kTricks; contract <= kLayoutContract; ++contract) {
        if (s.SeatInfo[seat][kContractChosenCell + contract] == 0) {
            open.push_back(contract);
        }
    }
    return open;
}

// The layout contract played from the deal on trick-order hands.
LayoutPosition LayoutDeal(const std::array<CardBits, kSeats>& hands, const CardBitMap& trickMap,
                          const CardBitMap& layoutMap, int leader) {
    LayoutPosition p;
    for (int other = 0; other < kSeats; ++other) {
        // Trick bits to layout bits, card by card.
        for (CardBits b = hands[other]; b != 0; b &= b - 1) {
            // The two maps may place a card at different bits, so each card is moved through its
            // id.
            p.hands[other] |= Bit(layoutMap.BitOf(trickMap.CardOf(LowestBit(b))));
        }
    }
    p.toMove = static_cast<int8_t>(leader);
    return p;
}

// What a whole contract costs the seat's side on average.
double AverageCost(int16_t contract, const GameState& s) {
    const int sideSize = s.Options.Partnership ? 2 : 1;
    // With kSeats at 4, a whole cost of 195 gives a side of two 195 * 2 / 4 = 97.5, and a seat
    // playing alone 48.75.
    return kContractWhole[contract] * sideSize / kSeats;
}

}  // namespace

ExpertPlayer::Totals ExpertPlayer::TrickTotals(const GameState& s, int seat, CardBits legal,
                                               const std::atomic<bool>* cancel) {
    const CardBitMap map(s, false);
    const TrickRules rules = RulesForContract(s.Contract, map);
    const SeatView view = TrickSeatView(s, seat, map, rules.forced);
    const bool partnership = s.Options.Partnership;
    const int side = SideMask(s, seat);
    // The solver is reset to this side and the opponent settings before any playout uses it.
    solver_.Reset(side, partnership, settings_.opponentsByPolicy, settings_.opponentsByModel);
    // Model seats are the seats outside the side, as a bit set over the four seat bits.
    const int modelSeats = settings_.opponentsByModel ? ~side & 15 : 0;
    const int playoutModelSeats = modelSeats | (settings_.sideByModel ? side : 0);
    // Seeded from the visible state, so asking again about the same position draws the same deals
    // and gives the same answer.
    ExpertRandom random(DecisionSeed(s, seat));
    // The kTricks contract has its own ending size for the exact search.
    const int exactCards = s.Contract == kTricks ? settings_.exactCardsTricks : settings_.exactCards;
    Totals totals;
    auto& total = totals.total;
    std::vector<int> values;  // each deal's points by legal card, in bit order
    int roundStart = -1;
    // Rounds repeat while the last round added deals, the total stays under trickSamplesMost, and
    // LowestMeanUnsettled, given every per-deal value so far, returns true. The random stream
    // carries on, so each round draws new deals.
    do {
        roundStart = totals.deals;
        for (const auto& hands : TrickDeals(s, view, map, rules, modelSeats, random)) {
            if (Cancelled(cancel)) {
                return totals;
            }
            ++totals.deals;
            const TrickPosition start = TablePosition(s, seat, map, rules, hands);
            // Cards in any hand or on the table decide which legal cards play alike; DistinctCards
            // marks those that need their own playout.
            CardBits inPlay = start.CardsLeft();
            for (int t = 0; t < start.tableCount; ++t) {
                inPlay |= Bit(start.table[t]);
            }
            const CardBits distinct = DistinctCards(legal, inPlay, rules.penalty);
            std::array<int, kCards> value{};
            for (CardBits b = legal; b != 0; b &= b - 1) {
                const int bit = LowestBit(b);
                if ((distinct & Bit(bit)) == 0) {
                    // The same as the distinct card just below it in this deal.
                    const CardBits below = distinct & SuitMask(SuitOfBit(bit)) & (Bit(bit) - 1);
                    // Legal bits are walked upward, so the distinct card below already has its
                    // value for this deal.
                    value[bit] = value[HighestBit(below)];
                } else {
                    TrickPosition p = start;
                    PlayCard(p, rules, bit);
                    value[bit] =
                        FinishPlay(p, rules, partnership, side, exactCards, playoutModelSeats, solver_);
                }
                total[bit] += value[bit];
                // `values` holds one entry per legal card in bit order, deal after deal; this is
                // the layout LowestMeanUnsettled reads together with the legal count.
                values.push_back(value[bit]);
            }
        }
    } while (totals.deals > roundStart && totals.deals < settings_.trickSamplesMost &&
             LowestMeanUnsettled(values, CountBits(legal), settings_.closeDeviations));
    // Recorded only when the rounds finish; a cancelled run returns before this line.
    dealsJudged_ = totals.deals;
    return totals;
}

int16_t ExpertPlayer::TrickCard(const GameState& s, int seat) {
    // Cleared first, so a forced play reports no deals judged.
    dealsJudged_ = 0;
    const CardBitMap map(s, false);
    const TrickRules rules = RulesForContract(s.Contract, map);
    const CardBits legal = TrickLegal(s, seat, map, rules);
    const std::span<const int16_t> held = HeldBy(s, seat);
    // With at most one legal card no search runs. With none, the first held card is returned, or
    // -1 for an empty hand.
    if (CountBits(legal) <= 1) {
        for (int16_t card : held) {
            if (legal == Bit(map.BitOf(card))) {
                return card;
            }
        }
        return held.empty() ? int16_t{-1} : held.front();
    }
    const Totals totals = TrickTotals(s, seat, legal, nullptr);
    int16_t choice = -1;
    double best = 0;
    for (int16_t card : held) {
        const int bit = map.BitOf(card);
        if ((legal & Bit(bit)) == 0) {
            continue;
        }
        // The lowest total of side points wins; on equal totals the earlier held card stays.
        if (choice < 0 || totals.total[bit] < best) {
            choice = card;
            best = totals.total[bit];
        }
    }
    return choice;
}

std::vector<ChoiceWorth> ExpertPlayer::TrickCardWorths(const GameState& s, int seat,
                                                       const std::atomic<bool>* cancel) {
    const CardBitMap map(s, false);
    const TrickRules rules = RulesForContract(s.Contract, map);
    const CardBits legal = TrickLegal(s, seat, map, rules);
    const Totals totals = TrickTotals(s, seat, legal, cancel);
    const int taken = TakenSoFar(s, SideMask(s, seat), map, rules);
    std::vector<ChoiceWorth> worths;
    for (int16_t card : HeldBy(s, seat)) {
        const int bit = map.BitOf(card);
        if ((legal & Bit(bit)) != 0) {
            // Points already taken are added and the sum is negated, so a higher worth is better.
            // max(1, ...) avoids a division by zero when cancelled before any deal.
            worths.push_back({card, -(taken + totals.total[bit] / std::max(1, totals.deals))});
        }
    }
    return worths;
}

std::vector<ChoiceWorth> ExpertPlayer::TrickCardHindsight(const GameState& s, int seat) {
    const CardBitMap map(s, false);
    const TrickRules rules = RulesForContract(s.Contract, map);
    const CardBits legal = TrickLegal(s, seat, map, rules);
    const bool partnership = s.Options.Partnership;
    const int side = SideMask(s, seat);
    solver_.Reset(side, partnership, settings_.opponentsByPolicy, settings_.opponentsByModel);
    const int modelSeats = settings_.opponentsByModel ? ~side & 15 : 0;
    const int playoutModelSeats = modelSeats | (settings_.sideByModel ? side : 0);
    const int exactCards = s.Contract == kTricks ? settings_.exactCardsTricks : settings_.exactCards;
    // Every seat's real hand is used, so each card gets one exact outcome instead of a sample
    // average.
    const TrickPosition start = TablePosition(s, seat, map, rules, OpenHands(s, map));
    const int taken = TakenSoFar(s, side, map, rules);
    std::vector<ChoiceWorth> worths;
    for (int16_t card : HeldBy(s, seat)) {
        const int bit = map.BitOf(card);
        if ((legal & Bit(bit)) == 0) {
            continue;
        }
        TrickPosition p = start;
        // Points count from the real position onward, so `taken` is added as in TrickCardWorths.
        PlayCard(p, rules, bit);
        const int points = FinishPlay(p, rules, partnership, side, exactCards, playoutModelSeats, solver_);
        worths.push_back({card, -static_cast<double>(taken + points)});
    }
    return worths;
}

std::vector<std::array<CardBits, kSeats>> ExpertPlayer::LayoutDeals(const GameState& s, const SeatView& view,
                                                                    const CardBitMap& map, int side,
                                                                    ExpertRandom& random) const {
    const int chooser = ContractChooser(s);
    // The choice is read only for a chooser outside the side, and only when opponents are
    // modelled.
    const bool readChoice =
        settings_.choiceInference && settings_.opponentsByModel && ((side >> chooser) & 1) == 0;
    const CardBits chooserPlayed = readChoice ? PlayedBy(s, map, chooser) : 0;
    const std::optional<ChoiceReader> choice =
        readChoice ? std::optional<ChoiceReader>(std::in_place, s) : std::nullopt;
    // Example: 10 layout samples and a choice pool of 4 allow 40 draws.
    const int pool = settings_.layoutSamples * (readChoice ? std::max(1, settings_.choicePool) : 1);
    std::vector<std::array<CardBits, kSeats>> kept;
    std::vector<std::array<CardBits, kSeats>> unexplained;
    std::array<CardBits, kSeats> hands{};
    for (int i = 0; i < pool && static_cast<int>(kept.size()) < settings_.layoutSamples; ++i) {
        if (!SampleDeal(view, random, hands)) {
            break;
        }
        // Deals where the chooser's sampled hand plus its played cards fit its choice go first.
        if (!choice || choice->Explains(map, hands[chooser] | chooserPlayed)) {
            kept.push_back(hands);
        } else {
            unexplained.push_back(hands);
        }
    }
    // Too few deals explain the choice: the rest from those drawn, in the order they came.
    for (size_t i = 0; i < unexplained.size() && static_cast<int>(kept.size()) < settings_.layoutSamples;
         ++i) {
        kept.push_back(unexplained[i]);
    }
    return kept;
}

ExpertPlayer::Totals ExpertPlayer::LayoutTotals(const GameState& s, int seat, CardBits playable,
                                                const std::atomic<bool>* cancel) {
    const CardBitMap map(s, true);
    const SeatView view = LayoutSeatView(s, seat, map);
    const LayoutPosition start = LayoutStart(s, seat, view.played);
    const int side = SideMask(s, seat);
    const int modelSeats = settings_.layoutByModel ? ~side & 15 : 0;
    ExpertRandom random(DecisionSeed(s, seat));
    Totals totals;
    // Each deal starts from the same laid cards; only the hidden hands change.
    for (const auto& hands : LayoutDeals(s, view, map, side, random)) {
        if (Cancelled(cancel)) {
            // A cancel keeps the totals summed over the deals done so far.
            break;
        }
        ++totals.deals;
        LayoutPosition p = start;
        p.hands = hands;
        // With nothing playable the only outcome is a pass, scored at kPassBit.
        if (playable == 0) {
            totals.total[kPassBit] += LayoutOutcome(p, kPassBit, side, kPassBit, modelSeats);
        }
        for (CardBits b = playable; b != 0; b &= b - 1) {
            totals.total[LowestBit(b)] += LayoutOutcome(p, LowestBit(b), side, kPassBit, modelSeats);
        }
    }
    return totals;
}

int16_t ExpertPlayer::LayoutSlot(const GameState& s, int seat) {
    const CardBitMap map(s, true);
    const SeatView view = LayoutSeatView(s, seat, map);
    // Playable cards are the seat's own cards that fit the layout laid so far.
    const CardBits playable = view.own & FittingCards(view.played);
    // Gives the hand slot holding the card of that bit, not the card id; -1 when no slot in use
    // holds it.
    auto slotOf = [&](int bit) -> int16_t {
        for (int16_t slot = 0; slot <= kLastHandSlot; ++slot) {
            const CardRecord& card = s.Hand[seat][slot];
            if (card.InUse && map.BitOf(card.Card) == bit) {
                return slot;
            }
        }
        return -1;
    };
    // -1 means a pass: nothing in hand fits.
    if (playable == 0) {
        return -1;
    }
    if (CountBits(playable) == 1) {
        return slotOf(LowestBit(playable));
    }
    const Totals totals = LayoutTotals(s, seat, playable, nullptr);
    // The highest reward; ties go to the lower hand slot.
    int16_t choice = -1;
    double best = 0;
    for (int16_t slot = 0; slot <= kLastHandSlot; ++slot) {
        const CardRecord& card = s.Hand[seat][slot];
        if (!card.InUse || (playable & Bit(map.BitOf(card.Card))) == 0) {
            continue;
        }
        const double value = totals.total[map.BitOf(card.Card)];
        if (choice < 0 || value > best) {
            choice = slot;
            best = value;
        }
    }
    return choice;
}

namespace {

// The layout choices in the order the decision weighs them: the hand slots' order, or the one pass.
std::vector<std::pair<int16_t, int>> LayoutChoices(const GameState& s, int seat, const CardBitMap& map,
                                                   CardBits playable, int passBit) {
    std::vector<std::pair<int16_t, int>> choices;
    if (playable == 0) {
        // A pass is reported as kPassNote and scored at the pass bit.
        choices.emplace_back(kPassNote, passBit);
        return choices;
    }
    for (int16_t slot = 0; slot <= kLastHandSlot; ++slot) {
        const CardRecord& card = s.Hand[seat][slot];
        if (card.InUse && (playable & Bit(map.BitOf(card.Card))) != 0) {
            choices.emplace_back(card.Card, map.BitOf(card.Card));
        }
    }
    return choices;
}

}  // namespace

std::vector<ChoiceWorth> ExpertPlayer::LayoutCardWorths(const GameState& s, int seat,
                                                        const std::atomic<bool>* cancel) {
    const CardBitMap map(s, true);
    const SeatView view = LayoutSeatView(s, seat, map);
    const CardBits playable = view.own & FittingCards(view.played);
    const Totals totals = LayoutTotals(s, seat, playable, cancel);
    std::vector<ChoiceWorth> worths;
    for (const auto& [card, bit] : LayoutChoices(s, seat, map, playable, kPassBit)) {
        // Rewards are kept as they are, since a higher reward is already better here.
        worths.push_back({card, totals.total[bit] / std::max(1, totals.deals)});
    }
    return worths;
}

std::vector<ChoiceWorth> ExpertPlayer::LayoutCardHindsight(const GameState& s, int seat) {
    const CardBitMap map(s, true);
    const SeatView view = LayoutSeatView(s, seat, map);
    const CardBits playable = view.own & FittingCards(view.played);
    LayoutPosition start = LayoutStart(s, seat, view.played);
    start.hands = OpenHands(s, map);
    const int side = SideMask(s, seat);
    const int modelSeats = settings_.layoutByModel ? ~side & 15 : 0;
    std::vector<ChoiceWorth> worths;
    for (const auto& [card, bit] : LayoutChoices(s, seat, map, playable, kPassBit)) {
        // Each choice is played out once from the real hands.
        worths.push_back({card, static_cast<double>(LayoutOutcome(start, bit, side, kPassBit, modelSeats))});
    }
    return worths;
}

ExpertPlayer::Totals ExpertPlayer::ContractTotals(const GameState& s, int seat,
                                                  const std::vector<int16_t>& open,
                                                  const std::atomic<bool>* cancel) {
    const int side = SideMask(s, seat);
    const bool partnership = s.Options.Partnership;
    const CardBitMap trickMap(s, false);
    const CardBitMap layoutMap(s, true);
    // A fresh view: the contract is chosen on the dealt hand, so nothing is played or excluded and
    // every seat holds kHandCards.
    SeatView view;
    view.seat = seat;
    view.own = trickMap.Of(HeldBy(s, seat));
    view.counts.fill(kHandCards);
    ExpertRandom random(DecisionSeed(s, seat));
    Totals totals;
    auto& cost = totals.total;
    std::vector<std::array<CardBits, kSeats>> deals;
    deals.reserve(static_cast<size_t>(settings_.contractSamples));
    // The same deals serve every open contract, so the costs differ by contract rather than by
    // draw.
    for (int i = 0; i < settings_.contractSamples; ++i) {
        std::array<CardBits, kSeats> hands{};
        if (!SampleDeal(view, random, hands)) {
            break;
        }
        deals.push_back(hands);
    }
    totals.deals = static_cast<int>(deals.size());
    const int leader = WrapSeat(seat + 1);  // the seat after the chooser plays first
    const int modelSeats = settings_.opponentsByModel ? ~side & 15 : 0;
    for (int16_t contract : open) {
        if (Cancelled(cancel)) {
            break;
        }
        if (contract == kLayoutContract) {
            for (const auto& hands : deals) {
                LayoutPosition p = LayoutDeal(hands, trickMap, layoutMap, leader);
                PlayOutLayout(p);
                // A layout reward lowers the cost.
                cost[contract] -= SideReward(p, side);
            }
            continue;
        }
        const TrickRules rules = RulesForContract(contract, trickMap);
        // One contract's rules per table: positions of two contracts must not meet in it.
        if (settings_.contractExactCards > 0) {
            solver_.Reset(side, partnership, settings_.opponentsByPolicy, settings_.opponentsByModel);
        }
        for (const auto& hands : deals) {
            TrickPosition p;
            p.hands = hands;
            p.leader = static_cast<int8_t>(leader);
            // A fresh contract: nothing on the table and every penalty card still to take.
            p.penaltyLeft = rules.penalty;
            cost[contract] +=
                FinishPlay(p, rules, partnership, side, settings_.contractExactCards, modelSeats, solver_);
        }
    }
    return totals;
}

int16_t ExpertPlayer::Contract(const GameState& s, int seat) {
    const std::vector<int16_t> open = OpenContracts(s, seat);
    // With no contract open, kTricks is returned; a single open contract needs no sampling.
    if (open.empty()) {
        return kTricks;
    }
    if (open.size() == 1) {
        return open.front();
    }
    const Totals totals = ContractTotals(s, seat, open, nullptr);
    // The contract where the hand does best against what the contract costs an average hand.
    int16_t choice = open.front();
    double best = 0;
    bool first = true;
    for (int16_t contract : open) {
        const double advantage =
            totals.total[contract] / settings_.contractSamples - AverageCost(contract, s);
        if (first || advantage < best) {
            choice = contract;
            best = advantage;
            first = false;
        }
    }
    return choice;
}

std::vector<ChoiceWorth> ExpertPlayer::ContractWorths(const GameState& s, int seat,
                                                      const std::atomic<bool>* cancel) {
    const std::vector<int16_t> open = OpenContracts(s, seat);
    const Totals totals = ContractTotals(s, seat, open, cancel);
    std::vector<ChoiceWorth> worths;
    for (int16_t contract : open) {
        // The decision's own measure, turned to points: the side's costs below zero.
        worths.push_back(
            {contract, -(totals.total[contract] / settings_.contractSamples - AverageCost(contract, s))});
    }
    return worths;
}

std::vector<ChoiceWorth> ExpertPlayer::ContractHindsight(const GameState& s, int seat) {
    const int side = SideMask(s, seat);
    const bool partnership = s.Options.Partnership;
    const CardBitMap trickMap(s, false);
    const CardBitMap layoutMap(s, true);
    // The real hands score each open contract once, against the same average cost that Contract
    // uses.
    const std::array<CardBits, kSeats> hands = OpenHands(s, trickMap);
    const int leader = WrapSeat(seat + 1);
    const int modelSeats = settings_.opponentsByModel ? ~side & 15 : 0;
    std::vector<ChoiceWorth> worths;
    for (int16_t contract : OpenContracts(s, seat)) {
        double cost = 0;
        if (contract == kLayoutContract) {
            LayoutPosition p = LayoutDeal(hands, trickMap, layoutMap, leader);
            PlayOutLayout(p);
            cost = -SideReward(p, side);
        } else {
            const TrickRules rules = RulesForContract(contract, trickMap);
            // Reset for every trick contract, since each contract has its own rules.
            solver_.Reset(side, partnership, settings_.opponentsByPolicy, settings_.opponentsByModel);
            TrickPosition p;
            p.hands = hands;
            p.leader = static_cast<int8_t>(leader);
            p.penaltyLeft = rules.penalty;
            cost = FinishPlay(p, rules, partnership, side, settings_.contractExactCards, modelSeats, solver_);
        }
        // The relative cost is negated, as in ContractWorths.
        worths.push_back({contract, -(cost - AverageCost(contract, s))});
    }
    return worths;
}
