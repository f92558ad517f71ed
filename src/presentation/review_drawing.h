#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// The review's lines stand on rows of the panel under the cards: this many characters a row, this many
// rows above the buttons. Each line is wrapped at its spaces; ReviewRows gives the rows drawn.
size_t ReviewRowRoom();
size_t ReviewRowCount();
std::vector<std::string> ReviewRows(const std::vector<std::string>& lines);

// The open button's label.
std::string ReviewOpenButtonLabel();
