/*
 * Converts between the filter, a profile ecosystem and stored text by way of raw text, without a
 * case-by-case mapping between the two enums. Their raw texts therefore have to agree: a filter
 * whose text matches no ecosystem converts to none, the same result as for `all`.
 */
#include "Kelvane/DevCleanup/DevCleanupEcosystemFilter.h"

namespace kelvane {

std::optional<DevProfileEcosystem> filteredEcosystem(DevCleanupEcosystemFilter filter) {
    if (filter == DevCleanupEcosystemFilter::all)
        return std::nullopt;
    return fromRawValue<DevProfileEcosystem>(rawValue(filter));
}

DevCleanupEcosystemFilter ecosystemFilterOption(DevProfileEcosystem ecosystem) {
    return parseEcosystemFilter(rawValue(ecosystem)).value_or(DevCleanupEcosystemFilter::all);
}

std::optional<DevCleanupEcosystemFilter> parseEcosystemFilter(std::string_view rawText) {
    return fromRawValue<DevCleanupEcosystemFilter>(rawText);
}

std::string_view ecosystemFilterSymbol(DevCleanupEcosystemFilter filter) {
    switch (filter) {
    case DevCleanupEcosystemFilter::all:
        return "square.grid.2x2";
    case DevCleanupEcosystemFilter::apple:
        return "apple.logo";
    case DevCleanupEcosystemFilter::web:
        return "globe";
    case DevCleanupEcosystemFilter::backend:
        return "server.rack";
    case DevCleanupEcosystemFilter::android:
        return "gearshape.2";
    case DevCleanupEcosystemFilter::data:
        return "chart.xyaxis.line";
    case DevCleanupEcosystemFilter::containers:
        return "shippingbox";
    }
    // Reached only by a value outside the enum. The switch has no default label, so compilers can
    // warn when a new case lacks a symbol.
    return "square.grid.2x2";
}

} // namespace kelvane
