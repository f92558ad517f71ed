#include "shell/scaled_picture_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "archive/pak_archive.h"
#include "platform/display.h"
#include "platform/picture_pixels.h"
#include "platform/png_picture.h"
#include "shell/language_pictures.h"

namespace {

constexpr std::array<ResourceFolder, 6> kFolders{ResourceFolder::Bitmaps, ResourceFolder::Numbers,
                                                 ResourceFolder::Roya2,   ResourceFolder::Royal,
                                                 ResourceFolder::Fonts,   ResourceFolder::Sounds};

// One picture to decode: where it lies, and where its pixels go in the block.
struct PendingPicture {
    ResourceFolder folder;
    std::string name;
    PictureFormat format;
    std::span<const uint8_t> bytes;
    int32_t width;
    int32_t height;
    size_t offset;
};

// The pictures of the set whose headers pass the checks their loading makes (the language archive's
// are PNG with the header its loading checks), laid out one after the other from `offset` on.
void AddPictures(const ResourceSet& set, bool languagePictures, std::vector<PendingPicture>& pending,
                 size_t& offset) {
    for (const ResourceFolder folder : kFolders) {
        for (const std::string& name : set.FileNames(folder)) {
            const PictureFormat format = PictureFormatOfName(name);
            const std::vector<uint8_t>* bytes = set.Find(folder, name);
            if (format == PictureFormat::Bmp || bytes == nullptr ||
                (languagePictures && format != PictureFormat::Png)) {
                continue;
            }
            try {
                if (languagePictures) {
                    CheckPng565Header(*bytes);
                }
                const auto [width, height] = PicturePixelSize(*bytes, format);
                pending.push_back({folder, name, format, *bytes, width, height, offset});
                offset += static_cast<size_t>(width) * static_cast<size_t>(height);
            } catch (const PictureError&) {
                // Left to the loading, which says why it cannot use it.
            }
        }
    }
}

// The order the pictures are decoded in: the dearest first, so that the last ones either thread takes
// are small and both threads end at about the same time. A JPEG costs about half again as much as a PNG
// of as many pixels; ties keep the pictures' own order.
std::vector<size_t> DecodingOrder(std::span<const PendingPicture> pending) {
    const auto cost = [&](size_t i) {
        const PendingPicture& p = pending[i];
        const double pixels = static_cast<double>(p.width) * static_cast<double>(p.height);
        return p.format == PictureFormat::Jpeg ? pixels * 1.5 : pixels;
    };
    std::vector<size_t> order(pending.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost(a) > cost(b); });
    return order;
}

// Takes the next picture of `order` until none is left, and decodes it into its place in the block;
// stops between two pictures once a stop is requested.
void DecodeTaken(std::span<const PendingPicture> pending, std::span<const size_t> order,
                 std::atomic<size_t>& next, const std::shared_ptr<uint16_t[]>& block,
                 DecodedPictures& decoded, const std::stop_token& stop) {
    for (size_t taken = next.fetch_add(1); taken < order.size(); taken = next.fetch_add(1)) {
        if (stop.stop_requested()) {
            return;
        }
        const PendingPicture& picture = pending[order[taken]];
        const std::span<uint16_t> to(block.get() + picture.offset, static_cast<size_t>(picture.width) *
                                                                       static_cast<size_t>(picture.height));
        try {
            DecodePictureInto(picture.bytes, picture.format, to);
            decoded.Put(
                picture.folder, picture.name,
                SharedPixels{picture.width, picture.height, std::shared_ptr<uint16_t>(block, to.data())});
        } catch (const PictureError&) {
            // Left to the loading, which decodes it again and says why it cannot.
        }
    }
}

// Decodes the pictures into one block, on two threads, each taking the next picture of DecodingOrder
// as it is done with one. The second thread then makes the back buffer for `scale` (none for 0), while
// the first ends the last picture it took.
void DecodeAll(const std::vector<PendingPicture>& pending, size_t pixels, int32_t scale, ScaledPictures& out,
               const std::stop_token& stop) {
    std::shared_ptr<uint16_t[]> block;
    if (!pending.empty()) {
        block = AllocatePixelBlock(pixels);
    }
    const std::vector<size_t> order = DecodingOrder(pending);
    std::atomic<size_t> next{0};
    DecodedPictures second;
    BackBufferBlock backBuffer;
    {
        std::jthread helper([&] {
            try {
                DecodeTaken(pending, order, next, block, second, stop);
                if (scale > 0 && !stop.stop_requested()) {
                    backBuffer = MakeBackBufferBlock(scale);
                }
            } catch (const std::exception&) {
                // Out of memory: the loading decodes (or refuses) what is missing, and the display makes
                // its back buffer itself.
            }
        });
        DecodeTaken(pending, order, next, block, out.decoded, stop);
    }
    out.decoded.Merge(std::move(second));
    out.backBuffer = std::move(backBuffer);
}

}  // namespace

void DecodedPictures::Put(ResourceFolder folder, std::string_view fileName, SharedPixels pixels) {
    pictures_.insert_or_assign({folder, LowerAscii(fileName)}, std::move(pixels));
}

void DecodedPictures::Merge(DecodedPictures&& other) {
    pictures_.merge(other.pictures_);
}

std::optional<SharedPixels> DecodedPictures::Take(ResourceFolder folder, std::string_view fileName) {
    const auto found = pictures_.find({folder, LowerAscii(fileName)});
    if (found == pictures_.end()) {
        return std::nullopt;
    }
    SharedPixels pixels = std::move(found->second);
    pictures_.erase(found);
    return pixels;
}

ScaledPictures ReadScaledPictures(const ScaledPictureRequest& request, std::stop_token stop) {
    ScaledPictures out;
    out.scale = request.scale;
    try {
        out.scaled = ResourceSet::FromFile(request.scaledArchivePath,
                                           ScaledPictureFilter(request.scale, request.deck));
    } catch (const std::exception& e) {
        out.scaledTrouble = e.what();
    }
    if (!request.languageArchivePath.empty()) {
        try {
            out.language = ReadLanguageArchive(request.languageArchivePath, request.language, request.scale);
        } catch (const std::exception& e) {
            out.languageTrouble = e.what();
        }
    }
    std::vector<PendingPicture> pending;
    size_t pixels = 0;
    if (out.scaled) {
        AddPictures(*out.scaled, false, pending, pixels);
    }
    if (out.language) {
        AddPictures(*out.language, true, pending, pixels);
    }
    try {
        DecodeAll(pending, pixels, out.scaled ? request.scale : 0, out, stop);
    } catch (const std::exception&) {
        // Out of memory: what was decoded is kept, the rest is decoded (or refused) by the loading.
    }
    return out;
}

ScaledPictureReader::ScaledPictureReader(ScaledPictureRequest request, std::function<void()> whenReady)
    : scale_(request.scale),
      worker_([this, request = std::move(request), whenReady = std::move(whenReady)](std::stop_token stop) {
          ScaledPictures pictures;
          try {
              pictures = ReadScaledPictures(request, stop);
          } catch (const std::exception& e) {
              // Out of memory before anything was read: told as an archive that cannot be read.
              pictures.scale = request.scale;
              pictures.scaledTrouble = e.what();
          }
          if (stop.stop_requested()) {
              return;
          }
          {
              const std::lock_guard lock(mutex_);
              ready_ = std::move(pictures);
          }
          if (whenReady) {
              whenReady();
          }
      }) {}

std::optional<ScaledPictures> ScaledPictureReader::Take() {
    const std::lock_guard lock(mutex_);
    std::optional<ScaledPictures> pictures = std::move(ready_);
    ready_.reset();
    return pictures;
}
