#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// A finished scan whose nodes lie in a node-stream file.
struct ScannerSnapshot {
    ScanSession session;
    std::string nodesFilePath;
    std::int64_t nodeCount = 0;

    /// Every node of the file at once; read and decoding errors pass through.
    std::vector<FileNode> loadNodes() const;

    friend bool operator==(const ScannerSnapshot&, const ScannerSnapshot&) = default;
};

/// What the snapshot cache keeps of a full scan: the same three fields.
using HybridScanFileSnapshot = ScannerSnapshot;

/// A scanner that keeps its last scan of a root.
class ScannerSnapshotProviding {
public:
    virtual ~ScannerSnapshotProviding() = default;
    /// The cached snapshot of the root, changed since or not; none when there is none.
    virtual std::optional<ScannerSnapshot> latestSnapshot(const std::string& rootPath) const = 0;
    /// Forgets every cached snapshot and stops watching their roots; their node files stay on
    /// disk, since post-processing may have taken one over. Safe from any thread, like a scan.
    virtual void clearCachedSnapshots() const = 0;
};

} // namespace kelvane
