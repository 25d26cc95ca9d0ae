/*
 * Forwards each scan to one engine built in the constructor, which moves the configuration, reader
 * and log sink into it and passes the task pool by reference.
 */
#include "ScannerEngine/BaselineScannerEngine.h"

namespace kelvane {

BaselineScannerEngine::BaselineScannerEngine(ScannerPrototypeConfiguration configuration,
                                             TaskPool& pool,
                                             std::shared_ptr<const DirectoryReader> reader,
                                             LogSink log)
    : engine(std::move(configuration), pool, std::move(reader), std::move(log)) {}

ScanEventStream BaselineScannerEngine::scan(const std::string& rootPath) const {
    return engine.scan(rootPath);
}

} // namespace kelvane
