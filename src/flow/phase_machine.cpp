/*
 * Runs the game one step per frame as a state machine over s.Phase. GameStep dispatches to one
 * step function per phase, and cards that a step sets in motion are advanced by later steps.
 * CardArrived performs the transition that each arrival completes: a play is booked, a dealt card
 * placed, a trick gathered or swept, or the sorted hand put back in place. Timed pauses go through
 * StartDelay, which parks the game in Phase::Paused together with the phase to return to;
 * StepPaused restores that phase once the time is up and sets DelayOver. While a computer seat is
 * still thinking, the turn starters step the seat back and return, so the same step repeats next
 * frame.
 */
#include "flow/phase_machine.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "flow/card_movement.h"
#include "flow/card_play.h"
#include "flow/computer_seats.h"
#include "flow/dealing.h"
#include "flow/layout_contract.h"
#include "flow/scoring.h"
#include "players/computer_player.h"

namespace {

// Calls Prepare on the computer players each paused frame when there are any, and leaves the pause
// once DelayHasPassed. DelayOver stays set until a turn start or a picture clears it, and while it
// is set the arrival handlers start no pause.
void StepPaused(GameState& s, GameServices& services) {
    if (services.computers != nullptr) {
        services.computers->Prepare(s);
    }
    if (DelayHasPassed(s, services.clock.GetTickCount())) {
        s.Phase = s.DelayedPhase;
        s.DelayOver = true;
    }
}

// "SHOW CONTRACT" and "SHOW PASS": one step to show the picture, one to go on to play after a pause.
void StepShowPicture(GameState& s, GameServices& services) {
    if (s.AwaitingHuman) {
        return;
    }
    // First frame: the picture is shown and DelayOver is cleared, so the next frame starts the
    // pause before play goes on.
    if (!s.StepDone) {
        s.DelayOver = false;
        s.StepDone = true;
        return;
    }
    if (s.HumanMoved) {
        s.AwaitingHuman = false;
    }
    if (s.Phase == Phase::ShowContract) {
        // After a contract is chosen, the seat moves one on here, and the turn starter moves it
        // again before the first card.
        s.CurrentSeat = WrapSeat(s.CurrentSeat + 1);
    }
    s.Phase = Phase::NormalPlay;
    if (!s.DelayOver) {
        StartDelay(s, PauseLength(s, kAnnouncePause), services.clock);
    }
    s.StepDone = false;
}

void StepSelectTrumps(GameState& s, GameServices& services) {
    if (s.AwaitingHuman) {
        return;
    }
    if (!s.StepDone) {
        StepSeatForward(s);  // to the kingdom's owner, who chooses
        if (s.CurrentSeat == kHumanSeat) {
            s.ContractMenuOn = true;
            EnableContractButtons(s);
            s.HumanMoved = false;
            s.AwaitingHuman = true;
        } else {
            // False means the seat has no answer yet: stepping back undoes the forward step, so
            // the repeat next frame lands on the same owner.
            if (!ComputerChoosesContract(s, services.computers)) {
                StepSeatBack(s);  // still thinking: the same step runs again next frame
                return;
            }
            s.StepDone = true;
        }
        return;
    }
    if (s.HumanMoved) {
        s.AwaitingHuman = false;
    }
    // Undoes the first step's move to the owner; ShowContract then moves the seat forward again.
    StepSeatBack(s);
    s.Phase = Phase::ShowContract;
    s.ShowContractPicture = true;
    s.StepDone = false;
}

// Moves on one seat, then either waits for the human's click or plays the computer's card. A
// worker that has not answered gets the seat stepped back so this call repeats.
void StartTrickTurn(GameState& s, GameServices& services) {
    s.CurrentSeat = WrapSeat(s.CurrentSeat + 1);
    if (s.CurrentSeat == kHumanSeat) {
        s.HumanClickTaken = false;
        s.HumanMoved = false;
        s.AwaitingHuman = true;
        return;
    }
    int16_t card = -1;
    if (services.computers != nullptr) {
        const std::optional<int16_t> chosen = services.computers->TrickCard(s, s.CurrentSeat);
        if (!chosen) {
            s.CurrentSeat = WrapSeat(s.CurrentSeat - 1);  // still thinking: this turn starts again next frame
            return;
        }
        card = *chosen;
    } else {
        card = ChooseTrickCard(s, s.CurrentSeat);
    }
    s.PlaySlot = FindHandSlot(s, s.CurrentSeat, card);
    // A card the seat does not hold throws rather than playing from slot -1.
    if (s.PlaySlot < 0) {
        throw std::logic_error("seat " + std::to_string(s.CurrentSeat) + " chose card " +
                               std::to_string(card) + ", which it does not hold");
    }
    NoteKingLeadSignal(s, s.CurrentSeat);
    CardRecord& record = s.Hand[s.CurrentSeat][s.PlaySlot];
    record.FaceUp = true;
    PlayCard(s, record, services);
}

void StepNormalPlay(GameState& s, GameServices& services) {
    s.ShowContractPicture = false;
    const bool layout = s.Contract == kLayoutContract;
    if (layout) {
        s.ShowPassPicture = false;
    }
    // The human's hand cards are stepped while anything moves. The loop stops as soon as an
    // arrival changes the phase (a finished trick, or a pause from StartDelay), so later slots are
    // not stepped under the new phase.
    if (AnyCardMoving(s)) {
        const int lastSlot = layout ? kLastHandSlot + 1 : kLastHandSlot;
        for (int slot = 0; slot <= lastSlot && s.Phase == Phase::NormalPlay; ++slot) {
            StepCard(s, s.Hand[kHumanSeat][slot], services);
        }
    }
    if (s.Phase != Phase::NormalPlay || s.AwaitingHuman) {
        return;
    }
    // Nothing moving means the last play has been booked: DelayOver is cleared and the next turn
    // starts. Otherwise the computer's played card, found through PlaySlot, moves one step; the
    // human's cards were stepped above.
    if (!AnyCardMoving(s)) {
        s.DelayOver = false;
        if (layout) {
            StartLayoutTurn(s, services);
        } else {
            StartTrickTurn(s, services);
        }
    } else if (s.CurrentSeat != kHumanSeat) {
        StepCard(s, s.Hand[s.CurrentSeat][s.PlaySlot], services);
    }
}

void StepDealing(GameState& s, GameServices& services) {
    // Cards are dealt one at a time. While the last dealt card (DeckNext - 1) moves it is stepped,
    // and the next card is dealt only after it arrives.
    if (AnyCardMoving(s)) {
        if (s.DeckNext > 0) {
            StepCard(s, s.Deck[s.DeckNext - 1], services);
        }
        return;
    }
    // With all kCards dealt nothing more happens here; DealtCardArrived changes the phase.
    if (s.DeckNext >= kCards) {
        return;
    }
    DealCardTo(s, s.Deck[s.DeckNext], s.DealOrder[s.DealTurn], services);
    ++s.DeckNext;
    ++s.PacketDealt;
    ++s.CardsDealt;
    // After DealPacketSize cards the deal moves to the next DealOrder entry. With a packet size of
    // 4, deck cards 0 to 3 go to DealOrder[0] and cards 4 to 7 to DealOrder[1].
    if (s.PacketDealt == s.DealPacketSize) {
        s.PacketDealt = 0;
        s.DealTurn = WrapSeat(s.DealTurn + 1);
    }
}

void TrickCardArrived(GameState& s, CardRecord& card, GameServices& services) {
    ++s.CardsPlayed;
    ++s.TrickCards;
    PlaceTableCard(s, card);
    NotePlay(s, s.CurrentSeat, card.Card);
    ReleaseHandSlot(s, card);
    // Every fourth booked card completes a trick. SeatBefore is given 3 - slot, the winning card's
    // distance from the fourth card. The winner becomes the current seat, and marking every table
    // card to gather starts the collect animation.
    if (s.TrickCards >= 4 && s.TrickCards % 4 == 0) {
        const int16_t slot = TrickWinnerSlot(s);
        s.TrickWinner = SeatBefore(s, 3 - slot);
        s.TrickWinSlot = slot;
        s.TrickCards = 0;
        s.CurrentSeat = s.TrickWinner;
        for (int i = 0; i < s.TableCount; ++i) {
            s.TableCards[i].Gather = true;
        }
        s.Phase = Phase::GettingCardsGathering;
    }
    if (s.HumanMoved) {
        s.AwaitingHuman = false;
    }
    // The end check runs here only in the middle of a trick; a completed trick is checked in
    // SweepArrived once its cards lie in the winner's pile.
    if (s.Phase == Phase::NormalPlay) {
        CheckContractEnd(s, services);
    }
    // StartDelay keeps the phase just chosen, so after a completed trick the pause returns to
    // gathering while the trick still lies where it was played.
    if (!s.DelayOver) {
        StartDelay(s, PauseLength(s, kTrickCardPause), services.clock);
    }
}

void DealtCardArrived(GameState& s, CardRecord& card) {
    PlaceDealtCard(s, card, DealtCardSeat(s));
    RetireCard(card);
    // The last card ends the deal and starts the contract choice with StepDone false.
    // GiveFirstKingdomToSevenOfHearts runs only for the first contract, and only with the option
    // on.
    if (s.CardsDealt == kCards) {
        s.Phase = Phase::SelectTrumps;
        s.PacketDealt = 0;
        s.StepDone = false;
        s.CurrentSeat = WrapSeat(s.CurrentSeat - 2);  // the choice's first step moves on to the owner
        if (s.ContractsPlayed == 0 && s.Options.SevenOfHeartsLead) {
            GiveFirstKingdomToSevenOfHearts(s);
        }
    }
    LayDeckStack(s);
}

void SweepArrived(GameState& s, GameServices& services) {
    ClearTableMoving(s);
    // The trick reaches the pile before CheckContractEnd runs, so the check counts its penalty
    // cards.
    SweepTrickToPile(s);
    CompactTable(s);
    s.Phase = Phase::NormalPlay;
    CheckContractEnd(s, services);
    // The next turn steps forward onto the winner, who leads.
    s.CurrentSeat = WrapSeat(s.CurrentSeat - 1);
    ++s.SavePoints;
}

// The score sheet is up: with the option to deal on, the wait starts afresh whenever nothing holds the
// table any more, and the next deal starts once it is over; the click still deals at once.
void StepEndOfContract(GameState& s, GameServices& services) {
    // The wait runs from the first frame in which DealOnRuns holds, and that frame only records
    // DealOnStart. Whenever anything stops it, DealOnWaiting is reset, so a full kDealOnWait
    // starts again.
    if (!DealOnRuns(s)) {
        s.DealOnWaiting = false;
        return;
    }
    const uint32_t now = services.clock.GetTickCount();
    if (!s.DealOnWaiting) {
        s.DealOnWaiting = true;
        s.DealOnStart = now;
        return;
    }
    if (MsToDealOn(s, now) == 0) {
        StartDeal(s, services);
    }
}

}  // namespace

