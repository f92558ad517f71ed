/*
 * Turns one recorded decision into figures by asking an Expert player to value each allowed choice
 * twice, once on sampled deals and once with every hand open. ReviewDecision pairs the two lists,
 * picks the best of each and measures how far the chosen option fell short. Summarise then adds
 * those shortfalls to the player's points, so it belongs after the decisions' reviews are filled
 * in.
 */
#include "review/deal_analysis.h"

#include <algorithm>
#include <vector>

namespace {

// The first of the best values: ties go to the choice the Expert weighs first, as in its decisions.
template <typename Value>
int16_t BestChoice(const std::vector<ChoiceValue>& choices, Value value) {
    int16_t best = -1;
    double bestValue = 0;
    for (const ChoiceValue& c : choices) {
        // The first choice is always taken, and a strict greater-than keeps the earliest of equal
        // values; an empty list gives -1.
        if (best == -1 || value(c) > bestValue) {
            best = c.choice;
            bestValue = value(c);
        }
    }
    return best;
}

}  // namespace

DecisionReview ReviewDecision(const PlayerDecision& decision, const ExpertSettings& settings, uint64_t seed,
                              const std::atomic<bool>* cancel) {
    DecisionReview review;
    if (decision.before == nullptr) {
        return review;
    }
    const GameState& s = *decision.before;
    ExpertPlayer expert(seed, settings);
    std::vector<ChoiceWorth> known;
    std::vector<ChoiceWorth> hindsight;
    switch (decision.kind) {
        case DecisionKind::Contract:
            known = expert.ContractWorths(s, kHumanSeat, cancel);
            hindsight = expert.ContractHindsight(s, kHumanSeat);
            break;
        case DecisionKind::TrickCard:
            known = expert.TrickCardWorths(s, kHumanSeat, cancel);
            hindsight = expert.TrickCardHindsight(s, kHumanSeat);
            break;
        case DecisionKind::LayoutCard:
            known = expert.LayoutCardWorths(s, kHumanSeat, cancel);
            hindsight = expert.LayoutCardHindsight(s, kHumanSeat);
            break;
    }
    // The lists are paired by index, and the choice number comes from the known list; the shorter
    // list sets how many pairs there are.
    for (size_t i = 0; i < known.size() && i < hindsight.size(); ++i) {
        review.choices.push_back({known[i].choice, known[i].value, hindsight[i].value});
    }
    review.bestKnown = BestChoice(review.choices, [](const ChoiceValue& c) { return c.known; });
    review.bestHindsight = BestChoice(review.choices, [](const ChoiceValue& c) { return c.hindsight; });
    const auto value = [&](int16_t choice) {
        return std::find_if(review.choices.begin(), review.choices.end(),
                            [&](const ChoiceValue& c) { return c.choice == choice; });
    };
    const auto chosen = value(decision.chosen);
    // If the chosen option is not among the choices, both costs keep their defaults.
    if (chosen != review.choices.end()) {
        // A cost is never negative: a best known value of 12 against a chosen 9 costs 3.
        review.costKnown = std::max(0.0, value(review.bestKnown)->known - chosen->known);
        review.costHindsight = std::max(0.0, value(review.bestHindsight)->hindsight - chosen->hindsight);
    }
    return review;
}

double PlayerPoints(const DealRecord& deal) {
    double points = deal.dealScore[kHumanSeat];
    if (deal.partnership) {
        // The partner sits two seats on, wrapped around the table.
        points += deal.dealScore[WrapSeat(kHumanSeat + 2)];
    }
    return points;
}

void Summarise(const DealRecord& deal, DealReviewStatus& status) {
    status.points = PlayerPoints(deal);
    status.bestOnKnowledge = status.points;
    status.complete = true;
    for (const auto& review : status.decisions) {
        // A decision without its review adds no cost and marks the summary incomplete.
        if (review) {
            status.bestOnKnowledge += review->costKnown;
        } else {
            status.complete = false;
        }
    }
}
