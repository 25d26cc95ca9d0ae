/*
 * Gives each kind of change the text that stands for it in exports. The enumerator new_ has its
 * underscore because new is a C++ keyword; its text is plain "new".
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How one path changed between two snapshots.
enum class SnapshotDiffChangeKind { grew, shrank, new_, removed, unchanged };

template <>
struct RawEnumTraits<SnapshotDiffChangeKind> {
    static constexpr std::array<std::pair<SnapshotDiffChangeKind, std::string_view>, 5> cases{{
        {SnapshotDiffChangeKind::grew, "grew"},
        {SnapshotDiffChangeKind::shrank, "shrank"},
        {SnapshotDiffChangeKind::new_, "new"},
        {SnapshotDiffChangeKind::removed, "removed"},
        {SnapshotDiffChangeKind::unchanged, "unchanged"},
    }};
};

} // namespace kelvane
