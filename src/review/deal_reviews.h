#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "review/deal_review.h"

// Where the table finds the reviews of the last deals: records handed in as each deal is scored, their
// figures worked out away from the frame loop. The table only asks; it never waits.
class DealReviews {
public:
    virtual ~DealReviews() = default;
    // A finished deal to review. The reviews of the last kKeptDeals deals are kept.
    virtual void Submit(std::shared_ptr<const DealRecord> deal) = 0;
    // The deals kept, oldest first.
    virtual std::vector<std::shared_ptr<const DealRecord>> RecentDeals() const = 0;
    // How far the review of a kept deal has got (an unknown id gives an empty status).
    virtual DealReviewStatus Status(uint64_t dealId) const = 0;

    static constexpr int kKeptDeals = 5;
};
