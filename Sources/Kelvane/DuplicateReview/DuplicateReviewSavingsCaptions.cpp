/*
 * Builds the caption texts that go with a savings figure, keeping no state between calls. The
 * level chosen by duplicateReviewSelectionConfidence can be passed to the caveat text, which turns
 * it into a word, while the per-volume summary joins the lines that
 * duplicateReviewVolumeSavingsLine makes.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewSavingsCaptions.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr std::size_t shownSavingsVolumeLimit = 4;
constexpr std::string_view savingsVolumeSeparator = " · ";

} // namespace

DuplicateSavingsConfidence
duplicateReviewSelectionConfidence(const DuplicateReviewSelectionSummary& summary,
                                   const std::vector<DuplicateReviewGroupPreview>& groups) {
    // With no groups there is nothing to compare, so the summary's own estimate answers; the loop
    // below would return high for an empty list.
    if (summary.selectedFileCount > 0 || groups.empty())
        return summary.savingsEstimate.confidence;
    // Starts at high so that any group can lower it: high, low and medium give low. std::min
    // compares enumerator values, so this finds the least certain level only while less certain
    // levels have lower values.
    DuplicateSavingsConfidence least = DuplicateSavingsConfidence::high;
    for (const DuplicateReviewGroupPreview& group : groups)
        least = std::min(least, group.savingsEstimate.confidence);
    return least;
}

std::string duplicateReviewSavingsConfidenceLabel(DuplicateSavingsConfidence confidence,
                                                  LocalizationLookup& lookup) {
    switch (confidence) {
    case DuplicateSavingsConfidence::high:
        return lookup.localizedString("duplicate_review.savings.confidence.high", "High");
    case DuplicateSavingsConfidence::medium:
        return lookup.localizedString("duplicate_review.savings.confidence.medium", "Medium");
    case DuplicateSavingsConfidence::low:
        return lookup.localizedString("duplicate_review.savings.confidence.low", "Low");
    case DuplicateSavingsConfidence::unknown:
        return lookup.localizedString("duplicate_review.savings.confidence.unknown", "Unknown");
    }
    return {};
}

std::string duplicateReviewSavingsCaveatText(DuplicateSavingsConfidence confidence,
                                             const DuplicateSavingsUncertaintyReasons& reasons,
                                             LocalizationLookup& lookup) {
    // The reasons pick the sentence and the confidence fills it. Both sentences hold one %@ for
    // the confidence word, which a translation needs to keep.
    const std::string format =
        reasons.contains(DuplicateSavingsUncertaintyReason::multipleVolumes)
            ? lookup.localizedString(
                  "duplicate_review.savings.caveat.multiple_volumes",
                  "%@ confidence. Volumes are shown separately; physical savings are not an "
                  "exact cross-volume total. Physical savings may be lower on copy-on-write "
                  "copies (reflinks), hard links, sparse files or cloud-managed files.")
            : lookup.localizedString("duplicate_review.savings.caveat.default",
                                     "%@ confidence. Physical savings may be lower on "
                                     "copy-on-write copies (reflinks), hard links, sparse files "
                                     "or cloud-managed files.");
    return formatString(format, lookup.interfaceLocale(),
                        duplicateReviewSavingsConfidenceLabel(confidence, lookup));
}

std::string duplicateReviewVolumeSavingsLine(const DuplicateVolumeSavingsBreakdown& volume,
                                             LocalizationLookup& lookup) {
    return volume.displayName + ": " +
           reviewBytesText(volume.potentialLogicalSavingsBytes, lookup) + " logical / " +
           reviewPhysicalBytesText(volume.estimatedPhysicalSavingsBytes, lookup) + " physical";
}

std::optional<std::string>
duplicateReviewPerVolumeSavingsSummary(const std::vector<DuplicateVolumeSavingsBreakdown>& volumes,
                                       LocalizationLookup& lookup) {
    // With one volume there is nothing to tell apart, and an empty list would give an empty
    // string; nullopt lets the caller leave the summary out.
    if (volumes.size() < 2)
        return std::nullopt;
    std::string summary;
    const std::size_t shown = std::min(volumes.size(), shownSavingsVolumeLimit);
    for (std::size_t index = 0; index < shown; ++index) {
        // Put before each line but the first, so the joined lines neither start nor end with a
        // separator.
        if (index > 0)
            summary += savingsVolumeSeparator;
        summary += duplicateReviewVolumeSavingsLine(volumes[index], lookup);
    }
    // The test also keeps the unsigned subtraction from wrapping. The pattern brings its own
    // separator: six volumes give four lines and " · 2 more volumes", five give " · 1 more
    // volume", four give no suffix.
    if (volumes.size() > shownSavingsVolumeLimit)
        summary += pluralText(lookup, "duplicate_review.savings.per_volume.more",
                              " · {count, plural, =1 {# more volume} other {# more volumes}}",
                              static_cast<std::int64_t>(volumes.size() - shownSavingsVolumeLimit));
    return summary;
}

} // namespace kelvane
