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

    // Blocks until every decision handed in has its figures (tests and benchmarks; the table never waits).
    void WaitUntilIdle() const;

private:
    struct Entry {
        std::shared_ptr<const DealRecord> deal;
        std::vector<std::optional<DecisionReview>> reviews;
        bool submitted = false;  // handed in whole; otherwise the deal still in play
    };
    struct Work {
        uint64_t dealId = 0;
        size_t index = 0;
        PlayerDecision decision;
    };
    void Take(std::shared_ptr<const DealRecord> deal, bool submitted);
    std::optional<Work> NextWork() const;  // with the lock held
    Entry* Find(uint64_t dealId);          // with the lock held
    void Run();

    uint64_t seed_;
    ExpertSettings settings_;
    std::function<void()> ready_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::vector<Entry> entries_;  // the kept deals oldest first, then the one in play if any
    bool busy_ = false;
    std::atomic<bool> stop_{false};
    std::thread worker_;  // last: it starts once everything above is ready
};
