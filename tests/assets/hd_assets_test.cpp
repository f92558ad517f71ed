// Checks the generated res118-hd.pak: every picture of res118.pak drawn again at twice and three times
// its size, under the name the game looks for, keeping the key-colour rule and the 1x picture's shape.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/format_checks.h"
#include "archive/pak_archive.h"
#include "archive/resource_set.h"
#include "picture_checks.h"

namespace {

// Each 1x picture is looked up at both of these scales, so every picture gives two entries in
// pictures_.
constexpr std::array<int, 2> kScales = {2, 3};
// Folders whose files are pictures; sounds stay out, and the first test counts them on their own.
constexpr std::array<ResourceFolder, 5> kPictureFolders = {ResourceFolder::Bitmaps, ResourceFolder::Numbers,
                                                           ResourceFolder::Roya2, ResourceFolder::Royal,
                                                           ResourceFolder::Fonts};

// One 1x picture paired with one of its larger scales; picture stays a null QImage when the HD
// archive lacks the scaled name, so tests check isNull or the size before reading pixels.
struct ScaledPicture {
    ResourceFolder folder;
    std::string name;  // the 1x name
    int scale;
    QImage base;
    QImage picture;
};

class HdArchive : public ::testing::Test {
protected:
    // Runs once for the whole suite: each 1x picture is decoded once and paired with its scaled
    // copy at every scale, so a folder of 3 pictures adds 6 entries.
    static void SetUpTestSuite() {
        base_.emplace(ResourceSet::FromFile(ZARN_RES_PAK));
        hd_.emplace(ResourceSet::FromFile(ZARN_RES_HD_PAK));
        for (ResourceFolder folder : kPictureFolders) {
            for (const std::string& name : base_->FileNames(folder)) {
                const QImage base = DecodePicture(*base_->Find(folder, name));
                for (int scale : kScales) {
                    const std::vector<uint8_t>* bytes = hd_->Find(folder, ScaledPictureName(name, scale));
                    pictures_.push_back(
                        {folder, name, scale, base, bytes == nullptr ? QImage() : DecodePicture(*bytes)});
                }
            }
        }
    }
    // Releases the shared state in reverse order of setup, so nothing outlives the suite.
    static void TearDownTestSuite() {
        pictures_.clear();
        hd_.reset();
        base_.reset();
    }

    // Names the scaled file (folder and scaled name) so a failure points at the file that broke.
    static std::string Trace(const ScaledPicture& p) {
        return std::string(FolderName(p.folder)) + "/" + ScaledPictureName(p.name, p.scale);
    }

