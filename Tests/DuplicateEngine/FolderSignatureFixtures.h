/*
 * Builds folder subtree indexes straight from lists of paths. A test fills a SignatureTree, making
 * its files with signatureFile, and calls index with a configuration from signatureConfiguration.
 */
#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"
#include "Support/Paths.h"

#include <cstdint>
#include <string>
#include <vector>

// In-memory folder trees for the signature tests: nothing here touches the disk.
namespace kelvane::testing {

inline DuplicateFolderScanConfiguration
signatureConfiguration(DuplicateFolderPackagePolicy policy = DuplicateFolderPackagePolicy::boundary,
                       std::int64_t partialChunkSize = 4096,
                       std::string metadataVersion = "metadata-noise-v1") {
    // The noise version is a parameter while the noise names stay fixed, so two configurations can
    // differ in the version alone.
    return DuplicateFolderScanConfiguration(
        partialChunkSize, 65536, 2, DuplicateCloudScanHandling::localMaterializedOnly, nullptr, {},
        std::nullopt, policy, {std::move(metadataVersion), {".DS_Store"}, {"._"}},
        DuplicateScanLogger::disabled(), std::nullopt);
}

inline DuplicateFileRecord signatureFile(const std::string& path, std::int64_t size) {
    // Path, name and size are all that vary: "/r/a/x" and "/r/b/x" of equal size differ in nothing
    // but their paths.
    return DuplicateFileRecord(path, path, std::string(lastPathComponent(path)), size, {1, 1}, 1);
}

/// A tree under `root`: folders and files by path, the root added by the index.
struct SignatureTree {
    std::string root = "/r";
    std::vector<std::string> folders;
    std::vector<DuplicateFileRecord> files;
    std::vector<std::string> packages;
    std::vector<std::string> unproven;

    DuplicateFolderSubtreeIndex index(const DuplicateFolderScanConfiguration& configuration) const {
        // The tree is left unchanged, so one tree can be indexed several times under different
        // configurations.
        return duplicateengine::buildSubtreeIndex({root, folders, files, packages, unproven, {}},
                                                  configuration);
    }
};

} // namespace kelvane::testing
