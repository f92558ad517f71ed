#include "persistence/match_record.h"

#include <algorithm>
#include <cmath>

void AddGivenAway(ContractTally& tally, int contract, double points) {
    if (contract < 1 || contract > 5 || !std::isfinite(points) ||
        tally.Reviewed[static_cast<size_t>(contract)] >= kMaxReviewedContracts) {
        return;
    }
    // A review never gives a cost below zero; a rounding crumb below it counts as nothing given away.
    const double tenths = std::clamp(points * 10.0, 0.0, static_cast<double>(kMaxGivenAwayTenthsPerDeal));
    const size_t kind = static_cast<size_t>(contract);
    ++tally.Reviewed[kind];
    tally.GivenAwayTenths[kind] += static_cast<int32_t>(std::lround(tenths));
}
