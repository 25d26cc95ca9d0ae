#pragma once

#include "IndexStore/IndexStoreType.h"
#include "Platform/HomeDirectory.h"

#include <mutex>
#include <optional>
#include <unordered_map>

namespace kelvane {

/// An index store that keeps every session and node list in memory until it goes away. It
/// reads the node file given to saveFromFile but never moves, deletes or writes a file, computes
/// no aggregates when saving, and has no limits.
class InMemoryIndexStore final : public IndexStoreType {
public:
    /// `home` decides which nodes refreshAggregates counts as the user's; without one, the
    /// current user's home is looked up at each refresh.
    explicit InMemoryIndexStore(std::optional<HomeDirectory> home = std::nullopt);

    /// Stores the session exactly as given; saving an identifier again replaces its record and
    /// nodes but keeps its place in the order.
    void save(ScanSession session, NodeList nodes, std::stop_token stop = {}) override;
    /// Decodes the whole file, then stores as `save` does; the file stays where it is. A read or
    /// decoding error leaves the store untouched.
    void saveFromFile(ScanSession session, const std::string& nodesFilePath,
                      std::stop_token stop = {}) override;
    void saveFromFilePrecomputed(ScanSession session, const std::string& nodesFilePath,
                                 std::stop_token stop = {}) override;
    /// Leaves the session as it is when its node list is empty.
    void refreshAggregates(const UUID& sessionID) override;
    /// A record whose identifier was never saved is stored but neither listed nor latest.
    void updateSession(const ScanSession& session) override;

    std::optional<ScanSession> latestSession() override;
    NodeList nodes(const UUID& sessionID) override;
    /// Always none: this store keeps no node files.
    std::optional<std::string> nodesFileURL(const UUID& sessionID) override;
    std::optional<std::string> nodesFileURLNonisolated(const UUID& sessionID) const override;
    std::vector<ScanSession> allSessions() override;
    void forEachSession(const std::function<void(const ScanSession&)>& visit) override;
    /// Does nothing: every node list stays until the store goes away.
    void evictNodes(const UUID& sessionID) override;

private:
    void store(ScanSession session, NodeList nodes);
    std::string homePath() const;

    const std::optional<HomeDirectory> home_;
    std::mutex mutex_;
    std::unordered_map<UUID, ScanSession> sessionsByID_;
    std::vector<UUID> orderedSessionIDs_;
    std::unordered_map<UUID, NodeList> nodesBySessionID_;
};

} // namespace kelvane
