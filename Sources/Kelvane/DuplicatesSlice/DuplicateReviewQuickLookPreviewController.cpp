/*
 * Reads the start of a file and decides whether to preview it as an image, as text or as neither.
 * `present` opens and reads the file, then hands the bytes to `classify`, which tries the image
 * signatures first and UTF-8 text second. Image dimensions are taken from header fields without
 * decoding the picture. The size readers check the length of the head before they index into it,
 * because the byte helpers do not.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewQuickLookPreviewController.h"

#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {
namespace {

using Content = DuplicateReviewQuickLookContent;
using PixelSize = Content::PixelSize;

// The cast to unsigned char matters where `char` is signed: 0xFF would otherwise widen to
// 0xFFFFFFFF and spoil the shifts. The offset must lie inside `bytes`.
std::uint32_t byteAt(std::string_view bytes, std::size_t offset) {
    return static_cast<unsigned char>(bytes[offset]);
}

std::uint32_t bigEndian16(std::string_view bytes, std::size_t offset) {
    return byteAt(bytes, offset) << 8U | byteAt(bytes, offset + 1);
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t offset) {
    return bigEndian16(bytes, offset) << 16U | bigEndian16(bytes, offset + 2);
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant one. Bytes 10 02 give 0x02, then 0x0210 = 528.
    // `count` may be at most 4.
    for (std::size_t index = count; index > 0; --index)
        value = value << 8U | byteAt(bytes, offset + index - 1);
    return value;
}

// The 64-bit parameters hold any unsigned 32-bit header value unchanged. A zero or negative side
// means an unknown size.
std::optional<PixelSize> pixelSize(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return PixelSize{width, height};
}

std::optional<PixelSize> pngSize(std::string_view head) {
    // The 24 bytes cover the signature (8), the chunk length (4), the chunk type (4), and the
    // width and height (4 each).
    if (head.size() < 24 || head.substr(12, 4) != "IHDR")
        return std::nullopt;
    return pixelSize(bigEndian32(head, 16), bigEndian32(head, 20));
}

std::optional<PixelSize> gifSize(std::string_view head) {
    if (head.size() < 10)
        return std::nullopt;
    return pixelSize(littleEndian(head, 6, 2), littleEndian(head, 8, 2));
}

std::optional<PixelSize> bmpSize(std::string_view head) {
    if (head.size() < 26)
        return std::nullopt;
    // A header of 12 bytes is the old form with 16-bit dimensions; the others read here store them
    // in 32 bits.
    if (littleEndian(head, 14, 4) == 12)
        return pixelSize(littleEndian(head, 18, 2), littleEndian(head, 20, 2));
    // A negative height marks rows stored top-down.
    const auto height = static_cast<std::int32_t>(littleEndian(head, 22, 4));
    // The height is widened before it is negated, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    return pixelSize(static_cast<std::int32_t>(littleEndian(head, 18, 4)),
                     height < 0 ? -static_cast<std::int64_t>(height) : height);
}

// C4, C8 and CC lie in the frame range but do not start a frame: they mark Huffman tables, a
// reserved code and arithmetic coding settings.
bool isJPEGFrameMarker(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers carry no length field, so the walk must step over just their two bytes.
bool isJPEGStandaloneMarker(std::uint32_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Walks the segments up to the first frame header; a frame beyond the bytes read leaves the
// size unknown.
std::optional<PixelSize> jpegSize(std::string_view head) {
    std::size_t offset = 2;
    while (offset + 1 < head.size() && byteAt(head, offset) == 0xFF) {
        const std::uint32_t marker = byteAt(head, offset + 1);
        if (marker == 0xFF) {
            // Extra 0xFF bytes may pad the space before a marker; moving by one tries the next
            // byte as the marker.
            ++offset;
        } else if (isJPEGStandaloneMarker(marker)) {
            offset += 2;
        } else if (marker == 0xDA || offset + 4 > head.size()) {
            // Compressed data follows a start of scan, so no frame header can be found by walking
            // on.
            return std::nullopt;
        } else if (isJPEGFrameMarker(marker)) {
            if (offset + 9 > head.size())
                return std::nullopt;
            // Marker (2), length (2) and sample precision (1) come first, then the height at 5 and
            // the width at 7.
            return pixelSize(bigEndian16(head, offset + 7), bigEndian16(head, offset + 5));
        } else {
            // The stored length includes its own two bytes but not the marker: a length of 16
            // moves on by 18. Even a length of 0 advances by 2, so the loop ends.
            offset += 2 + bigEndian16(head, offset + 2);
        }
    }
    return std::nullopt;
}

std::optional<PixelSize> webpSize(std::string_view head) {
    if (head.size() < 30)
        return std::nullopt;
    const std::string_view chunk = head.substr(12, 4);
    // This form stores each side minus one in 24 bits: bytes 7F 07 00 are 1919, so the width is
    // 1920.
    if (chunk == "VP8X")
        return pixelSize(littleEndian(head, 24, 3) + 1, littleEndian(head, 27, 3) + 1);
    // Only the low 14 bits hold the dimension; the upper two are a scaling hint and are masked
    // off.
    if (chunk == "VP8 " && head.substr(23, 3) == "\x9D\x01\x2A")
        return pixelSize(littleEndian(head, 26, 2) & 0x3FFFU, littleEndian(head, 28, 2) & 0x3FFFU);
    if (chunk == "VP8L" && byteAt(head, 20) == 0x2F) {
        // Both sides are packed minus one into one 32-bit value, the width in bits 0 to 13 and the
        // height in bits 14 to 27.
        const std::uint32_t bits = littleEndian(head, 21, 4);
        return pixelSize((bits & 0x3FFFU) + 1, ((bits >> 14U) & 0x3FFFU) + 1);
    }
    return std::nullopt;
}

struct ImageSignature {
    std::string_view format;
    std::optional<PixelSize> size;
};

// A recognised signature makes the file an image even if its size cannot be read; `size` is then
// empty.
std::optional<ImageSignature> imageSignature(std::string_view head) {
    if (head.starts_with("\x89PNG\r\n\x1A\n"))
        return ImageSignature{"PNG", pngSize(head)};
    if (head.starts_with("\xFF\xD8\xFF"))
        return ImageSignature{"JPEG", jpegSize(head)};
    if (head.starts_with("GIF87a") || head.starts_with("GIF89a"))
        return ImageSignature{"GIF", gifSize(head)};
    // Two letters are a weak signature that text can also begin with, so a head too short for the
    // header is left to the text check.
    if (head.starts_with("BM") && head.size() >= 26)
        return ImageSignature{"BMP", bmpSize(head)};
    if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP")
        return ImageSignature{"WebP", webpSize(head)};
    return std::nullopt;
}

// The head cut at the bound may end inside a character; that partial character is not an error.
std::string_view withoutCutCharacter(std::string_view head) {
    // Looks back for the last lead byte. For an end of E2 82, the second step finds E2, which
    // needs 3 bytes but has 2, so both are removed. A complete last character is kept.
    for (std::size_t back = 1; back <= 3 && back <= head.size(); ++back) {
        const std::uint32_t byte = byteAt(head, head.size() - back);
        if ((byte & 0xC0U) != 0x80U) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? head.substr(0, head.size() - back) : head;
        }
    }
    return head;
}

bool readTextLines(std::string_view text, bool isCut, Content& content) {
    // A NUL byte is valid UTF-8 but is taken as a sign of binary data. Nothing has been added to
    // `content` when this fails.
    if (!unicode::isValidUTF8(text) || text.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start < text.size() &&
           content.textLines.size() < DuplicateReviewQuickLookPreviewController::maximumTextLines) {
        std::size_t end = text.find('\n', start);
        const bool complete = end != std::string_view::npos;
        if (!complete)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        content.textLines.emplace_back(line);
        // After an unterminated last line, `start` equals the text size and the loop ends. A final
        // newline adds no empty line: "a\n" gives one line.
        start = complete ? end + 1 : end;
    }
    // True if the file goes on beyond the head or the line limit stopped the loop early.
    content.isTextTruncated = isCut || start < text.size();
    return true;
}

Date modificationDate(const struct stat& status) {
    return Date::fromSecondsSince1970(static_cast<double>(status.st_mtim.tv_sec) +
                                      static_cast<double>(status.st_mtim.tv_nsec) / 1e9);
}

} // namespace

DuplicateReviewQuickLookContent
DuplicateReviewQuickLookPreviewController::classify(std::string_view head, std::int64_t byteCount) {
    Content content;
    content.byteCount = byteCount;
    if (const auto image = imageSignature(head)) {
        content.kind = Content::Kind::image;
        content.imageFormat = image->format;
        content.pixelSize = image->size;
        return content;
    }
    const bool isCut = byteCount > static_cast<std::int64_t>(head.size());
    // Only a cut head is trimmed. A file that itself ends inside a character fails the UTF-8 check
    // and keeps the default kind.
    if (readTextLines(isCut ? withoutCutCharacter(head) : head, isCut, content))
        content.kind = Content::Kind::text;
    else
        content.textLines.clear();
    return content;
}

bool DuplicateReviewQuickLookPreviewController::present() {
    // Cleared first, so a failed call leaves no content from an earlier one.
    content_.reset();
    // Non-blocking, so that a FIFO put in a file's place cannot hold the main thread; no links
    // followed, as the review acts on the copy's own path.
    const int descriptor =
        ::open(item_.previewItemURL.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat status {};
    std::string head(maximumHeadBytes, '\0');
    std::size_t length = 0;
    // Checks the open descriptor, not the path, so the file examined is the one read even if the
    // path is replaced meanwhile. Directories, FIFOs and devices are refused.
    bool readable = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    while (readable && length < head.size()) {
        const ssize_t count = ::read(descriptor, head.data() + length, head.size() - length);
        // An interrupted read is retried and does not count as a failure.
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 is the end of the file and keeps `readable` true; a negative one clears it.
        // Short reads add up through `length`.
        readable = count >= 0;
        if (count <= 0)
            break;
        length += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    if (!readable)
        return false;
    // The buffer was allocated at its maximum, so its unused zero bytes must go, or the NUL check
    // would reject short text files.
    head.resize(length);
    Content content = classify(head, status.st_size);
    content.modificationDate = modificationDate(status);
    content_ = std::move(content);
    return true;
}

} // namespace kelvane
