#pragma once

#include "Support/Date.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The file a Quick Look preview shows and the title above it.
struct DuplicateReviewQuickLookPreviewItem {
    /// The standardised path of the file.
    std::string previewItemURL;
    std::string previewItemTitle;

    friend bool operator==(const DuplicateReviewQuickLookPreviewItem&,
                           const DuplicateReviewQuickLookPreviewItem&) = default;
};

/// What the preview shows of a file, read from its first bytes and its metadata only.
struct DuplicateReviewQuickLookContent {
    enum class Kind : std::uint8_t { image, text, other };
    struct PixelSize {
        std::int64_t width = 0;
        std::int64_t height = 0;
        friend bool operator==(const PixelSize&, const PixelSize&) = default;
    };

    Kind kind = Kind::other;
    std::int64_t byteCount = 0;
    Date modificationDate;
    /// For an image: its format ("PNG", "JPEG", "GIF", "BMP", "WebP"), and its size in pixels
    /// when the header holds it within the bytes read.
    std::string imageFormat;
    std::optional<PixelSize> pixelSize;
    /// For text: its first lines, without their line breaks.
    std::vector<std::string> textLines;
    /// True when the file holds more text than `textLines`.
    bool isTextTruncated = false;

    friend bool operator==(const DuplicateReviewQuickLookContent&,
                           const DuplicateReviewQuickLookContent&) = default;
};

/// The in-app, read-only preview of one duplicate copy. It reads a bounded head of the file and
/// its metadata; it never opens the file in another application nor runs anything, so a
/// preview cannot execute what it shows.
class DuplicateReviewQuickLookPreviewController {
public:
    /// Bytes read from the head of a file at most.
    static constexpr std::size_t maximumHeadBytes = 16 * 1024;
    /// Lines of text shown at most.
    static constexpr std::size_t maximumTextLines = 40;

    explicit DuplicateReviewQuickLookPreviewController(DuplicateReviewQuickLookPreviewItem item)
        : item_(std::move(item)) {}

    const DuplicateReviewQuickLookPreviewItem& item() const { return item_; }
    std::int64_t numberOfPreviewItems() const { return 1; }
    /// The one item, whatever the index.
    const DuplicateReviewQuickLookPreviewItem& previewItem(std::int64_t) const { return item_; }

    /// Reads what the preview shows. False, with no content, when the item is not a regular
    /// file or cannot be read.
    bool present();
    /// Set once `present` succeeded.
    const std::optional<DuplicateReviewQuickLookContent>& content() const { return content_; }

    /// The content of a file whose first bytes are `head` (at most `maximumHeadBytes`) and
    /// which holds `byteCount` bytes; `kind` and what goes with it only.
    static DuplicateReviewQuickLookContent classify(std::string_view head, std::int64_t byteCount);

private:
    DuplicateReviewQuickLookPreviewItem item_;
    std::optional<DuplicateReviewQuickLookContent> content_;
};

} // namespace kelvane
