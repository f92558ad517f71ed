// The reviewer's worker thread: an empty status, then the figures in the order the decisions were made,
// the newest deal first; the last deals kept; the same seed giving the same figures; the deal in play
// reviewed ahead; every deal handed in completed once; a prompt stop. These tests also run under
// ThreadSanitizer (make test-tsan).

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "match_runs.h"
#include "recorded_matches.h"
#include "review/deal_analysis.h"
#include "review/deal_reviewer.h"

namespace {

const std::vector<RecordedDeal>& Deals() {
    static const std::vector<RecordedDeal> deals = RecordMatch(5, false);
    return deals;
}

// How many decisions of the deal have their figures; false when those are not the first ones.
bool FilledPrefix(const DealReviewStatus& status, size_t& filled) {
    filled = 0;
    while (filled < status.decisions.size() && status.decisions[filled]) {
        ++filled;
    }
    for (size_t i = filled; i < status.decisions.size(); ++i) {
        if (status.decisions[i]) {
            return false;
        }
    }
    return true;
}

void ExpectSameFigures(const DealReviewStatus& a, const DealReviewStatus& b) {
    ASSERT_EQ(a.decisions.size(), b.decisions.size());
    for (size_t i = 0; i < a.decisions.size(); ++i) {
        ASSERT_TRUE(a.decisions[i] && b.decisions[i]);
        ASSERT_EQ(a.decisions[i]->choices.size(), b.decisions[i]->choices.size());
        for (size_t k = 0; k < a.decisions[i]->choices.size(); ++k) {
            EXPECT_EQ(a.decisions[i]->choices[k].choice, b.decisions[i]->choices[k].choice);
            EXPECT_EQ(a.decisions[i]->choices[k].known, b.decisions[i]->choices[k].known);
            EXPECT_EQ(a.decisions[i]->choices[k].hindsight, b.decisions[i]->choices[k].hindsight);
        }
    }
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.bestOnKnowledge, b.bestOnKnowledge);
}

// Holds the worker in its first `ready` call until the test lets it go.
class Gate {
public:
    void Hold() {
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void WaitUntilOpen() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool open_ = false;
};

TEST(DealReviewer, FiguresComeInOrderNewestDealFirstAndTheSummaryAddsTheCosts) {
    const auto& older = Deals()[0].record;
    const auto& newer = Deals()[1].record;
    Gate gate;
    std::vector<std::pair<size_t, size_t>> filled;  // of the older and the newer deal, at each figure
    bool prefixes = true;
    DealReviewer* reviewer = nullptr;
    bool first = true;
    DealReviewer owned(7, FastExpertSettings(), [&] {
        // On the worker, after each figure: nothing else is being filled meanwhile.
        size_t a = 0;
        size_t b = 0;
        prefixes = FilledPrefix(reviewer->Status(older->id), a) && prefixes;
        prefixes = FilledPrefix(reviewer->Status(newer->id), b) && prefixes;
        filled.emplace_back(a, b);
        if (std::exchange(first, false)) {
            gate.Hold();
        }
    });
    reviewer = &owned;
    EXPECT_TRUE(owned.Status(older->id).decisions.empty());  // not handed in yet
    owned.Submit(older);
    EXPECT_EQ(owned.Status(older->id).decisions.size(), older->decisions.size());
    gate.WaitUntilHeld();
    owned.Submit(newer);
    gate.Open();
    owned.WaitUntilIdle();

    EXPECT_TRUE(prefixes);
    ASSERT_EQ(filled.size(), older->decisions.size() + newer->decisions.size());
    EXPECT_EQ(filled[0], std::make_pair(size_t{1}, size_t{0}));
    for (size_t i = 1; i <= newer->decisions.size(); ++i) {
        EXPECT_EQ(filled[i], std::make_pair(size_t{1}, i)) << "the newer deal goes first";
    }
    EXPECT_EQ(filled.back(), std::make_pair(older->decisions.size(), newer->decisions.size()));

    for (const auto& deal : {older, newer}) {
        const DealReviewStatus status = owned.Status(deal->id);
        EXPECT_TRUE(status.complete);
        double costs = 0;
        for (const auto& review : status.decisions) {
            costs += review->costKnown;
            EXPECT_GE(review->costKnown, 0);
            EXPECT_GE(review->costHindsight, 0);
        }
        EXPECT_EQ(status.points, PlayerPoints(*deal));
        EXPECT_DOUBLE_EQ(status.bestOnKnowledge, status.points + costs);
    }
}

TEST(DealReviewer, KeepsTheLastDealsAndTheSameSeedGivesTheSameFigures) {
    DealReviewer reviewer(3, FastExpertSettings());
    DealReviewer again(3, FastExpertSettings());
    const int count = DealReviews::kKeptDeals + 2;
    for (int i = 0; i < count; ++i) {
        reviewer.Submit(Deals()[static_cast<size_t>(i)].record);
    }
    again.Submit(Deals()[static_cast<size_t>(count - 1)].record);
    reviewer.WaitUntilIdle();
    again.WaitUntilIdle();
    const auto recent = reviewer.RecentDeals();
    ASSERT_EQ(recent.size(), static_cast<size_t>(DealReviews::kKeptDeals));
    for (size_t i = 0; i < recent.size(); ++i) {
        EXPECT_EQ(recent[i], Deals()[i + 2].record) << "oldest first";
        EXPECT_TRUE(reviewer.Status(recent[i]->id).complete);
    }
    EXPECT_TRUE(reviewer.Status(Deals()[0].record->id).decisions.empty());
    const uint64_t last = Deals()[static_cast<size_t>(count - 1)].record->id;
    ExpectSameFigures(reviewer.Status(last), again.Status(last));
}

// Deals handed in faster than they are reviewed: the older ones leave the RecentDeals but stay until
// their figures are complete, and every deal's complete review is given once, with the figures Status
// gave while it was kept.
TEST(DealReviewer, EveryDealHandedInIsCompletedOnceEvenWhenNewerOnesPushItOut) {
    Gate gate;
    bool first = true;
    DealReviewer reviewer(5, FastExpertSettings(), [&] {
        if (std::exchange(first, false)) {
            gate.Hold();
        }
    });
    const size_t count = DealReviews::kKeptDeals + 2;
    reviewer.Submit(Deals()[0].record);
    gate.WaitUntilHeld();  // the first figure of the oldest deal, and no more
    for (size_t i = 1; i < count; ++i) {
        reviewer.Submit(Deals()[i].record);
    }
    EXPECT_EQ(reviewer.RecentDeals().size(), static_cast<size_t>(DealReviews::kKeptDeals));
    EXPECT_EQ(reviewer.Status(Deals()[0].record->id).decisions.size(), Deals()[0].record->decisions.size())
        << "an older deal was dropped before its figures were complete";
    gate.Open();
    reviewer.WaitUntilIdle();

    std::vector<DealReviewer::Completed> completed = reviewer.TakeCompleted();
    EXPECT_TRUE(reviewer.TakeCompleted().empty()) << "given twice";
    ASSERT_EQ(completed.size(), count);
    std::sort(completed.begin(), completed.end(),
              [](const auto& a, const auto& b) { return a.deal->id < b.deal->id; });
    DealReviewer alone(5, FastExpertSettings());
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(completed[i].deal, Deals()[i].record);
        EXPECT_TRUE(completed[i].status.complete);
        alone.Submit(Deals()[i].record);
        alone.WaitUntilIdle();
        ExpectSameFigures(completed[i].status, alone.Status(Deals()[i].record->id));
    }
    // Complete, the deals older than the kept ones are gone.
    EXPECT_TRUE(reviewer.Status(Deals()[0].record->id).decisions.empty());
    EXPECT_TRUE(reviewer.Status(Deals()[1].record->id).decisions.empty());
    EXPECT_EQ(reviewer.RecentDeals().front(), Deals()[2].record);
}

