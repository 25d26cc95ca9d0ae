#pragma once

#include "DevProfiles/DevProfileEcosystem.h"
#include "Support/RawEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace kelvane {

/// The ecosystem the Dev Cleanup list is narrowed to; `all` shows every profile. The raw text is
/// the case name, the form the screen's state keeps.
enum class DevCleanupEcosystemFilter { all, apple, web, backend, android, data, containers };

template <>
struct RawEnumTraits<DevCleanupEcosystemFilter> {
    static constexpr std::array<std::pair<DevCleanupEcosystemFilter, std::string_view>, 7> cases{{
        {DevCleanupEcosystemFilter::all, "all"},
        {DevCleanupEcosystemFilter::apple, "apple"},
        {DevCleanupEcosystemFilter::web, "web"},
        {DevCleanupEcosystemFilter::backend, "backend"},
        {DevCleanupEcosystemFilter::android, "android"},
        {DevCleanupEcosystemFilter::data, "data"},
        {DevCleanupEcosystemFilter::containers, "containers"},
    }};
};

/// The profile ecosystem a filter keeps; none for `all`.
std::optional<DevProfileEcosystem> filteredEcosystem(DevCleanupEcosystemFilter filter);
/// The filter option of an ecosystem, the one with the same raw text; `all` when none has it.
DevCleanupEcosystemFilter ecosystemFilterOption(DevProfileEcosystem ecosystem);
/// The filter of a stored raw text, compared exactly ("Web" and " web" are none).
std::optional<DevCleanupEcosystemFilter> parseEcosystemFilter(std::string_view rawText);
/// The symbol of the option's chip, card icon and empty states.
std::string_view ecosystemFilterSymbol(DevCleanupEcosystemFilter filter);

} // namespace kelvane
