/*
 * Builds throwaway scan data for store tests: sessions and nodes with random ids but otherwise
 * fixed contents, so tests compare paths, sizes and order, not ids. Nodes can go straight to a
 * test or through a node-stream file, and a store's sessions are read back as a vector.
 */
#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "IndexStore/IndexStoreType.h"
#include "NodeStream/NodeStreamWriter.h"

#include <string>
#include <vector>

namespace kelvane::testing {

inline ScanSession sampleSession(const std::string& rootPath, double finishedAt = 100) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = rootPath;
    session.startedAt = Date(finishedAt - 10);
    session.finishedAt = Date(finishedAt);
    session.stats = ScanStats{3, 0, 4096};
    return session;
}

inline FileNode sampleNode(const std::string& path, std::int64_t size,
                           FileNodeKind kind = FileNodeKind::file) {
    // The name is what follows the last slash. Without a slash rfind gives npos, and npos + 1
    // wraps to 0, so the whole path becomes the name.
    return FileNode{UUID::random(), std::nullopt, path,    path.substr(path.rfind('/') + 1),
                    size,           kind,         Date(0), FileNodeFlags{true, false}};
}

inline std::vector<FileNode> sampleNodes(const std::string& folder, int count) {
    std::vector<FileNode> nodes;
    // Sizes grow with the index: three nodes get 0, 100 and 200 bytes.
    for (int index = 0; index < count; ++index)
        nodes.push_back(sampleNode(folder + "/file" + std::to_string(index) + ".txt", index * 100));
    return nodes;
}

/// What `forEachSession` hands over, in its order.
inline std::vector<ScanSession> visitedSessions(IndexStoreType& store) {
    std::vector<ScanSession> visited;
    store.forEachSession([&](const ScanSession& session) { visited.push_back(session); });
    return visited;
}

/// A finished node-stream file of `nodes` in `folder`; its path.
inline std::string writeNodeStream(const std::string& folder, const std::vector<FileNode>& nodes) {
    NodeStreamWriter writer(folder, UUID::random(), 8192);
    for (const FileNode& node : nodes)
        writer.append(node);
    return writer.finalize().filePath;
}

} // namespace kelvane::testing
