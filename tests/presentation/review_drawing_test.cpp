// The deal review over the table: the player's card framed when it gave points away, the best card on
// what the player knew and the best with every hand open marked, nothing marked while the figures are
// worked out, the computer seats' cards never marked, every line of every step inside its room in each
// language, and the buttons at their boxes.
#include "presentation/review_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "i18n/utf8.h"
#include "presentation/draw_layout.h"
#include "presentation/play_aid_pictures.h"
#include "recorded_matches.h"
#include "recording_canvas.h"
#include "review/review_texts.h"
#include "review/review_view.h"

namespace {

constexpr int32_t kCardW = 99;
constexpr int32_t kCardH = 153;

class TextLog final : public DrawnTextLog {
public:
    void Drawn(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

const std::vector<RecordedDeal>& Match(bool partnership = false) {
    static const auto alone = RecordMatch(7, false);
    static const auto sides = RecordMatch(7, true);
    return partnership ? sides : alone;
}

const DealRecord& FirstDealOf(int contract) {
    for (const RecordedDeal& deal : Match()) {
        if (deal.record->contract == contract) {
            return *deal.record;
        }
    }
    throw std::runtime_error("no deal of contract " + std::to_string(contract));
}

// The player's cards played after the decision's: still in the hand at its step.
std::vector<int16_t> LaterCards(const DealRecord& deal, const PlayerDecision& decision) {
    std::vector<int16_t> later;
    for (size_t i = static_cast<size_t>(decision.playIndex) + 1; i < deal.plays.size(); ++i) {
        if (deal.plays[i].seat == 0 && deal.plays[i].card >= 0) {
            later.push_back(deal.plays[i].card);
        }
    }
    return later;
}

// Every decision ready at the given costs, the best on what was known the player's next card and the
// best with every hand open the one after it (the chosen card where there is none).
DealReviewStatus Judged(const DealRecord& deal, double costKnown, double costHindsight) {
    DealReviewStatus status;
    for (const PlayerDecision& decision : deal.decisions) {
        DecisionReview review;
        review.bestKnown = decision.chosen;
        review.bestHindsight = decision.chosen;
        if (decision.kind == DecisionKind::Contract) {
            // The longest line: another contract was the better choice.
            review.bestKnown = static_cast<int16_t>(decision.chosen == 2 ? 3 : 2);
        } else {
            const std::vector<int16_t> later = LaterCards(deal, decision);
            review.bestKnown = later.empty() ? decision.chosen : later[0];
            review.bestHindsight = later.size() < 2 ? review.bestKnown : later[1];
        }
        review.costKnown = costKnown;
        review.costHindsight = costHindsight;
        status.decisions.emplace_back(review);
    }
    status.complete = true;
    status.points = -26;
    status.bestOnKnowledge = -13.5;
    return status;
}

struct Drawn {
    std::vector<CopyCall> calls;
    std::vector<std::string> texts;
};

class ReviewDrawing : public testing::Test {
protected:
    ReviewDrawing() {
        for (const auto& [id, picture] : PlayAidPictures(1)) {
            canvas.SetPictureSize(id, picture.width, picture.height);
        }
        fonts = LoadFonts(canvas);
    }

    Drawn Draw(const DealRecord& deal, const DealReviewStatus& status, int step) {
        canvas.calls.clear();
        TextLog log;
        DrawReview(canvas, kScreenClipRect, fonts, ShownReview{&deal, status, step, 0, 3}, &log);
        return Drawn{canvas.calls, log.texts};
    }

    RecordingCanvas canvas;
    GameFonts fonts;
};

// Where the last copy of a card's face went.
std::optional<CopyCall> CardCopy(const std::vector<CopyCall>& calls, int card) {
    std::optional<CopyCall> found;
    for (const CopyCall& call : calls) {
        if (call.picture == CardFacePicture(card)) {
            found = call;
        }
    }
    return found;
}

bool IsMark(PictureId picture) {
    return picture == PictureId::ReviewCostColour || picture == PictureId::FocusColour ||
           picture == PictureId::HintMarker;
}

// Whether a copy of a mark lies around a card at (x, y): a frame's side in the ring just outside the
// card, or the arrow over its top.
bool AroundCard(const CopyCall& mark, int32_t x, int32_t y) {
    const int32_t right = mark.x + mark.source.right - mark.source.left;
    const int32_t bottom = mark.y + mark.source.bottom - mark.source.top;
    if (mark.picture == PictureId::HintMarker) {
        return mark.x > x && right < x + kCardW && bottom <= y && bottom >= y - 12;
    }
    const bool inRing =
        mark.x >= x - 6 && right <= x + kCardW + 6 && mark.y >= y - 6 && bottom <= y + kCardH + 6;
    const bool inside = mark.x >= x && right <= x + kCardW && mark.y >= y && bottom <= y + kCardH;
    return inRing && !inside;
}

// The copies of one mark picture, and how many of them lie around the card.
int MarkCount(const std::vector<CopyCall>& calls, PictureId mark) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [mark](const CopyCall& c) { return c.picture == mark; }));
}

