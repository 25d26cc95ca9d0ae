#pragma once

#include <cstdint>

namespace kelvane {

/// What the application's launcher entry shows: a progress bar and a count, each only when
/// visible. The values of a hidden property are sent but not shown.
struct DockTileUpdate {
    /// 0…1.
    double progress = 0;
    bool progressVisible = false;
    std::int64_t count = 0;
    bool countVisible = false;

    friend bool operator==(const DockTileUpdate&, const DockTileUpdate&) = default;
};

/// The surface the scan progress is shown on. Used on the main thread only.
class DockTile {
public:
    virtual ~DockTile() = default;

    /// Replaces everything the entry shows. Never fails: a tile without a surface drops it.
    virtual void apply(const DockTileUpdate& update) = 0;
};

} // namespace kelvane
