#include "review/deal_recorder.h"

#include <algorithm>
#include <utility>

#include "flow/play_aids.h"

namespace {

// The phase the game is in or will go back to: a pause between steps and the hand's sort both return
// to the phase they interrupted.
Phase UnderlyingPhase(const GameState& s) {
    switch (s.Phase) {
        case Phase::Paused:
            return s.DelayedPhase;
        case Phase::GatherAroundFirstCard:
        case Phase::SpreadAheadFirstCard:
            return s.SavedPhase;
        default:
            return s.Phase;
    }
}

bool InDeal(Phase phase) {
    switch (phase) {
        case Phase::DealingCards:
        case Phase::SelectTrumps:
        case Phase::ShowContract:
        case Phase::NormalPlay:
        case Phase::ShowPass:
        case Phase::GettingCardsGathering:
        case Phase::GettingCards:
            return true;
        default:
            return false;
    }
}

// The contract is known once the choice is over: from the announcement on.
bool ContractKnown(Phase phase) {
    return InDeal(phase) && phase != Phase::DealingCards && phase != Phase::SelectTrumps;
}

}  // namespace

void DealRecorder::Observe(const GameState& s) {
    const Phase phase = UnderlyingPhase(s);
    if (current_ != nullptr) {
        // Another match or a saved one took the table's place: what was recorded is no deal any more.
        const bool scored = s.ContractsPlayed == current_->contractNumber + 1;
        const bool lost = !scored && (s.ContractsPlayed != current_->contractNumber ||
                                      s.PlayLogCount < static_cast<int>(current_->plays.size()));
        if (lost) {
            current_.reset();
            asked_.reset();
        }
    }
    if (current_ == nullptr) {
        const bool fresh = phase == Phase::DealingCards && s.PlayLogCount == 0;
        const bool resumed = !waitForDeal_ && InDeal(phase);
        if (!fresh && !resumed) {
            return;
        }
        waitForDeal_ = false;
        current_ = std::make_shared<DealRecord>();
        current_->id = nextId_++;
        current_->contractNumber = s.ContractsPlayed;
        current_->partnership = s.Options.Partnership;
        // Turns played before the deal was first seen (a resumed match) are history, not decisions.
        current_->plays.assign(s.PlayLog.begin(), s.PlayLog.begin() + s.PlayLogCount);
        asked_.reset();
    }
    DealRecord& deal = *current_;

    if (deal.dealtHands[0].empty() && phase != Phase::DealingCards && InDeal(phase)) {
        // Every card a seat was dealt is either still held (a card on its way counts as held) or noted.
        for (int seat = 0; seat < kSeats; ++seat) {
            std::vector<int16_t> hand(s.HeldCards[seat].begin(),
                                      s.HeldCards[seat].begin() + s.HeldCount[seat]);
            for (int i = 0; i < s.PlayLogCount; ++i) {
                if (s.PlayLog[i].seat == seat && s.PlayLog[i].card != kPassNote) {
                    hand.push_back(s.PlayLog[i].card);
                }
            }
            std::sort(hand.begin(), hand.end());
            deal.dealtHands[seat] = std::move(hand);
        }
    }
    if (deal.contract == 0 && ContractKnown(phase)) {
        deal.contract = s.Contract;
        deal.chooser = WrapSeat(s.KingdomSeat - 1);
    }

    // The question, copied once when it is first put.
    if (asked_ == nullptr && (AwaitingHumanContract(s) || AwaitingHumanCard(s))) {
        asked_ = std::make_shared<const GameState>(s);
    }
    if (asked_ != nullptr && asked_->Phase == Phase::SelectTrumps && !s.AwaitingHuman &&
        s.Contract >= kTricks && s.Contract <= kLayoutContract &&
        s.SeatInfo[kHumanSeat][kContractChosenCell + s.Contract] != 0 &&
        asked_->SeatInfo[kHumanSeat][kContractChosenCell + s.Contract] == 0) {
        deal.decisions.push_back(PlayerDecision{DecisionKind::Contract, asked_, s.Contract, -1});
        deal.contract = s.Contract;
        deal.chooser = kHumanSeat;
        asked_.reset();
    }

    // New turns; the player's among them are decisions.
    for (int i = static_cast<int>(deal.plays.size()); i < s.PlayLogCount; ++i) {
        const PlayNote note = s.PlayLog[i];
        deal.plays.push_back(note);
        if (note.seat != kHumanSeat) {
            continue;
        }
        const DecisionKind kind =
            s.Contract == kLayoutContract ? DecisionKind::LayoutCard : DecisionKind::TrickCard;
        if (note.card == kPassNote) {
            // A pass is made without a click in the step that notes it: the table before it is the
            // table now without that note.
            if (i + 1 == s.PlayLogCount) {
                auto before = std::make_shared<GameState>(s);
                before->PlayLogCount = static_cast<int16_t>(i);
                before->Phase = Phase::NormalPlay;
                before->ShowPassPicture = false;
                before->CurrentSeat = kHumanSeat;
                deal.decisions.push_back(PlayerDecision{kind, std::move(before), kPassNote, i});
            }
            continue;
        }
        if (asked_ != nullptr && asked_->Phase == Phase::NormalPlay) {
            deal.decisions.push_back(PlayerDecision{kind, asked_, note.card, i});
        }
        asked_.reset();
    }

    if (s.ContractsPlayed == deal.contractNumber + 1) {
        deal.dealScore = s.DealScore;
        finished_ = std::move(current_);
        current_.reset();
        asked_.reset();
        waitForDeal_ = true;
    }
}

std::shared_ptr<const DealRecord> DealRecorder::TakeFinished() {
    return std::exchange(finished_, nullptr);
}

std::shared_ptr<const DealRecord> DealRecorder::Current() const {
    return current_ == nullptr ? nullptr : std::make_shared<const DealRecord>(*current_);
}
