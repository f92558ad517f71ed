#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "players/card_bits.h"
#include "players/sample_rounds.h"

// When the Expert draws another round of deals, and the bit count the searches run on.

namespace {

struct RoundCase {
    const char* name;
    int candidates;
    std::vector<int> values;  // deal by deal, `candidates` values each
    bool unsettled;
};

TEST(SampleRounds, AnotherRoundOnlyWhileACardIsWithinTheNoiseOfTheBest) {
    const std::vector<RoundCase> cases = {
        {"one candidate", 1, {5, 3, 8}, false},
        {"no deals yet", 2, {}, false},
        {"the same points on every deal", 2, {10, 10, 0, 0, 25, 25}, false},
        {"always exactly 10 worse", 2, {0, 10, 5, 15, 20, 30}, false},
        {"clearly worse over many deals",
         2,
         {0, 40, 5, 50, 0, 35, 10, 45, 0, 40, 5, 50, 0, 35, 10, 45},
         false},
        {"better on some deals, worse on others", 2, {0, 30, 30, 0, 0, 25, 25, 5}, true},
        {"the second column is the lowest", 2, {40, 0, 50, 5, 35, 0, 45, 10}, false},
        {"level on average, not deal by deal", 3, {0, 50, 5, 10, 60, 0, 0, 55, 10, 5, 45, 0}, true},
        {"a far third with an equal second", 3, {0, 0, 50, 10, 10, 60, 5, 5, 55, 0, 0, 45}, false},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(LowestMeanUnsettled(c.values, c.candidates, 2.0), c.unsettled) << c.name;
    }
    // The margin is what decides: a difference of about two standard errors is settled at one, not at
    // three.
    const std::vector<int> values = {0, 10, 5, 3, 0, 10, 5, 3, 0, 10, 5, 3, 0, 10, 5, 3};
    EXPECT_FALSE(LowestMeanUnsettled(values, 2, 1.0));
    EXPECT_TRUE(LowestMeanUnsettled(values, 2, 3.0));
}

TEST(CardBitsCount, CountsAsTheLibraryDoes) {
    std::mt19937_64 rng(11);
    std::vector<CardBits> sets = {0, 1, ~CardBits{0}, SuitMask(3), Bit(51) | Bit(0)};
    for (int i = 0; i < 200; ++i) {
        sets.push_back(rng() & rng());
    }
    for (CardBits bits : sets) {
        EXPECT_EQ(CountBits(bits), std::popcount(bits)) << bits;
    }
}

}  // namespace
