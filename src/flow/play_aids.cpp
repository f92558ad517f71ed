/*
 * Keeps the keyboard and hint aids beside mouse play: a focus and a hint that rest only on the
 * hand slot or contract button the human may choose, a held view of the last completed trick,
 * marks of the latest cards laid in the layout contract, and muting. Each frame ReadPlayAidKeys
 * turns key presses into PlayAidKeys before the click is handled, and UsePlayAidKeys applies them.
 * After GameStep, FollowTableForPlayAids notes what the step changed on the table. All of this
 * state lives in s.Aids and carries from frame to frame. Hints come from the computer players,
 * either at once or, with their worker, in a later frame.
 */
#include "flow/play_aids.h"

#include "cards/card_tables.h"
#include "cards/rules.h"
#include "flow/card_play.h"
#include "flow/computer_seats.h"
#include "flow/dealing.h"
#include "flow/game_frame.h"
#include "players/computer_player.h"

namespace {

// The contract buttons, indexed 0 to 4.
constexpr int kContractChoices = 5;
constexpr int kLayoutSuitColumns = 4;
// Only cells 1 to 13 of each suit column are tracked; they fit bits 1 to 13 of a uint16_t mask.
constexpr int kFirstLayoutCell = 1;
constexpr int kLastLayoutCell = 13;

// The next allowed item after `from` in the direction `step` (+1 or -1), wrapping around; -1 for none.
// From -1 the first item in that direction is found.
template <typename Allowed>
int16_t NextItem(int from, int step, int count, Allowed allowed) {
    // Example with count 5: from -1 the first try is 0 with step +1 and 4 with step -1. From 2
    // with only 0 and 4 allowed, step +1 gives 4. At most count tries are made, so a from that is
    // the only allowed item comes back again, and -1 means nothing is allowed.
    int at = from < 0 ? (step > 0 ? -1 : count) : from;
    for (int tries = 0; tries < count; ++tries) {
        at = (at + step + count) % count;
        if (allowed(at)) {
            return static_cast<int16_t>(at);
        }
    }
    return -1;
}

// The lowest hand slot the human may play now, or -1.
int16_t FirstPlayableSlot(const GameState& s) {
    return NextItem(-1, 1, kLastHandSlot + 1, [&](int slot) { return HumanMayPlaySlot(s, slot); });
}

}  // namespace

bool ButtonOffered(const GameState& s, int button) {
    return button >= 0 && button < kContractChoices && s.ContractButton[button].enabled != 0;
}

int16_t FirstOfferedButton(const GameState& s) {
    return NextItem(-1, 1, kContractChoices, [&](int b) { return ButtonOffered(s, b); });
}

