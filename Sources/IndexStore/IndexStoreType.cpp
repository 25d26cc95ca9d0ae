#include "IndexStore/IndexStoreType.h"

namespace kelvane {

NodeList makeNodeList(std::vector<FileNode> nodes) {
    return std::make_shared<const std::vector<FileNode>>(std::move(nodes));
}

const NodeList& emptyNodeList() {
    static const NodeList empty = makeNodeList({});
    return empty;
}

void replaceAggregates(ScanSession& session, AggregateResult result) {
    session.topCategories = std::move(result.categories);
    session.topExtensions = std::move(result.extensions);
    session.topFolders = std::move(result.folders);
    session.topOwners = std::move(result.owners);
    session.histogramBuckets = std::move(result.histogram);
}

std::optional<ScanSession> latestInOrder(const std::vector<UUID>& order,
                                         const SessionsByID& sessions) {
    if (order.empty())
        return std::nullopt;
    const auto found = sessions.find(order.back());
    if (found == sessions.end())
        return std::nullopt;
    return found->second;
}

std::vector<ScanSession> sessionsInOrder(const std::vector<UUID>& order,
                                         const SessionsByID& sessions) {
    std::vector<ScanSession> ordered;
    ordered.reserve(order.size());
    for (const UUID& id : order) {
        if (const auto found = sessions.find(id); found != sessions.end())
            ordered.push_back(found->second);
    }
    return ordered;
}

} // namespace kelvane
