#include "review/deal_reviewer.h"

#include <algorithm>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "review/deal_analysis.h"

namespace {

// The review yields to the game: on Linux a thread has its own nice value.
void LowerThisThreadsPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

bool SameDecision(const PlayerDecision& a, const PlayerDecision& b) {
    return a.kind == b.kind && a.chosen == b.chosen && a.playIndex == b.playIndex;
}

}  // namespace

DealReviewer::DealReviewer(uint64_t seed, ExpertSettings settings, std::function<void()> ready)
    : seed_(seed), settings_(settings), ready_(std::move(ready)), worker_([this] { Run(); }) {}

DealReviewer::~DealReviewer() {
    RequestStop();
    worker_.join();
}

void DealReviewer::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void DealReviewer::Submit(std::shared_ptr<const DealRecord> deal) {
    Take(std::move(deal), true);
}

void DealReviewer::SubmitInPlay(std::shared_ptr<const DealRecord> deal) {
    Take(std::move(deal), false);
}

void DealReviewer::Take(std::shared_ptr<const DealRecord> deal, bool submitted) {
    if (deal == nullptr) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        Entry fresh{deal, std::vector<std::optional<DecisionReview>>(deal->decisions.size()), submitted};
        if (Entry* known = Find(deal->id); known != nullptr && !known->submitted) {
            // The figures of the decisions already reviewed while the deal was played carry over.
            for (size_t i = 0; i < fresh.reviews.size() && i < known->reviews.size(); ++i) {
                if (SameDecision(known->deal->decisions[i], deal->decisions[i])) {
                    fresh.reviews[i] = std::move(known->reviews[i]);
                }
            }
        } else if (known != nullptr) {
            return;  // already handed in whole
        }
        // A deal in play that is not this one is over or abandoned: it goes.
        std::erase_if(entries_, [&](const Entry& e) { return !e.submitted || e.deal->id == deal->id; });
        entries_.push_back(std::move(fresh));
        // The deals handed in oldest first, the one in play (if any) after them.
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return e.submitted; });
        NoteCompleteDeals();
    }
    wake_.notify_all();
}

std::vector<std::shared_ptr<const DealRecord>> DealReviewer::RecentDeals() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<const DealRecord>> deals;
    for (const Entry& e : entries_) {
        if (e.submitted) {
            deals.push_back(e.deal);
        }
    }
    // Older deals still analysed are not offered any more.
    if (deals.size() > static_cast<size_t>(kKeptDeals)) {
        deals.erase(deals.begin(), deals.end() - kKeptDeals);
    }
    return deals;
}

std::vector<DealReviewer::Completed> DealReviewer::TakeCompleted() {
    std::lock_guard lock(mutex_);
    return std::exchange(completed_, {});
}

void DealReviewer::NoteCompleteDeals() {
    for (Entry& e : entries_) {
        if (!e.submitted || e.complete ||
            !std::all_of(e.reviews.begin(), e.reviews.end(), [](const auto& r) { return r.has_value(); })) {
            continue;
        }
        e.complete = true;
        Completed done{e.deal, {}};
        done.status.decisions = e.reviews;
        Summarise(*e.deal, done.status);
        completed_.push_back(std::move(done));
    }
    // Of the deals handed in, the newest kKeptDeals stay; older ones only until they are complete.
    auto older = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.submitted; }) -
                 kKeptDeals;
    for (auto it = entries_.begin(); it != entries_.end() && older > 0;) {
        if (!it->submitted) {
            ++it;
            continue;
        }
        --older;
        it = it->complete ? entries_.erase(it) : it + 1;
    }
}

DealReviewStatus DealReviewer::Status(uint64_t dealId) const {
    DealReviewStatus status;
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_) {
        if (e.deal->id == dealId) {
            status.decisions = e.reviews;
            Summarise(*e.deal, status);
            if (!e.submitted) {
                status.complete = false;  // more decisions are to come
            }
            break;
        }
    }
    return status;
}

void DealReviewer::WaitUntilIdle() const {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !NextWork(); });
}

DealReviewer::Entry* DealReviewer::Find(uint64_t dealId) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.deal->id == dealId; });
    return it == entries_.end() ? nullptr : &*it;
}

std::optional<DealReviewer::Work> DealReviewer::NextWork() const {
    // The newest deal handed in first (the one the player opens at its end), then the older ones, then
    // the deal in play; in each, the first decision without figures.
    std::vector<const Entry*> order;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->submitted) {
            order.push_back(&*it);
        }
    }
    for (const Entry& e : entries_) {
        if (!e.submitted) {
            order.push_back(&e);
        }
    }
    for (const Entry* e : order) {
        for (size_t i = 0; i < e->reviews.size(); ++i) {
            if (!e->reviews[i]) {
                return Work{e->deal->id, i, e->deal->decisions[i]};
            }
        }
    }
    return std::nullopt;
}

void DealReviewer::Run() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    while (true) {
        std::optional<Work> work;
        wake_.wait(lock, [&] {
            work = stop_ ? std::nullopt : NextWork();
            return stop_ || work.has_value();
        });
        if (stop_) {
            return;
        }
        busy_ = true;
        lock.unlock();
        DecisionReview review = ReviewDecision(work->decision, settings_, seed_, &stop_);
        lock.lock();
        if (stop_) {
            return;
        }
        Entry* entry = Find(work->dealId);
        if (entry != nullptr && work->index < entry->reviews.size() &&
            SameDecision(entry->deal->decisions[work->index], work->decision) &&
            !entry->reviews[work->index]) {
            entry->reviews[work->index] = std::move(review);
            NoteCompleteDeals();
            if (ready_) {
                lock.unlock();
                ready_();
                lock.lock();
            }
        }
        busy_ = false;
        if (!NextWork()) {
            idle_.notify_all();
        }
    }
}
