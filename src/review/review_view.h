#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "review/deal_review.h"

// Where the review of a deal stands on the table, and the places of its buttons. The review opens over
// the table once a contract's score is shown; it shows one of the kept deals at one step: step 0 is the
// four hands as dealt, each later step adds one trick (a trick contract) or one turn (the layout
// contract, a pass included).

// A button's box in table units (800 x 600).
struct ReviewBox {
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
    bool Contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

enum class ReviewButton : uint8_t { First, Back, Forward, Last, EarlierDeal, LaterDeal, Close };
inline constexpr int kReviewButtonCount = 7;

// Each button's box while the review is open.
ReviewBox ReviewButtonBox(ReviewButton button);
// The button under a point (table units), if any.
std::optional<ReviewButton> ReviewButtonAt(int32_t x, int32_t y);
// The button that opens the review while a contract's score is shown.
ReviewBox ReviewOpenButtonBox();

// The steps of a deal's review after the hands as dealt: its tricks, or its layout turns.
int ReviewStepCount(const DealRecord& deal);
// How many of DealRecord::plays are on the table at a step (0 .. ReviewStepCount).
size_t PlaysShownAt(const DealRecord& deal, int step);

// The review as the player has it: closed, or open on one kept deal at one step.
struct ReviewView {
    bool open = false;
    uint64_t dealId = 0;
    int step = 0;

    bool operator==(const ReviewView&) const = default;
};
