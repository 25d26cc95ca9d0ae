#pragma once

#include "IndexStore/IndexStoreType.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane::testing {

/// An index store that passes every call on to another one, and can hold its node reads: while
/// held, each read waits for its turn (counted from 0 since `hold`) to be let through. It can
/// hold the reads of the latest session apart, until `releaseLatestSession`.
class IndexStoreGatingNodeReads final : public IndexStoreType {
public:
    explicit IndexStoreGatingNodeReads(std::shared_ptr<IndexStoreType> inner)
        : inner_(std::move(inner)) {}

    void hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
        nextTurn_ = 0;
        allowedTurns_.clear();
    }
    void letThrough(int turn) {
        const std::lock_guard lock(mutex_);
        allowedTurns_.insert(turn);
        changed_.notify_all();
    }
    void release() {
        const std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    void holdLatestSession() {
        const std::lock_guard lock(mutex_);
        latestSessionHeld_ = true;
    }
    void releaseLatestSession() {
        const std::lock_guard lock(mutex_);
        latestSessionHeld_ = false;
        changed_.notify_all();
    }
    /// Whether `count` reads have come to the gate since `hold`.
    bool hasWaiting(int count) {
        const std::lock_guard lock(mutex_);
        return nextTurn_ >= count;
    }

    NodeList nodes(const UUID& sessionID) override {
        {
            std::unique_lock lock(mutex_);
            if (held_) {
                const int turn = nextTurn_++;
                changed_.wait(lock, [&] { return !held_ || allowedTurns_.contains(turn); });
            }
        }
        return inner_->nodes(sessionID);
    }

    void save(ScanSession session, NodeList nodes, std::stop_token stop) override {
        inner_->save(std::move(session), std::move(nodes), std::move(stop));
    }
    void saveFromFile(ScanSession session, const std::string& path, std::stop_token stop) override {
        inner_->saveFromFile(std::move(session), path, std::move(stop));
    }
    void saveFromFilePrecomputed(ScanSession session, const std::string& path,
                                 std::stop_token stop) override {
        inner_->saveFromFilePrecomputed(std::move(session), path, std::move(stop));
    }
    void refreshAggregates(const UUID& sessionID) override { inner_->refreshAggregates(sessionID); }
    void updateSession(const ScanSession& session) override { inner_->updateSession(session); }
    std::optional<ScanSession> latestSession() override {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !latestSessionHeld_; });
        }
        return inner_->latestSession();
    }
    // No node file: a query engine would read its pages from the file, past the gate, where
    // every page read from the store's list comes to the gate.
    std::optional<std::string> nodesFileURL(const UUID&) override { return std::nullopt; }
    std::optional<std::string> nodesFileURLNonisolated(const UUID&) const override {
        return std::nullopt;
    }
    std::vector<ScanSession> allSessions() override { return inner_->allSessions(); }
    void evictNodes(const UUID& sessionID) override { inner_->evictNodes(sessionID); }

private:
    std::shared_ptr<IndexStoreType> inner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool latestSessionHeld_ = false;
    int nextTurn_ = 0;
    std::set<int> allowedTurns_;
};

} // namespace kelvane::testing
