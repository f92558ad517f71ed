// The review's words: its figures rounded as the score sheet would print them, the decision each step
// shows, the verdict on the player's card while its figure is worked out and once it is ready, the
// contract choice, and the summary's numbers, which are the status's.

#include "review/review_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "recorded_matches.h"
#include "review/deal_analysis.h"
#include "review/deal_reviewer.h"
#include "review/review_view.h"

namespace {

// Matches a whole line exactly, not a part of one.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Joins the lines with " | " so that a failure message shows the whole text on one line.
std::string AllLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + " | ";
    }
    return all;
}

// The matches the tests read: each played once.
const std::vector<RecordedDeal>& Match(bool partnership) {
    // Static locals: each match is recorded once, on the first call, and every test shares it; the
    // fixed seeds give the same deals on each run.
    static const auto alone = RecordMatch(7, false);
    static const auto sides = RecordMatch(19, true);
    return partnership ? sides : alone;
}

// Returns the first deal of that contract in the order it was played. Throwing when the match has
// none makes the calling test fail rather than read an empty record.
const DealRecord& FirstDealOf(int contract, bool partnership = false) {
    for (const RecordedDeal& deal : Match(partnership)) {
        if (deal.record->contract == contract) {
            return *deal.record;
        }
    }
    throw std::runtime_error("no deal of contract " + std::to_string(contract));
}

// A status with every decision ready at the given costs.
DealReviewStatus FixedStatus(const DealRecord& deal, double costKnown, double costHindsight) {
    // Each decision's best card, on knowledge and in hindsight, is the card chosen, so only the
    // two costs vary between statuses. Summarise then fills in the points and the best figure from
    // the deal and these costs.
    DealReviewStatus status;
    for (const PlayerDecision& decision : deal.decisions) {
        DecisionReview review;
        review.bestKnown = decision.chosen;
        review.bestHindsight = decision.chosen;
        review.costKnown = costKnown;
        review.costHindsight = costHindsight;
        status.decisions.emplace_back(review);
    }
    status.complete = true;
    Summarise(deal, status);
    return status;
}

