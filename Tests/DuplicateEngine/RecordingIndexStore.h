/*
 * Forwards each store call to a file-backed index and takes notes of session and hash-record saves
 * on the way. The notes are kept under one mutex, so a test can read them while another thread
 * saves; the forwarded calls run outside that lock. Session saves are counted once they are done,
 * hash-record saves are noted before they are tried.
 */
#pragma once

#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace kelvane::testing {

/// A real duplicate index in a temporary folder that also remembers the saves it was asked for,
/// can refuse hash-record saves (a full disk), and lets a test wait for a session save.
class RecordingIndexStore final : public duplicateindex::DuplicateIndexStoreType {
public:
    // Read without the lock in saveHashRecords, so set it before another thread can be saving.
    bool failsHashRecordSaves = false;

    RecordingIndexStore()
        : store_(folder_.path() + "/DuplicateIndex", 24, 250'000,
                 duplicateindex::DuplicateIndexLogger::disabled()) {}

    // Gives a copy, so a test can look through it while further saves are noted. Each inner vector
    // is one call, in the order the calls were noted.
    std::vector<std::vector<duplicateindex::DuplicateHashRecord>> hashRecordSaves() {
        std::lock_guard lock(mutex_);
        return hashRecordSaves_;
    }
    std::size_t sessionSaves() {
        std::lock_guard lock(mutex_);
        return sessionSaves_;
    }
    /// Blocks until `count` sessions were saved.
    void waitForSessionSaves(std::size_t count) {
        // The count runs from the making of this store, so waiting for a second save takes 2, not
        // 1. It returns at once if that many are already saved, and has no timeout.
        std::unique_lock lock(mutex_);
        saved_.wait(lock, [&] { return sessionSaves_ >= count; });
    }

    void saveSession(const duplicateindex::DuplicateScanSession& session,
                     const std::vector<duplicateindex::DuplicateFileRecord>& records,
                     const std::vector<duplicateindex::DuplicateGroupSummary>& groups,
                     std::stop_token stop = {}) override {
        // Saved first and counted after, so a test woken by the count can read the session back. A
        // save that throws is not counted.
        store_.saveSession(session, records, groups, stop);
        {
            std::lock_guard lock(mutex_);
            ++sessionSaves_;
        }
        saved_.notify_all();
    }
    std::vector<duplicateindex::DuplicateScanSession> sessions() override {
        return store_.sessions();
    }
    std::vector<duplicateindex::DuplicateFileRecord> records(const UUID& sessionID) override {
        return store_.records(sessionID);
    }
    std::vector<duplicateindex::DuplicateGroupSummary> groups(const UUID& sessionID) override {
        return store_.groups(sessionID);
    }
    duplicateindex::DuplicateHashCacheLookupResult lookupHashCache(
        const std::vector<duplicateindex::DuplicateHashCacheRequest>& requests) override {
        return store_.lookupHashCache(requests);
    }
    void saveHashRecords(const std::vector<duplicateindex::DuplicateHashRecord>& records,
                         std::stop_token stop = {}) override {
        {
            std::lock_guard lock(mutex_);
            // Noted before the refusal below, so a test sees refused saves too. A refused one
            // throws before it reaches the store, and none of its records are written.
            hashRecordSaves_.push_back(records);
        }
        if (failsHashRecordSaves)
            throw std::system_error(ENOSPC, std::generic_category(), "hash cache");
        store_.saveHashRecords(records, stop);
    }
    std::vector<duplicateindex::DuplicateHashRecord> allHashRecords() override {
        return store_.allHashRecords();
    }
    std::vector<duplicateindex::DuplicateIgnoreRule> ignoreRules() override {
        return store_.ignoreRules();
    }
    void saveIgnoreRules(const std::vector<duplicateindex::DuplicateIgnoreRule>& rules) override {
        store_.saveIgnoreRules(rules);
    }
    std::vector<duplicateindex::DuplicateReviewGroupUserState> reviewStates() override {
        return store_.reviewStates();
    }
    void saveReviewStates(const std::vector<duplicateindex::DuplicateReviewGroupUserState>& states,
                          std::stop_token stop = {}) override {
        store_.saveReviewStates(states, stop);
    }
    std::vector<duplicateindex::DuplicateIndexDiagnostic> diagnostics() override {
        return store_.diagnostics();
    }

private:
    // Has to stay above store_: members are made in the order they are declared, and the store's
    // path is built from this folder. They are destroyed in reverse, so the store is gone before
    // its folder.
    TemporaryFolder folder_{"kelvane-duplicate-index"};
    duplicateindex::FileBackedDuplicateIndexStore store_;
    std::mutex mutex_;
    std::condition_variable saved_;
    std::vector<std::vector<duplicateindex::DuplicateHashRecord>> hashRecordSaves_;
    std::size_t sessionSaves_ = 0;
};

} // namespace kelvane::testing