// Integer halving: at the fast speed kAnnouncePause 1700 becomes 850 and kTrickCardPause 1250
// becomes 625.
uint32_t PauseLength(const GameState& s, uint32_t normalMs) {
    return s.Options.Animation == AnimationSpeed::Fast ? normalMs / 2 : normalMs;
}

bool DealOnRuns(const GameState& s) {
    return s.Options.DealOnByItself && s.Phase == Phase::EndOfMatch && !s.MatchOver && !s.Paused &&
           !s.Aids.ReviewOpen;
}

// Example: an elapsed 0 gives 3001, 3000 gives 1 and 3001 gives 0. Across a wrap, a DealOnStart of
// 4294967040 with now at 256 gives an elapsed 512 and 2489 ms to go.
uint32_t MsToDealOn(const GameState& s, uint32_t now) {
    // Wrap-safe, like the pauses: the wait is over on the first tick strictly past its length.
    const uint32_t elapsed = now - s.DealOnStart;
    return elapsed > kDealOnWait ? 0 : kDealOnWait - elapsed + 1;
}

// Strictly greater: a 1250 ms pause started at tick 1000 is not over at 2250 and is over at 2251.
// The unsigned subtraction keeps this right across the counter's wrap.
bool DelayHasPassed(const GameState& s, uint32_t now) {
    return static_cast<uint32_t>(now - s.DelayStart) > s.DelayLength;
}

