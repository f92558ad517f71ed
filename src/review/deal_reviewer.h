#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "players/expert_player.h"
#include "review/deal_reviews.h"

// The reviews worked out on one worker thread (at a lowered priority where the system allows it), away
// from the frame loop: the newest deal first, its decisions in the order they were made, so the first
// card's figure is the first ready. Status copies what is ready under a lock and never waits for the
// analysis. The figures depend only on the records and the seed, never on when the worker ran.
//
// A deal handed in stays until its figures are complete, even once newer deals push it out of the
// RecentDeals, and each complete review is given once to TakeCompleted: no deal of the match goes
// uncounted, however fast the deals come.
class DealReviewer final : public DealReviews {
public:
    // `ready` is called on the worker each time a figure is ready (the game wakes its loop with it).
    explicit DealReviewer(uint64_t seed, ExpertSettings settings = {}, std::function<void()> ready = {});
    ~DealReviewer() override;
    DealReviewer(const DealReviewer&) = delete;
    DealReviewer& operator=(const DealReviewer&) = delete;

    void Submit(std::shared_ptr<const DealRecord> deal) override;
    std::vector<std::shared_ptr<const DealRecord>> RecentDeals() const override;
    DealReviewStatus Status(uint64_t dealId) const override;

    // The deal still being played, as recorded so far (DealRecorder::Current): its decisions are
    // analysed while the worker has nothing else to do, so the review is ready sooner once the deal is
    // submitted. It is not among the RecentDeals until then.
    void SubmitInPlay(std::shared_ptr<const DealRecord> deal);

    // Stops the worker at the next figure: nothing more is analysed and `ready` is not called again
    // once the figure in hand (if any) has been told. The destructor calls it.
    void RequestStop();

    // Blocks until every decision handed in has its figures (tests, benchmarks, and the game once at the
    // end of a match, so that its last deal is counted before the match is recorded).
    void WaitUntilIdle() const;

    // A deal handed in whose review is complete, with its figures.
    struct Completed {
        std::shared_ptr<const DealRecord> deal;
        DealReviewStatus status;
    };
    // The deals whose reviews have become complete since the last call, each once, in the order they
    // completed. Never waits for the analysis.
    std::vector<Completed> TakeCompleted();

private:
    struct Entry {
        std::shared_ptr<const DealRecord> deal;
        std::vector<std::optional<DecisionReview>> reviews;
        bool submitted = false;  // handed in whole; otherwise the deal still in play
        bool complete = false;   // handed in whole with every figure (and given to TakeCompleted)
    };
    struct Work {
        uint64_t dealId = 0;
        size_t index = 0;
        PlayerDecision decision;
    };
    void Take(std::shared_ptr<const DealRecord> deal, bool submitted);
    std::optional<Work> NextWork() const;  // with the lock held
    Entry* Find(uint64_t dealId);          // with the lock held
    // With the lock held: a deal handed in whose figures are all there becomes complete, and the
    // complete deals older than the kept ones go.
    void NoteCompleteDeals();
    void Run();

    uint64_t seed_;
    ExpertSettings settings_;
    std::function<void()> ready_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    // The deals handed in oldest first (the kept ones, and older ones still analysed), then the one in
    // play if any.
    std::vector<Entry> entries_;
    std::vector<Completed> completed_;  // not taken yet
    bool busy_ = false;
    std::atomic<bool> stop_{false};
    std::thread worker_;  // last: it starts once everything above is ready
};
