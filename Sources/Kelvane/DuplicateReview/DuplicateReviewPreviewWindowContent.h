#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateReviewQuickLookPreviewController.h"

#include <string>
#include <vector>

// What the screen's read-only preview window shows of one copy: the image scaled, the first
// lines of text, else only the file's metadata.
namespace kelvane {

class LocalizationLookup;

enum class DuplicateReviewPreviewKind : std::uint8_t { image, text, other };

struct DuplicateReviewPreviewWindowContent {
    std::string title;
    DuplicateReviewPreviewKind kind = DuplicateReviewPreviewKind::other;
    /// The standardised path the image is read from.
    std::string path;
    std::string text;
    /// Size, date and, for an image, its format and pixel size.
    std::vector<std::string> metadata;
    /// Why only part, or none, of the content shows; empty otherwise.
    std::string note;

    static DuplicateReviewPreviewWindowContent make(const DuplicateReviewQuickLookPreviewItem& item,
                                                    const DuplicateReviewQuickLookContent& content,
                                                    LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewPreviewWindowContent&,
                           const DuplicateReviewPreviewWindowContent&) = default;
};

} // namespace kelvane
