#include "presentation/review_drawing.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "i18n/translation.h"
#include "i18n/utf8.h"
#include "presentation/blt_surface.h"
#include "presentation/draw_layout.h"
#include "presentation/play_aid_drawing.h"
#include "presentation/play_aid_pictures.h"
#include "review/review_texts.h"
#include "review/review_view.h"

namespace {

// The places below are made for the table's cards, 99 x 153 units.
constexpr int32_t kCardW = 99;
constexpr int32_t kTableWidth = kScreenClipRect.right;
constexpr int32_t kTableHeight = kScreenClipRect.bottom;
constexpr int kSuits = 4;
constexpr int kRanks = 13;

// Suit then rank, the ace highest: how a hand is sorted on the table.
int HandOrder(int card) {
    const int rank = card / kSuits;  // 0 is the ace
    return (card % kSuits) * kRanks + (rank == 0 ? kRanks : rank);
}

// Where each seat's cards go, in table units.
struct HandPlace {
    int32_t x = 0;
    int32_t y = 0;
};

// The bottom and top hands in a row, centred; the side hands in two columns of overlapping cards, the
// second a little lower and to the right, so every card's corner shows.
constexpr int32_t kRowStep = 36;
constexpr int32_t kColumnStep = 36;
constexpr int32_t kSecondColumnX = 26;
constexpr int32_t kSecondColumnY = 18;
constexpr int32_t kTopHandY = 4;
constexpr int32_t kBottomHandY = 310;
constexpr int32_t kSideHandY = 4;
constexpr int32_t kLeftHandX = 4;
constexpr int32_t kRightHandX = kTableWidth - 4 - kSecondColumnX - kCardW;

// The trick in the middle, each card where its seat played it.
constexpr std::array<HandPlace, kSeats> kTrickPlace{{{350, 149}, {450, 118}, {350, 87}, {250, 118}}};

// The layout contract's cards: a row for each suit, a column for each rank from the ace.
constexpr int32_t kLayoutX = 134;
constexpr int32_t kLayoutY = 40;
constexpr int32_t kLayoutRankStep = 36;
constexpr int32_t kLayoutSuitStep = 37;

// The panel with the lines under the cards, and the buttons under it. The bottom hand shows above the
// panel as far as its cards' corners and a little more.
constexpr int32_t kPanelY = 345;
constexpr int32_t kLineX = 8;
constexpr int32_t kFirstLineY = 347;
constexpr int32_t kLinePitch = 25;
constexpr int32_t kGlyphAdvance = kFontCellWidth - 2;

// A card of the review with its marks.
struct Marks {
    bool cost = false;       // red frame: the player's card that gave points away
    bool best = false;       // cyan frame: the best on what the player knew
    bool hindsight = false;  // gold arrow: the best with every hand open
};

struct Judged {
    int16_t chosen = -1;
    int16_t bestKnown = -1;
    int16_t bestHindsight = -1;
    bool costly = false;
};

Marks MarksOf(const Judged& judged, int card) {
    Marks m;
    if (card < 0) {
        return m;
    }
    m.cost = judged.costly && card == judged.chosen;
    m.best = card == judged.bestKnown;
    m.hindsight = card == judged.bestHindsight;
    return m;
}

// A card with its marks: framed just outside its edges in red when it gave points away, in cyan when it
// was the best on what was known (around the red when both), and the gold arrow over it when it was the
// best with every hand open. The frames follow the face's own size.
void DrawCard(Canvas& canvas, const Rect32& clipRect, int card, int32_t x, int32_t y, const Marks& marks) {
    if (card < 0 || card >= kCards) {
        return;
    }
    const PictureId face = CardFacePicture(card);
    const Rect32 size = canvas.PictureRect(face);
    BltSurface(canvas, clipRect, face, Rect32{}, x, y, true);
    int32_t ring = kCardOutline;
    if (marks.cost) {
        DrawColourFrame(canvas, clipRect, PictureId::ReviewCostColour, TableSpot{0, 0, x - ring, y - ring},
                        size.right + 2 * ring, size.bottom + 2 * ring, kCardOutline);
        ring += kCardOutline;
    }
    if (marks.best) {
        DrawColourFrame(canvas, clipRect, PictureId::FocusColour, TableSpot{0, 0, x - ring, y - ring},
                        size.right + 2 * ring, size.bottom + 2 * ring, kCardOutline);
        ring += kCardOutline;
    }
    if (marks.hindsight) {
        BltSurface(canvas, clipRect, PictureId::HintMarker, Rect32{}, x + kHintMarkerInset,
                   y - ring - kHintMarkerGap - kHintMarkerHeight, true);
    }
}

bool Marked(const Marks& m) {
    return m.cost || m.best || m.hindsight;
}

std::vector<int> SortedHand(std::vector<int> cards) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) { return HandOrder(a) < HandOrder(b); });
    return cards;
}

