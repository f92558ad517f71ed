// The review's controls over recorded deals: opened at a contract's score by V or its button, stepped
// through a whole deal forward and back by keys and by mouse, the kept deals switched, closed by each of
// its keys and its button; and the table, run by the frame function on the input the controls leave it,
// neither ends the game on Esc nor starts the next deal while the review has the input.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/seams.h"
#include "flow/game_frame.h"
#include "recorded_matches.h"
#include "review/deal_reviews.h"
#include "review/review_view.h"

namespace {

using Deals = std::vector<std::shared_ptr<const DealRecord>>;

const std::vector<RecordedDeal>& Recorded() {
    static const std::vector<RecordedDeal> deals = RecordMatch(12, false);
    return deals;
}

// The first kKeptDeals deals, as the reviewer keeps them.
Deals Kept() {
    Deals deals;
    for (size_t i = 0; i < static_cast<size_t>(DealReviews::kKeptDeals); ++i) {
        deals.push_back(Recorded().at(i).record);
    }
    return deals;
}

InputSnapshot Keys(std::initializer_list<int> keys) {
    InputSnapshot input;
    for (int key : keys) {
        input.Keys[static_cast<size_t>(key)] = true;
    }
    return input;
}

InputSnapshot ClickAt(ReviewBox box) {
    InputSnapshot input;
    input.MouseX = box.x + box.w / 2;
    input.MouseY = box.y + box.h / 2;
    input.Buttons[0] = true;
    return input;
}

// A press: the input for one frame, then everything released for the next.
InputSnapshot Press(ReviewControls& controls, const InputSnapshot& input, const Deals& deals,
                    bool scoreShown = true) {
    const InputSnapshot table = controls.Use(input, deals, scoreShown);
    InputSnapshot released;
    released.MouseX = input.MouseX;
    released.MouseY = input.MouseY;
    controls.Use(released, deals, scoreShown);
    return table;
}

bool AnyInput(const InputSnapshot& input) {
    return AnyKeyOrButtonDown(input);
}

// One way of working the review: by keys or by its buttons.
struct Means {
    const char* name;
    InputSnapshot open, forward, back, first, last, earlier, later;
};

std::vector<Means> BothMeans() {
    return {
        {"keys", Keys({kKeyV}), Keys({kKeyRight}), Keys({kKeyLeft}), Keys({kKeyHome}), Keys({kKeyEnd}),
         Keys({kKeyPageUp}), Keys({kKeyPageDown})},
        {"mouse", ClickAt(ReviewOpenButtonBox()), ClickAt(ReviewButtonBox(ReviewButton::Forward)),
         ClickAt(ReviewButtonBox(ReviewButton::Back)), ClickAt(ReviewButtonBox(ReviewButton::First)),
         ClickAt(ReviewButtonBox(ReviewButton::Last)), ClickAt(ReviewButtonBox(ReviewButton::EarlierDeal)),
         ClickAt(ReviewButtonBox(ReviewButton::LaterDeal))},
    };
}

TEST(ReviewControls, StepForwardAndBackThroughWholeDealsAndSwitchDealsByKeysAndByMouse) {
    const Deals deals = Kept();
    for (const Means& means : BothMeans()) {
        SCOPED_TRACE(means.name);
        ReviewControls controls;
        // Only while a contract's score is shown.
        Press(controls, means.open, deals, false);
        EXPECT_FALSE(controls.View().open);
        EXPECT_FALSE(AnyInput(Press(controls, means.open, deals)));
        ASSERT_TRUE(controls.View().open);
        EXPECT_EQ(controls.View().dealId, deals.back()->id) << "the deal just played";
        EXPECT_EQ(controls.View().step, 0);

        // Every deal kept, newest to oldest, walked through every step forward and back.
        for (int index = static_cast<int>(deals.size()) - 1; index >= 0; --index) {
            const DealRecord& deal = *deals[static_cast<size_t>(index)];
            const int steps = ReviewStepCount(deal);
            ASSERT_GT(steps, 0);
            EXPECT_EQ(controls.DealIndex(deals), index);
            EXPECT_EQ(controls.View().step, 0) << "a deal opens at its hands as dealt";
            EXPECT_EQ(PlaysShownAt(deal, 0), 0u);
            for (int step = 1; step <= steps; ++step) {
                EXPECT_FALSE(AnyInput(Press(controls, means.forward, deals)));
                ASSERT_EQ(controls.View().step, step);
            }
            EXPECT_EQ(PlaysShownAt(deal, steps), deal.plays.size());
            Press(controls, means.forward, deals);
            EXPECT_EQ(controls.View().step, steps) << "no step past the last";
            for (int step = steps - 1; step >= 0; --step) {
                Press(controls, means.back, deals);
                ASSERT_EQ(controls.View().step, step);
            }
            Press(controls, means.back, deals);
            EXPECT_EQ(controls.View().step, 0);
            Press(controls, means.last, deals);
            EXPECT_EQ(controls.View().step, steps);
            Press(controls, means.first, deals);
            EXPECT_EQ(controls.View().step, 0);
            Press(controls, means.last, deals);
            Press(controls, means.earlier, deals);
        }
        // Past the oldest the view stays; later deals follow to the newest and no further.
        EXPECT_EQ(controls.DealIndex(deals), 0);
        for (int index = 1; index < static_cast<int>(deals.size()) + 1; ++index) {
            Press(controls, means.later, deals);
        }
        EXPECT_EQ(controls.DealIndex(deals), static_cast<int>(deals.size()) - 1);
        EXPECT_TRUE(controls.View().open);
    }
}

TEST(ReviewControls, AHeldKeyActsOnceAndNoDealsMeansNoReview) {
    const Deals deals = Kept();
    ReviewControls controls;
    Press(controls, Keys({kKeyV}), {});
    EXPECT_FALSE(controls.View().open);
    Press(controls, Keys({kKeyV}), deals);
    for (int frame = 0; frame < 5; ++frame) {
        controls.Use(Keys({kKeyRight}), deals, true);
    }
    EXPECT_EQ(controls.View().step, 1);
}

// The table as the frame function runs it on the input the controls leave it.
class ReviewOverTable : public ::testing::Test {
protected:
    void SetUp() override {
        table_ = Recorded().at(static_cast<size_t>(DealReviews::kKeptDeals) - 1).scored;
        ASSERT_EQ(table_.Phase, Phase::EndOfMatch);
    }
    // One frame of the table on what the controls pass on; true when it asked to end the game.
    bool Frame(const InputSnapshot& input) {
        table_.Aids.ReviewOpen = controls_.View().open;
        const InputSnapshot table = controls_.Use(input, deals_, table_.Phase == Phase::EndOfMatch);
        table_.Aids.ReviewOpen = controls_.View().open;
        return RunGameFrame(table_, table, services_, nullptr).ExitRequested;
    }

