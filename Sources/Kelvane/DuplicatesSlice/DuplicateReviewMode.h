#pragma once

#include "Support/RawEnum.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace kelvane {

/// Which review the Duplicate Review screen shows: exact duplicate files or exact duplicate
/// folder trees. Identified by its raw value.
enum class DuplicateReviewMode : std::uint8_t { exactFiles, exactFolders };

template <>
struct RawEnumTraits<DuplicateReviewMode> {
    using E = DuplicateReviewMode;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::exactFiles, "exactFiles"},
        {E::exactFolders, "exactFolders"},
    }};
};

} // namespace kelvane