void StartDelay(GameState& s, uint32_t ms, Clock& clock) {
    // DelayedPhase must be read from Phase before Phase is overwritten with Paused.
    s.DelayedPhase = s.Phase;
    s.Phase = Phase::Paused;
    s.DelayStart = clock.GetTickCount();
    s.DelayLength = ms;
}

void GameStep(GameState& s, GameServices& services) {
    switch (s.Phase) {
        case Phase::Paused:
            StepPaused(s, services);
            break;
        case Phase::ShowContract:
        case Phase::ShowPass:
            StepShowPicture(s, services);
            break;
        case Phase::SelectTrumps:
            StepSelectTrumps(s, services);
            break;
        case Phase::NormalPlay:
            StepNormalPlay(s, services);
            break;
        case Phase::DealingCards:
            StepDealing(s, services);
            break;
        case Phase::GettingCardsGathering:
            // The first frame with nothing moving starts the trick's cards toward the winning
            // card's position. Later frames step them, and their arrival moves the game on to
            // GettingCards.
            if (!AnyCardMoving(s)) {
                const CardRecord& winning = s.TableCards[s.TrickWinSlot];
                GatherTrick(s, winning.X, winning.Y, services);
            } else {
                StepTrickGathering(s, services);
            }
            break;
        case Phase::GettingCards:
            // Next the gathered trick is sent to the winner's pile, and its arrival runs
            // SweepArrived.
            if (!AnyCardMoving(s)) {
                const PointXY pile = s.Layout.PilePos[s.TrickWinner];
                SendTrickToPile(s, pile.x, pile.y, services);
            } else {
                StepTrickSweep(s, services);
            }
            break;
        // The hand sort started by R gathers the human's cards onto the first one and sorts them
        // on arrival. It then spreads them again and returns to SavedPhase.
        case Phase::GatherAroundFirstCard:
            if (!AnyCardMoving(s)) {
                const CardRecord& first = s.Hand[kHumanSeat][0];
                GatherHand(s, first.X, first.Y, services);
            } else {
                StepHand(s, services);
            }
            break;
        case Phase::SpreadAheadFirstCard:
            if (!AnyCardMoving(s)) {
                SpreadHand(s, services);
            } else {
                StepHand(s, services);
            }
            break;
        case Phase::EndOfMatch:
            StepEndOfContract(s, services);
            break;
        case Phase::None:
            break;
    }
}

