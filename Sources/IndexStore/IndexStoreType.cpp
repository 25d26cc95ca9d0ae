/*
 * Helpers for stores that keep records in a map and their sequence in a separate vector, oldest
 * first. The vector decides the order, and the lookups tolerate an identifier that has no record
 * in the map. Node lists are frozen behind a shared pointer, so handing one out copies only the
 * pointer.
 */
#include "IndexStore/IndexStoreType.h"

namespace kelvane {

NodeList makeNodeList(std::vector<FileNode> nodes) {
    return std::make_shared<const std::vector<FileNode>>(std::move(nodes));
}

const NodeList& emptyNodeList() {
    // Built once, on the first call, even when several threads arrive together.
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
    // Only the last identifier is tried: for {A, B} without a record for B the answer is none, not
    // A.
    const auto found = sessions.find(order.back());
    if (found == sessions.end())
        return std::nullopt;
    return found->second;
}

std::vector<ScanSession> sessionsInOrder(const std::vector<UUID>& order,
                                         const SessionsByID& sessions) {
    std::vector<ScanSession> ordered;
    ordered.reserve(order.size());
    visitInOrder(order, sessions, [&](const ScanSession& session) { ordered.push_back(session); });
    return ordered;
}

void visitInOrder(const std::vector<UUID>& order, const SessionsByID& sessions,
                  const std::function<void(const ScanSession&)>& visit) {
    for (const UUID& id : order) {
        if (const auto found = sessions.find(id); found != sessions.end())
            visit(found->second);
    }
}

void IndexStoreType::forEachSession(const std::function<void(const ScanSession&)>& visit) {
    // The vector from allSessions lives until the loop ends, so `visit` must copy what it wants to
    // keep.
    for (const ScanSession& session : allSessions())
        visit(session);
}

} // namespace kelvane
