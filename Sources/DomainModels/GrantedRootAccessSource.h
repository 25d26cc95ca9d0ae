/*
 * Ties each feature that can ask for a folder to the text a grant's sources are ordered by.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// Which feature asked for a folder grant.
enum class GrantedRootAccessSource { scan, permissions, appUninstaller, devCleanup };

template <>
struct RawEnumTraits<GrantedRootAccessSource> {
    // A fifth row needs a larger count to compile; a count above the rows leaves trailing pairs of
    // scan and an empty text.
    static constexpr std::array<std::pair<GrantedRootAccessSource, std::string_view>, 4> cases{{
        {GrantedRootAccessSource::scan, "scan"},
        {GrantedRootAccessSource::permissions, "permissions"},
        {GrantedRootAccessSource::appUninstaller, "appUninstaller"},
        {GrantedRootAccessSource::devCleanup, "devCleanup"},
    }};
};

} // namespace kelvane
