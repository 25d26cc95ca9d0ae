#pragma once

#include "Support/Hashing.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace kelvane {

/// The walking strategy of a directory walker.
enum class ScanPrototype { sequentialBaseline, boundedParallel, bulkGetattrlist };

template <>
struct RawEnumTraits<ScanPrototype> {
    static constexpr std::array<std::pair<ScanPrototype, std::string_view>, 3> cases{{
        {ScanPrototype::sequentialBaseline, "sequentialBaseline"},
        {ScanPrototype::boundedParallel, "boundedParallel"},
        {ScanPrototype::bulkGetattrlist, "bulkGetattrlist"},
    }};
};

std::string_view title(ScanPrototype prototype);
std::string_view shortLabel(ScanPrototype prototype);

/// How a file's size is measured: its logical length, or the space it takes on disk.
enum class FileSizeAccountingMode { logicalBytes, physicalOnDiskBytes };

template <>
struct RawEnumTraits<FileSizeAccountingMode> {
    static constexpr std::array<std::pair<FileSizeAccountingMode, std::string_view>, 2> cases{{
        {FileSizeAccountingMode::logicalBytes, "logicalBytes"},
        {FileSizeAccountingMode::physicalOnDiskBytes, "physicalOnDiskBytes"},
    }};
};

/// Which file nodes a walker sends: every one, or only the largest `limit`.
struct NodeEmissionMode {
    struct All {
        friend bool operator==(All, All) = default;
    };
    struct LargestOnly {
        std::int64_t limit = 0;
        friend bool operator==(LargestOnly, LargestOnly) = default;
    };

    std::variant<All, LargestOnly> value = All{};

    static NodeEmissionMode all() { return {All{}}; }
    static NodeEmissionMode largestOnly(std::int64_t limit) { return {LargestOnly{limit}}; }
    bool isAll() const { return std::holds_alternative<All>(value); }
    /// The limit of `largestOnly`; none for `all`.
    std::optional<std::int64_t> largestLimit() const;

    friend bool operator==(const NodeEmissionMode&, const NodeEmissionMode&) = default;
};

/// The settings of one walker. Construction clamps counts below 1 to 1 and a depth or
/// progressive limit below 0 to 0; nothing else is changed.
struct ScannerPrototypeConfiguration {
    ScanPrototype prototype;
    std::int64_t maxParallelWorkers;
    std::int64_t batchSize;
    std::int64_t progressCadence;
    FileSizeAccountingMode fileSizeAccounting;
    NodeEmissionMode nodeEmissionMode;
    bool emitDirectoryNodes;
    /// Depth cap of the directory nodes sent; none means no cap.
    std::optional<std::int64_t> directoryEmissionMaxDepth;
    /// Largest-file nodes sent while the walk runs; 0 switches it off.
    std::int64_t progressiveLargestEmissionLimit;

    /// The `sequentialBaseline` preset.
    ScannerPrototypeConfiguration()
        : ScannerPrototypeConfiguration(preset(ScanPrototype::sequentialBaseline)) {}
    ScannerPrototypeConfiguration(ScanPrototype prototype, std::int64_t maxParallelWorkers,
                                  std::int64_t batchSize, std::int64_t progressCadence,
                                  FileSizeAccountingMode fileSizeAccounting,
                                  NodeEmissionMode nodeEmissionMode, bool emitDirectoryNodes,
                                  std::optional<std::int64_t> directoryEmissionMaxDepth,
                                  std::int64_t progressiveLargestEmissionLimit);

    struct Overrides {
        std::optional<std::int64_t> maxParallelWorkers{};
        std::optional<std::int64_t> batchSize{};
        std::optional<std::int64_t> progressCadence{};
        std::optional<FileSizeAccountingMode> fileSizeAccounting{};
        std::optional<NodeEmissionMode> nodeEmissionMode{};
        std::optional<bool> emitDirectoryNodes{};
        std::optional<std::int64_t> directoryEmissionMaxDepth{};
        std::optional<std::int64_t> progressiveLargestEmissionLimit{};
    };

    /// The preset of a strategy; `activeProcessors` sizes the bounded-parallel pool.
    static ScannerPrototypeConfiguration
    preset(ScanPrototype prototype, std::int64_t activeProcessors = activeProcessorCount());
    /// The preset with every given value in place of the preset's, clamped.
    static ScannerPrototypeConfiguration
    preset(ScanPrototype prototype, const Overrides& overrides,
           std::int64_t activeProcessors = activeProcessorCount());

    static std::int64_t activeProcessorCount();
    /// The workers of the application's scanners: one fewer than the active processors, at
    /// least 2.
    static std::int64_t scannerWorkerCount(std::int64_t activeProcessors);

    friend bool operator==(const ScannerPrototypeConfiguration&,
                           const ScannerPrototypeConfiguration&) = default;
};

} // namespace kelvane

template <>
struct std::hash<kelvane::NodeEmissionMode> {
    std::size_t operator()(const kelvane::NodeEmissionMode& mode) const noexcept {
        return kelvane::Hasher::of(mode.isAll(), mode.largestLimit());
    }
};

template <>
struct std::hash<kelvane::ScannerPrototypeConfiguration> {
    std::size_t
    operator()(const kelvane::ScannerPrototypeConfiguration& configuration) const noexcept {
        return kelvane::Hasher::of(
            configuration.prototype, configuration.maxParallelWorkers, configuration.batchSize,
            configuration.progressCadence, configuration.fileSizeAccounting,
            configuration.nodeEmissionMode, configuration.emitDirectoryNodes,
            configuration.directoryEmissionMaxDepth, configuration.progressiveLargestEmissionLimit);
    }
};