TEST(ReviewTexts, FiguresHaveOneDecimalAtMostAndNoneWhenWhole) {
    struct Case {
        double value;
        const char* text;
    };
    // One decimal at most, with a trailing ".0" dropped: 2.04 gives "2", 13.26 gives "13.3", -1.55
    // gives "-1.6", and -0.04 rounds to "0" with no minus sign.
    const Case cases[] = {{0, "0"},        {4, "4"},     {2.5, "2.5"}, {2.04, "2"},
                          {0.04, "0"},     {-0.04, "0"}, {-12, "-12"}, {13.26, "13.3"},
                          {-1.55, "-1.6"}, {0.96, "1"},  {130, "130"}, {-159.34, "-159.3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReviewFigure(c.value), c.text) << c.value;
    }
}

TEST(ReviewTexts, EachStepShowsThePlayersDecisionInIt) {
    for (const bool partnership : {false, true}) {
        for (const RecordedDeal& recorded : Match(partnership)) {
            const DealRecord& deal = *recorded.record;
            SCOPED_TRACE("deal " + std::to_string(deal.id) + " contract " + std::to_string(deal.contract));
            // Step 0 names a decision only when seat 0 chose the contract and that choice is the
            // deal's first decision.
            const std::optional<size_t> atStart = ReviewDecisionAt(deal, 0);
            EXPECT_EQ(atStart.has_value(), deal.chooser == 0 && !deal.decisions.empty() &&
                                               deal.decisions.front().kind == DecisionKind::Contract);
            if (atStart) {
                EXPECT_EQ(deal.decisions[*atStart].kind, DecisionKind::Contract);
            }
            size_t named = 0;
            for (int step = 1; step <= ReviewStepCount(deal); ++step) {
                const std::optional<size_t> at = ReviewDecisionAt(deal, step);
                // The plays the step adds to the table.
                const size_t from = PlaysShownAt(deal, step - 1);
                const size_t to = PlaysShownAt(deal, step);
                bool playersTurn = false;
                for (size_t i = from; i < to; ++i) {
                    playersTurn = playersTurn || deal.plays[i].seat == 0;
                }
                ASSERT_EQ(at.has_value(), playersTurn) << "step " << step;
                if (at) {
                    const PlayerDecision& decision = deal.decisions[*at];
                    // The named decision's playIndex lies in the step's range, and the play
                    // recorded there is seat 0's, with the card the decision chose.
                    ASSERT_GE(decision.playIndex, static_cast<int>(from));
                    ASSERT_LT(decision.playIndex, static_cast<int>(to));
                    EXPECT_EQ(deal.plays[static_cast<size_t>(decision.playIndex)].seat, 0);
                    EXPECT_EQ(deal.plays[static_cast<size_t>(decision.playIndex)].card, decision.chosen);
                    ++named;
                }
            }
            // Every card decision is shown at one step.
            const auto cards =
                std::count_if(deal.decisions.begin(), deal.decisions.end(),
                              [](const PlayerDecision& d) { return d.kind != DecisionKind::Contract; });
            // Contract choices appear only at step 0, so the steps naming a decision must match
            // the card decisions one for one.
            EXPECT_EQ(named, static_cast<size_t>(cards));
        }
    }
}

TEST(ReviewTexts, TheCardsVerdictWaitsForItsFigureThenGivesBothCosts) {
    // Contract 1 is Tricks, as the header below shows; step 3 must be one where the player played
    // a card.
    const DealRecord& deal = FirstDealOf(1);
    const int step = 3;
    ASSERT_TRUE(ReviewDecisionAt(deal, step).has_value());
    struct Case {
        const char* name;
        DealReviewStatus status;
        std::vector<std::string> expected;
    };
    // An empty status has no figures, so the verdict and the summary both wait, and its points are
    // 0. A known cost of 0.01 still reads as the best, while its hindsight cost of 4 is printed.
    // Only a zero hindsight cost reads as "the best".
    const std::vector<Case> cases{
        {"not analysed", DealReviewStatus{}, {"Your card: analysing...", "You took 0 points; analysing..."}},
        {"costly",
         FixedStatus(deal, 2.5, 13),
         {"Your card gave away 2.5 on what you knew", "With all hands open: 13 (hindsight)"}},
        {"free on what was known",
         FixedStatus(deal, 0.01, 4),
         {"Your card was the best on what you knew", "With all hands open: 4 (hindsight)"}},
        {"free",
         FixedStatus(deal, 0, 0),
         {"Your card was the best on what you knew", "With all hands open: the best (hindsight)"}},
    };
    for (const Case& c : cases) {
        // The last two arguments are a zero-based deal index and a deal count: 1 and 4 give "Deal
        // 2/4".
        const std::vector<std::string> lines = ReviewLines(deal, c.status, step, 1, 4);
        EXPECT_EQ(lines.front(), "Deal 2/4  Tricks  trick 3/13") << c.name;
        for (const std::string& line : c.expected) {
            EXPECT_TRUE(HasLine(lines, line)) << c.name << ": no \"" << line << "\" in " << AllLines(lines);
        }
        // A step where the player's card is judged never carries the note about the computer
        // players' cards.
        EXPECT_FALSE(HasLine(lines, "The computer players' cards are not judged.")) << c.name;
    }
}

TEST(ReviewTexts, TheStartShowsTheContractChoiceAndThatComputerCardsAreNotJudged) {
    // A deal whose contract the player chose.
    const DealRecord* chosen = nullptr;
    // Finds a deal whose contract the player chose, one where step 0 names a decision.
    for (const RecordedDeal& recorded : Match(false)) {
        if (ReviewDecisionAt(*recorded.record, 0)) {
            chosen = recorded.record.get();
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    const size_t index = *ReviewDecisionAt(*chosen, 0);
    const int16_t mine = chosen->decisions[index].chosen;
    // Any contract other than the player's: 3, or 2 when the player chose 3.
    const int16_t other = static_cast<int16_t>(mine == 3 ? 2 : 3);
    // Indexed by contract number, with index 0 unused, matching the names the headers print.
    const char* names[] = {"", "Tricks", "Diamonds", "Queens", "King", "Zarn"};

    DealReviewStatus status = FixedStatus(*chosen, 0, 0);
    // At step 0 the header ends "as dealt". With every cost zero and the best equal to the choice,
    // the line says the Expert would have chosen the same.
    std::vector<std::string> lines = ReviewLines(*chosen, status, 0, 0, 1);
    EXPECT_EQ(lines.front(), std::string("Deal 1/1  ") + names[chosen->contract] + "  as dealt");
    EXPECT_TRUE(HasLine(lines, std::string("You chose ") + names[mine] + ", as the Expert would"))
        << AllLines(lines);
    EXPECT_TRUE(HasLine(lines, "The computer players' cards are not judged.")) << AllLines(lines);

    // A different best choice costing 6.25 is printed as ReviewFigure rounds it, "6.3 better".
    status.decisions[index]->bestKnown = other;
    status.decisions[index]->costKnown = 6.25;
    lines = ReviewLines(*chosen, status, 0, 0, 1);
    EXPECT_TRUE(HasLine(lines, std::string("You chose ") + names[mine] +
                                   "; the Expert's choice: " + names[other] + ", 6.3 better"))
        << AllLines(lines);

    // An empty optional means this decision's figure is not ready yet, so the choice line waits.
    status.decisions[index].reset();
    lines = ReviewLines(*chosen, status, 0, 0, 1);
    EXPECT_TRUE(HasLine(lines, std::string("You chose ") + names[mine] + ": analysing..."))
        << AllLines(lines);
}

TEST(ReviewTexts, TheLayoutNamesItsTurnsAndLeavesTheComputersTurnsUnjudged) {
    // Contract 5 is the layout, Zarn: each step is one turn. A known cost of 1 is reported on
    // every step where the player moved, worded by whether the player laid a card or passed.
    const DealRecord& deal = FirstDealOf(5);
    const DealReviewStatus status = FixedStatus(deal, 1, 0);
    const int turns = ReviewStepCount(deal);
    for (int step = 1; step <= turns; ++step) {
        const std::vector<std::string> lines = ReviewLines(deal, status, step, 0, 2);
        // The deal index 0 of 2 gives "Deal 1/2"; the header counts turns rather than tricks.
        EXPECT_EQ(lines.front(),
                  "Deal 1/2  Zarn  turn " + std::to_string(step) + "/" + std::to_string(turns));
        const std::optional<size_t> at = ReviewDecisionAt(deal, step);
        const bool pass = at && deal.decisions[*at].chosen == kPassNote;
        EXPECT_EQ(HasLine(lines, "Your card gave away 1 on what you knew"), at && !pass) << step;
        EXPECT_EQ(HasLine(lines, "Your pass gave away 1 on what you knew"), pass) << step;
        EXPECT_EQ(HasLine(lines, "The computer players' cards are not judged."), !at) << step;
    }
}

// The summary's numbers are the status's, as the score sheet prints them (penalties positive), once
// every figure is in; "your side" in partnership.
TEST(ReviewTexts, TheSummaryGivesTheStatussPointsAndTheBestOnWhatWasKnown) {
    for (const bool partnership : {false, true}) {
        // Each reviewer is built from a seed alone, with the other settings left at their
        // defaults.
        DealReviewer reviewer(partnership ? 5 : 3);
        const auto& match = Match(partnership);
        for (size_t i = 0; i < 3; ++i) {
            reviewer.Submit(match[i].record);
        }
        reviewer.WaitUntilIdle();
        for (size_t i = 0; i < 3; ++i) {
            const DealRecord& deal = *match[i].record;
            const DealReviewStatus status = reviewer.Status(deal.id);
            ASSERT_TRUE(status.complete);
            const std::string who = partnership ? "Your side took " : "You took ";
            // The points are negated, so penalties print positive. Outside the layout, the best is
            // capped at 0 before negation, so it never shows a negative penalty.
            const std::string summary =
                who + ReviewFigure(-status.points) + " points; the best play on what you knew averages " +
                ReviewFigure(deal.contract == kLayoutContract ? -status.bestOnKnowledge
                                                              : -std::min(status.bestOnKnowledge, 0.0));
            // The summary is the last line at every step, step 0 included.
            for (int step = 0; step <= ReviewStepCount(deal); ++step) {
                const std::vector<std::string> lines = ReviewLines(deal, status, step, 0, 1);
                ASSERT_EQ(lines.back(), summary) << "step " << step;
            }
            // The points are the deal's as the sheet prints them.
            double points = 0;
            // The player's points are seat 0's score, plus seat 2's in partnership. They are
            // compared as printed, so a rounding difference below the printed decimal does not
            // fail the test.
            for (int seat = 0; seat < kSeats; ++seat) {
                points +=
                    seat == 0 || (partnership && seat == 2) ? deal.dealScore[static_cast<size_t>(seat)] : 0;
            }
            EXPECT_EQ(ReviewFigure(-status.points), ReviewFigure(-points));
            // Until every figure is in, the summary keeps the points but replaces the best with
            // "analysing...".
            DealReviewStatus partial = status;
            partial.complete = false;
            EXPECT_EQ(ReviewLines(deal, partial, 0, 0, 1).back(),
                      who + ReviewFigure(-status.points) + " points; analysing...");
        }
    }
}

// Each cost is an average over sampled deals, so their sum may pass the penalties taken: the best shown
// in a penalty contract is then nothing taken, never a negative penalty; the layout's rewards are not cut.
TEST(ReviewTexts, TheBestShownNeverTakesLessThanNothingInAPenaltyContract) {
    struct Case {
        int16_t contract;
        double points, best;
        const char* shown;
    };
    // In contract 1, a best of 4.7 is capped to 0. In contract 2, 3.5 is capped to 0, and -6.5
    // prints as 6.5. In the layout, 50 and 75 are only negated, giving -50 and -75.
    for (const Case& c :
         {Case{1, 0, 4.7, "You took 0 points; the best play on what you knew averages 0"},
          Case{2, -20, 3.5, "You took 20 points; the best play on what you knew averages 0"},
          Case{2, -20, -6.5, "You took 20 points; the best play on what you knew averages 6.5"},
          Case{kLayoutContract, 50, 75,
               "You took -50 points; the best play on what you knew averages -75"}}) {
        // Only the contract is set; the summary line at step 0 is checked against the status's
        // figures alone.
        DealRecord deal;
        deal.contract = c.contract;
        DealReviewStatus status;
        status.complete = true;
        status.points = c.points;
        status.bestOnKnowledge = c.best;
        EXPECT_EQ(ReviewLines(deal, status, 0, 0, 1).back(), c.shown) << c.contract;
    }
}

}  // namespace
