/*
 * Keeps sessions and their node lists under one mutex, in a record map, a node map and a list of
 * identifiers in order of first save. Both ways of saving end in store, which fills all three
 * together. Aggregates change only when refreshAggregates runs or a caller hands in a new record.
 * Listing follows the identifier list, so a record missing from it is not reached.
 */
#include "IndexStore/InMemoryIndexStore.h"

#include "IndexStore/StreamingAggregator.h"
#include "NodeStream/NodeStreamReader.h"

#include <algorithm>

namespace kelvane {

InMemoryIndexStore::InMemoryIndexStore(std::optional<HomeDirectory> home)
    : home_(std::move(home)) {}

// A null list is swapped for an empty one, since refreshAggregates dereferences the stored list
// without a null test.
void InMemoryIndexStore::save(ScanSession session, NodeList nodes, std::stop_token) {
    store(std::move(session), nodes ? std::move(nodes) : emptyNodeList());
}

void InMemoryIndexStore::saveFromFile(ScanSession session, const std::string& nodesFilePath,
                                      std::stop_token) {
    // Decoded before the lock: the file is the caller's, and the store changes only once it is
    // wholly read.
    NodeList nodes = makeNodeList(NodeStreamReader::loadNodes(nodesFilePath));
    store(std::move(session), std::move(nodes));
}

void InMemoryIndexStore::saveFromFilePrecomputed(ScanSession session,
                                                 const std::string& nodesFilePath,
                                                 std::stop_token stop) {
    saveFromFile(std::move(session), nodesFilePath, std::move(stop));
}

void InMemoryIndexStore::store(ScanSession session, NodeList nodes) {
    const std::lock_guard lock(mutex_);
    // Copied first because session is moved from on the next line, while id is still needed after
    // it.
    const UUID id = session.id;
    sessionsByID_.insert_or_assign(id, std::move(session));
    nodesBySessionID_.insert_or_assign(id, std::move(nodes));
    if (std::find(orderedSessionIDs_.begin(), orderedSessionIDs_.end(), id) ==
        orderedSessionIDs_.end())
        orderedSessionIDs_.push_back(id);
}

void InMemoryIndexStore::refreshAggregates(const UUID& sessionID) {
    const std::lock_guard lock(mutex_);
    const auto session = sessionsByID_.find(sessionID);
    const auto nodes = nodesBySessionID_.find(sessionID);
    if (session == sessionsByID_.end() || nodes == nodesBySessionID_.end() ||
        nodes->second->empty())
        return;
    // Runs under the lock, so other calls wait while a long list is aggregated; the record is
    // changed in place.
    replaceAggregates(session->second, aggregateNodes(*nodes->second, homePath()));
}

// Leaves orderedSessionIDs_ alone; a later save of the same identifier adds it there.
void InMemoryIndexStore::updateSession(const ScanSession& session) {
    const std::lock_guard lock(mutex_);
    const auto stored = sessionsByID_.find(session.id);
    if (stored == sessionsByID_.end())
        sessionsByID_.emplace(session.id, session);
    else if (!(stored->second == session))
        stored->second = session;
}

std::optional<ScanSession> InMemoryIndexStore::latestSession() {
    const std::lock_guard lock(mutex_);
    return latestInOrder(orderedSessionIDs_, sessionsByID_);
}

NodeList InMemoryIndexStore::nodes(const UUID& sessionID) {
    const std::lock_guard lock(mutex_);
    const auto found = nodesBySessionID_.find(sessionID);
    return found == nodesBySessionID_.end() ? emptyNodeList() : found->second;
}

std::optional<std::string> InMemoryIndexStore::nodesFileURL(const UUID&) {
    return std::nullopt;
}

std::optional<std::string> InMemoryIndexStore::nodesFileURLNonisolated(const UUID&) const {
    return std::nullopt;
}

std::vector<ScanSession> InMemoryIndexStore::allSessions() {
    const std::lock_guard lock(mutex_);
    return sessionsInOrder(orderedSessionIDs_, sessionsByID_);
}

// visit runs with the mutex held. std::mutex is not recursive, so a visitor must not call this
// store's locking methods.
void InMemoryIndexStore::forEachSession(const std::function<void(const ScanSession&)>& visit) {
    const std::lock_guard lock(mutex_);
    visitInOrder(orderedSessionIDs_, sessionsByID_, visit);
}

void InMemoryIndexStore::evictNodes(const UUID&) {}

std::string InMemoryIndexStore::homePath() const {
    return home_ ? home_->path() : HomeDirectory::current().path();
}

} // namespace kelvane
