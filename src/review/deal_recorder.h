#pragma once

#include <cstddef>
#include <memory>

#include "review/deal_review.h"

// Watches the table frame by frame and records each deal: the hands as dealt, every turn, and each of
// the player's decisions with the state as it stood when the choice was asked (copied once per
// decision, not per frame). A deal resumed from a saved match is recorded from where it resumed.
class DealRecorder {
public:
    // After every frame's step.
    void Observe(const GameState& s);
    // The deal just scored, once; null when none has finished since the last call.
    std::shared_ptr<const DealRecord> TakeFinished();
    // The deal being played (what has been recorded of it so far, as a copy another thread may keep
    // reading while the recorder goes on); null between deals.
    std::shared_ptr<const DealRecord> Current() const;
    // How many decisions of the player's the deal being played has had so far (0 between deals), without
    // a copy: the game hands the deal in play to the reviewer when it gains one.
    size_t CurrentDecisions() const { return current_ == nullptr ? 0 : current_->decisions.size(); }

private:
    std::shared_ptr<DealRecord> current_;
    std::shared_ptr<const DealRecord> finished_;
    std::shared_ptr<const GameState> asked_;  // the state when the player's pending decision was asked
    uint64_t nextId_ = 1;
    bool waitForDeal_ = false;  // a deal was just scored: the next record starts with the next deal
};
