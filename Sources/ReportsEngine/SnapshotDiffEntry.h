#pragma once

#include "ReportsEngine/SnapshotDiffChangeKind.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One changed path of a diff; its identity is its `path`.
struct SnapshotDiffEntry {
    std::string path;
    /// 0 when the path is absent from the baseline.
    std::int64_t oldBytes = 0;
    /// 0 when the path is absent from the target.
    std::int64_t newBytes = 0;
    std::int64_t deltaBytes = 0;
    /// The change relative to `oldBytes`, in percent; absent when `oldBytes` is 0.
    std::optional<double> deltaPercent;
    SnapshotDiffChangeKind changeKind = SnapshotDiffChangeKind::unchanged;

    const std::string& id() const { return path; }

    friend bool operator==(const SnapshotDiffEntry&, const SnapshotDiffEntry&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"path", &SnapshotDiffEntry::path},
            Field{"oldBytes", &SnapshotDiffEntry::oldBytes},
            Field{"newBytes", &SnapshotDiffEntry::newBytes},
            Field{"deltaBytes", &SnapshotDiffEntry::deltaBytes},
            Field{"deltaPercent", &SnapshotDiffEntry::deltaPercent},
            Field{"changeKind", &SnapshotDiffEntry::changeKind},
        };
    }
};

} // namespace kelvane
