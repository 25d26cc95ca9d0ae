#pragma once

#include "ScannerEngine/PrototypeScannerEngine.h"

namespace kelvane {

/// A scanner that scans exactly as the prototype engine it holds: same events, same errors,
/// same logs.
class BaselineScannerEngine final : public ScannerEngine {
public:
    /// Builds `engine` from the same arguments as PrototypeScannerEngine.
    BaselineScannerEngine(
        ScannerPrototypeConfiguration configuration, TaskPool& pool,
        std::shared_ptr<const DirectoryReader> reader = std::make_shared<LinuxDirectoryReader>(),
        LogSink log = standardOutputSink());

    ScanEventStream scan(const std::string& rootPath) const override;

    const PrototypeScannerEngine engine;
};

} // namespace kelvane
