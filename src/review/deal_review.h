#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "cards/game_state.h"

// The review of a deal the player has just played: what was dealt, what was played, and for each of
// the player's decisions what it cost against the best choice, on what the player knew then and with
// every hand open. Plain data; the recorder fills it from the table, the reviewer's thread adds the
// figures, the table draws them.

enum class DecisionKind : uint8_t { Contract, TrickCard, LayoutCard };

// One decision of the player's (seat 0), with the table exactly as it stood when it was asked.
struct PlayerDecision {
    DecisionKind kind = DecisionKind::TrickCard;
    std::shared_ptr<const GameState> before;
    int16_t chosen = -1;  // the contract (1..5), or the card id played; kPassNote for a pass
    int playIndex = -1;   // the card's place in DealRecord::plays; -1 for the contract choice
};

// One deal as the table saw it, from the deal to the score.
struct DealRecord {
    uint64_t id = 0;             // counts the deals recorded in this run, from 1
    int16_t contractNumber = 0;  // how many contracts were played before this one in the match
    int16_t contract = 0;        // 1..5
    int16_t chooser = 0;         // the seat that chose the contract
    bool partnership = false;
    std::array<std::vector<int16_t>, kSeats> dealtHands;  // card ids as dealt (in id order)
    std::vector<PlayNote> plays;                          // every turn of the deal in order
    std::vector<PlayerDecision> decisions;                // the player's, in order
    // The deal's points per seat, the game's DealScore: penalties below zero, layout rewards above (the
    // score sheet prints each with the other sign, as points against the seat).
    std::array<int16_t, kSeats> dealScore{};
};

// What one choice is worth to the player (or the player's side in partnership): the points at the end
// of the deal as the score sheet counts them (penalties below zero), averaged over the deals that agree
// with what the player knew, and on the real deal with every hand open.
struct ChoiceValue {
    int16_t choice = -1;  // as PlayerDecision::chosen
    double known = 0;
    double hindsight = 0;
};

struct DecisionReview {
    std::vector<ChoiceValue> choices;  // every choice the rules allowed
    int16_t bestKnown = -1;            // the best choice on what the player knew
    int16_t bestHindsight = -1;        // the best with every hand open
    double costKnown = 0;              // best minus chosen, never below zero: points given away
    double costHindsight = 0;
};

// How far the review of one deal has got: one entry per PlayerDecision, empty while it is analysed.
struct DealReviewStatus {
    std::vector<std::optional<DecisionReview>> decisions;
    bool complete = false;  // every decision has its figures
    // The player's (side's) points in the deal, and the same plus every cost on what was known.
    double points = 0;
    double bestOnKnowledge = 0;
};
