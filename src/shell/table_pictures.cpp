/*
 * Keeps the table's pictures and fonts at one drawing scale and moves between scales. LoadScale is
 * the one loading path. It takes the scaled set from ScaledResources (read at once) or from a
 * finished ScaledPictureReader, sets the display's scale, loads the bitmaps, then the language
 * pictures. FollowWindow and TakeReadAhead compare WantedScale with the display's scale to start
 * or take a background reading, and ReadAhead and ReadPicturesEarly start one before the first
 * frame. Each failure of the scaled pictures passes through GiveUpScaling, whose flag pins
 * WantedScale at 1; nothing here clears it.
 */
#include "shell/table_pictures.h"

#include <cstdio>
#include <utility>

#include "archive/pak_archive.h"
#include "i18n/translation.h"
#include "platform/display.h"
#include "platform/letterbox.h"
#include "shell/language_pictures.h"
#include "shell/resource_loading.h"

// wake_ is handed to each ScaledPictureReader that StartReading creates.
TablePictures::TablePictures(Display& display, const ResourceSet& resources, GameState& state,
                             std::string scaledArchivePath, std::optional<int32_t> fixedScale,
                             std::string language, std::string languageArchivePath,
                             std::function<void()> wake)
    : display_(display),
      resources_(resources),
      state_(state),
      scaledArchivePath_(std::move(scaledArchivePath)),
      fixedScale_(fixedScale),
      language_(std::move(language)),
      languageArchivePath_(std::move(languageArchivePath)),
      wake_(std::move(wake)) {}

void TablePictures::LoadAt(int32_t scale) {
    LoadScale(scale, nullptr);
}

void TablePictures::LoadScale(int32_t scale, ScaledPictures* ready) {
    const ResourceSet* scaled = nullptr;
    // The ready set is moved in even when empty. An empty set means the reader failed, so scaling
    // is given up with its trouble message and scaled stays null.
    if (scale > 1 && ready != nullptr) {
        // The set read ahead stands in for the one ScaledResources would read now.
        scaledResources_ = std::move(ready->scaled);
        scaledResourcesScale_ = scale;
        if (scaledResources_) {
            scaled = &*scaledResources_;
        } else {
            GiveUpScaling(ready->scaledTrouble);
        }
    } else if (scale > 1) {
        scaled = ScaledResources(scale);
    }
    // Any call left without a scaled set falls back to 1, including a requested scale of 1 or
    // less.
    if (scaled == nullptr) {
        scale = 1;
    }
    // The reader's decoded pictures and back buffer are used only when its scaled set arrived.
    // Otherwise the display gets an empty BackBufferBlock.
    DecodedPictures* decoded = scaled != nullptr && ready != nullptr ? &ready->decoded : nullptr;
    display_.SetScale(
        scale, scaled != nullptr && ready != nullptr ? std::move(ready->backBuffer) : BackBufferBlock{});
    // If the scaled pictures do not fit, scaling is given up, the display is reset to 1, and
    // everything is reloaded from the in-memory archive alone.
    try {
        fonts_ = LoadBitmaps(display_, resources_, state_, scaled, decoded);
    } catch (const ScaledPicturesError& e) {
        GiveUpScaling(e.what());
        display_.SetScale(1);
        fonts_ = LoadBitmaps(display_, resources_, state_);
    }
    // ready goes on only when no fallback happened. For example, if ready was read for scale 2 but
    // the bitmaps failed, the display is at 1 and the language set is read from disk instead.
    LoadLanguage(display_.Scale() == scale && scale > 1 ? ready : nullptr);
}

void TablePictures::LoadLanguage(ScaledPictures* ready) {
    // Without the language archive an English table is exactly what it always was; a translated one
    // keeps its English pictures and draws the letters it lacks as "?", and says so once.
    if (languageArchivePath_.empty()) {
        return;
    }
    const int32_t scale = display_.Scale();
    std::vector<std::string> problems;
    // A missing language set counts as a problem only for a non-English run. With an empty
    // language_, failures stay silent.
    if (ready != nullptr) {
        languageResources_ = std::move(ready->language);
        languageResourcesScale_ = scale;
        if (!languageResources_ && !language_.empty()) {
            problems.push_back(ready->languageTrouble);
        }
    } else if (!languageResources_ || languageResourcesScale_ != scale) {
        languageResources_.reset();
        try {
            languageResources_ = ReadLanguageArchive(languageArchivePath_, language_, scale);
            languageResourcesScale_ = scale;
        } catch (const PakError& e) {
            if (!language_.empty()) {
                problems.emplace_back(e.what());
            }
        }
    }
    // Reading problems only arise when the set is absent, so replacing problems here loses none of
    // them.
    if (languageResources_) {
        problems = LoadLanguagePictures(display_, *languageResources_, language_, state_, fonts_,
                                        ready != nullptr ? &ready->decoded : nullptr);
    }
    // Problems are reported once per TablePictures. Later reloads that hit problems stay silent.
    if (!problems.empty() && !languageTroubleTold_) {
        languageTroubleTold_ = true;
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "%s\n",
                         FillText(Tr("zarn: the pictures of the player's language are incomplete: {problem}"),
                                  {{"problem", problem}})
                             .c_str());
        }
    }
}

// This reuses the cached scaled and language sets when the display's scale is unchanged.
void TablePictures::Reload() {
    LoadAt(display_.Scale());
}