// The decisions of the deal still in play are reviewed ahead; handed in whole, the deal keeps them.
TEST(DealReviewer, TheDealInPlayIsReviewedAheadWithTheSameFigures) {
    const auto& whole = Deals()[2].record;
    ASSERT_GT(whole->decisions.size(), 4u);
    auto sofar = std::make_shared<DealRecord>(*whole);
    sofar->decisions.resize(4);
    DealReviewer ahead(9, FastExpertSettings());
    ahead.SubmitInPlay(sofar);
    ahead.WaitUntilIdle();
    EXPECT_TRUE(ahead.RecentDeals().empty());
    EXPECT_FALSE(ahead.Status(whole->id).complete);
    size_t filled = 0;
    EXPECT_TRUE(FilledPrefix(ahead.Status(whole->id), filled));
    EXPECT_EQ(filled, 4u);
    EXPECT_TRUE(ahead.TakeCompleted().empty()) << "a deal in play is never complete";
    ahead.Submit(whole);
    ahead.WaitUntilIdle();
    const std::vector<DealReviewer::Completed> completed = ahead.TakeCompleted();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].deal, whole);
    DealReviewer afterwards(9, FastExpertSettings());
    afterwards.Submit(whole);
    afterwards.WaitUntilIdle();
    EXPECT_TRUE(ahead.Status(whole->id).complete);
    ExpectSameFigures(ahead.Status(whole->id), afterwards.Status(whole->id));
}

// Stopped with much left to do, the reviewer tells the figure in hand and no other, and nobody is
// called once it is gone. The first figure's call holds the worker until the stop has been asked.
TEST(DealReviewer, StopsWithWorkLeft) {
    Gate started;
    Gate release;
    int figures = 0;
    size_t total = 0;
    {
        DealReviewer reviewer(1, ExpertSettings{}, [&] {
            if (++figures == 1) {
                started.Open();
                release.WaitUntilOpen();
            }
        });
        for (size_t i = 0; i < static_cast<size_t>(DealReviews::kKeptDeals); ++i) {
            reviewer.Submit(Deals()[i].record);
            total += Deals()[i].record->decisions.size();
        }
        started.WaitUntilOpen();
        reviewer.RequestStop();
        release.Open();
    }
    EXPECT_EQ(figures, 1);
    EXPECT_GT(total, 1u);
}

}  // namespace
