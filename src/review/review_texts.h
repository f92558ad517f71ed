#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "review/deal_review.h"

// The review's words: the header, the verdict on the player's decision at the step, the contract
// choice, the summary. Each line is a whole sentence in the player's language; the drawing wraps it to
// its room, the spoken review reads the same lines.

// A figure as the review prints it: one decimal at most, none when whole ("4", "2.5", "-12").
std::string ReviewFigure(double value);

// Whether a cost shows as more than nothing: a choice that costs less is as good as the best.
bool CostShown(double cost);
// A card of the player's that gave away this much on what the player knew is marked as costly.
inline constexpr double kCostFramed = 0.5;

// The player's decision that a step shows (its index in DealRecord::decisions): at step 0 the contract
// choice, at a trick's step the player's card in it, at a layout turn the player's card or pass.
std::optional<size_t> ReviewDecisionAt(const DealRecord& deal, int step);

// A decision's figures, when they are ready.
const DecisionReview* ReadyReview(const DealReviewStatus& status, size_t decision);

// The lines of the review at a step, top to bottom: the header, what the step's decision cost (or
// "analysing..." while its figure is not ready), at step 0 the contract choice, the note that the
// computer players' cards are not judged where no card of the player's is, and the summary last.
// `dealIndex` counts the kept deals from 0 (the oldest) up to `dealCount`.
std::vector<std::string> ReviewLines(const DealRecord& deal, const DealReviewStatus& status, int step,
                                     int dealIndex, int dealCount);
