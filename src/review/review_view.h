#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "flow/input_snapshot.h"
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

// The review's keys and buttons, read before the table's own. While the score of a contract is shown,
// V or the open button opens the review on the newest kept deal at its hands as dealt. While it is open:
// Left/Right and the Back/Forward buttons step, Home/End and First/Last go to either end, PgUp/PgDn and
// the EarlierDeal/LaterDeal buttons change deals (at their hands as dealt); Esc, V, Enter or the Close
// button close it. The table then gets nothing: no key, no button, so nothing advances and Esc does not
// end the game; and a key or button the review took stays away from the table until it is released, so
// the key that closes the review (or the click that opens it) never acts on the table as well. A key or
// button acts once per press.
class ReviewControls {
public:
    // One frame's input (the pointer in table units). `deals`: the kept deals, oldest first
    // (DealReviews::RecentDeals); `scoreShown`: a contract's score is on the table. Gives the input the
    // table is to have this frame.
    InputSnapshot Use(const InputSnapshot& input, const std::vector<std::shared_ptr<const DealRecord>>& deals,
                      bool scoreShown);

    const ReviewView& View() const { return view_; }
    // Where the open review's deal is among `deals` (0: the oldest); -1 when closed or not among them.
    int DealIndex(const std::vector<std::shared_ptr<const DealRecord>>& deals) const;

private:
    void Act(const InputSnapshot& input, const std::vector<std::shared_ptr<const DealRecord>>& deals,
             bool scoreShown);
    void Show(const std::vector<std::shared_ptr<const DealRecord>>& deals, int index);

    ReviewView view_;
    std::array<bool, 256> keysBefore_{};
    bool leftBefore_ = false;
    // Keys and buttons the review took, kept from the table until they are released.
    std::array<bool, 256> keysWithheld_{};
    std::array<bool, 4> buttonsWithheld_{};
};
