#pragma once

#include "DuplicateEngine/DuplicateFolderEngineType.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "ScannerEngine/ScanTaskGroup.h"
#include "Support/Concurrency/TaskPool.h"

#include <memory>

namespace kelvane {

/// The staged exact-folder search: root validation, metadata walk, shape buckets, partial and
/// full hashes of the remaining folders' files, canonical fingerprints and groups, nested-group
/// suppression. With an index store the hash runs read and extend its hash cache (the file
/// engine's records are hits here and the other way round); the engine records no scan itself.
/// Several scans may run at once; destroying the engine waits for its scan tasks. `pool` must
/// outlive them all.
class DefaultDuplicateFolderEngine final : public DuplicateFolderEngineType {
public:
    DefaultDuplicateFolderEngine(
        TaskPool& pool, std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore,
        duplicateengine::MetadataScanFileSystem fileSystem = {LinuxDirectoryReader::openDirectory,
                                                              MountTable::current()});

    DuplicateFolderScanEventStream
    scan(const std::string& root, const DuplicateFolderScanConfiguration& configuration) override;

private:
    TaskPool& pool_;
    const std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore_;
    const duplicateengine::MetadataScanFileSystem fileSystem_;
    ScanTaskGroup tasks_;
};

} // namespace kelvane
