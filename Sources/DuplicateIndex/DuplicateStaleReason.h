#pragma once

#include "Support/RawEnum.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::duplicateindex {

/// Why a cached hash or a file record no longer applies.
enum class DuplicateStaleReason : std::uint8_t {
    pathMissing,
    unreadableFile,
    sizeChanged,
    modifiedAtChanged,
    fileIdentityChanged,
    volumeIdentityChanged,
    hashAlgorithmVersionChanged,
    policyVersionChanged,
    corruptCache,
};

/// The outcome of the last check of a file or of a duplicate group.
enum class DuplicateLastCheckedState : std::uint8_t {
    valid,
    stale,
    missing,
    hashFailed,
    skipped,
    unknown,
};

/// Each reason once, ascending by raw value: the form of every list of reasons the store returns.
std::vector<DuplicateStaleReason> sortedUniqueReasons(std::vector<DuplicateStaleReason> reasons);

} // namespace kelvane::duplicateindex

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateStaleReason> {
    using E = kelvane::duplicateindex::DuplicateStaleReason;
    static constexpr std::array<std::pair<E, std::string_view>, 9> cases{{
        {E::pathMissing, "pathMissing"},
        {E::unreadableFile, "unreadableFile"},
        {E::sizeChanged, "sizeChanged"},
        {E::modifiedAtChanged, "modifiedAtChanged"},
        {E::fileIdentityChanged, "fileIdentityChanged"},
        {E::volumeIdentityChanged, "volumeIdentityChanged"},
        {E::hashAlgorithmVersionChanged, "hashAlgorithmVersionChanged"},
        {E::policyVersionChanged, "policyVersionChanged"},
        {E::corruptCache, "corruptCache"},
    }};
};

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateLastCheckedState> {
    using E = kelvane::duplicateindex::DuplicateLastCheckedState;
    static constexpr std::array<std::pair<E, std::string_view>, 6> cases{{
        {E::valid, "valid"},
        {E::stale, "stale"},
        {E::missing, "missing"},
        {E::hashFailed, "hashFailed"},
        {E::skipped, "skipped"},
        {E::unknown, "unknown"},
    }};
};