int MarksAround(const std::vector<CopyCall>& calls, PictureId mark, int card) {
    const std::optional<CopyCall> at = CardCopy(calls, card);
    if (!at) {
        return 0;
    }
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const CopyCall& c) {
        return c.picture == mark && AroundCard(c, at->x, at->y);
    }));
}

// The first trick step whose player's card has two later cards to mark.
int MarkedStep(const DealRecord& deal) {
    for (int step = 1; step <= ReviewStepCount(deal); ++step) {
        if (const auto at = ReviewDecisionAt(deal, step);
            at && LaterCards(deal, deal.decisions[*at]).size() >= 2) {
            return step;
        }
    }
    return -1;
}

TEST_F(ReviewDrawing, ACostlyCardIsFramedRedAndTheBestCardsAreMarked) {
    const DealRecord& deal = FirstDealOf(1);
    const int step = MarkedStep(deal);
    ASSERT_GT(step, 0);
    const PlayerDecision& decision = deal.decisions[*ReviewDecisionAt(deal, step)];
    const std::vector<int16_t> later = LaterCards(deal, decision);
    struct Case {
        const char* name;
        double costKnown;
        double costHindsight;
        int red;        // frame sides around the chosen card
        int cyanCard;   // the card in the cyan frame
        int arrowCard;  // the card under the gold arrow
    };
    const Case cases[] = {
        {"costly both ways", 3, 7, 4, later[0], later[1]},
        {"costly on what was known only", 2, 0, 4, later[0], decision.chosen},
        {"a small cost: not framed, the best still marked", 0.3, 1, 0, later[0], later[1]},
        {"free: the marks on the card itself", 0, 0, 0, decision.chosen, decision.chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = Draw(deal, Judged(deal, c.costKnown, c.costHindsight), step);
        EXPECT_EQ(MarkCount(drawn.calls, PictureId::ReviewCostColour), c.red);
        EXPECT_EQ(MarksAround(drawn.calls, PictureId::ReviewCostColour, decision.chosen), c.red);
        EXPECT_EQ(MarkCount(drawn.calls, PictureId::FocusColour), 4);
        EXPECT_EQ(MarksAround(drawn.calls, PictureId::FocusColour, c.cyanCard), 4);
        EXPECT_EQ(MarkCount(drawn.calls, PictureId::HintMarker), 1);
        EXPECT_EQ(MarksAround(drawn.calls, PictureId::HintMarker, c.arrowCard), 1);
    }
    // The chosen card lies in the middle, at the player's place of the trick, below the others' places.
    const std::optional<CopyCall> chosen =
        CardCopy(Draw(deal, Judged(deal, 3, 7), step).calls, decision.chosen);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_GT(chosen->x, 200);
    EXPECT_LT(chosen->x + kCardW, 600);
}

TEST_F(ReviewDrawing, AFigureNotReadyShowsAnalysingAndNoMark) {
    const DealRecord& deal = FirstDealOf(1);
    const int step = MarkedStep(deal);
    DealReviewStatus status = Judged(deal, 3, 7);
    status.decisions[*ReviewDecisionAt(deal, step)].reset();
    status.complete = false;
    const Drawn drawn = Draw(deal, status, step);
    for (const CopyCall& call : drawn.calls) {
        EXPECT_FALSE(IsMark(call.picture)) << "a mark before the figure";
    }
    EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), "Your card: analysing..."),
              drawn.texts.end());
    EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), "You took 26 points; analysing..."),
              drawn.texts.end());
}

