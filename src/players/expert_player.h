#pragma once

#include <cstdint>

#include <array>
#include <atomic>
#include <vector>

#include "players/deal_sampler.h"
#include "players/seat_player.h"
#include "players/trick_search.h"

// How hard the expert players think. The counts are fixed, not timed, so a decision depends only on
// the state and the seed.
struct ExpertSettings {
    int trickSamples = 160;         // deals sampled per trick card, a first round
    int trickSamplesMost = 480;     // more rounds, up to this many deals, while the best cards are too close
    double closeDeviations = 2.0;   // how many standard errors of their difference count as too close
    int exactCards = 20;            // from this many cards left in the hands the rest is searched exactly
    int exactCardsTricks = 20;      // the same in Tricks, where every trick counts and the search is wider
    int layoutSamples = 120;        // deals sampled per layout card
    int contractSamples = 300;      // deals sampled per contract choice
    bool opponentsByPolicy = true;  // the exact search lets the other seats play the policy's card
    int contractExactCards = 0;     // from this many cards left a contract's playout is searched exactly
    bool opponentsByModel = true;   // the other seats play ModelMove in the playouts and the search
    bool sideByModel = false;       // the seat's own side plays ModelMove in the playouts too
    int inferencePool = 4;  // with the model: up to this many times trickSamples deals drawn, the ones whose
                            // other seats' plays the model explains best kept
    bool choiceInference = true;  // a modelled seat chose the contract as the computer seats choose
    int choicePool = 4;           // then this many times more deals may be drawn
    bool layoutByModel = true;    // in layout playouts the other seats lay the model's card
    int repairSteps = 60;         // exchanges of hidden cards that mend a drawn deal the model cannot explain
};

// What one allowed choice is worth to the deciding seat's side: the points of the deal as the score
// sheet counts them (penalties below zero, the layout contract's rewards above), so higher is better.
// For a contract, the points against what that contract costs an average hand.
struct ChoiceWorth {
    int16_t choice = -1;  // the card id (kPassNote for a pass in the layout contract), or the contract 1..5
    double value = 0;
};

// The expert computer players: each decision samples the hidden hands that agree with what the seat
// has seen, plays every candidate out on every sample (searching the end of the play exactly) and
// takes the one that costs the seat, or its side, least on average. Random numbers come from a
// generator seeded per decision from `seed` and the state, never from the game's stream.
class ExpertPlayer final : public SeatPlayer {
public:
    explicit ExpertPlayer(uint64_t seed, ExpertSettings settings = {});

    int16_t Contract(const GameState& s, int seat) override;
    int16_t TrickCard(const GameState& s, int seat) override;
    int16_t LayoutSlot(const GameState& s, int seat) override;

    // How many sampled deals the last trick card was judged on (none when only one card could be played).
    int DealsJudged() const { return dealsJudged_; }

    // The seed of the decision's own generator: the player's seed and the decision's facts.
    uint64_t DecisionSeed(const GameState& s, int seat) const;

    // Every allowed choice of the decision `seat` faces in `s`, valued on what the seat knows: averaged
    // over the very deals the decision itself samples (same seed, same deals), so the best of them is
    // the Expert's choice (ties to the choice it would take). Also when there is only one choice.
    // `cancel`, when given and set, ends the work early; the answer is then to be thrown away.
    std::vector<ChoiceWorth> TrickCardWorths(const GameState& s, int seat,
                                             const std::atomic<bool>* cancel = nullptr);
    std::vector<ChoiceWorth> LayoutCardWorths(const GameState& s, int seat,
                                              const std::atomic<bool>* cancel = nullptr);
    std::vector<ChoiceWorth> ContractWorths(const GameState& s, int seat,
                                            const std::atomic<bool>* cancel = nullptr);

    // The same choices valued in hindsight: on the real deal, every hand open (all four are in `s`),
    // by the same play-out and exact search.
    std::vector<ChoiceWorth> TrickCardHindsight(const GameState& s, int seat);
    std::vector<ChoiceWorth> LayoutCardHindsight(const GameState& s, int seat);
    std::vector<ChoiceWorth> ContractHindsight(const GameState& s, int seat);

private:
    // Sums over the sampled deals, the decisions' own measure: penalty points by card bit (trick play),
    // rewards by card bit (layout play; kPassBit for a pass), or costs by contract.
    struct Totals {
        std::array<double, kCards + 1> total{};
        int deals = 0;
    };
    static constexpr int kPassBit = kCards;
    Totals TrickTotals(const GameState& s, int seat, CardBits legal, const std::atomic<bool>* cancel);
    Totals LayoutTotals(const GameState& s, int seat, CardBits playable, const std::atomic<bool>* cancel);
    Totals ContractTotals(const GameState& s, int seat, const std::vector<int16_t>& open,
                          const std::atomic<bool>* cancel);

    // The deals a layout card is judged on.
    std::vector<std::array<CardBits, kSeats>> LayoutDeals(const GameState& s, const SeatView& view,
                                                          const CardBitMap& map, int side,
                                                          ExpertRandom& random) const;
    // The deals a trick card is judged on.
    std::vector<std::array<CardBits, kSeats>> TrickDeals(const GameState& s, const SeatView& view,
                                                         const CardBitMap& map, const TrickRules& rules,
                                                         int modelSeats, ExpertRandom& random) const;

    uint64_t seed_;
    ExpertSettings settings_;
    int dealsJudged_ = 0;
    TrickSolver solver_;
};

// Everything an expert decision of `seat` reads from the state, as one number: the seat, the contract
// and how many were played, the options that change the play, the seat's hand (slots and held order),
// the deal's play log, the trick on the table, the layout's next finishing code and every seat's notes
// (finishing code, contracts chosen, King lead signal). The decision's seed and the worker thread's
// answer key are both made from it, so two states that can get different answers never share a key.
uint64_t DecisionFacts(const GameState& s, int seat);

// The seats whose points the seat plays for, as a mask: itself, and in partnership its partner too.
int SideMask(const GameState& s, int seat);
