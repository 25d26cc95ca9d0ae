/*
 * Words the figures of a running scan for display: a status line with counts and size, and a short
 * label holding a percentage or a state word. Both functions depend only on their arguments and
 * the lookup, and keep no state.
 */
#include "Kelvane/ScanPipeline/ScanProgressTexts.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

std::string scanningStatusMessage(std::int64_t scannedItems,
                                  std::optional<std::int64_t> estimatedItems,
                                  std::int64_t discoveredBytes, LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::string scanned = groupedIntegerText(scannedItems, locale);
    const std::string discovered = fileByteCountFormatter(discoveredBytes, locale);
    // An estimate of 0 or less would read as "12 / 0", so it takes the sentence with the count
    // alone.
    if (!estimatedItems || *estimatedItems < 1)
        return formatString(pluralText(lookup, "home.status.scanning.message_no_estimated",
                                       "Scanned {count, plural, =1 {# item} other {# items}} · %@ "
                                       "discovered.",
                                       scannedItems),
                            locale, discovered);
    return formatString(lookup.localizedString("home.status.scanning.message_with_estimated",
                                               "Scanned %@ / %@ · %@ discovered."),
                        locale, scanned, groupedIntegerText(*estimatedItems, locale), discovered);
}

std::string progressLabel(bool isActive, std::optional<double> progressFraction,
                          LocalizationLookup& lookup) {
    // NaN and infinity fail this test and fall through to the state word.
    if (progressFraction && std::isfinite(*progressFraction)) {
        // Clamping happens before the cast, so a huge fraction cannot overflow the int. For
        // example, 0.125 gives 12.5 and then "13%", 1.7 gives "100%" and -0.3 gives "0%".
        const double percent = std::round(std::min(*progressFraction, 1.0) * 100);
        return std::to_string(static_cast<int>(std::max(percent, 0.0))) + "%";
    }
    return isActive ? lookup.localizedString("scan_radar.progress.live", "LIVE")
                    : lookup.localizedString("scan_radar.progress.ready", "READY");
}

} // namespace kelvane
