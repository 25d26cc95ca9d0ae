#pragma once

#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelvane {

class TaskPool;

/// The walk of turbo-cold mode: the bulk walk streaming folders to depth 5 and only the largest
/// `largestNodeLimit` files (at least 250).
ScannerPrototypeConfiguration turboColdScannerConfiguration(std::int64_t largestNodeLimit,
                                                            std::int64_t activeProcessorCount);

/// The fast scanner of turbo-cold mode: a caching scanner, invalidated by file-system events,
/// over the turbo-cold walk. `pool` must outlive it; node files go to `temporaryFolder`.
std::unique_ptr<HybridSnapshotScannerEngine>
makeTurboColdScanner(std::int64_t largestNodeLimit, std::int64_t activeProcessorCount,
                     TaskPool& pool, std::string temporaryFolder,
                     LogSink log = standardOutputSink());

} // namespace kelvane