    Deals deals_ = Kept();
    GameState table_;
    ReviewControls controls_;
    ManualClock clock_;
    SeededRandom random_{3};
    NullSound sound_;
    GameServices services_{random_, sound_, clock_, nullptr};
};

TEST_F(ReviewOverTable, EachCloseKeyAndTheCloseButtonCloseItWithoutActingOnTheTable) {
    struct Close {
        const char* name;
        InputSnapshot input;
    };
    const std::vector<Close> closes = {
        {"Esc", Keys({kKeyEscape})},
        {"V", Keys({kKeyV})},
        {"Enter", Keys({kKeyEnter})},
        {"keypad Enter", Keys({kKeyPadEnter})},
        {"Close", ClickAt(ReviewButtonBox(ReviewButton::Close))},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        // The click that opens the review does not start the next deal either.
        EXPECT_FALSE(Frame(ClickAt(ReviewOpenButtonBox())));
        EXPECT_FALSE(Frame({}));
        ASSERT_TRUE(controls_.View().open);
        EXPECT_TRUE(table_.Aids.ReviewOpen);
        // Held for several frames, the key (or button) closes the review and reaches the table only once
        // it has been let go.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_FALSE(Frame(close.input)) << "the game ended";
        }
        EXPECT_FALSE(controls_.View().open);
        EXPECT_FALSE(table_.Aids.ReviewOpen);
        EXPECT_EQ(table_.Phase, Phase::EndOfMatch) << "the next deal started";
        EXPECT_FALSE(Frame({}));
    }
    // Closed, the table has its keys again: Esc ends the game.
    EXPECT_TRUE(Frame(Keys({kKeyEscape})));
}

TEST_F(ReviewOverTable, WhileOpenTheTableTakesNoKeyOrClickAndNothingAdvances) {
    Frame(Keys({kKeyV}));
    Frame({});
    ASSERT_TRUE(controls_.View().open);
    const GameState before = table_;
    // A click anywhere on the table, Space, P, the last-trick view: all the review's.
    InputSnapshot busy = Keys({kKeySpace, kKeyP, kKeyL, kKeyM, kKeyH});
    busy.MouseX = 400;
    busy.MouseY = 300;
    busy.Buttons[0] = busy.Buttons[1] = true;
    for (int frame = 0; frame < 100; ++frame) {
        Frame(busy);
        clock_.Advance(17);
    }
    EXPECT_EQ(table_.Phase, Phase::EndOfMatch);
    EXPECT_FALSE(table_.Paused);
    EXPECT_EQ(table_.Aids.Muted, before.Aids.Muted);
    EXPECT_FALSE(table_.Aids.LastTrickShown);
    EXPECT_EQ(table_.ContractsPlayed, before.ContractsPlayed);
    // Closed and let go, the table's click starts the next deal.
    Frame(Keys({kKeyEscape}));
    Frame({});
    InputSnapshot click;
    click.MouseX = 400;
    click.MouseY = 300;
    click.Buttons[0] = true;
    Frame(click);
    EXPECT_NE(table_.Phase, Phase::EndOfMatch);
}

}  // namespace
