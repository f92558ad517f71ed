/*
 * Draws the play aids from the state's Aids over an already drawn table, copying faces and colour
 * blocks through BltSurface within the caller's clip rectangle. Every frame is built from
 * FillColour strips cut from the colour blocks. An outlined face gets its frame kCardOutline
 * outside the loaded face's own size, so the frame fits whatever faces are loaded. The marking
 * functions only read state and draw nothing while their aid is off.
 */
#include "presentation/play_aid_drawing.h"

#include <algorithm>

#include "presentation/blt_surface.h"
#include "presentation/play_aid_pictures.h"

namespace {

// Number of contract buttons scanned. FocusButton and HintButton are compared against this index.
constexpr int kContractChoices = 5;

// A card face at a spot with a frame around it, just outside its edges.
void DrawOutlinedFace(Canvas& canvas, const Rect32& clipRect, int16_t card, TableSpot at, PictureId colour) {
    // A card id out of range draws neither a face nor a frame.
    if (card < 0 || card >= kCards) {
        return;
    }
    const PictureId face = CardFacePicture(card);
    // For example, with kCardOutline 2 a face 71 by 96 gets a frame 75 by 100, starting 2 units up
    // and to the left of the face.
    const Rect32 size = canvas.PictureRect(face);
    BltSurface(canvas, clipRect, face, Rect32{}, at, true);
    DrawColourFrame(canvas, clipRect, colour, at.Offset(-kCardOutline, -kCardOutline),
                    size.right + 2 * kCardOutline, size.bottom + 2 * kCardOutline, kCardOutline);
}

void DrawLaidCards(Canvas& canvas, const Rect32& clipRect, const GameState& state) {
    const PlayAids& aids = state.Aids;
    // Only the first kLaidCardsShown marks are drawn.
    for (int i = 0; i < aids.LastLaidCount && i < kLaidCardsShown; ++i) {
        const LaidCardMark& mark = aids.LastLaid[static_cast<size_t>(i)];
        // A mark outside the layout grid, or one pointing at an empty cell, is skipped.
        if (mark.Suit < 0 || mark.Suit >= kLayoutColumns || mark.Cell < 0 || mark.Cell >= kLayoutRows) {
            continue;
        }
        const CardRecord& cell = state.LayoutGrid[mark.Suit][mark.Cell];
        if (!cell.InUse) {
            continue;
        }
        // The last mark is the newest card laid and gets the gold frame. Earlier ones get the
        // focus colour.
        const bool newest = i == aids.LastLaidCount - 1;
        DrawOutlinedFace(canvas, clipRect, cell.Card, TableSpot{cell.X, cell.Y},
                         newest ? PictureId::HintColour : PictureId::FocusColour);
    }
}

void DrawLastTrick(Canvas& canvas, const Rect32& clipRect, const GameState& state) {
    const PlayAids& aids = state.Aids;
    // The winner's card goes last, so its gold frame is never covered.
    int winner = -1;
    for (int i = 0; i < aids.LastTrickCount && i < kShownTrickCards; ++i) {
        const ShownTrickCard& shown = aids.LastTrick[static_cast<size_t>(i)];
        if (shown.Seat == aids.LastTrickWinner) {
            winner = i;
            continue;
        }
        // The other seats' cards are drawn plain, without a frame.
        if (shown.Card >= 0 && shown.Card < kCards) {
            BltSurface(canvas, clipRect, CardFacePicture(shown.Card), Rect32{}, TableSpot{shown.X, shown.Y},
                       true);
        }
    }
    // If no card belongs to LastTrickWinner, the trick is shown with no gold frame.
    if (winner >= 0) {
        const ShownTrickCard& shown = aids.LastTrick[static_cast<size_t>(winner)];
        DrawOutlinedFace(canvas, clipRect, shown.Card, TableSpot{shown.X, shown.Y}, PictureId::HintColour);
    }
}

}  // namespace

