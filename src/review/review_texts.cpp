#include "review/review_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "flow/contract_names.h"
#include "i18n/translation.h"
#include "review/review_view.h"

namespace {

bool IsLayout(const DealRecord& deal) {
    return deal.contract == kLayoutContract;
}

// Points as the score sheet prints them: penalties positive, the layout contract's rewards negative.
std::string SheetPoints(double dealScore) {
    return ReviewFigure(-dealScore);
}

std::string Header(const DealRecord& deal, int step, int dealIndex, int dealCount) {
    const std::string deal1 = std::to_string(dealIndex + 1);
    const std::string deals = std::to_string(dealCount);
    const std::string contract = ContractName(deal.contract);
    if (step <= 0) {
        // TRANSLATORS: the review's header over the hands as dealt: which of the kept deals ("2/5") and
        // its contract. Shown on one line of at most 46 characters.
        return FillText(Tr("Deal {deal}/{deals}  {contract}  as dealt"),
                        {{"deal", deal1}, {"deals", deals}, {"contract", contract}});
    }
    const std::string steps = std::to_string(ReviewStepCount(deal));
    if (IsLayout(deal)) {
        // TRANSLATORS: the review's header in the layout contract: which of the kept deals ("2/5"), the
        // contract, and which turn of the deal is shown ("14/40"). At most 46 characters.
        return FillText(Tr("Deal {deal}/{deals}  {contract}  turn {turn}/{turns}"),
                        {{"deal", deal1},
                         {"deals", deals},
                         {"contract", contract},
                         {"turn", std::to_string(step)},
                         {"turns", steps}});
    }
    // TRANSLATORS: the review's header in a trick contract: which of the kept deals ("2/5"), the
    // contract, and which trick is shown ("3/13"). At most 46 characters.
    return FillText(Tr("Deal {deal}/{deals}  {contract}  trick {trick}/{tricks}"),
                    {{"deal", deal1},
                     {"deals", deals},
                     {"contract", contract},
                     {"trick", std::to_string(step)},
                     {"tricks", steps}});
}

void ContractLines(const PlayerDecision& decision, const DecisionReview* review,
                   std::vector<std::string>& lines) {
    const std::string chosen = ContractName(decision.chosen);
    if (review == nullptr) {
        // TRANSLATORS: the review of the player's contract choice while its figures are worked out; the
        // review wraps its lines to 46 characters.
        lines.push_back(FillText(Tr("You chose {contract}: analysing..."), {{"contract", chosen}}));
        return;
    }
    if (!CostShown(review->costKnown) || review->bestKnown == decision.chosen) {
        // TRANSLATORS: the review of the player's contract choice when the computer's strongest player
        // (the Expert) would have chosen the same; wrapped to 46 characters a line.
        lines.push_back(FillText(Tr("You chose {contract}, as the Expert would"), {{"contract", chosen}}));
        return;
    }
    // TRANSLATORS: the review of the player's contract choice against the one the computer's strongest
    // player (the Expert) estimates best, and how many points better that one is by its estimate;
    // wrapped to 46 characters a line.
    lines.push_back(FillText(Tr("You chose {contract}; the Expert's choice: {best}, {points} better"),
                             {{"contract", chosen},
                              {"best", ContractName(review->bestKnown)},
                              {"points", ReviewFigure(review->costKnown)}}));
}

void PlayLines(const PlayerDecision& decision, const DecisionReview* review,
               std::vector<std::string>& lines) {
    const bool pass = decision.chosen == kPassNote;
    if (review == nullptr) {
        // TRANSLATORS: the review of the player's card (or pass) at this step while its figures are
        // worked out; wrapped to 46 characters a line.
        lines.push_back(pass ? Tr("Your pass: analysing...") : Tr("Your card: analysing..."));
        return;
    }
    if (CostShown(review->costKnown)) {
        const std::string points = ReviewFigure(review->costKnown);
        lines.push_back(
            pass
                // TRANSLATORS: what the player's pass cost against the best choice on what the
                // player knew then (the computer's sampled estimate); wrapped to 46 characters.
                ? FillText(Tr("Your pass gave away {points} on what you knew"), {{"points", points}})
                // TRANSLATORS: what the player's card cost against the best card on what the
                // player knew then (the computer's sampled estimate); wrapped to 46 characters.
                : FillText(Tr("Your card gave away {points} on what you knew"), {{"points", points}}));
    } else {
        // TRANSLATORS: the player's card (or pass) was as good as any on what the player knew; wrapped to
        // 46 characters a line.
        lines.push_back(pass ? Tr("Your pass was the best on what you knew")
                             : Tr("Your card was the best on what you knew"));
    }
    if (CostShown(review->costHindsight)) {
        // TRANSLATORS: the same cost with every hand open, which the player could not know (hindsight);
        // wrapped to 46 characters a line.
        lines.push_back(FillText(Tr("With all hands open: {points} (hindsight)"),
                                 {{"points", ReviewFigure(review->costHindsight)}}));
    } else {
        // TRANSLATORS: with every hand open the player's choice was the best too; wrapped to 46 characters.
        lines.push_back(Tr("With all hands open: the best (hindsight)"));
    }
}

std::string Summary(const DealRecord& deal, const DealReviewStatus& status) {
    const std::string points = SheetPoints(status.points);
    if (!status.complete) {
        return deal.partnership
                   // TRANSLATORS: the review's summary while some figures are still worked out; the
                   // points as the score sheet shows them. Wrapped to 46 characters a line.
                   ? FillText(Tr("Your side took {points} points; analysing..."), {{"points", points}})
                   : FillText(Tr("You took {points} points; analysing..."), {{"points", points}});
    }
    // Each cost is an average over the deals that agree with what the player knew, so their sum can
    // exceed the penalties taken; no play takes fewer than none, so in a penalty contract the best
    // shown is at most nothing taken. (The layout contract's rewards have no such bound.)
    const double bestScore = !IsLayout(deal) ? std::min(status.bestOnKnowledge, 0.0) : status.bestOnKnowledge;
    const std::string best = SheetPoints(bestScore);
    return deal.partnership
               // TRANSLATORS: the review's summary in partnership: the side's points in the deal, and what
               // the best play on what the player knew averages. Wrapped to 46 characters a line.
               ? FillText(
                     Tr("Your side took {points} points; the best play on what you knew averages {best}"),
                     {{"points", points}, {"best", best}})
               // TRANSLATORS: the review's summary: the player's points in the deal as the score sheet
               // shows them, and what the best play on what the player knew averages. Wrapped to 46
               // characters a line.
               : FillText(Tr("You took {points} points; the best play on what you knew averages {best}"),
                          {{"points", points}, {"best", best}});
}

}  // namespace