// Every step of every deal of a match, trick and layout contracts: each mark lies around one of the
// player's own cards, and each card played up to the step is out of its hand and on the table once.
TEST_F(ReviewDrawing, TheComputerPlayersCardsAreNeverMarked) {
    for (const RecordedDeal& recorded : Match()) {
        const DealRecord& deal = *recorded.record;
        SCOPED_TRACE("deal " + std::to_string(deal.id) + " contract " + std::to_string(deal.contract));
        const DealReviewStatus status = Judged(deal, 2, 2);
        const std::vector<int16_t>& mine = deal.dealtHands[0];
        for (int step = 0; step <= ReviewStepCount(deal); ++step) {
            const Drawn drawn = Draw(deal, status, step);
            for (const CopyCall& mark : drawn.calls) {
                if (!IsMark(mark.picture)) {
                    continue;
                }
                const bool aroundMine = std::any_of(mine.begin(), mine.end(), [&](int16_t card) {
                    const std::optional<CopyCall> at = CardCopy(drawn.calls, card);
                    return at && AroundCard(mark, at->x, at->y);
                });
                EXPECT_TRUE(aroundMine) << "step " << step << ": a mark at " << mark.x << ", " << mark.y;
            }
            // No card lies over the gold arrow.
            for (auto arrow = drawn.calls.begin(); arrow != drawn.calls.end(); ++arrow) {
                if (arrow->picture != PictureId::HintMarker) {
                    continue;
                }
                for (auto later = arrow + 1; later != drawn.calls.end(); ++later) {
                    const bool overlaps =
                        later->x < arrow->x + kHintMarkerWidth && later->x + kCardW > arrow->x &&
                        later->y < arrow->y + kHintMarkerHeight && later->y + kCardH > arrow->y;
                    EXPECT_FALSE(IsCardPicture(later->picture) && overlaps)
                        << "step " << step << ": the arrow covered";
                }
            }
            // Every card is drawn once: in its hand or where it was played, never both.
            for (int card = 0; card < kCards; ++card) {
                const auto copies =
                    std::count_if(drawn.calls.begin(), drawn.calls.end(),
                                  [card](const CopyCall& c) { return c.picture == CardFacePicture(card); });
                EXPECT_LE(copies,
                          1 + (MarksAround(drawn.calls, PictureId::ReviewCostColour, card) > 0 ? 1 : 0));
            }
        }
    }
}

// Where a seat's cards lie: the player's at the bottom, the partner's at the top, the left and right
// seats at their sides.
enum class Side { Bottom, Right, Top, Left };

Side SideOf(const CopyCall& call) {
    const int32_t cx = call.x + kCardW / 2;
    const int32_t cy = call.y + kCardH / 2;
    if (cx < 150) {
        return Side::Left;
    }
    if (cx > 650) {
        return Side::Right;
    }
    return cy > 300 ? Side::Bottom : Side::Top;
}

// The hands as dealt, each at its seat's side with every card once; at each later step the cards
// played so far are out of their hands, and in a trick contract the step's trick lies in the middle with
// each card nearer its seat's side than the others.
TEST_F(ReviewDrawing, TheHandsAreAtTheirSidesAndTheStepsTrickInTheMiddle) {
    const DealRecord& deal = FirstDealOf(1);
    const Side sides[kSeats] = {Side::Bottom, Side::Right, Side::Top, Side::Left};
    const Drawn dealt = Draw(deal, DealReviewStatus{}, 0);
    for (int seat = 0; seat < kSeats; ++seat) {
        ASSERT_EQ(deal.dealtHands[static_cast<size_t>(seat)].size(), 13U);
        for (const int16_t card : deal.dealtHands[static_cast<size_t>(seat)]) {
            const std::optional<CopyCall> at = CardCopy(dealt.calls, card);
            ASSERT_TRUE(at.has_value()) << card;
            EXPECT_TRUE(SideOf(*at) == sides[seat]) << "seat " << seat << " card " << card;
        }
    }
    for (int step = 1; step <= ReviewStepCount(deal); ++step) {
        const Drawn drawn = Draw(deal, DealReviewStatus{}, step);
        const size_t shown = PlaysShownAt(deal, step);
        std::array<std::optional<CopyCall>, kSeats> trick;
        for (size_t i = 0; i < deal.plays.size(); ++i) {
            const PlayNote& note = deal.plays[i];
            const std::optional<CopyCall> at = CardCopy(drawn.calls, note.card);
            if (i >= shown) {
                ASSERT_TRUE(at.has_value()) << "a card not yet played is in its hand";
                EXPECT_TRUE(SideOf(*at) == sides[note.seat]);
            } else if (i + kSeats >= shown) {
                ASSERT_TRUE(at.has_value()) << "the step's trick is shown";
                trick[static_cast<size_t>(note.seat)] = at;
            } else {
                EXPECT_FALSE(at.has_value()) << "step " << step << ": an earlier trick's card is still shown";
            }
        }
        ASSERT_TRUE(trick[0] && trick[1] && trick[2] && trick[3]);
        EXPECT_GT(trick[0]->y, trick[2]->y);
        EXPECT_GT(trick[1]->x, trick[3]->x);
        EXPECT_GT(trick[1]->x, trick[0]->x);
        EXPECT_LT(trick[3]->x, trick[0]->x);
        // The top seat's corner is never under the player's card.
        EXPECT_GE(trick[0]->y, trick[2]->y + 40);
    }
}