namespace {

// The button of a contract (1..5) a player chose; the lowest offered one when it is not offered.
int16_t ButtonForContract(const GameState& s, int contract) {
    // Example: contract 3 maps to button 2. When button 2 is not enabled the lowest enabled button
    // is used instead, and -1 when none is enabled.
    const int button = contract - 1;
    if (ButtonOffered(s, button)) {
        return static_cast<int16_t>(button);
    }
    return FirstOfferedButton(s);
}

// The focus and the hint rest only on what the human may choose now; nothing while the game does not
// wait for the human. A new wait starts on the first allowed item from the left (the lowest button).
void KeepFocusAllowed(GameState& s) {
    PlayAids& aids = s.Aids;
    if (AwaitingHumanCard(s)) {
        // A focus that no longer fits moves to the first allowed item, while a hint that no longer
        // fits is dropped rather than moved.
        if (!HumanMayPlaySlot(s, aids.FocusSlot)) {
            aids.FocusSlot = FirstPlayableSlot(s);
        }
        if (!HumanMayPlaySlot(s, aids.HintSlot)) {
            aids.HintSlot = -1;
        }
        aids.FocusButton = aids.HintButton = -1;
    } else if (AwaitingHumanContract(s)) {
        if (!ButtonOffered(s, aids.FocusButton)) {
            aids.FocusButton = FirstOfferedButton(s);
        }
        if (!ButtonOffered(s, aids.HintButton)) {
            aids.HintButton = -1;
        }
        aids.FocusSlot = aids.HintSlot = -1;
    } else {
        // Outside any wait, a hint still being asked for is abandoned, so it is not asked for
        // again in a later wait.
        aids.FocusSlot = aids.HintSlot = aids.FocusButton = aids.HintButton = -1;
        aids.HintAwaited = false;
    }
}

void FollowMouse(GameState& s, const InputSnapshot& input) {
    PlayAids& aids = s.Aids;
    // Only a moved pointer takes the focus, so a pointer at rest does not pull back a focus moved
    // by keys. A pointer off every item leaves the focus where it is.
    if (input.MouseX == aids.MouseXBefore && input.MouseY == aids.MouseYBefore) {
        return;
    }
    if (AwaitingHumanCard(s)) {
        const int16_t slot = HumanCardAt(s, input.MouseX, input.MouseY);
        if (slot >= 0) {
            aids.FocusSlot = slot;
        }
    } else if (AwaitingHumanContract(s)) {
        const int button = ContractButtonAt(s, input.MouseX, input.MouseY);
        if (button >= 0) {
            aids.FocusButton = static_cast<int16_t>(button);
        }
    }
}

void MoveFocus(GameState& s, int step) {
    PlayAids& aids = s.Aids;
    if (AwaitingHumanCard(s)) {
        // Wraps around the allowed items and skips the rest; -1 when nothing is allowed.
        const int16_t next = NextItem(aids.FocusSlot, step, kLastHandSlot + 1,
                                      [&](int slot) { return HumanMayPlaySlot(s, slot); });
        aids.FocusSlot = next;
    } else if (AwaitingHumanContract(s)) {
        aids.FocusButton =
            NextItem(aids.FocusButton, step, kContractChoices, [&](int b) { return ButtonOffered(s, b); });
    }
}

// Asks for the hint of the present wait. While the computer players are still thinking it stays
// awaited, and is asked for again next frame: their worker answers each question by its facts, so an
// answer worked out for an earlier question is never taken for this one.
void AskForHint(GameState& s, GameServices& services) {
    PlayAids& aids = s.Aids;
    aids.HintAwaited = false;
    if (AwaitingHumanCard(s)) {
        const std::optional<int16_t> slot = ChoiceSlotForHuman(s, services.computers);
        if (!slot) {
            aids.HintAwaited = true;
        } else if (HumanMayPlaySlot(s, *slot)) {
            aids.HintSlot = aids.FocusSlot = *slot;
        } else {
            aids.HintSlot = -1;
        }
    } else if (AwaitingHumanContract(s)) {
        const std::optional<int16_t> button = ChoiceButtonForHuman(s, services.computers);
        if (!button) {
            aids.HintAwaited = true;
        } else {
            // A button of -1 (nothing offered) is kept as the hint but leaves the focus alone.
            aids.HintButton = *button;
            if (aids.HintButton >= 0) {
                aids.FocusButton = aids.HintButton;
            }
        }
    }
}

// Enter or Space: what a left click on the focused item does.
void ChooseFocused(GameState& s, GameServices& services) {
    const PlayAids& aids = s.Aids;
    if (s.Phase == Phase::EndOfMatch) {
        StartDeal(s, services);
    } else if (AwaitingHumanContract(s) && ButtonOffered(s, aids.FocusButton)) {
        HumanChoosesContract(s, aids.FocusButton);
    } else if (AwaitingHumanCard(s) && HumanMayPlaySlot(s, aids.FocusSlot)) {
        // The slot also goes into CardUnderMouse, which RunGameFrame plays after the game step,
        // just as it does for a click on a card.
        TakeHumanCard(s, aids.FocusSlot);
        s.CardUnderMouse = aids.FocusSlot;
    }
}

// Checks the half-open range of table slots from `from` up to `to`.
bool TableCardsResting(const GameState& s, int from, int to) {
    for (int slot = from; slot < to; ++slot) {
        if (s.TableCards[slot].Moving) {
            return false;
        }
    }
    return true;
}

// The trick just completed lies on the table, still where it was played, while the game pauses before
// gathering it: that is the picture the last-trick view keeps.
void NoteCompletedTrick(GameState& s) {
    // Looks through a pause, so the trick is noted during the pause that follows its last card,
    // before gathering starts.
    const Phase phase = s.Phase == Phase::Paused ? s.DelayedPhase : s.Phase;
    const int end = s.TableCount;
    const int first = end - kShownTrickCards;
    // Skipped unless the whole trick lies on the table, within bounds and at rest. Once gathering
    // starts the cards move, and the view keeps their resting places.
    if (s.Contract == kLayoutContract || phase != Phase::GettingCardsGathering || first < 0 ||
        end > kTableSlots || !TableCardsResting(s, first, end)) {
        return;
    }
    PlayAids& aids = s.Aids;
    // The slots are in the order of play; the winning slot belongs to the trick's winner.
    for (int slot = first; slot < end; ++slot) {
        const CardRecord& card = s.TableCards[slot];
        ShownTrickCard& shown = aids.LastTrick[static_cast<size_t>(slot - first)];
        shown.Card = card.Card;
        // Seats rise by one per play, as StartTrickTurn steps them, so counting from the winner's
        // slot gives each card's seat. A winner 2 in slot 1 puts slot 0 at WrapSeat(1) and slot 3
        // at WrapSeat(4).
        shown.Seat = WrapSeat(s.TrickWinner - s.TrickWinSlot + slot);
        shown.X = card.X;
        shown.Y = card.Y;
    }
    aids.LastTrickCount = kShownTrickCards;
    aids.LastTrickWinner = s.TrickWinner;
}

// One mask per suit, with bit n set when cell n is filled: filled cells 6, 7 and 8 give 0x1C0.
std::array<uint16_t, kLayoutSuitColumns> FilledLayoutCells(const GameState& s) {
    std::array<uint16_t, kLayoutSuitColumns> cells{};
    for (int suit = 0; suit < kLayoutSuitColumns; ++suit) {
        for (int cell = kFirstLayoutCell; cell <= kLastLayoutCell; ++cell) {
            if (s.LayoutGrid[suit][cell].InUse) {
                cells[static_cast<size_t>(suit)] |= static_cast<uint16_t>(1U << cell);
            }
        }
    }
    return cells;
}

// A cell that has filled since the last frame holds the card the current seat has just laid.
void NoteLaidCards(GameState& s) {
    PlayAids& aids = s.Aids;
    const std::array<uint16_t, kLayoutSuitColumns> filled = FilledLayoutCells(s);
    // The masks are updated even while dealing or in a trick contract, so cells filled then are
    // never reported later as laid.
    if (s.Contract == kLayoutContract && s.Phase != Phase::DealingCards) {
        for (int suit = 0; suit < kLayoutSuitColumns; ++suit) {
            const auto fresh = static_cast<uint16_t>(filled[static_cast<size_t>(suit)] &
                                                     ~aids.LaidCells[static_cast<size_t>(suit)]);
            for (int cell = kFirstLayoutCell; cell <= kLastLayoutCell; ++cell) {
                if ((fresh & (1U << cell)) == 0) {
                    continue;
                }
                // When the list is full, the oldest mark is shifted out, so the newest
                // kLaidCardsShown marks remain in the order they were laid.
                if (aids.LastLaidCount == kLaidCardsShown) {
                    for (int i = 1; i < kLaidCardsShown; ++i) {
                        aids.LastLaid[static_cast<size_t>(i - 1)] = aids.LastLaid[static_cast<size_t>(i)];
                    }
                    --aids.LastLaidCount;
                }
                // The mark takes CurrentSeat, which relies on the card having arrived in this
                // frame's game step before the turn moved on.
                aids.LastLaid[static_cast<size_t>(aids.LastLaidCount++)] =
                    LaidCardMark{static_cast<int16_t>(suit), static_cast<int16_t>(cell), s.CurrentSeat};
            }
        }
    }
    aids.LaidCells = filled;
}

}  // namespace

