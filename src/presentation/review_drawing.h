#pragma once

#include "presentation/bitmap_font.h"
#include "presentation/canvas.h"
#include "presentation/drawn_text_log.h"
#include "review/deal_review.h"

// What the open review shows: one of the kept deals at one step, with its figures as far as they are
// ready.
struct ShownReview {
    const DealRecord* deal = nullptr;
    DealReviewStatus status;
    int step = 0;       // 0: the hands as dealt; see ReviewStepCount
    int dealIndex = 0;  // which of the kept deals (0: the oldest) ...
    int dealCount = 1;  // ... of how many
};

// Draws the review over the table: the four hands as dealt, the cards played up to the step where they
// were played, the player's cards judged, the summary and the buttons. Clipped to `clipRect`.
void DrawReview(Canvas& canvas, const Rect32& clipRect, GameFonts& fonts, const ShownReview& review,
                DrawnTextLog* log = nullptr);

// The button that opens the review, drawn while a contract's score is shown.
void DrawReviewOpenButton(Canvas& canvas, const Rect32& clipRect, GameFonts& fonts,
                          DrawnTextLog* log = nullptr);
