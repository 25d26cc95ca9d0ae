#pragma once

#include "Support/Environment.h"
#include "Support/Logging.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelvane {

class Settings;

/// The memory of this process. Linux has no separate physical footprint: the resident size
/// stands for it. A figure that cannot be read is 0.
struct MemoryFigures {
    std::uint64_t residentBytes = 0;
    std::uint64_t footprintBytes = 0;
};

MemoryFigures readMemoryFigures();

/// Prints "[MEM] <label> | footprint=<MB>MB rss=<MB>MB" (whole megabytes) whatever the switch.
void printMemoryFootprint(std::string_view label, const LogSink& sink = standardOutputSink());

/// The opt-in memory probes of the disk map, switched on by `KELVANE_DISKMAP_DIAGNOSTICS` ("1",
/// "true" or "yes" in any case, trimmed; any other value switches them off), else by the boolean
/// "kelvane.diskmap.diagnostics.enabled" in Settings. The switch is read at every probe. May be
/// used from any thread.
class DiskMapDiagnostics {
public:
    static constexpr std::string_view environmentVariable = "KELVANE_DISKMAP_DIAGNOSTICS";
    static constexpr std::string_view defaultsKey = "kelvane.diskmap.diagnostics.enabled";

    DiskMapDiagnostics(EnvironmentLookup environment, std::shared_ptr<const Settings> settings,
                       LogSink sink = standardOutputSink());

    bool isEnabled() const;

    /// While the switch is on, writes how it was resolved:
    /// "[DiskMapDiagProbe] <label> env=<raw> defaults=<true|false|<unset>> enabled=true". Off, it
    /// writes nothing: a plain start prints no developer line.
    void probe(std::string_view label) const;

    /// While the switch is on, writes "[<label>] <detail> | rss=<MB>MB footprint=<MB>MB" (one
    /// decimal); `detail` is called only then.
    void memoryProbe(std::string_view label, const std::function<std::string()>& detail) const;

    template <typename Tiles, typename Colors>
    void treemapBuildDoneProbe(std::string_view label, std::string_view rootPath,
                               const Tiles& tiles, const Colors& colors) const {
        treemapBuildDone(label, rootPath, tiles.size(), colors.size());
    }

    template <typename Segments, typename DepthBuckets, typename Colors>
    void sunburstBuildDoneProbe(std::string_view label, std::string_view rootPath,
                                const Segments& segments, const DepthBuckets& depthBuckets,
                                const Colors& colors) const {
        sunburstBuildDone(label, rootPath, segments.size(), depthBuckets.size(), colors.size());
    }

private:
    void treemapBuildDone(std::string_view label, std::string_view rootPath, std::size_t tiles,
                          std::size_t colors) const;
    void sunburstBuildDone(std::string_view label, std::string_view rootPath, std::size_t segments,
                           std::size_t depthBuckets, std::size_t colors) const;

    EnvironmentLookup environment_;
    std::shared_ptr<const Settings> settings_;
    LogSink sink_;
};

} // namespace kelvane