void DrawRowHand(Canvas& canvas, const Rect32& clipRect, const std::vector<int>& cards, int32_t y,
                 const Judged& judged) {
    const auto n = static_cast<int32_t>(cards.size());
    if (n == 0) {
        return;
    }
    const int32_t width = kCardW + (n - 1) * kRowStep;
    const int32_t x0 = (kTableWidth - width) / 2;
    for (int32_t i = 0; i < n; ++i) {
        const Marks marks = MarksOf(judged, cards[static_cast<size_t>(i)]);
        DrawCard(canvas, clipRect, cards[static_cast<size_t>(i)], x0 + i * kRowStep,
                 y - (Marked(marks) ? kFocusRaise : 0), marks);
    }
}

void DrawColumnHand(Canvas& canvas, const Rect32& clipRect, const std::vector<int>& cards, int32_t x) {
    const size_t first = (cards.size() + 1) / 2;
    for (size_t i = 0; i < cards.size(); ++i) {
        const bool second = i >= first;
        const auto row = static_cast<int32_t>(second ? i - first : i);
        DrawCard(canvas, clipRect, cards[i], x + (second ? kSecondColumnX : 0),
                 kSideHandY + row * kColumnStep + (second ? kSecondColumnY : 0), Marks{});
    }
}

bool IsLayoutDeal(const DealRecord& deal) {
    return deal.contract == kLayoutContract;
}

void DrawPlayed(Canvas& canvas, const Rect32& clipRect, const DealRecord& deal, size_t shown, int step,
                const Judged& judged) {
    if (IsLayoutDeal(deal)) {
        // Row by row from the top and each row from the ace, so every card's corner shows; the step's
        // own card, when it is the player's and marked, again on top with its marks.
        std::array<bool, kCards> laid{};
        for (size_t i = 0; i < shown; ++i) {
            const int card = deal.plays[i].card;
            if (card >= 0 && card < kCards) {
                laid[static_cast<size_t>(card)] = true;
            }
        }
        const auto place = [](int card) {
            return HandPlace{kLayoutX + (card / kSuits) * kLayoutRankStep,
                             kLayoutY + (card % kSuits) * kLayoutSuitStep};
        };
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int rank = 0; rank < kRanks; ++rank) {
                const int card = rank * kSuits + suit;
                if (laid[static_cast<size_t>(card)]) {
                    DrawCard(canvas, clipRect, card, place(card).x, place(card).y, Marks{});
                }
            }
        }
        if (shown > 0) {
            const PlayNote& newest = deal.plays[shown - 1];
            const Marks marks = newest.seat == kHumanSeat ? MarksOf(judged, newest.card) : Marks{};
            if (Marked(marks)) {
                DrawCard(canvas, clipRect, newest.card, place(newest.card).x, place(newest.card).y, marks);
            }
        }
        return;
    }
    if (step <= 0) {
        return;
    }
    // The top seat's card first and the player's last, so the lower card never hides an upper one's
    // corner.
    for (const int seat : {2, 1, 3, 0}) {
        for (size_t i = static_cast<size_t>(step - 1) * kSeats; i < shown; ++i) {
            const PlayNote& note = deal.plays[i];
            if (note.seat != seat) {
                continue;
            }
            const HandPlace place = kTrickPlace[static_cast<size_t>(seat)];
            DrawCard(canvas, clipRect, note.card, place.x, place.y,
                     seat == kHumanSeat ? MarksOf(judged, note.card) : Marks{});
        }
    }
}

// Splits a line into rows of at most `room` characters at its spaces; a word longer than a row is cut
// where the row ends.
std::vector<std::string> WrapLine(std::string_view text, size_t room) {
    std::vector<std::string> rows;
    std::string row;
    size_t rowChars = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            if (end >= text.size()) {
                break;
            }
            // A double space inside a row is kept.
            if (rowChars > 0 && rowChars + 1 <= room) {
                row += ' ';
                ++rowChars;
            }
            continue;
        }
        size_t wordChars = CharacterCount(word);
        if (rowChars > 0 && rowChars + 1 + wordChars > room) {
            while (!row.empty() && row.back() == ' ') {
                row.pop_back();
            }
            rows.push_back(row);
            row.clear();
            rowChars = 0;
        }
        if (rowChars > 0) {
            row += ' ';
            ++rowChars;
        }
        while (wordChars > room - rowChars) {
            const std::string_view head = CharacterPrefix(word, room - rowChars);
            row += head;
            rows.push_back(row);
            row.clear();
            rowChars = 0;
            word.remove_prefix(head.size());
            wordChars = CharacterCount(word);
        }
        row += word;
        rowChars += wordChars;
        if (end >= text.size()) {
            break;
        }
    }
    if (!row.empty()) {
        rows.push_back(row);
    }
    return rows;
}

void DrawButtons(Canvas& canvas, const Rect32& clipRect) {
    for (int i = 0; i < kReviewButtonCount; ++i) {
        const auto button = static_cast<ReviewButton>(i);
        const ReviewBox box = ReviewButtonBox(button);
        BltSurface(canvas, clipRect, ReviewButtonPicture(button), Rect32{}, box.x, box.y, true);
    }
}

}  // namespace