void CardArrived(GameState& s, CardRecord& card, GameServices& services) {
    // Moving is cleared before the transition, so a repeated call for the same card does nothing
    // and the handlers see the card at rest.
    if (!card.Moving || !IsWithinArrival(s, card)) {
        return;
    }
    card.Moving = false;
    switch (s.Phase) {
        case Phase::NormalPlay:
            if (s.Contract == kLayoutContract) {
                LayoutCardArrived(s, card, services);
            } else {
                TrickCardArrived(s, card, services);
            }
            break;
        case Phase::DealingCards:
            DealtCardArrived(s, card);
            break;
        case Phase::GettingCardsGathering:
            ClearTableMoving(s);
            s.Phase = Phase::GettingCards;
            break;
        case Phase::GettingCards:
            SweepArrived(s, services);
            break;
        case Phase::GatherAroundFirstCard:
            StopHand(s);
            SortHumanHand(s);
            s.Phase = Phase::SpreadAheadFirstCard;
            break;
        case Phase::SpreadAheadFirstCard:
            StopHand(s);
            s.Phase = s.SavedPhase;
            break;
        default:
            break;
    }
}

void CheckContractEnd(GameState& s, GameServices& services) {
    // Penalty units are recounted from every won pile on each call, then scaled by the contract's
    // points per unit.
    int units = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int i = 0; i < s.WonCount[seat]; ++i) {
            units += PenaltyCount(s, s.WonPile[seat][i].Card);
        }
    }
    const int points = units * PointsPerUnit(s.Contract);
    // Only trick contracts (below kLayoutContract) index ContractPenaltyTotal and can end early,
    // once every penalty point is taken. Any contract ends after the kCards-th played card.
    const bool allTaken = s.Contract < kLayoutContract && points == s.ContractPenaltyTotal[s.Contract];
    if (allTaken || s.CardsPlayed == kCards) {
        s.Phase = Phase::EndOfMatch;
        ContractOver(s, services);
    }
}
