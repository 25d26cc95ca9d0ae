/*
 * Settles how many workers bundle sizing and footprint hints run with. Both public functions try
 * the caller's override, then an environment variable, then a default, and stop at the first
 * usable number. A number above the maximum is lowered to it, while zero, a negative number or
 * other text is passed over as if nothing were set.
 */
#include "AppUninstaller/InventoryWorkerCounts.h"

#include "Support/Unicode.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace kelvane {

namespace {

constexpr int maximumBundleSizeWorkers = 8;
constexpr int maximumFootprintWorkers = 4;

int processorCount() {
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 on failure, which becomes one processor; the cap at 1024 keeps the cast
    // to int in range.
    return count > 0 ? static_cast<int>(std::min<long>(count, 1024)) : 1;
}

std::optional<int> overrideCount(std::optional<int> override, int maximum) {
    if (override && *override >= 1)
        return std::min(*override, maximum);
    return std::nullopt;
}

std::optional<int> environmentCount(const EnvironmentLookup& environment, std::string_view name,
                                    int maximum) {
    const auto value = positiveWorkerCountSetting(environment(name));
    if (!value)
        return std::nullopt;
    // The minimum is taken in 64 bits before the cast, so 5000000000 gives the maximum and not a
    // truncated int.
    return static_cast<int>(std::min<long long>(*value, maximum));
}

} // namespace

std::optional<long long> positiveWorkerCountSetting(const std::optional<std::string>& value) {
    if (!value)
        return std::nullopt;
    std::string_view text = unicode::trimmedWhitespaceAndNewlines(*value);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept a minus sign of its own, so the digits-only test is what turns away
    // a second sign, as in "+-3".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char character) {
            return character >= '0' && character <= '9';
        }))
        return std::nullopt;
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A digit run beyond long long sets `error` and counts as no setting; it is not lowered to the
    // maximum.
    if (error != std::errc() || end != text.data() + text.size() || negative || parsed <= 0)
        return std::nullopt;
    return parsed;
}

int bundleSizeWorkerCount(std::optional<int> override, const EnvironmentLookup& environment,
                          std::optional<int> activeProcessorCount) {
    if (const auto count = overrideCount(override, maximumBundleSizeWorkers))
        return *count;
    if (const auto count = environmentCount(environment, "KELVANE_APP_SIZE_MAX_CONCURRENT",
                                            maximumBundleSizeWorkers))
        return *count;
    // One processor gives 2 workers, 6 give 6 and 32 give 8.
    return std::clamp(activeProcessorCount.value_or(processorCount()), 2, maximumBundleSizeWorkers);
}

int inventoryFootprintWorkerCount(std::optional<int> override,
                                  const EnvironmentLookup& environment) {
    if (const auto count = overrideCount(override, maximumFootprintWorkers))
        return *count;
    if (const auto count = environmentCount(environment, "KELVANE_APP_FOOTPRINT_MAX_CONCURRENT",
                                            maximumFootprintWorkers))
        return *count;
    return 2;
}

} // namespace kelvane
