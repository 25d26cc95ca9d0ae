#pragma once

#include "IndexStore/IndexStoreType.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "Support/Paths.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvane::testing {

inline FileNode scannedNode(const std::string& path, std::int64_t size,
                            FileNodeKind kind = FileNodeKind::file) {
    FileNode node;
    node.id = UUID::random();
    node.path = path;
    node.name = std::string(lastPathComponent(path));
    node.sizeInBytes = size;
    node.kind = kind;
    node.flags.isAccessible = true;
    return node;
}

/// The nodes of the scan of "/r":
///   /r 660: folder a 230 (folder b 150 (folder c 100 (f1 100), g 50), h 30, Zed 50),
///           folder d 400 (e 400), k 30
inline std::vector<FileNode> diskMapScanNodes() {
    return {
        scannedNode("/r/a", 0, FileNodeKind::directory),
        scannedNode("/r/a/b", 0, FileNodeKind::directory),
        scannedNode("/r/a/b/c", 0, FileNodeKind::directory),
        scannedNode("/r/a/b/c/f1", 100),
        scannedNode("/r/a/b/g", 50),
        scannedNode("/r/a/h", 30),
        scannedNode("/r/a/Zed", 50),
        scannedNode("/r/d", 0, FileNodeKind::directory),
        scannedNode("/r/d/e", 400),
        scannedNode("/r/k", 30),
    };
}

/// A view model whose index store (in the fixture's data home) holds a scan of "/r", shown as a
/// disk map built to a chosen depth, so that folders below it are collapsed.
class DiskMapSessionFixture : public ViewModelFixture {
protected:
    /// Stores a finished scan of "/r" with `nodes`; its node file is written by the store.
    ScanSession storeSession(ShellViewModel& viewModel,
                             const std::vector<FileNode>& nodes = diskMapScanNodes()) {
        ScanSession session;
        session.id = UUID::random();
        session.rootPath = "/r";
        session.startedAt = Date(1000);
        session.finishedAt = Date(1010);
        for (const FileNode& node : nodes)
            if (node.kind != FileNodeKind::directory)
                session.stats.discoveredBytes += node.sizeInBytes;
        session.stats.scannedItemsCount = static_cast<std::int64_t>(nodes.size());
        viewModel.container().store->save(session, makeNodeList(nodes));
        return session;
    }

    /// Shows the map of `nodes` built `depth` levels deep as the map of `session`.
    static void showMap(ScanSlice& scan, const ScanSession& session, std::int64_t depth,
                        const std::vector<FileNode>& nodes = diskMapScanNodes()) {
        scan.applyDiskMapTree(
            std::make_shared<const DiskMapNode>(DiskMapBuilder::build("/r", nodes, depth).root),
            nullptr, session.id);
    }

    /// Starts an expansion through `start`, handing it the callback, and waits for its end.
    static bool expansionEnded(const std::function<void(std::function<void()>)>& start) {
        auto ended = std::make_shared<bool>(false);
        start([ended] { *ended = true; });
        return QTest::qWaitFor([&] { return *ended; });
    }

    bool logged(std::string_view prefix) {
        const std::lock_guard lock(logMutex);
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
    }
};

} // namespace kelvane::testing
