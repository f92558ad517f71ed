#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/game_state.h"
#include "flow/computer_seats.h"
#include "review/deal_review.h"

// Whole matches played through the frame function with the autoplayer in seat 0, recorded by the
// deal recorder: the review's tests play on these records.

struct RecordedDeal {
    std::shared_ptr<const DealRecord> record;
    GameState scored;  // the table in the frame the deal was scored
};

// One match (the game's own players when `seats` is null), every deal the recorder handed over. From
// frame `startFrame` on only: a recorder that first sees the table then, as after a resumed match.
std::vector<RecordedDeal> RecordMatch(uint32_t seed, bool partnership, ComputerSeats* seats = nullptr,
                                      int64_t startFrame = 0);