    // Shared by every test of the suite; optional so they can be built in SetUpTestSuite and
    // dropped in TearDownTestSuite.
    static inline std::optional<ResourceSet> base_;
    static inline std::optional<ResourceSet> hd_;
    static inline std::vector<ScaledPicture> pictures_;
};

TEST_F(HdArchive, HoldsBothLargerScalesOfEveryPictureAndSpokenPlaysCueAndNothingElse) {
    // More than 220 entries means more than 110 pictures at 1x, since each has two scales.
    EXPECT_GT(pictures_.size(), 2 * 110u);
    // pictures_ holds one entry per 1x picture and scale, so the archive may hold exactly that
    // many files plus the single sound.
    EXPECT_EQ(hd_->size(), pictures_.size() + 1) << "only the pictures, each at 2x and 3x, and the cue";
    const auto sounds = hd_->FileNames(ResourceFolder::Sounds);
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_EQ(LowerAscii(sounds[0]), "your_turn.wav");
    EXPECT_EQ(base_->Find(ResourceFolder::Sounds, sounds[0]), nullptr) << "the first archive stays as it was";
    // The raw pak is opened to read the names of its entries at both ends, which the resource set
    // does not show.
    PakArchive archive;
    archive.OpenQ2Pak(ZARN_RES_HD_PAK);
    ASSERT_GE(archive.NumEntrys(), 1);
    EXPECT_EQ(archive.EntryFileName(0).substr(0, 7), "dumm118");
    EXPECT_EQ(archive.EntryFileName(archive.NumEntrys()).substr(0, 7), "dummy2_");
}

// Every PNG is stored without row filters: its decoding, which the first sharp frame waits for, then only
// inflates.
TEST_F(HdArchive, EveryPngPictureIsStoredWithoutRowFilters) {
    // Counts the PNGs seen, so the last check fails if the loop found next to none.
    size_t checked = 0;
    for (ResourceFolder folder : kPictureFolders) {
        for (const std::string& name : hd_->FileNames(folder)) {
            if (!LowerAscii(name).ends_with(".png")) {
                continue;
            }
            SCOPED_TRACE(std::string(FolderName(folder)) + "/" + name);
            // Each row's filter byte must be 0, the PNG filter type None.
            const std::vector<uint8_t> filters = PngRowFilters(*hd_->Find(folder, name));
            ASSERT_FALSE(filters.empty());
            EXPECT_EQ(std::count(filters.begin(), filters.end(), 0),
                      static_cast<std::ptrdiff_t>(filters.size()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 200U);
}

TEST_F(HdArchive, EachPictureIsExactlyItsScaleTimesTheSizeOfItsTypeAtOne) {
    for (const ScaledPicture& p : pictures_) {
        SCOPED_TRACE(Trace(p));
        ASSERT_FALSE(p.picture.isNull()) << "missing or not decodable";
        // QSize times an int scales both sides: a 40x30 picture at scale 3 must be 120x90.
        EXPECT_EQ(p.picture.size(), p.base.size() * p.scale);
        const std::vector<uint8_t>& bytes = *hd_->Find(p.folder, ScaledPictureName(p.name, p.scale));
        const std::vector<uint8_t>& baseBytes = *base_->Find(p.folder, p.name);
        // A bitmap must come back as 8-bit RGB PNG; any other picture only has its first byte
        // compared with the 1x file's.
        if (LowerAscii(p.name).ends_with(".bmp")) {
            const auto info = ReadPngInfo(bytes);
            ASSERT_TRUE(info.has_value()) << "a bitmap is stored compressed, as PNG";
            EXPECT_EQ(info->colourType, 2) << "RGB, no alpha";
            EXPECT_EQ(info->bitDepth, 8);
            // Only the display's own 16-bit colours, each channel's top bits widened again.
            int off565 = 0;
            for (int y = 0; y < p.picture.height(); ++y) {
                for (int x = 0; x < p.picture.width(); ++x) {
                    const QRgb c = p.picture.pixel(x, y);
                    // Keeps the top 5, 6 and 5 bits, then rebuilds each channel by repeating its
                    // top bits below: red 255 gives 31 and rebuilds as 255, but red 129 gives 16
                    // and rebuilds as 132, so that pixel counts as off.
                    const int r = qRed(c) >> 3;
                    const int g = qGreen(c) >> 2;
                    const int b = qBlue(c) >> 3;
                    off565 +=
                        qRgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)) != c ? 1 : 0;
                }
            }
            EXPECT_EQ(off565, 0) << "pixels that are not a 16-bit colour";
        } else {
            EXPECT_EQ(bytes[0], baseBytes[0]) << "the JPEG stays a JPEG";
        }
    }
}

// Nothing is blended toward the key; where the 1x picture is clearly keyed or clearly drawn (a pixel
// and its eight neighbours agree), the larger one is the same. (The pictures hold the display's own
// 16-bit colours, so no drawn pixel can turn into the key on loading: the generator refuses one that
// would, see image_io_test.)
TEST_F(HdArchive, KeyedPicturesKeepTheKeyRuleAndTheShapeOfTheirKeyedArea) {
    for (const ScaledPicture& p : pictures_) {
        // Only bitmaps of the right size; a size mismatch is already reported by the size test.
        if (!LowerAscii(p.name).ends_with(".bmp") || p.picture.size() != p.base.size() * p.scale) {
            continue;
        }
        SCOPED_TRACE(Trace(p));
        int pinkish = 0;
        int disagree = 0;
        const int k = p.scale;
        for (int y = 0; y < p.picture.height(); ++y) {
            for (int x = 0; x < p.picture.width(); ++x) {
                const QRgb c = p.picture.pixel(x, y);
                pinkish += IsPinkish(c) ? 1 : 0;
                // The 1x pixel this one comes from: at scale 3, pixel (7,4) maps to (2,1).
                const QPoint at(x / k, y / k);
                const bool key = IsKey(p.base.pixel(at));
                // clear stays true only when every neighbour inside the 1x picture has the same
                // key state as the centre; neighbours off the edge count as agreeing.
                bool clear = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = at + QPoint(dx, dy);
                        clear = clear && (!p.base.rect().contains(q) || IsKey(p.base.pixel(q)) == key);
                    }
                }
                disagree += clear && IsKey(c) != key ? 1 : 0;
            }
        }
        EXPECT_EQ(pinkish, 0) << "pixels blended toward the key colour";
        // Allows one pixel in a thousand to differ: a 96x96 picture may have 9.
        EXPECT_LE(disagree, p.picture.width() * p.picture.height() / 1000)
            << "keyed where the 1x picture is drawn, or drawn where it is keyed";
    }
}

