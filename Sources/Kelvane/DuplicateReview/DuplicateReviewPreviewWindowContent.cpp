/*
 * Turns a preview item and its loaded content into the texts of the preview window. make() first
 * fills what every kind has, the title, path, size and modification date, then adds what the kind
 * calls for: a description line for an image, the joined lines for text, a note for the rest.
 * Numbers and dates follow the interface locale of the lookup.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewPreviewWindowContent.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// Without a pixel size only the format is named. With one, a PNG of 1920 by 1080 reads "PNG image,
// 1,920 × 1,080 pixels" in English.
std::string imageDescription(const DuplicateReviewQuickLookContent& content,
                             LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    if (!content.pixelSize)
        return formatString(lookup.localizedString("duplicate_review.preview.image", "%@ image"),
                            locale, content.imageFormat);
    return formatString(
        lookup.localizedString("duplicate_review.preview.image_size", "%@ image, %@ × %@ pixels"),
        locale, content.imageFormat, groupedIntegerText(content.pixelSize->width, locale),
        groupedIntegerText(content.pixelSize->height, locale));
}

} // namespace

DuplicateReviewPreviewWindowContent
DuplicateReviewPreviewWindowContent::make(const DuplicateReviewQuickLookPreviewItem& item,
                                          const DuplicateReviewQuickLookContent& content,
                                          LocalizationLookup& lookup) {
    using Kind = DuplicateReviewQuickLookContent::Kind;
    const InterfaceLocale locale = lookup.interfaceLocale();
    DuplicateReviewPreviewWindowContent window;
    window.title = item.previewItemTitle;
    // Must hold a plain path, since the presenter's imageSource() passes it to
    // QUrl::fromLocalFile, which adds the file scheme itself.
    window.path = item.previewItemURL;
    // These two lines come first for every kind; an image's description is appended as the third.
    window.metadata = {
        formatString(lookup.localizedString("duplicate_review.preview.size", "Size: %@"), locale,
                     reviewBytesText(content.byteCount, lookup)),
        formatString(lookup.localizedString("duplicate_review.preview.modified", "Modified: %@"),
                     locale, numericDateShortTimeText(content.modificationDate, locale)),
    };
    switch (content.kind) {
    case Kind::image:
        window.kind = DuplicateReviewPreviewKind::image;
        window.metadata.push_back(imageDescription(content, lookup));
        break;
    case Kind::text:
        window.kind = DuplicateReviewPreviewKind::text;
        // The break goes before each line but the first, so "a" and "b" become "a\nb" with no
        // trailing break, and no lines leave the text empty.
        for (std::size_t index = 0; index < content.textLines.size(); ++index)
            window.text += (index > 0 ? "\n" : "") + content.textLines[index];
        // A text that fits completely gets no note, so the note stays empty.
        if (content.isTextTruncated)
            window.note = lookup.localizedString("duplicate_review.preview.text_truncated",
                                                 "Only the first lines are shown.");
        break;
    // Leaves window.kind at the default of the struct, on which this case therefore depends.
    case Kind::other:
        window.note = lookup.localizedString(
            "duplicate_review.preview.unavailable",
            "This kind of file has no preview here. It is never opened in another application.");
        break;
    }
    return window;
}

} // namespace kelvane
