/*
 * Has the node-stream reader load the file on each call, caching nothing in the snapshot.
 */
#include "ScannerEngine/ScannerSnapshot.h"

#include "NodeStream/NodeStreamReader.h"

namespace kelvane {

std::vector<FileNode> ScannerSnapshot::loadNodes() const {
    return NodeStreamReader::loadNodes(nodesFilePath);
}

} // namespace kelvane
