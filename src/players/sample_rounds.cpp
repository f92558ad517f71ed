/*
 * Sums each candidate's points over all whole deals, takes the candidate with the lowest sum, then
 * runs a paired test of every other candidate against it. The loop returns true at the first
 * candidate too close to call.
 */
#include "players/sample_rounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

bool LowestMeanUnsettled(std::span<const int> values, int candidates, double deviations) {
    // With fewer than two candidates, or not even one whole deal of values, there is nothing to
    // compare, so the choice counts as settled.
    if (candidates < 2 || values.size() < static_cast<size_t>(candidates)) {
        return false;
    }
    const auto stride = static_cast<size_t>(candidates);
    // A trailing partial deal is dropped by this division.
    const size_t deals = values.size() / stride;
    std::vector<long long> sums(stride, 0);
    for (size_t deal = 0; deal < deals; ++deal) {
        for (size_t c = 0; c < stride; ++c) {
            sums[c] += values[deal * stride + c];
        }
    }
    // When two sums tie for lowest, the first candidate is taken.
    const auto lowest = static_cast<size_t>(std::min_element(sums.begin(), sums.end()) - sums.begin());
    for (size_t c = 0; c < stride; ++c) {
        if (c == lowest) {
            continue;
        }
        double sum = 0;
        double squares = 0;
        for (size_t deal = 0; deal < deals; ++deal) {
            const double d = values[deal * stride + c] - values[deal * stride + lowest];
            sum += d;
            squares += d * d;
        }
        const auto n = static_cast<double>(deals);
        const double mean = sum / n;
        // Population variance of the paired differences, clamped at zero against rounding. For
        // example, differences 2 and 4 give mean 3, variance 1 and a standard error of sqrt(1/2),
        // about 0.71.
        const double variance = std::max(0.0, squares / n - mean * mean);
        if (variance > 0 && mean < deviations * std::sqrt(variance / n)) {
            return true;
        }
    }
    return false;
}
