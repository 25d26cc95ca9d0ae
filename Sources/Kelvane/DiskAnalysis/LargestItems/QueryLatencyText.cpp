/*
 * Picks one of three keyed strings by the size of the latency, then fills it in the interface
 * locale.
 */
#include "Kelvane/DiskAnalysis/LargestItems/QueryLatencyText.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

#include <cmath>

namespace kelvane {

std::string formatQueryLatency(double milliseconds, LocalizationLookup& lookup) {
    if (!std::isfinite(milliseconds) || milliseconds <= 0)
        return lookup.localizedString("format.latency.zero_ms", "0 ms");
    // The unit is picked from the unrounded milliseconds: in English 1530 gives "1.53 s" and 999
    // gives "999.0 ms".
    if (milliseconds >= 1000)
        return formatString(lookup.localizedString("format.latency.seconds", "%.2f s"),
                            lookup.interfaceLocale(), milliseconds / 1000);
    return formatString(lookup.localizedString("format.latency.ms", "%.1f ms"),
                        lookup.interfaceLocale(), milliseconds);
}

} // namespace kelvane
