#pragma once

#include <array>
#include <span>

#include "players/deal_sampler.h"
#include "players/opponent_model.h"

// Sampled deals moved towards ones the model of the other seats explains. A deal drawn at random
// seldom explains every play seen once a contract is under way; drawing until one does would take
// too long, so a drawn deal is mended instead: two hidden cards change hands between two seats (each
// card one the other seat may hold), and the change is kept when it explains the seats' plays, and the
// contract's choice, no worse than before.

struct RepairRules {
    std::span<const SeenPlay> plays;  // the contract's plays so far
    const TrickRules* rules = nullptr;
    bool partnership = false;
    int modelSeats = 0;                    // the seats whose plays the model explains
    const ChoiceReader* choice = nullptr;  // when the chooser is modelled: reads its choice
    int chooser = 0;
    CardBits chooserPlayed = 0;       // the cards the chooser has played
    const CardBitMap* map = nullptr;  // the bits `choice` reads
};

// Changes `hands` (a deal drawn for `view`) by at most `steps` exchanges and returns what is left
// unexplained: the plays the model would not have made, and one more when the choice is not explained.
int RepairDeal(std::array<CardBits, kSeats>& hands, const SeatView& view, const RepairRules& rules,
               ExpertRandom& random, int steps);