// In the layout contract the cards laid stand in a row for each suit, in rank order, each row's
// corners clear of the next.
TEST_F(ReviewDrawing, TheLayoutShowsEachCardLaidInItsSuitsRowByRank) {
    const DealRecord& deal = FirstDealOf(5);
    const int steps = ReviewStepCount(deal);
    const Drawn drawn = Draw(deal, DealReviewStatus{}, steps);
    std::array<std::optional<int32_t>, 4> rowY;
    std::array<std::array<std::optional<int32_t>, 13>, 4> columnX;
    for (const PlayNote& note : deal.plays) {
        if (note.card < 0) {
            continue;
        }
        const std::optional<CopyCall> at = CardCopy(drawn.calls, note.card);
        ASSERT_TRUE(at.has_value());
        const size_t suit = static_cast<size_t>(note.card % 4);
        const size_t rank = static_cast<size_t>(note.card / 4);
        if (!rowY[suit]) {
            rowY[suit] = at->y;
        }
        EXPECT_EQ(at->y, *rowY[suit]) << "one row a suit";
        columnX[suit][rank] = at->x;
    }
    for (size_t suit = 0; suit < 4; ++suit) {
        for (size_t rank = 1; rank < 13; ++rank) {
            if (columnX[suit][rank] && columnX[suit][rank - 1]) {
                EXPECT_GE(*columnX[suit][rank], *columnX[suit][rank - 1] + 20)
                    << "the ranks in order, corners clear";
            }
        }
        if (suit > 0 && rowY[suit] && rowY[suit - 1]) {
            EXPECT_GE(*rowY[suit], *rowY[suit - 1] + 36) << "the rows' corners clear";
        }
    }
}

TEST_F(ReviewDrawing, TheButtonsStandAtTheirBoxes) {
    const Drawn drawn = Draw(FirstDealOf(1), DealReviewStatus{}, 0);
    for (int i = 0; i < kReviewButtonCount; ++i) {
        const auto button = static_cast<ReviewButton>(i);
        const ReviewBox box = ReviewButtonBox(button);
        const auto at = std::find_if(drawn.calls.begin(), drawn.calls.end(), [button](const CopyCall& c) {
            return c.picture == ReviewButtonPicture(button);
        });
        ASSERT_NE(at, drawn.calls.end()) << i;
        EXPECT_EQ(at->x, box.x) << i;
        EXPECT_EQ(at->y, box.y) << i;
        EXPECT_EQ(at->source, (Rect32{0, 0, box.w, box.h})) << i;
        EXPECT_LE(box.y + box.h, 600) << i;
    }
}

// The languages the fit is checked in: English, the pseudo-language (every text longer) and every
// shipped translation.
std::vector<std::string> Languages() {
    std::vector<std::string> codes{"", "pseudo"};
    std::stringstream list(ZARN_SHIPPED_LINGUAS);
    for (std::string code; std::getline(list, code, ',');) {
        if (!code.empty()) {
            codes.push_back(code);
        }
    }
    return codes;
}

