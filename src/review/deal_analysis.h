#pragma once

#include <atomic>
#include <cstdint>

#include "players/expert_player.h"
#include "review/deal_review.h"

// The figures of the review, worked out by the Expert's own search: every choice the rules allowed the
// player, valued on what the player knew (the Expert's sampled deals) and with every hand open.

// One decision of the player's. `seed` seeds the Expert's generator as it seeds its own decisions: the
// same seed, the same figures. `cancel`, when set, ends the work early; the answer is then to be thrown
// away.
DecisionReview ReviewDecision(const PlayerDecision& decision, const ExpertSettings& settings, uint64_t seed,
                              const std::atomic<bool>* cancel = nullptr);

// The player's (side's) points in the deal, as `DealRecord::dealScore` counts them.
double PlayerPoints(const DealRecord& deal);

// The summary of the status: the player's points, and the same plus every cost on what was known;
// `complete` when every decision has its figures.
void Summarise(const DealRecord& deal, DealReviewStatus& status);
