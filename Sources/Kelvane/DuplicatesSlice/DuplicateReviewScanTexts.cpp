/*
 * Chooses the one-line texts for a running scan. A stage maps to a keyed status message, and the
 * two detail functions pass their snapshot's status, stage and entry count to one shared template.
 * That template prefers the status line and falls back to a stage-and-count line.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewScanTexts.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

namespace kelvane {
namespace {

// Formatting the fallback costs a lookup and a format, so it is built only when needed.
template <typename Stage>
std::string scanDetail(const KeyedText& statusMessage, Stage activeStage,
                       std::int64_t metadataEntriesScanned, const KeyedText& fallback,
                       LocalizationLookup& lookup) {
    const std::string status = statusMessage.in(lookup);
    // `trimmed` is a view into `status`, so the result is copied into a new string before `status`
    // goes out of scope.
    if (const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(status);
        !trimmed.empty())
        return std::string(trimmed);
    const InterfaceLocale locale = lookup.interfaceLocale();
    // Argument order must follow the placeholders: stage title first, count second. With 12345
    // entries and a locale that groups by commas, the line ends in "12,345 scanned".
    return formatString(fallback.in(lookup), locale, title(activeStage, lookup),
                        groupedIntegerText(metadataEntriesScanned, locale));
}

} // namespace

KeyedText duplicateReviewStageStatusMessage(DuplicateReviewProgressStage activeStage) {
    using Stage = DuplicateReviewProgressStage;
    switch (activeStage) {
    case Stage::metadataScan:
        return {"duplicate_review.status.metadata", "Scanning file metadata."};
    case Stage::candidateGrouping:
        return {"duplicate_review.status.candidates", "Grouping files by size."};
    case Stage::partialHashing:
        return {"duplicate_review.status.partial_hash", "Hashing candidate prefixes."};
    case Stage::fullHashVerification:
        return {"duplicate_review.status.full_hash", "Verifying exact SHA-256 matches."};
    // Leaves the switch for the shared return below, which also covers a value outside the
    // enumerators, so every path returns a message.
    case Stage::confirmedGroups:
        break;
    }
    return {"duplicate_review.status.confirmed_groups", "Preparing confirmed duplicate groups."};
}

// Unlike `scanDetail`, this takes a fallback the caller has already built. "  Hashing \n" gives
// "Hashing", while " \n" gives the fallback untrimmed.
std::string activeOperationDetail(std::string_view text, std::string fallback) {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(text);
    return trimmed.empty() ? std::move(fallback) : std::string(trimmed);
}

std::string duplicateFilesScanActiveOperationDetail(const DuplicateReviewProgressSnapshot& snapshot,
                                                    LocalizationLookup& lookup) {
    return scanDetail(snapshot.statusMessage, snapshot.activeStage,
                      snapshot.summary.metadataEntriesScanned,
                      {"active_operation.duplicate_files_scan.detail", "%@ · %@ scanned"}, lookup);
}

std::string
duplicateFoldersScanActiveOperationDetail(const DuplicateFolderReviewProgressSnapshot& snapshot,
                                          LocalizationLookup& lookup) {
    return scanDetail(
        snapshot.statusMessage, snapshot.activeStage, snapshot.summary.metadataEntriesScanned,
        {"active_operation.duplicate_folders_scan.detail", "%@ · %@ scanned"}, lookup);
}

} // namespace kelvane
