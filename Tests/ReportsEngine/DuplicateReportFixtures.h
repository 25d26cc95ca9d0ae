/*
 * Supplies an in-memory index, a log recorder and sample data for tests of the duplicate report. A
 * test fills the public containers of the index, hands it to the code under test, and the read
 * calls give out copies. ReportLog makes a logger whose lines it collects under a mutex, for the
 * test to search afterwards. The free functions build data that fits together: groupSummary
 * describes a group, and recordsOf derives the file records of its members from it.
 */
#pragma once

#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "ReportsEngine/DuplicateReportLocation.h"
#include "ReportsEngine/DuplicateReportLogger.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A duplicate index held in memory with exactly the sessions, records, groups, hash records
/// and review states a test puts in. Saves are not expected.
class InMemoryDuplicateIndex final : public duplicateindex::DuplicateIndexStoreType {
public:
    std::vector<duplicateindex::DuplicateScanSession> storedSessions;
    // Records and groups are found by session id, so they belong under the id of a session that is
    // also in storedSessions.
    std::map<UUID, std::vector<duplicateindex::DuplicateFileRecord>> storedRecords;
    std::map<UUID, std::vector<duplicateindex::DuplicateGroupSummary>> storedGroups;
    std::vector<duplicateindex::DuplicateHashRecord> storedHashRecords;
    std::vector<duplicateindex::DuplicateReviewGroupUserState> storedReviewStates;
    // Makes groups() throw while the other reads keep working, so a test can follow a failure
    // part-way through reading the index.
    bool failsGroupReads = false;

    // The saves, the hash cache lookup and ignoreRules all end in unexpected(), so code that
    // starts to use one of them gets a std::logic_error at once.
    void saveSession(const duplicateindex::DuplicateScanSession&,
                     const std::vector<duplicateindex::DuplicateFileRecord>&,
                     const std::vector<duplicateindex::DuplicateGroupSummary>&,
                     std::stop_token) override {
        unexpected();
    }
    std::vector<duplicateindex::DuplicateScanSession> sessions() override { return storedSessions; }
    std::vector<duplicateindex::DuplicateFileRecord> records(const UUID& sessionID) override {
        // operator[] adds an empty vector for an id it does not know, so an unknown session reads
        // as having no records, and the call itself can change the map.
        return storedRecords[sessionID];
    }
    std::vector<duplicateindex::DuplicateGroupSummary> groups(const UUID& sessionID) override {
        // Checked before the lookup, so the failure hits known and unknown sessions alike.
        if (failsGroupReads)
            throw std::runtime_error("groups unreadable");
        return storedGroups[sessionID];
    }
    duplicateindex::DuplicateHashCacheLookupResult
    lookupHashCache(const std::vector<duplicateindex::DuplicateHashCacheRequest>&) override {
        unexpected();
    }
    void saveHashRecords(const std::vector<duplicateindex::DuplicateHashRecord>&,
                         std::stop_token) override {
        unexpected();
    }
    std::vector<duplicateindex::DuplicateHashRecord> allHashRecords() override {
        return storedHashRecords;
    }
    std::vector<duplicateindex::DuplicateIgnoreRule> ignoreRules() override { unexpected(); }
    void saveIgnoreRules(const std::vector<duplicateindex::DuplicateIgnoreRule>&) override {
        unexpected();
    }
    std::vector<duplicateindex::DuplicateReviewGroupUserState> reviewStates() override {
        return storedReviewStates;
    }
    void saveReviewStates(const std::vector<duplicateindex::DuplicateReviewGroupUserState>&,
                          std::stop_token) override {
        unexpected();
    }
    std::vector<duplicateindex::DuplicateIndexDiagnostic> diagnostics() override { return {}; }

private:
    // [[noreturn]] lets the overrides that return a value consist of this call alone, without a
    // return statement.
    [[noreturn]] static void unexpected() {
        throw std::logic_error("the duplicate report only reads the index");
    }
};

struct ReportLogLine {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

/// Every line a report logger passes on, from whichever thread.
class ReportLog {
public:
    // The callback keeps a pointer to this object, so the ReportLog must outlive every logger made
    // from it. The message is copied into a std::string because the view need not stay valid after
    // the call. The default level is the lowest, so nothing is filtered out.
    DuplicateReportLogger logger(LogLevel minimumLevel = LogLevel::debug) {
        return DuplicateReportLogger(minimumLevel, [this](LogLevel level, std::string_view message,
                                                          const LogMetadata& metadata,
                                                          const std::source_location&) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(message), metadata});
        });
    }
    // Returns a copy made under the lock, so the caller can go through it while other threads
    // still log.
    std::vector<ReportLogLine> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Goes through lines() and takes no lock itself; the mutex is not recursive, so holding it
    // around that call would deadlock.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const ReportLogLine& line : lines())
            texts.push_back(line.message);
        return texts;
    }
    /// The metadata of the lines with `message`, in order.
    std::vector<LogMetadata> find(std::string_view message) const {
        std::vector<LogMetadata> found;
        for (const ReportLogLine& line : lines())
            if (line.message == message)
                found.push_back(line.metadata);
        return found;
    }

