/*
 * Turns a duplicate report into the texts and cards of the Reports screen's evidence section. Each
 * function reads the report and takes the locale from the lookup, so words and figures follow one
 * language, and nothing is kept between calls. The cards carry symbolic tints, not colours.
 * Figures that may be missing, namely the physical estimate, the delta and the delta's own
 * physical part, are tested before use and replaced by a text.
 */
#include "Kelvane/Reports/ReportsDuplicateEvidenceTexts.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

constexpr std::size_t shownLocationsLimit = 5;

// An unknown confidence leaves the switch and gets the neutral grey, as would a value outside the
// enum.
ReportsTint confidenceTint(DuplicateSavingsConfidence confidence) {
    switch (confidence) {
    case DuplicateSavingsConfidence::high:
        return ReportsTint::green;
    case DuplicateSavingsConfidence::medium:
        return ReportsTint::teal;
    case DuplicateSavingsConfidence::low:
        return ReportsTint::orange;
    case DuplicateSavingsConfidence::unknown:
        break;
    }
    return ReportsTint::grey;
}

} // namespace

// Only the plus is added here. A negative value keeps the minus of the grouped text, and zero
// passes through without a sign.
std::string signedCountText(std::int64_t value, const InterfaceLocale& locale) {
    const std::string count = groupedIntegerText(value, locale);
    return value >= 1 ? "+" + count : count;
}

std::optional<std::string> duplicateEvidenceStatusText(const DuplicateReport* report,
                                                       bool isRefreshing,
                                                       LocalizationLookup& lookup) {
    // Tested before the report, so a report still held from an earlier load does not show its
    // count while the new one is on its way.
    if (isRefreshing)
        return lookup.localizedString("reports.duplicates.status.loading", "Loading");
    if (report == nullptr)
        return std::nullopt;
    return formatString(pluralText(lookup, "reports.duplicates.status.summary",
                                   "{count, plural, =1 {# group} other {# groups}}",
                                   report->summary.groupsCount),
                        lookup.interfaceLocale());
}

std::vector<ReportsCard> duplicateEvidenceMetrics(const DuplicateReport& report,
                                                  LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const DuplicateReportSummary& summary = report.summary;
    // An optional: the test below asks whether an estimate exists, so an estimate of 0 bytes is
    // printed as a size and not as "Unknown".
    const auto& physical = summary.savingsEstimate.estimatedPhysicalSavingsBytes;
    return {
        {"groups",
         lookup.localizedString("reports.duplicates.metric.groups", "Groups"),
         {},
         groupedIntegerText(summary.groupsCount, locale),
         {},
         ReportsTint::teal},
        {"logical",
         lookup.localizedString("reports.duplicates.metric.logical", "Logical Reclaimable"),
         {},
         fileByteCountFormatter(summary.logicalReclaimableBytes, locale),
         {},
         ReportsTint::blue},
        {"physical",
         lookup.localizedString("reports.duplicates.metric.physical", "Estimated Physical"),
         {},
         physical ? fileByteCountFormatter(*physical, locale)
                  : lookup.localizedString("reports.duplicates.physical.unknown", "Unknown"),
         {},
         confidenceTint(summary.savingsEstimate.confidence)},
        {"ignored",
         lookup.localizedString("reports.duplicates.metric.ignored", "Ignored"),
         {},
         groupedIntegerText(summary.ignoredGroupsCount, locale),
         {},
         ReportsTint::orange},
    };
}

std::string duplicateDeltaMessage(const DuplicateReport& report, LocalizationLookup& lookup) {
    // The delta exists only with an earlier scan to compare against, so this return also guards
    // the dereference below.
    if (!report.delta)
        return lookup.localizedString("reports.duplicates.delta.latest_only",
                                      "Only one completed duplicate scan is available, so "
                                      "scan-to-scan delta is not available yet.");
    const InterfaceLocale locale = lookup.interfaceLocale();
    const DuplicateReportDelta& delta = *report.delta;
    // The arguments stand in the order of the four placeholders: groups, duplicate bytes,
    // reclaimable bytes, physical savings. The last is a signed size or a whole phrase, so the
    // sentence has to read well with either.
    return formatString(
        lookup.localizedString("reports.duplicates.delta.message",
                               "Groups %@ \u00b7 logical duplicate bytes %@ \u00b7 logical "
                               "reclaimable %@ \u00b7 %@."),
        locale, signedCountText(delta.groupsDelta, locale),
        signedByteCountText(delta.logicalDuplicateBytesDelta, locale),
        signedByteCountText(delta.logicalReclaimableBytesDelta, locale),
        delta.estimatedPhysicalSavingsDelta
            ? signedByteCountText(*delta.estimatedPhysicalSavingsDelta, locale)
            : lookup.localizedString("reports.duplicates.delta.physical_unknown",
                                     "physical savings delta unknown"));
}

std::vector<ReportsCard> duplicateTopLocations(const DuplicateReport& report,
                                               LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    std::vector<ReportsCard> rows;
    // Three locations give 3 rows and eight give 5. The report's own order decides which ones are
    // kept, as nothing is sorted here.
    const std::size_t count = std::min(report.topLocations.size(), shownLocationsLimit);
    for (std::size_t index = 0; index < count; ++index) {
        const DuplicateReportLocation& location = report.topLocations[index];
        // Each count chooses its own plural form, so 1 group with 4 files reads "1 group · 4
        // files".
        const std::string subtitle = formatString(
            pluralText(lookup, "reports.duplicates.location.subtitle",
                       "{groups, plural, =1 {# group} other {# groups}} \u00b7 {files, plural, =1 "
                       "{# file} other {# files}}",
                       {{"groups", location.groupCount}, {"files", location.fileCount}}),
            locale);
        // The key serves as both the card's id and its title, so it is shown as it stands in the
        // report.
        rows.push_back({location.key,
                        location.key,
                        subtitle,
                        fileByteCountFormatter(location.logicalDuplicateBytes, locale),
                        {},
                        ReportsTint::teal});
    }
    return rows;
}

} // namespace kelvane
