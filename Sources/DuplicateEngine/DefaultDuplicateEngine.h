#pragma once

#include "DuplicateEngine/DuplicateEngineType.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "ScannerEngine/ScanTaskGroup.h"
#include "Support/Concurrency/TaskPool.h"

#include <memory>

namespace kelvane {

/// The staged file duplicate search: root validation, metadata walk, size buckets, partial and
/// full SHA-256, grouping. With an index store it reads and extends the hash cache and records
/// each finished scan there, in a task of `pool` that outlives the scan's stream and only logs
/// its outcome. Several scans may run at once; destroying the engine waits for its scan tasks
/// (not for the index writes, which hold the store themselves). `pool` must outlive them all.
class DefaultDuplicateEngine final : public DuplicateEngineType {
public:
    DefaultDuplicateEngine(TaskPool& pool,
                           std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore,
                           duplicateengine::MetadataScanFileSystem fileSystem = {
                               LinuxDirectoryReader::openDirectory, MountTable::current()});

    DuplicateScanEventStream scan(const std::string& root,
                                  const DuplicateScanConfiguration& configuration) override;

private:
    TaskPool& pool_;
    const std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore_;
    const duplicateengine::MetadataScanFileSystem fileSystem_;
    ScanTaskGroup tasks_;
};

} // namespace kelvane