void TablePictures::ReadAhead(std::unique_ptr<ScaledPictureReader> early) {
    // A reading started early is kept even when the window's size is not yet what it will be: the
    // first FollowWindow decides.
    if (early) {
        reader_ = std::move(early);
        return;
    }
    const int32_t wanted = WantedScale();
    if (wanted > 1) {
        StartReading(wanted);
    }
}

// For example, the display is at 1 and the window now wants 2. The first call starts a reading and
// returns false, and later calls return false until Take yields pictures, then load at 2. If the
// window goes back to the display's scale meanwhile, the reading is dropped.
bool TablePictures::FollowWindow() {
    const int32_t wanted = WantedScale();
    if (wanted == display_.Scale()) {
        reader_.reset();
        return false;
    }
    if (wanted == 1) {
        reader_.reset();
        LoadAt(1);
        return true;
    }
    // A reading for a different scale is replaced, so a window resized twice ends up reading only
    // the latest scale.
    if (!reader_ || reader_->Scale() != wanted) {
        StartReading(wanted);
    }
    std::optional<ScaledPictures> ready = reader_->Take();
    if (!ready) {
        return false;
    }
    reader_.reset();
    LoadScale(wanted, &*ready);
    return true;
}

bool TablePictures::TakeReadAhead() {
    // Nothing is taken when there is no reading, when it is for the scale already shown, or when
    // it is not for the scale the window wants now. In each case the reading is kept for
    // FollowWindow.
    if (!reader_ || reader_->Scale() == display_.Scale() || reader_->Scale() != WantedScale()) {
        return false;
    }
    std::optional<ScaledPictures> ready = reader_->Take();
    if (!ready) {
        return false;
    }
    // The scale is copied before reset, because reader_ owns it.
    const int32_t scale = reader_->Scale();
    reader_.reset();
    LoadScale(scale, &*ready);
    return true;
}

// The old reader is destroyed before the new one is built, so two readings never coexist here.
void TablePictures::StartReading(int32_t scale) {
    // One reading at a time: a reading for another scale is stopped first.
    reader_.reset();
    reader_ = std::make_unique<ScaledPictureReader>(RequestFor(scale), wake_);
}

ScaledPictureRequest TablePictures::RequestFor(int32_t scale) const {
    return {.scale = scale,
            .deck = DeckFolder(state_.Options.DeckName),
            .scaledArchivePath = scaledArchivePath_,
            .language = language_,
            .languageArchivePath = languageArchivePath_};
}

// This builds the same request as RequestFor, but from a state passed in, because no TablePictures
// exists yet.
std::unique_ptr<ScaledPictureReader> ReadPicturesEarly(int32_t scale, const GameState& state,
                                                       const std::string& scaledArchivePath,
                                                       const std::string& language,
                                                       const std::string& languageArchivePath,
                                                       std::function<void()> wake) {
    return std::make_unique<ScaledPictureReader>(
        ScaledPictureRequest{.scale = scale,
                             .deck = DeckFolder(state.Options.DeckName),
                             .scaledArchivePath = scaledArchivePath,
                             .language = language,
                             .languageArchivePath = languageArchivePath},
        std::move(wake));
}

// The checks run in order: a given-up scaling gives 1 even when the command line fixed a scale,
// then the fixed scale, then the scale for the output size.
int32_t TablePictures::WantedScale() const {
    if (scalingGivenUp_) {
        return 1;
    }
    if (fixedScale_) {
        return *fixedScale_;
    }
    int width = 0;
    int height = 0;
    display_.OutputSize(width, height);
    return ScaleForOutput(width, height);
}

// The set is cached per scale. A read for another scale drops the old set first, and a PakError
// gives up scaling and returns null.
const ResourceSet* TablePictures::ScaledResources(int32_t scale) {
    if (!scaledResources_ || scaledResourcesScale_ != scale) {
        scaledResources_.reset();
        try {
            scaledResources_ = ResourceSet::FromFile(
                scaledArchivePath_, ScaledPictureFilter(scale, DeckFolder(state_.Options.DeckName)));
            scaledResourcesScale_ = scale;
        } catch (const PakError& e) {
            GiveUpScaling(e.what());
            return nullptr;
        }
    }
    return &*scaledResources_;
}

// The message is printed only on the first call. The flag is set and the cached set is dropped on
// every call.
void TablePictures::GiveUpScaling(const std::string& why) {
    if (!scalingGivenUp_) {
        std::fprintf(stderr, "%s\n",
                     FillText(Tr("zarn: the sharper pictures cannot be used ({reason}); the table is drawn "
                                 "at scale 1"),
                              {{"reason", why}})
                         .c_str());
    }
    scalingGivenUp_ = true;
    scaledResources_.reset();
}

void TablePictures::ReleaseInGameOrder() {
    display_.ReleasePicture(PictureId::Background);
    display_.ReleasePicture(PictureId::Cursor);
    fonts_ = GameFonts{};
    display_.ReleasePicture(PictureId::FontHandwriting);
    display_.ReleasePicture(PictureId::FontDigit);
    display_.ReleasePicture(PictureId::CardBack);
    // Card faces are released in card order, from 0 to kCards - 1, between the card back and the
    // score page.
    for (int card = 0; card < kCards; ++card) {
        display_.ReleasePicture(CardFacePicture(card));
    }
    display_.ReleasePicture(PictureId::ScorePage);
    display_.ReleasePicture(PictureId::FontDeluxe);
    display_.ReleasePicture(PictureId::FontHandwritingExtra);
    display_.ReleasePicture(PictureId::FontDigitExtra);
    display_.ReleasePicture(PictureId::FontDeluxeExtra);
}
