#pragma once

#include <utility>
#include <vector>

#include "presentation/canvas.h"
#include "presentation/memory_canvas.h"
#include "review/review_view.h"

// The pictures the play aids and the deal review draw with. They are drawn here, by the program, and
// handed to the canvas at start (and again whenever the pictures are reloaded); the archive does not
// hold them.

// The focus (cyan) and the hint (gold), RGB565.
inline constexpr uint16_t kFocusColour = 0x07FF;
inline constexpr uint16_t kHintColour = 0xFEA0;
// The deal review's: the frame of a card that gave points away (red), the panel under its lines (dark
// slate), the rim of its buttons (light grey).
inline constexpr uint16_t kReviewCostColour = 0xF8A2;
inline constexpr uint16_t kReviewPanelColour = 0x2965;
inline constexpr uint16_t kReviewRim = 0xA534;

// The colour blocks are this big, so one copy of a part of a block fills any outline's side.
inline constexpr int32_t kColourBlockSize = 256;

// The hint's arrow and the mute indicator's sizes.
inline constexpr int32_t kHintMarkerWidth = 17;
inline constexpr int32_t kHintMarkerHeight = 10;
inline constexpr int32_t kMuteIndicatorWidth = 28;
inline constexpr int32_t kMuteIndicatorHeight = 22;

// The face of one of the review's buttons.
inline PictureId ReviewButtonPicture(ReviewButton button) {
    return static_cast<PictureId>(static_cast<int>(PictureId::FirstReviewButton) + static_cast<int>(button));
}

// Every play-aid and review picture with its id, drawn at the given scale (1 to 3: k times the sizes
// above, the review's button faces k times their boxes); keyed with the transparent colour where they
// are not square.
std::vector<std::pair<PictureId, Picture565>> PlayAidPictures(int32_t scale = 1);