size_t ReviewRowRoom() {
    return static_cast<size_t>((kTableWidth - 2 * kLineX - kFontCellWidth) / kGlyphAdvance + 1);
}

size_t ReviewRowCount() {
    const ReviewBox first = ReviewButtonBox(ReviewButton::First);
    return static_cast<size_t>((first.y - kFirstLineY - kFontCellHeight) / kLinePitch + 1);
}

std::vector<std::string> ReviewRows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        for (std::string& row : WrapLine(line, ReviewRowRoom())) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void DrawReview(Canvas& canvas, const Rect32& clipRect, GameFonts& fonts, const ShownReview& review,
                DrawnTextLog* log) {
    BltSurface(canvas, clipRect, PictureId::Background, Rect32{}, 0, 0, false);
    if (review.deal == nullptr) {
        DrawButtons(canvas, clipRect);
        return;
    }
    const DealRecord& deal = *review.deal;
    const int step = std::clamp(review.step, 0, ReviewStepCount(deal));
    const size_t shown = PlaysShownAt(deal, step);

    // The step's decision, judged once its figures are ready.
    Judged judged;
    if (const std::optional<size_t> decision = ReviewDecisionAt(deal, step);
        decision && deal.decisions[*decision].kind != DecisionKind::Contract) {
        if (const DecisionReview* figures = ReadyReview(review.status, *decision); figures != nullptr) {
            // A choice that cost nothing is as good as the best: the marks go on it, as the lines say.
            judged.chosen = deal.decisions[*decision].chosen;
            judged.bestKnown = CostShown(figures->costKnown) ? figures->bestKnown : judged.chosen;
            judged.bestHindsight = CostShown(figures->costHindsight) ? figures->bestHindsight : judged.chosen;
            judged.costly = figures->costKnown >= kCostFramed;
        }
    }

    // Each hand as dealt, less the cards played up to the step.
    std::array<std::vector<int>, kSeats> hands;
    for (int seat = 0; seat < kSeats; ++seat) {
        for (const int16_t card : deal.dealtHands[static_cast<size_t>(seat)]) {
            const bool played =
                std::any_of(deal.plays.begin(), deal.plays.begin() + static_cast<std::ptrdiff_t>(shown),
                            [card](const PlayNote& note) { return note.card == card; });
            if (!played) {
                hands[static_cast<size_t>(seat)].push_back(card);
            }
        }
        hands[static_cast<size_t>(seat)] = SortedHand(std::move(hands[static_cast<size_t>(seat)]));
    }
    DrawRowHand(canvas, clipRect, hands[2], kTopHandY, Judged{});
    DrawColumnHand(canvas, clipRect, hands[3], kLeftHandX);
    DrawColumnHand(canvas, clipRect, hands[1], kRightHandX);
    DrawPlayed(canvas, clipRect, deal, shown, step, judged);
    // The player's hand last: a marked card stands out of it over the table, its arrow on top.
    DrawRowHand(canvas, clipRect, hands[kHumanSeat], kBottomHandY, judged);

    FillColour(canvas, clipRect, PictureId::ReviewPanelColour, TableSpot{0, 0, 0, kPanelY}, kTableWidth,
               kTableHeight - kPanelY);
    const std::vector<std::string> rows =
        ReviewRows(ReviewLines(deal, review.status, step, review.dealIndex, review.dealCount));
    BitmapFont& font = fonts.Deluxe;
    for (size_t i = 0; i < rows.size() && i < ReviewRowCount(); ++i) {
        font.XPos = static_cast<float>(kLineX);
        font.YPos = static_cast<float>(kFirstLineY + static_cast<int32_t>(i) * kLinePitch);
        font.DrawText(canvas, clipRect, rows[i], true);
        if (log != nullptr) {
            log->Drawn(rows[i]);
        }
    }
    DrawButtons(canvas, clipRect);
}

std::string ReviewOpenButtonLabel() {
    // TRANSLATORS: the button that opens the review of the deal just played, over the score sheet; V is
    // its key and stays V. At most 16 characters.
    return Tr("Review (V)");
}

void DrawReviewOpenButton(Canvas& canvas, const Rect32& clipRect, GameFonts& fonts, DrawnTextLog* log) {
    const ReviewBox box = ReviewOpenButtonBox();
    BltSurface(canvas, clipRect, PictureId::ReviewOpenButton, Rect32{}, box.x, box.y, true);
    const std::string label = ReviewOpenButtonLabel();
    const auto chars = static_cast<int32_t>(CharacterCount(label));
    const int32_t width = chars > 0 ? (chars - 1) * kGlyphAdvance + kFontCellWidth : 0;
    BitmapFont& font = fonts.Deluxe;
    font.XPos = static_cast<float>(box.x + (box.w - width) / 2);
    font.YPos = static_cast<float>(box.y + (box.h - kFontCellHeight) / 2);
    font.DrawText(canvas, clipRect, label, true);
    if (log != nullptr) {
        log->Drawn(label);
    }
}
