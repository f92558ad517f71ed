#pragma once

#include <span>

// When to draw another round of sampled deals: the points of every candidate on every deal so far,
// `candidates` values per deal (the same candidate at the same place in each), the lower the better.
// True while some other candidate's mean lies within `deviations` standard errors of the lowest mean,
// the difference taken deal by deal (the candidates are judged on the same deals). A candidate that
// does exactly as well as the lowest on every deal is the same choice and never keeps it open.
bool LowestMeanUnsettled(std::span<const int> values, int candidates, double deviations);
