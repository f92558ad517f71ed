/*
 * Turns the review's points, steps and keys into state. The free functions map a point in table
 * units to a button, and a step to how many recorded plays are shown. ReviewControls::Use runs
 * once per frame. It calls Act, which edge-detects presses against the last frame's keys and left
 * button and then opens, closes, changes deal or steps. It then stores this frame's input for the
 * next comparison and masks out every key or button the review holds. Show picks a deal by index,
 * but the view keeps only the deal's id, and DealIndex finds that id again in each frame's list.
 */
#include "review/review_view.h"

#include <algorithm>
#include <array>

namespace {

constexpr int16_t kButtonRowY = 574;
constexpr int16_t kButtonHeight = 24;

// The order must follow ReviewButton, because ReviewButtonBox indexes by the enum's value and
// ReviewButtonAt casts an index back to the enum.
constexpr std::array<ReviewBox, kReviewButtonCount> kButtons{{
    {250, kButtonRowY, 40, kButtonHeight},  // First
    {294, kButtonRowY, 40, kButtonHeight},  // Back
    {338, kButtonRowY, 40, kButtonHeight},  // Forward
    {382, kButtonRowY, 40, kButtonHeight},  // Last
    {446, kButtonRowY, 40, kButtonHeight},  // EarlierDeal
    {490, kButtonRowY, 40, kButtonHeight},  // LaterDeal
    {554, kButtonRowY, 60, kButtonHeight},  // Close
}};

bool IsLayout(const DealRecord& deal) {
    return deal.contract == kLayoutContract;
}

}  // namespace

ReviewBox ReviewButtonBox(ReviewButton button) {
    // at() throws std::out_of_range for a value outside the seven buttons instead of reading past
    // the array.
    return kButtons.at(static_cast<size_t>(button));
}

std::optional<ReviewButton> ReviewButtonAt(int32_t x, int32_t y) {
    // The boxes do not overlap, and Contains excludes the right and bottom edges, so x = 290 is in
    // no box, not in First.
    for (size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].Contains(x, y)) {
            return static_cast<ReviewButton>(i);
        }
    }
    return std::nullopt;
}

ReviewBox ReviewOpenButtonBox() {
    return {250, 512, 300, 30};
}

int ReviewStepCount(const DealRecord& deal) {
    const int plays = static_cast<int>(deal.plays.size());
    // A trick contract rounds up so that a partial last trick is a step of its own. If kSeats is
    // 4, 10 plays give (10 + 3) / 4 = 3 steps.
    return IsLayout(deal) ? plays : (plays + kSeats - 1) / kSeats;
}

size_t PlaysShownAt(const DealRecord& deal, int step) {
    // Out-of-range steps clamp to the ends. If kSeats is 4 with 10 plays, step 3 gives 12, which
    // min cuts to 10.
    const int clamped = std::clamp(step, 0, ReviewStepCount(deal));
    const size_t shown =
        IsLayout(deal) ? static_cast<size_t>(clamped) : static_cast<size_t>(clamped) * kSeats;
    return std::min(shown, deal.plays.size());
}

int ReviewControls::DealIndex(const std::vector<std::shared_ptr<const DealRecord>>& deals) const {
    if (!view_.open) {
        return -1;
    }
    for (size_t i = 0; i < deals.size(); ++i) {
        // Matching by id, not by index, keeps the review on its deal when the kept list gains or
        // drops deals.
        if (deals[i]->id == view_.dealId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ReviewControls::Show(const std::vector<std::shared_ptr<const DealRecord>>& deals, int index) {
    // An index out of range leaves the view as it is. This makes EarlierDeal at the oldest deal
    // and LaterDeal at the newest do nothing.
    if (index < 0 || index >= static_cast<int>(deals.size())) {
        return;
    }
    view_.open = true;
    view_.dealId = deals[static_cast<size_t>(index)]->id;
    view_.step = 0;
}

void ReviewControls::Act(const InputSnapshot& input,
                         const std::vector<std::shared_ptr<const DealRecord>>& deals, bool scoreShown) {
    // A key counts only on the frame it goes down, so holding it acts once. Only the left button
    // is tracked for clicks.
    const auto pressed = [&](int key) { return input.Keys[key] && !keysBefore_[key]; };
    const bool click = input.Buttons[0] && !leftBefore_;
    const int newest = static_cast<int>(deals.size()) - 1;

    if (!view_.open) {
        const bool openAsked =
            pressed(kKeyV) || (click && ReviewOpenButtonBox().Contains(input.MouseX, input.MouseY));
        if (openAsked && scoreShown && newest >= 0) {
            Show(deals, newest);
        }
        return;
    }
    const int index = DealIndex(deals);
    // If no deals remain, newest is -1 and Show does nothing, so the review stays closed after the
    // reset.
    if (index < 0) {
        // The deal is no longer kept: the newest one takes its place.
        view_ = {};
        Show(deals, newest);
        return;
    }
    const std::optional<ReviewButton> under = ReviewButtonAt(input.MouseX, input.MouseY);
    const auto hit = [&](ReviewButton b) { return click && under == b; };
    // Only the first matching action runs each frame, in this order: close, change deal, then
    // step.
    if (pressed(kKeyEscape) || pressed(kKeyV) || pressed(kKeyEnter) || pressed(kKeyPadEnter) ||
        hit(ReviewButton::Close)) {
        view_ = {};
        return;
    }
    if (pressed(kKeyPageUp) || hit(ReviewButton::EarlierDeal)) {
        Show(deals, index - 1);
        return;
    }
    if (pressed(kKeyPageDown) || hit(ReviewButton::LaterDeal)) {
        Show(deals, index + 1);
        return;
    }
    const int last = ReviewStepCount(*deals[static_cast<size_t>(index)]);
    int step = view_.step;
    if (pressed(kKeyHome) || hit(ReviewButton::First)) {
        step = 0;
    } else if (pressed(kKeyEnd) || hit(ReviewButton::Last)) {
        step = last;
    } else if (pressed(kKeyLeft) || hit(ReviewButton::Back)) {
        --step;
    } else if (pressed(kKeyRight) || hit(ReviewButton::Forward)) {
        ++step;
    }
    // The clamp makes Back at step 0 and Forward at the last step do nothing.
    view_.step = std::clamp(step, 0, last);
}

InputSnapshot ReviewControls::Use(const InputSnapshot& input,
                                  const std::vector<std::shared_ptr<const DealRecord>>& deals,
                                  bool scoreShown) {
    // This is read before Act, so the frame that closes the review still withholds its closing
    // key.
    const bool wasOpen = view_.open;
    Act(input, deals, scoreShown);
    keysBefore_ = input.Keys;
    leftBefore_ = input.Buttons[0];

    // While the review is open, or as it opens or closes, every key and button down is its own.
    InputSnapshot table = input;
    const bool reviewHasInput = wasOpen || view_.open;
    for (size_t k = 0; k < table.Keys.size(); ++k) {
        // A flag stays set for as long as its key is held. If Esc closes the review, the table
        // does not see it in that frame or any later one until it is released and pressed again.
        keysWithheld_[k] = input.Keys[k] && (keysWithheld_[k] || reviewHasInput);
        table.Keys[k] = table.Keys[k] && !keysWithheld_[k];
    }
    for (size_t b = 0; b < table.Buttons.size(); ++b) {
        buttonsWithheld_[b] = input.Buttons[b] && (buttonsWithheld_[b] || reviewHasInput);
        table.Buttons[b] = table.Buttons[b] && !buttonsWithheld_[b];
    }
    return table;
}