void FillColour(Canvas& canvas, const Rect32& clipRect, PictureId colour, TableSpot at, int32_t w,
                int32_t h) {
    // Each copy is at most one block, and the last row and column are cut to what is left. For
    // example, w 600 gives copies 256, 256 and 88 wide. A zero or negative size copies nothing.
    for (int32_t top = 0; top < h; top += kColourBlockSize) {
        for (int32_t left = 0; left < w; left += kColourBlockSize) {
            BltSurface(
                canvas, clipRect, colour,
                Rect32{0, 0, std::min(kColourBlockSize, w - left), std::min(kColourBlockSize, h - top)},
                at.Offset(left, top), false);
        }
    }
}

void DrawColourFrame(Canvas& canvas, const Rect32& clipRect, PictureId colour, TableSpot at, int32_t w,
                     int32_t h, int32_t t) {
    // The top and bottom strips span the full width, while the sides fill only the h - 2t between
    // them, so no corner is drawn twice. For example, w 103, h 157, t 2 gives strips 103 by 2 at y
    // 0 and 155, and sides 2 by 153 at x 0 and 101.
    FillColour(canvas, clipRect, colour, at, w, t);
    FillColour(canvas, clipRect, colour, at.Offset(0, h - t), w, t);
    FillColour(canvas, clipRect, colour, at.Offset(0, t), t, h - 2 * t);
    FillColour(canvas, clipRect, colour, at.Offset(w - t, t), t, h - 2 * t);
}

bool HandSlotMarked(const GameState& state, int slot) {
    const PlayAids& aids = state.Aids;
    // A negative slot is never marked. The hint marks its slot even while the focus is hidden.
    return slot >= 0 && ((aids.FocusVisible && aids.FocusSlot == slot) || aids.HintSlot == slot);
}

void DrawMarkedHandCard(Canvas& canvas, const Rect32& clipRect, const GameState& state, int slot) {
    const CardRecord& record = state.Hand[kHumanSeat][slot];
    if (!record.InUse) {
        return;
    }
    const PlayAids& aids = state.Aids;
    const bool focused = aids.FocusVisible && aids.FocusSlot == slot;
    const bool hinted = aids.HintSlot == slot;
    // The outline and the arrow move up with the raised card.
    const TableSpot at = TableSpot{record.X, record.Y}.Offset(0, focused ? -kFocusRaise : 0);
    DrawOutlinedFace(canvas, clipRect, record.Card, at,
                     hinted ? PictureId::HintColour : PictureId::FocusColour);
    if (hinted) {
        // The arrow's bottom sits kHintMarkerGap above the outline's top edge.
        BltSurface(canvas, clipRect, PictureId::HintMarker, Rect32{},
                   at.Offset(kHintMarkerInset, -kCardOutline - kHintMarkerGap - kHintMarkerHeight), true);
    }
}

void DrawContractButtonMarks(Canvas& canvas, const Rect32& clipRect, const GameState& state) {
    const PlayAids& aids = state.Aids;
    for (int i = 0; i < kContractChoices; ++i) {
        const ContractButtonRecord& button = state.ContractButton[i];
        const bool focused = aids.FocusVisible && aids.FocusButton == i;
        const bool hinted = aids.HintButton == i;
        // A disabled button gets no mark even when focused or hinted.
        if (button.enabled == 0 || (!focused && !hinted)) {
            continue;
        }
        DrawColourFrame(canvas, clipRect, hinted ? PictureId::HintColour : PictureId::FocusColour,
                        TableSpot{0, 0, button.x, button.y}, button.width, button.height, kButtonOutline);
    }
}

void DrawLastTrickView(Canvas& canvas, const Rect32& clipRect, const GameState& state) {
    if (!state.Aids.LastTrickShown) {
        return;
    }
    // In the layout contract, the last cards laid are shown in the grid in place of a trick.
    if (state.Contract == kLayoutContract) {
        DrawLaidCards(canvas, clipRect, state);
    } else {
        DrawLastTrick(canvas, clipRect, state);
    }
}

void DrawMuteIndicator(Canvas& canvas, const Rect32& clipRect, const GameState& state) {
    // The indicator is copied keyed, so its cut corners let the table show through.
    if (state.Aids.Muted) {
        BltSurface(canvas, clipRect, PictureId::MuteIndicator, Rect32{}, kMuteIndicatorX, kMuteIndicatorY,
                   true);
    }
}
