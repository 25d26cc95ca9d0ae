#pragma once

#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/ScannerEngine.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "ScannerEngine/WalkState.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Logging.h"

#include <memory>
#include <stop_token>

namespace kelvane {

/// The scanner that reads the file system, with the strategy its configuration names.
///
/// Each scan runs in a task of `pool`. A missing root fails the stream before any event. The
/// walk stops at its next cancellation check once the reader stops reading or cancels.
class PrototypeScannerEngine : public ScannerEngine {
public:
    PrototypeScannerEngine(
        ScannerPrototypeConfiguration configuration, TaskPool& pool,
        std::shared_ptr<const DirectoryReader> reader = std::make_shared<LinuxDirectoryReader>(),
        LogSink log = standardOutputSink());

    ScanEventStream scan(const std::string& rootPath) const override;
    /// The bulk attribute walk in `all` mode hands its file nodes to `files`; other strategies and
    /// modes answer none.
    std::optional<ScanEventStream>
    scanWithFileSink(const std::string& rootPath,
                     std::shared_ptr<FileNodeSink> files) const override;

    const ScannerPrototypeConfiguration& configuration() const { return configuration_; }

private:
    void run(const std::string& rootPath, ScanEventProducer& events, std::stop_token stopToken,
             FileNodeSink* files) const;
    void logStart(const std::string& rootPath) const;

    ScannerPrototypeConfiguration configuration_;
    TaskPool& pool_;
    std::shared_ptr<const DirectoryReader> reader_;
    LogSink log_;
    /// Last, so that the engine waits for its scans before anything they use goes.
    mutable ScanTaskGroup scans_;
};

} // namespace kelvane