bool AwaitingHumanCard(const GameState& s) {
    // HumanClickTaken ends the card wait as soon as a card is taken, before it reaches the table.
    return s.Phase == Phase::NormalPlay && s.CurrentSeat == kHumanSeat && s.AwaitingHuman &&
           !s.HumanClickTaken;
}

bool AwaitingHumanContract(const GameState& s) {
    return s.Phase == Phase::SelectTrumps && s.CurrentSeat == kHumanSeat && s.AwaitingHuman &&
           s.ContractMenuOn;
}

// Without the worker, asks the computer player what it would lay or play for the human seat, and a
// trick card is turned into its hand slot. A choice the human may not make sets *refused and
// FirstLegalSlot stands in; this function only ever sets the flag, never clears it.
int16_t ComputerChoiceSlotForHuman(const GameState& s, bool* refused) {
    int slot = -1;
    if (s.Contract == kLayoutContract) {
        slot = ChooseLayoutCard(s, kHumanSeat);
    } else {
        slot = FindHandSlot(s, kHumanSeat, ChooseTrickCard(s, kHumanSeat));
    }
    if (HumanSlotLegal(s, slot)) {
        return static_cast<int16_t>(slot);
    }
    if (refused != nullptr) {
        *refused = true;
    }
    return FirstLegalSlot(s);
}

int16_t ComputerChoiceButtonForHuman(const GameState& s) {
    return ButtonForContract(s, ChooseContract(s, kHumanSeat));
}

// With the worker, nullopt means it has not answered yet and is passed on. An answer gets the same
// slot conversion and legality check as the direct path.
std::optional<int16_t> ChoiceSlotForHuman(const GameState& s, ComputerSeats* computers, bool* refused) {
    if (computers == nullptr) {
        return ComputerChoiceSlotForHuman(s, refused);
    }
    const bool layout = s.Contract == kLayoutContract;
    const std::optional<int16_t> chosen =
        layout ? computers->LayoutSlot(s, kHumanSeat) : computers->TrickCard(s, kHumanSeat);
    if (!chosen) {
        return std::nullopt;
    }
    const int slot = layout ? *chosen : FindHandSlot(s, kHumanSeat, *chosen);
    if (HumanSlotLegal(s, slot)) {
        return static_cast<int16_t>(slot);
    }
    if (refused != nullptr) {
        *refused = true;
    }
    return FirstLegalSlot(s);
}