class ReviewTextRoom : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!GetParam().empty()) {
            const auto folder = CatalogueFolder(GetParam(), {ZARN_LOCALE_BUILD_DIR});
            ASSERT_FALSE(folder.empty()) << "no compiled catalogue for " << GetParam();
            ASSERT_TRUE(UseLanguage(GetParam(), folder));
        }
        for (const auto& [id, picture] : PlayAidPictures(1)) {
            canvas.SetPictureSize(id, picture.width, picture.height);
        }
        fonts = LoadFonts(canvas);
    }
    void TearDown() override { UseLanguage("", {}); }

    RecordingCanvas canvas;
    GameFonts fonts;
};

// Every step of every deal, with its figures not ready, costly and free: every line is drawn whole,
// wrapped at its spaces onto rows within the panel's width, and the rows fit above the buttons.
TEST_P(ReviewTextRoom, EveryStepOfEveryDealDrawsItsLinesWithoutACut) {
    const int32_t buttonTop = ReviewButtonBox(ReviewButton::First).y;
    std::vector<std::shared_ptr<const DealRecord>> deals;
    for (const bool partnership : {false, true}) {
        for (const RecordedDeal& recorded : Match(partnership)) {
            deals.push_back(recorded.record);
        }
    }
    for (const auto& record : deals) {
        const DealRecord& deal = *record;
        // The widest figures a deal can have.
        DealReviewStatus ready = Judged(deal, 112.5, 130);
        ready.points = -130;
        ready.bestOnKnowledge = -117.5;
        DealReviewStatus partial = ready;
        partial.complete = false;
        partial.decisions.back().reset();
        for (const DealReviewStatus& status : {DealReviewStatus{}, partial, ready, Judged(deal, 0, 0)}) {
            for (int step = 0; step <= ReviewStepCount(deal); ++step) {
                canvas.calls.clear();
                TextLog log;
                DrawReview(canvas, kScreenClipRect, fonts, ShownReview{&deal, status, step, 4, 5}, &log);
                const std::vector<std::string> lines = ReviewLines(deal, status, step, 4, 5);
                ASSERT_LE(ReviewRows(lines).size(), ReviewRowCount()) << "step " << step << ": too many rows";
                std::string said;
                for (const std::string& line : lines) {
                    said += line + " ";
                }
                std::string drawn;
                for (const std::string& row : log.texts) {
                    drawn += row + " ";
                    ASSERT_LE(CharacterCount(row), ReviewRowRoom()) << row;
                }
                ASSERT_LE(log.texts.size(), ReviewRowCount()) << said;
                // Nothing lost but the spaces the rows were broken at.
                const auto squeeze = [](std::string text) {
                    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
                    return text;
                };
                ASSERT_EQ(squeeze(drawn), squeeze(said));
                for (const CopyCall& call : canvas.calls) {
                    if (call.picture == PictureId::FontDeluxe || call.picture == PictureId::FontDeluxeExtra) {
                        ASSERT_LE(call.x + kFontCellWidth, 800) << said;
                        ASSERT_LE(call.y + kFontCellHeight, buttonTop) << said;
                    }
                }
            }
        }
    }
}

TEST_P(ReviewTextRoom, TheOpenButtonsLabelFitsItsBox) {
    TextLog log;
    DrawReviewOpenButton(canvas, kScreenClipRect, fonts, &log);
    ASSERT_EQ(log.texts.size(), 1U);
    const ReviewBox box = ReviewOpenButtonBox();
    const auto glyphs = std::count_if(canvas.calls.begin(), canvas.calls.end(), [](const CopyCall& c) {
        return c.picture == PictureId::FontDeluxe || c.picture == PictureId::FontDeluxeExtra;
    });
    EXPECT_GT(glyphs, 0);
    for (const CopyCall& call : canvas.calls) {
        if (call.picture == PictureId::FontDeluxe || call.picture == PictureId::FontDeluxeExtra) {
            EXPECT_GE(call.x, box.x + 2) << log.texts[0];
            EXPECT_LE(call.x + kFontCellWidth, box.x + box.w - 2) << log.texts[0];
            EXPECT_GE(call.y, box.y) << log.texts[0];
            EXPECT_LE(call.y + kFontCellHeight, box.y + box.h) << log.texts[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReviewTextRoom, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string>& language) {
                             return language.param.empty() ? std::string("English") : language.param;
                         });

}  // namespace
