#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// What a footprint row holds: the total of one directory, or the bytes of the files lying
/// directly in one directory (under its direct-files pseudo path).
enum class SnapshotFootprintEntryKind { directory, directFiles };

template <>
struct RawEnumTraits<SnapshotFootprintEntryKind> {
    static constexpr std::array<std::pair<SnapshotFootprintEntryKind, std::string_view>, 2> cases{{
        {SnapshotFootprintEntryKind::directory, "directory"},
        {SnapshotFootprintEntryKind::directFiles, "directFiles"},
    }};
};

} // namespace kelvane
