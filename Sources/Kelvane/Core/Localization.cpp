#include "Kelvane/Core/Localization.h"

#include "Support/StringFormat.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace kelvane {

LocalizationLookup& applicationLocalization() {
    static LocalizationLookup lookup(LocalizationLookup::systemLanguageIdentifier());
    return lookup;
}

std::string groupedIntegerText(std::int64_t value, const InterfaceLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(
        icu::Locale::createCanonical(locale.identifier().c_str()), status));
    if (U_FAILURE(status) || !format)
        return std::to_string(value);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    std::string result;
    return text.toUTF8String(result);
}

std::string permissionsStatusSummaryText(LocalizationLookup& lookup, std::int64_t accessible,
                                         std::int64_t needsAttention, std::int64_t supplemental,
                                         std::int64_t missing) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::string format =
        lookup.localizedString("permissions.status.summary.v2",
                               "Accessible %@ · Needs attention %@ · Supplemental %@ · Missing %@");
    return formatString(format, locale, groupedIntegerText(accessible, locale),
                        groupedIntegerText(needsAttention, locale),
                        groupedIntegerText(supplemental, locale),
                        groupedIntegerText(missing, locale));
}

std::string snapshotCapturedStatusText(LocalizationLookup& lookup, std::string_view label,
                                       std::int64_t footprintEntriesCount) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::string format = lookup.localizedString(
        "reports.status.snapshot_captured", "Snapshot captured: %@ (%@ footprint entries).");
    return formatString(format, locale, label, groupedIntegerText(footprintEntriesCount, locale));
}

std::string diffReadyStatusText(LocalizationLookup& lookup, std::int64_t changeCount,
                                std::string_view netText) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::string format =
        lookup.localizedString("reports.status.diff_ready", "Diff ready: %@ change(s), net %@.");
    return formatString(format, locale, groupedIntegerText(changeCount, locale), netText);
}

} // namespace kelvane