TEST_F(HdArchive, CardsAndPointerAreKeyedWhereTheyAreAtOne) {
    for (const ScaledPicture& p : pictures_) {
        const int k = p.scale;
        const QImage& pic = p.picture;
        if (pic.size() != p.base.size() * k) {
            continue;
        }
        SCOPED_TRACE(Trace(p));
        // Card and frame pictures, FrameBlue.bmp aside, must be keyed in all four corners and
        // drawn in the middle.
        if ((p.folder == ResourceFolder::Roya2 || p.folder == ResourceFolder::Royal) &&
            p.name != "FrameBlue.bmp") {
            const int w = pic.width() - 1;
            const int h = pic.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
                EXPECT_TRUE(IsKey(pic.pixel(corner))) << "corner " << corner.x() << "," << corner.y();
            }
            EXPECT_FALSE(IsKey(pic.pixel(w / 2, h / 2)));
        }
        if (p.name == "mouse.bmp") {
            // The 1x hot spot at (16,16) lies at (16k,16k) when scaled; the pixel diagonally
            // before it must be keyed.
            EXPECT_FALSE(IsKey(pic.pixel(16 * k, 16 * k))) << "the tip is on the hot spot";
            EXPECT_TRUE(IsKey(pic.pixel(16 * k - 1, 16 * k - 1))) << "nothing lies before the tip";
        }
    }
}

// Cells of k*19 x k*27, 20 columns: a cell holds ink at k exactly when it does at 1x, within k times
// the advance, and at k times the place.
TEST_F(HdArchive, FontSheetCellsHoldTheirGlyphsAtKTimesThePlace) {
    // A font sheet is a grid of cells 19 wide and 27 tall, 20 cells to a row.
    constexpr int kCell = 19;
    constexpr int kRow = 27;
    // Starts as an empty span: right stays -1 until ink is found, so right < 0 means the cell is
    // empty.
    struct Span {
        int left = 1 << 20;
        int right = -1;
    };
    auto inkSpan = [](const QImage& sheet, int cell, int k) {
        // Cell 45 at scale 2 is column 5, row 2: its box starts at x 190 and y 108 and is 38x54.
        const QRect box((cell % 20) * kCell * k, (cell / 20) * kRow * k, kCell * k, kRow * k);
        Span span;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (!IsKey(sheet.pixel(x, y))) {
                    span.left = std::min(span.left, x - box.left());
                    span.right = std::max(span.right, x - box.left());
                }
            }
        }
        return span;
    };
    int sheets = 0;
    for (const ScaledPicture& p : pictures_) {
        if (p.folder != ResourceFolder::Fonts || p.picture.size() != p.base.size() * p.scale) {
            continue;
        }
        ++sheets;
        SCOPED_TRACE(Trace(p));
        const int k = p.scale;
        ASSERT_EQ(p.picture.width(), 20 * kCell * k);
        // Rows are counted from the 1x height; integer division drops a partial last row.
        const int cells = 20 * (p.base.height() / kRow);
        for (int cell = 0; cell < cells; ++cell) {
            const Span base = inkSpan(p.base, cell, 1);
            const Span scaled = inkSpan(p.picture, cell, k);
            // A cell must hold ink at both sizes or at neither.
            ASSERT_EQ(scaled.right >= 0, base.right >= 0) << "cell " << cell;
            if (base.right < 0) {
                continue;
            }
            // Ink must end before (19-2)*k, for example before column 34 at scale 2.
            EXPECT_LT(scaled.right, (kCell - 2) * k) << "cell " << cell << " runs past the advance";
            EXPECT_NEAR(scaled.left, base.left * k, k + 1) << "cell " << cell;
            // The 1x rightmost column covers k columns ending at base.right*k+k-1; both edges may
            // be off by up to k+1.
            EXPECT_NEAR(scaled.right, base.right * k + k - 1, k + 1) << "cell " << cell;
        }
    }
    // Six scaled font sheets in all, counted over both scales.
    EXPECT_EQ(sheets, 6);
}

}  // namespace
