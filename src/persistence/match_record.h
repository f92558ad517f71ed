#pragma once

#include <array>
#include <cstdint>
#include <string>

// What a match adds to the player's statistics. Kept beside the match while it runs (in the saved
// match) and appended to the statistics file when it ends.

enum class MatchOutcome : uint8_t { Won = 0, Lost = 1, Abandoned = 2 };

// The player's points by contract kind (1 tricks .. 5 layout; slot 0 unused) as the score sheet
// counts them: penalties positive, the layout contract's reward negative. And from the deal reviews:
// how many contracts of each kind were reviewed and the points the player gave away in them on what
// they knew (the reviewed costs), in tenths of a point so the fractions are kept.
struct ContractTally {
    std::array<int32_t, 6> Contracts{};
    std::array<int32_t, 6> Points{};
    std::array<int32_t, 6> Reviewed{};
    std::array<int32_t, 6> GivenAwayTenths{};
};

// The most a single review may add (the points given away in one deal), in tenths: far above any deal's
// points, so only a broken figure is cut to it. And the most reviewed contracts one tally counts (a match
// has 20), so the sums stay far inside their fields.
inline constexpr int32_t kMaxGivenAwayTenthsPerDeal = 100000;
inline constexpr int32_t kMaxReviewedContracts = 10000;
inline constexpr int32_t kMaxGivenAwayTenths = kMaxGivenAwayTenthsPerDeal * kMaxReviewedContracts;

// Adds one reviewed contract of kind `contract` (1..5) with `points` given away (0 or more, rounded to a
// tenth); a contract outside 1..5, a figure that is not a number and a tally already full are ignored.
void AddGivenAway(ContractTally& tally, int contract, double points);

struct MatchRecord {
    int64_t EndTime = 0;  // seconds since 1970 (UTC)
    bool Partnership = false;
    bool FrenchRules = false;
    bool SevenOfHeartsLead = false;
    MatchOutcome Outcome = MatchOutcome::Lost;
    int16_t ContractsPlayed = 0;
    std::array<int32_t, 4> Totals{};  // seat 0 is the player
    ContractTally Tally;
};