std::string ReviewFigure(double value) {
    const double tenths = std::round(value * 10.0);
    if (tenths == 0.0) {
        return "0";
    }
    std::array<char, 32> text{};
    if (std::fmod(tenths, 10.0) == 0.0) {
        std::snprintf(text.data(), text.size(), "%.0f", tenths / 10.0);
    } else {
        std::snprintf(text.data(), text.size(), "%.1f", tenths / 10.0);
    }
    return text.data();
}

bool CostShown(double cost) {
    // Below this the cost rounds to nothing on the review's one decimal.
    return cost >= 0.05;
}

std::optional<size_t> ReviewDecisionAt(const DealRecord& deal, int step) {
    for (size_t i = 0; i < deal.decisions.size(); ++i) {
        const PlayerDecision& decision = deal.decisions[i];
        if (step <= 0) {
            if (decision.kind == DecisionKind::Contract) {
                return i;
            }
            continue;
        }
        if (decision.kind == DecisionKind::Contract || decision.playIndex < 0) {
            continue;
        }
        const int first = IsLayout(deal) ? step - 1 : (step - 1) * kSeats;
        const int last = IsLayout(deal) ? step : step * kSeats;
        if (decision.playIndex >= first && decision.playIndex < last) {
            return i;
        }
    }
    return std::nullopt;
}

const DecisionReview* ReadyReview(const DealReviewStatus& status, size_t decision) {
    if (decision >= status.decisions.size() || !status.decisions[decision].has_value()) {
        return nullptr;
    }
    return &*status.decisions[decision];
}

std::vector<std::string> ReviewLines(const DealRecord& deal, const DealReviewStatus& status, int step,
                                     int dealIndex, int dealCount) {
    std::vector<std::string> lines;
    const int shownStep = std::clamp(step, 0, ReviewStepCount(deal));
    lines.push_back(Header(deal, shownStep, dealIndex, dealCount));
    const std::optional<size_t> decision = ReviewDecisionAt(deal, shownStep);
    if (decision) {
        const PlayerDecision& asked = deal.decisions[*decision];
        const DecisionReview* review = ReadyReview(status, *decision);
        if (asked.kind == DecisionKind::Contract) {
            ContractLines(asked, review, lines);
        } else {
            PlayLines(asked, review, lines);
        }
    }
    if (shownStep == 0 || !decision) {
        // TRANSLATORS: under the review of a deal: the computer seats' cards are shown but not
        // reviewed. Wrapped to 46 characters a line.
        lines.push_back(Tr("The computer players' cards are not judged."));
    }
    lines.push_back(Summary(deal, status));
    return lines;
}
