/*
 * Turns the table's state into one frame of input for seat 0. NextInput dispatches on the phase:
 * at the score sheet it waits, then clicks the window's middle; at a contract choice it clicks the
 * chosen button's centre; at a card turn it may press R once per deal, then clicks a point that
 * VisibleCardPoint finds uncovered. The pointer stays where the last click left it.
 */
#include "flow/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "flow/card_movement.h"
#include "flow/card_play.h"
#include "flow/computer_seats.h"
#include "flow/game_frame.h"
#include "flow/play_aids.h"

namespace {

bool WaitingForHumanCard(const GameState& s) {
    return AwaitingHumanCard(s) && !AnyCardMoving(s);
}

}  // namespace

bool VisibleCardPoint(const GameState& s, int slot, int32_t& x, int32_t& y) {
    const CardRecord& card = s.Hand[kHumanSeat][slot];
    const float midY = card.Y + static_cast<float>(card.Height) / 2.0f;
    float left = card.X;
    float right = card.X + card.Width;
    // Higher slots are drawn over lower ones; cut away every one that covers this card's middle row.
    for (int j = slot + 1; j <= kLastHandSlot; ++j) {
        const CardRecord& over = s.Hand[kHumanSeat][j];
        if (!over.InUse || midY <= over.Y || midY >= over.Y + over.Height) {
            continue;
        }
        const float overRight = over.X + over.Width;
        // A covering card that starts at or left of the span's left edge pushes that edge to its
        // own right side; one starting further right cuts the span's right edge back to its own
        // left side.
        if (over.X <= left) {
            left = std::max(left, overRight);
        } else {
            right = std::min(right, over.X);
        }
    }
    // One pixel in from each edge keeps the point strictly inside: a span of 100..120 gives
    // 101..119, and x is 110.
    const int32_t from = static_cast<int32_t>(std::floor(left)) + 1;
    const int32_t to = static_cast<int32_t>(std::ceil(right)) - 1;
    if (to < from) {
        return false;
    }
    x = from + (to - from) / 2;
    y = static_cast<int32_t>(std::floor(midY));
    return true;
}

InputSnapshot AutoPlayer::Idle() const {
    InputSnapshot input;
    input.MouseX = mouseX_;
    input.MouseY = mouseY_;
    return input;
}

InputSnapshot AutoPlayer::Click(int32_t x, int32_t y) {
    mouseX_ = x;
    mouseY_ = y;
    InputSnapshot input = Idle();
    input.Buttons[0] = true;
    return input;
}

InputSnapshot AutoPlayer::NextInput(const GameState& s) {
    // Cleared at the start of each deal, so R is pressed at most once per deal.
    if (s.Phase == Phase::DealingCards) {
        sortedThisDeal_ = false;
    }
    if (s.Phase != Phase::EndOfMatch) {
        sheetFrames_ = 0;
    }

    if (s.Phase == Phase::EndOfMatch) {
        // The table deals on by itself after a contract; only the match's end waits for the click.
        if (s.Options.DealOnByItself && !s.MatchOver) {
            return Idle();
        }
        // With ScoreSheetFrames 3, frames 0..2 at the sheet stay idle and the fourth clicks; the
        // count restarts after each sheet.
        if (sheetFrames_++ < options_.ScoreSheetFrames) {
            return Idle();
        }
        return Click(400, 300);
    }

    if (AwaitingHumanContract(s)) {
        const std::optional<int16_t> k = ChoiceButtonForHuman(s, options_.computers);
        // A negative index means there is no button to press.
        if (!k || *k < 0) {
            return Idle();  // still thinking, or nothing offered
        }
        const ContractButtonRecord& b = s.ContractButton[*k];
        return Click(b.x + b.width / 2, b.y + b.height / 2);
    }

    if (WaitingForHumanCard(s)) {
        if (options_.SortHandOnFirstTurn && !sortedThisDeal_ && SortAllowed(s)) {
            sortedThisDeal_ = true;
            InputSnapshot input = Idle();
            input.Keys[kKeyR] = true;
            return input;
        }
        bool refused = false;
        const std::optional<int16_t> chosen = ChoiceSlotForHuman(s, options_.computers, &refused);
        if (!chosen) {
            return Idle();  // still thinking
        }
        const int slot = *chosen;
        if (refused) {
            ++refusedChoices_;
        }
        int32_t x = 0;
        int32_t y = 0;
        if (slot < 0 || !VisibleCardPoint(s, slot, x, y)) {
            return Idle();
        }
        return Click(x, y);
    }
    return Idle();
}