std::optional<int16_t> ChoiceButtonForHuman(const GameState& s, ComputerSeats* computers) {
    if (computers == nullptr) {
        return ComputerChoiceButtonForHuman(s);
    }
    const std::optional<int16_t> chosen = computers->Contract(s, kHumanSeat);
    if (!chosen) {
        return std::nullopt;
    }
    return ButtonForContract(s, *chosen);
}

PlayAidKeys ReadPlayAidKeys(GameState& s, const InputSnapshot& input) {
    PlayAids& aids = s.Aids;
    // A key counts only on the frame it goes down; KeysBefore, saved at the end, holds the last
    // frame's keys.
    const auto pressed = [&](int key) { return input.Keys[key] && !aids.KeysBefore[key]; };
    const bool shift = input.Keys[kKeyLeftShift] || input.Keys[kKeyRightShift];
    const bool alt = input.Keys[kKeyLeftAlt] || input.Keys[kKeyRightAlt];
    const bool onButtons = AwaitingHumanContract(s);

    PlayAidKeys keys;
    // Up and Down move the focus only among the contract buttons, and Tab moves it backward while
    // Shift is held.
    keys.forward = pressed(kKeyRight) || (pressed(kKeyTab) && !shift) || (onButtons && pressed(kKeyUp));
    keys.back = pressed(kKeyLeft) || (pressed(kKeyTab) && shift) || (onButtons && pressed(kKeyDown));
    // Enter does not choose while Alt is held; Space chooses regardless of Alt.
    keys.choose = ((pressed(kKeyEnter) || pressed(kKeyPadEnter)) && !alt) || pressed(kKeySpace);
    keys.hint = pressed(kKeyH);
    // Mute toggles here, before RunGameFrame picks the sound sink through AudibleServices, so it
    // takes effect in the same frame.
    if (pressed(kKeyM)) {
        aids.Muted = !aids.Muted;
    }
    aids.KeysBefore = input.Keys;
    return keys;
}

void UsePlayAidKeys(GameState& s, const InputSnapshot& input, const PlayAidKeys& keys, bool clicked,
                    GameServices& services) {
    PlayAids& aids = s.Aids;
    // A paused game changes no aid. Only the pointer position below is still recorded, so moves
    // made during the pause do not shift the focus afterwards.
    if (!s.Paused) {
        // The last trick is shown only while L or the right button is held.
        aids.LastTrickShown = input.Keys[kKeyL] || input.Buttons[1];
        KeepFocusAllowed(s);
        // A hint still awaited is asked for again every frame; when H goes down this frame, the
        // branch below asks instead.
        if (aids.HintAwaited && !keys.hint) {
            AskForHint(s, services);
        }
        if (clicked) {
            // A click hides the focus, and in that frame no focus, hint or choose key acts.
            aids.FocusVisible = false;
        } else {
            FollowMouse(s, input);
            if (keys.hint) {
                AskForHint(s, services);
                aids.FocusVisible = true;
            } else if (keys.forward || keys.back) {
                // The first key only shows where the focus is; the next ones move it.
                if (aids.FocusVisible) {
                    MoveFocus(s, keys.forward ? 1 : -1);
                }
                aids.FocusVisible = true;
            }
            if (keys.choose) {
                // With the focus hidden, the first Enter or Space only shows it; at the score
                // sheet it deals on at once.
                if (aids.FocusVisible || s.Phase == Phase::EndOfMatch) {
                    ChooseFocused(s, services);
                }
                aids.FocusVisible = true;
            }
        }
    }
    aids.MouseXBefore = input.MouseX;
    aids.MouseYBefore = input.MouseY;
}

void FollowTableForPlayAids(GameState& s) {
    if (s.Phase == Phase::DealingCards) {
        // A new deal clears the last trick and the laid-card marks.
        s.Aids.LastTrickCount = 0;
        s.Aids.LastLaidCount = 0;
    }
    NoteCompletedTrick(s);
    NoteLaidCards(s);
    // Runs again after the step, which may have started or ended the human's wait.
    KeepFocusAllowed(s);
}

GameServices AudibleServices(const GameState& s, GameServices& services, SoundSink& silence) {
    // While muted, the caller's silent sink replaces the sound; the other services pass through.
    return GameServices{services.random, s.Aids.Muted ? silence : services.sound, services.clock,
                        services.computers};
}
