#include "review/review_view.h"

#include <algorithm>
#include <array>

namespace {

constexpr int16_t kButtonRowY = 574;
constexpr int16_t kButtonHeight = 24;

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
    return deal.contract == 5;
}

}  // namespace

ReviewBox ReviewButtonBox(ReviewButton button) {
    return kButtons.at(static_cast<size_t>(button));
}

std::optional<ReviewButton> ReviewButtonAt(int32_t x, int32_t y) {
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
    return IsLayout(deal) ? plays : (plays + kSeats - 1) / kSeats;
}

size_t PlaysShownAt(const DealRecord& deal, int step) {
    const int clamped = std::clamp(step, 0, ReviewStepCount(deal));
    const size_t shown =
        IsLayout(deal) ? static_cast<size_t>(clamped) : static_cast<size_t>(clamped) * kSeats;
    return std::min(shown, deal.plays.size());
}