private:
    // Guards lines_, and is mutable because the const readers lock it too.
    mutable std::mutex mutex_;
    std::vector<ReportLogLine> lines_;
};

/// "00000000-0000-4000-8000-0000000000NN" with `number` in the last digits.
inline UUID reportUUID(int number) {
    // Byte 6 holds the version digit 4 and byte 8 the variant digit 8. The number is written in
    // hexadecimal and cut to eight bits: 10 ends in 0A, and 256 gives the same id as 0.
    UUID::Bytes bytes{};
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    bytes[15] = static_cast<std::uint8_t>(number);
    return UUID(bytes);
}

// The session starts 60 seconds before it finishes. Its counts are fixed and do not follow the
// groups a test stores, so a test that needs others sets them afterwards.
inline duplicateindex::DuplicateScanSession
scanSession(UUID id, double finishedAt,
            duplicateindex::DuplicateScanSessionStatus status =
                duplicateindex::DuplicateScanSessionStatus::completed) {
    duplicateindex::DuplicateScanSession session;
    session.id = id;
    session.rootPath = "/data";
    session.startedAt = Date(finishedAt - 60);
    session.finishedAt = Date(finishedAt);
    session.status = status;
    session.eligibleFiles = 10;
    session.confirmedGroups = 1;
    return session;
}

/// A stored record with a file identity, 512-byte blocks and no hard links.
inline duplicateindex::DuplicateFileRecord fileRecord(const std::string& path, std::int64_t size,
                                                      std::uint64_t inode) {
    duplicateindex::DuplicateFileRecord record;
    record.path = path;
    // A path without a slash is its own name: rfind gives npos, and npos + 1 wraps to 0.
    record.name = path.substr(path.rfind('/') + 1);
    record.sizeInBytes = size;
    // Rounds up to whole blocks: 1000 bytes become 1024, 512 stay 512 and 0 stays 0.
    record.allocatedSizeInBytes = (size + 511) / 512 * 512;
    record.modifiedAtNanoseconds = 1'700'000'000'500'000'000;
    // The first number is 7 in every record, as in the volume identifier, so only the inode tells
    // two identities apart.
    record.fileIdentity = duplicateindex::DuplicateFileIdentitySnapshot{7, inode};
    record.volumeIdentifier = "dev:7";
    record.hardLinkCount = 1;
    record.lastCheckedAt = Date(700'000'000);
    return record;
}

/// A group whose members are `paths`, each `size` bytes, keeping one copy.
inline duplicateindex::DuplicateGroupSummary
groupSummary(const std::string& id, std::int64_t size, const std::vector<std::string>& paths,
             std::optional<std::string> fullHashRecordID = std::nullopt) {
    duplicateindex::DuplicateGroupSummary group;
    group.id = id;
    group.sizeInBytes = size;
    group.fullHashRecordID = std::move(fullHashRecordID);
    group.memberPaths = paths;
    group.memberCount = static_cast<std::int64_t>(paths.size());
    // Three paths of 100 bytes give 200 reclaimable bytes, and a single path gives 0. memberCount
    // has to be set before this line.
    group.logicalReclaimableBytes = size * (group.memberCount - 1);
    return group;
}

/// Records for every member of `group`, inodes counting up from `firstInode`.
inline std::vector<duplicateindex::DuplicateFileRecord>
recordsOf(const duplicateindex::DuplicateGroupSummary& group, std::uint64_t firstInode) {
    // Three members counted from 10 take the inodes 10 to 12, so the next group should start at 13
    // or later unless its files are meant to share identities.
    std::vector<duplicateindex::DuplicateFileRecord> records;
    for (const std::string& path : group.memberPaths)
        records.push_back(fileRecord(path, group.sizeInBytes, firstInode++));
    return records;
}

/// The keys of `locations`, in their order.
inline std::vector<std::string> keysOf(const std::vector<DuplicateReportLocation>& locations) {
    std::vector<std::string> keys;
    for (const DuplicateReportLocation& location : locations)
        keys.push_back(location.key);
    return keys;
}

} // namespace kelvane::testing
