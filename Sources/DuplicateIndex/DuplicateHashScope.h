#pragma once

#include "Support/RawEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace kelvane::duplicateindex {

/// Which part of a file a hash covers: a sample of it (partial) or all of it (full).
enum class DuplicateHashScope : std::uint8_t { partial, full };

} // namespace kelvane::duplicateindex

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateHashScope> {
    using E = kelvane::duplicateindex::DuplicateHashScope;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases{{
        {E::partial, "partial"},
        {E::full, "full"},
    }};
};
