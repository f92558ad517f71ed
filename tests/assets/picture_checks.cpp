/*
 * Helpers the picture tests use to judge generated images, working on 24-bit RGB as Qt reads it.
 * The magenta key is recognised after reducing a colour to RGB565 with To565, so every colour
 * whose top bits equal the key's counts as key. IsPinkish and EdgePixels build on that key test to
 * find fringe colours and the visible pixels that border the key. PngRowFilters parses a PNG's
 * chunks and inflates its pixel data with zlib to read the filter byte at the start of each row.
 * The functions share no state and can be called in any order.
 */
#include "picture_checks.h"

#include <zlib.h>

#include <cstdlib>
#include <string>

QImage DecodePicture(const std::vector<uint8_t>& bytes) {
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (image.isNull()) {
        return image;
    }
    // Converting gives every caller one format whatever the source was, so pixel() values compare
    // directly; a null image is returned as it is.
    return image.convertToFormat(QImage::Format_RGB888);
}

uint16_t To565(QRgb colour) {
    // Keeps the top 5, 6 and 5 bits of red, green and blue: qRgb(250, 3, 252) gives 31<<11 | 0<<5
    // | 31 = 0xF81F, the same value as pure magenta.
    return static_cast<uint16_t>(((qRed(colour) >> 3) << 11) | ((qGreen(colour) >> 2) << 5) |
                                 (qBlue(colour) >> 3));
}

bool IsKey(QRgb colour) {
    // Comparing after the 565 reduction makes near-magenta colours count as the key too.
    return To565(colour) == 0xF81F;
}

bool IsPinkish(QRgb colour) {
    // Key colours are ruled out first; red and blue must each exceed green by more than 48, so
    // (200, 100, 160) is pinkish but (200, 100, 140) is not.
    return !IsKey(colour) && qRed(colour) > qGreen(colour) + 48 && qBlue(colour) > qGreen(colour) + 48;
}

std::vector<QPoint> EdgePixels(const QImage& picture) {
    std::vector<QPoint> edges;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (IsKey(picture.pixel(x, y))) {
                continue;
            }
            bool touches = false;
            // The 3x3 window includes the pixel itself, which is already known not to be key; the
            // !touches tests stop both loops at the first key neighbour.
            for (int dy = -1; dy <= 1 && !touches; ++dy) {
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    const QPoint q(x + dx, y + dy);
                    // Neighbours outside the picture are skipped, so a border pixel counts only
                    // through a key pixel inside the picture.
                    touches = picture.rect().contains(q) && IsKey(picture.pixel(q));
                }
            }
            if (touches) {
                edges.emplace_back(x, y);
            }
        }
    }
    return edges;
}

double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Dividing by three samples per pixel keeps the result in 0..255.
    return sum / (3.0 * a.width() * a.height());
}

std::vector<uint8_t> PngRowFilters(const std::vector<uint8_t>& bytes) {
    // Big-endian, the byte order PNG uses for chunk lengths and header fields.
    const auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
               (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
    };
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> compressed;
    // Starts after the 8-byte PNG signature; each chunk is a 4-byte length, a 4-byte type, its
    // data and a 4-byte CRC, hence 12 plus the length. The CRC is not checked.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const size_t length = be32(at);
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // A chunk claiming more data than the bytes hold ends the read with an empty result.
        if (at + 12 + length > bytes.size()) {
            return {};
        }
        const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(at + 8);
        if (type == "IHDR") {
            // 8-bit RGB only.
            if (length != 13 || data[8] != 8 || data[9] != 2) {
                return {};
            }
            width = be32(at + 8);
            height = be32(at + 12);
        } else if (type == "IDAT") {
            // IDAT chunks are joined because one zlib stream may be split across several of them.
            compressed.insert(compressed.end(), data, data + static_cast<std::ptrdiff_t>(length));
        }
        at += 12 + length;
    }
    // One filter byte then 3 bytes per pixel: a 5-pixel row takes 16 bytes.
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw(rowBytes * height);
    uLongf size = static_cast<uLongf>(raw.size());
    // The data must inflate to exactly the expected size; a missing header (width still 0), a
    // failed inflate or a different size all give an empty result.
    if (width == 0 ||
        uncompress(raw.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        size != raw.size()) {
        return {};
    }
    std::vector<uint8_t> filters;
    for (size_t y = 0; y < height; ++y) {
        filters.push_back(raw[y * rowBytes]);
    }
    return filters;
}
