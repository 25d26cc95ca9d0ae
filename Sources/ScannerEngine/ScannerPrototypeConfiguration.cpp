/*
 * Names the walking strategies for display and builds walker settings. Both presets end in the
 * nine-argument constructor, which does the clamping, so they can pass values on unchecked. The
 * overriding preset builds the plain one first and then replaces single fields.
 */
#include "ScannerEngine/ScannerPrototypeConfiguration.h"

#include "Support/UsableProcessorCount.h"

#include <algorithm>

namespace kelvane {
namespace {

std::int64_t atLeast(std::int64_t value, std::int64_t minimum) {
    return std::max(value, minimum);
}

} // namespace

std::string_view title(ScanPrototype prototype) {
    switch (prototype) {
    case ScanPrototype::sequentialBaseline:
        return "Sequential FileManager";
    case ScanPrototype::boundedParallel:
        return "Bounded Parallel Worker Pool";
    case ScanPrototype::bulkGetattrlist:
        return "getattrlistbulk Directory FD";
    }
    // Reached only by a value that is none of the enumerators; without a default case, a compiler
    // can warn when a new strategy has no title.
    return {};
}

std::string_view shortLabel(ScanPrototype prototype) {
    switch (prototype) {
    case ScanPrototype::sequentialBaseline:
        return "A \u00B7 Sequential";
    case ScanPrototype::boundedParallel:
        return "B \u00B7 Parallel";
    case ScanPrototype::bulkGetattrlist:
        return "C \u00B7 getattrlistbulk";
    }
    return {};
}

// A `LargestOnly` limit of 0 still comes back as a value, so callers can tell it from `all`.
std::optional<std::int64_t> NodeEmissionMode::largestLimit() const {
    if (const auto* largest = std::get_if<LargestOnly>(&value))
        return largest->limit;
    return std::nullopt;
}

// A depth of -3 becomes 0, while none stays none, since a cap of 0 and no cap differ. The limit
// inside `nodeEmissionMode_` is stored as given.
ScannerPrototypeConfiguration::ScannerPrototypeConfiguration(
    ScanPrototype prototype_, std::int64_t maxParallelWorkers_, std::int64_t batchSize_,
    std::int64_t progressCadence_, FileSizeAccountingMode fileSizeAccounting_,
    NodeEmissionMode nodeEmissionMode_, bool emitDirectoryNodes_,
    std::optional<std::int64_t> directoryEmissionMaxDepth_,
    std::int64_t progressiveLargestEmissionLimit_)
    : prototype(prototype_), maxParallelWorkers(atLeast(maxParallelWorkers_, 1)),
      batchSize(atLeast(batchSize_, 1)), progressCadence(atLeast(progressCadence_, 1)),
      fileSizeAccounting(fileSizeAccounting_), nodeEmissionMode(nodeEmissionMode_),
      emitDirectoryNodes(emitDirectoryNodes_),
      directoryEmissionMaxDepth(directoryEmissionMaxDepth_
                                    ? std::optional(atLeast(*directoryEmissionMaxDepth_, 0))
                                    : std::nullopt),
      progressiveLargestEmissionLimit(atLeast(progressiveLargestEmissionLimit_, 0)) {}

// The processors this process may run on: fewer than the machine's when it is confined to
// some of them (a container's or a taskset's share), and more workers than those only queue.
std::int64_t ScannerPrototypeConfiguration::activeProcessorCount() {
    return static_cast<std::int64_t>(usableProcessorCount());
}

// 8 processors give 7 workers and 1 gives 2; unlike the bounded-parallel preset, this has no upper
// bound.
std::int64_t ScannerPrototypeConfiguration::scannerWorkerCount(std::int64_t activeProcessors) {
    return std::max<std::int64_t>(activeProcessors - 1, 2);
}

ScannerPrototypeConfiguration ScannerPrototypeConfiguration::preset(ScanPrototype prototype,
                                                                    std::int64_t activeProcessors) {
    std::int64_t workers = 1;
    // The strategies other than `boundedParallel` keep one worker and these fixed batch sizes,
    // whatever the processor count.
    std::int64_t batchSize = prototype == ScanPrototype::bulkGetattrlist ? 1 : 48;
    if (prototype == ScanPrototype::boundedParallel) {
        // 8 processors give 7 workers and batches of 224; 1 gives 2 and 64; 32 are capped at 12
        // and 384.
        workers = std::clamp<std::int64_t>(activeProcessors - 1, 2, 12);
        batchSize = workers * 32;
    }
    return {prototype,
            workers,
            batchSize,
            200,
            FileSizeAccountingMode::logicalBytes,
            NodeEmissionMode::all(),
            true,
            std::nullopt,
            0};
}

ScannerPrototypeConfiguration ScannerPrototypeConfiguration::preset(ScanPrototype prototype,
                                                                    const Overrides& overrides,
                                                                    std::int64_t activeProcessors) {
    // The base batch size follows the preset's own worker count, not an overridden one: on 8
    // processors, `boundedParallel` with only the workers set to 4 still has batches of 224.
    const ScannerPrototypeConfiguration base = preset(prototype, activeProcessors);
    // Overrides pass through the clamping constructor too, so a batch size of 0 becomes 1. An
    // empty field means "keep the preset's".
    return {
        prototype,
        overrides.maxParallelWorkers.value_or(base.maxParallelWorkers),
        overrides.batchSize.value_or(base.batchSize),
        overrides.progressCadence.value_or(base.progressCadence),
        overrides.fileSizeAccounting.value_or(base.fileSizeAccounting),
        overrides.nodeEmissionMode.value_or(base.nodeEmissionMode),
        overrides.emitDirectoryNodes.value_or(base.emitDirectoryNodes),
        overrides.directoryEmissionMaxDepth ? overrides.directoryEmissionMaxDepth
                                            : base.directoryEmissionMaxDepth,
        overrides.progressiveLargestEmissionLimit.value_or(base.progressiveLargestEmissionLimit)};
}

} // namespace kelvane
