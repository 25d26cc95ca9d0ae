#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "IndexStore/AggregateResult.h"
#include "Support/UUID.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// A session's nodes, shared read-only between the store and every caller: a list handed out
/// is never copied and never changes afterwards.
using NodeList = std::shared_ptr<const std::vector<FileNode>>;

/// Wraps `nodes` for handing to a store without a copy.
NodeList makeNodeList(std::vector<FileNode> nodes);
/// One shared empty list, for sessions without nodes.
const NodeList& emptyNodeList();

/// Replaces the session's aggregate lists with those of `result`.
void replaceAggregates(ScanSession& session, AggregateResult result);

using SessionsByID = std::unordered_map<UUID, ScanSession>;
/// The record of the last identifier of `order`; none when there is none.
std::optional<ScanSession> latestInOrder(const std::vector<UUID>& order,
                                         const SessionsByID& sessions);
/// The records of `order`, in that order, skipping identifiers without one.
std::vector<ScanSession> sessionsInOrder(const std::vector<UUID>& order,
                                         const SessionsByID& sessions);
/// Hands the records of `order` to `visit` in that order, skipping identifiers without one.
void visitInOrder(const std::vector<UUID>& order, const SessionsByID& sessions,
                  const std::function<void(const ScanSession&)>& visit);

/// The finished scans of the system: each one's session record and its node list.
///
/// Every operation may be called from any thread; implementations run them one at a time, each
/// to its end, so no operation sees another one half done. The operations that may fail throw
/// the first error they meet (file system, JSON, CancellationError); the others never throw.
/// A stop requested on the `stop` token of a save ends it at its next check with
/// CancellationError.
class IndexStoreType {
public:
    virtual ~IndexStoreType() = default;

    /// Stores the session with its nodes; a null list counts as empty.
    virtual void save(ScanSession session, NodeList nodes, std::stop_token stop = {}) = 0;
    /// Stores the session with the nodes of a node file (a JSON array of FileNode as the
    /// node-stream writer writes it).
    virtual void saveFromFile(ScanSession session, const std::string& nodesFilePath,
                              std::stop_token stop = {}) = 0;
    /// As saveFromFile, for a session whose aggregate lists the caller filled already.
    virtual void saveFromFilePrecomputed(ScanSession session, const std::string& nodesFilePath,
                                         std::stop_token stop = {}) = 0;
    /// Recomputes the stored session's aggregate lists from its nodes; does nothing when the
    /// session or its nodes are missing.
    virtual void refreshAggregates(const UUID& sessionID) = 0;
    /// Stores the record under its id unless an equal one is stored there; never changes node
    /// lists or the order of sessions.
    virtual void updateSession(const ScanSession& session) = 0;

    /// The most recently stored session; none when the store is empty.
    virtual std::optional<ScanSession> latestSession() = 0;
    /// The session's nodes in stored order; never null, empty when none are known.
    virtual NodeList nodes(const UUID& sessionID) = 0;
    /// The path of the session's node file when that file exists.
    virtual std::optional<std::string> nodesFileURL(const UUID& sessionID) = 0;
    /// The same answer as nodesFileURL, without waiting for a running operation of the store.
    virtual std::optional<std::string> nodesFileURLNonisolated(const UUID& sessionID) const = 0;
    /// Every stored session, oldest first.
    virtual std::vector<ScanSession> allSessions() = 0;
    /// Hands every stored session to `visit`, oldest first, where it is stored rather than a copy
    /// with its aggregate lists; `visit` must not call the store. By default it visits the copies
    /// allSessions gives.
    virtual void forEachSession(const std::function<void(const ScanSession&)>& visit);
    /// Lets the store drop the session's decoded nodes; a later `nodes` reads them again where
    /// it can.
    virtual void evictNodes(const UUID& sessionID) = 0;
};

} // namespace kelvane
