/*
 * Shared setup for the index store's tests: a temporary folder, a store over it with a clock the
 * test controls, a capture of what the store logs, and builders for sample values. The builders
 * are deterministic, so calling one again with the same arguments gives an equal value to compare
 * a reloaded one with or to look a record up by. Stores made by one StoreFixture share its folder,
 * log and clock, and the fixture has to outlive them.
 */
#pragma once

#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "Support/Paths.h"
#include "TestSupport/TemporaryFolder.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvane::duplicateindex::testing {

using kelvane::testing::fileContents;
using kelvane::testing::folderEntries;
using kelvane::testing::TemporaryFolder;
using kelvane::testing::writeRawFile;

// Its first character is a lowercase letter, and tests rely on that: writing 'E' there makes a
// digest the cache rejects.
inline const std::string emptyDigest =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

struct LogLine {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

/// Collects every line a store logs (minimum level debug).
struct LogCapture {
    // Shared with the loggers handed out, so a store's lines land here and a logger stays usable
    // even after its LogCapture is gone.
    std::shared_ptr<std::vector<LogLine>> lines = std::make_shared<std::vector<LogLine>>();

    DuplicateIndexLogger logger() const {
        auto sink = lines;
        return DuplicateIndexLogger(
            LogLevel::debug, [sink](LogLevel level, std::string_view message,
                                    const LogMetadata& metadata, const std::source_location&) {
                // The message arrives as a view, so it is copied into a string that outlasts the
                // call.
                sink->push_back({level, std::string(message), metadata});
            });
    }
    // Gives the first line with exactly this message, or null. The pointer leads into the vector,
    // so use it before the store logs again, since growth may move the lines.
    const LogLine* find(std::string_view message) const {
        for (const LogLine& line : *lines) {
            if (line.message == message)
                return &line;
        }
        return nullptr;
    }
};

/// A store over `<folder>/DuplicateIndex` whose clock stands still at `now`.
struct StoreFixture {
    TemporaryFolder folder{"kelvane-duplicate-index"};
    // Built from folder, so folder has to stay declared before it. The subfolder does not exist
    // until a store or a test creates it.
    std::string root = folder.path() + "/DuplicateIndex";
    LogCapture log;
    // Date counts seconds from the start of 2001: 24 years with 6 leap days are 8,766 days, and
    // 8,766 * 86,400 = 757,382,400.
    Date now = Date(757'382'400); // 2025-01-01T00:00:00Z

    std::unique_ptr<FileBackedDuplicateIndexStore> makeStore(std::int64_t sessions = 24,
                                                             std::int64_t hashRecords = 250'000) {
        // The clock reads now through the fixture at each call, so a test that assigns now moves
        // the time of stores it has already made.
        return std::make_unique<FileBackedDuplicateIndexStore>(
            root, sessions, hashRecords, log.logger(), [this] { return now; });
    }
    std::string path(const std::string& name) const { return root + "/" + name; }
    std::string read(const std::string& name) const { return fileContents(path(name)); }
    bool exists(const std::string& name) const { return folderEntries(root).contains(name); }
};

// Different numbers give different ids from 0 to 255; 256 would wrap to 0. Bytes 6 and 8 carry the
// version 4 and variant bits, so uuid(1) reads 00000000-0000-4000-8000-000000000001 and a number
// below 10 is the text's last digit, at position 35.
inline UUID uuid(int number) {
    UUID::Bytes bytes{};
    bytes[15] = static_cast<std::uint8_t>(number);
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    return UUID(bytes);
}

// The counts are fixed and do not follow the records or groups a test saves with the session.
inline DuplicateScanSession sessionOf(const UUID& id, double startedAt = 700'000'000) {
    return DuplicateScanSession::make(
        id, "/data", Date(startedAt), Date(startedAt + 60), DuplicateScanSessionStatus::completed,
        {{DuplicateHashScope::partial, {"sha256-partial-v1-chunk-4096"}},
         {DuplicateHashScope::full, {"sha256-full-v1"}}},
        DuplicatePolicyVersion::current, 3, 2, 1, {1, 0, 0, 1, 0, 0, 0, 4096});
}

inline DuplicateFileRecord fileRecordOf(const std::string& path) {
    // The modification time is an odd number above 2^53, which a double cannot hold exactly, so a
    // reload that compares equal shows it was kept as an integer. Identity {7, 9} is the same for
    // each path.
    return DuplicateFileRecord::make(
        DuplicateFileMetadata::make(path, std::string(lastPathComponent(path)), 4096, 4096,
                                    1'700'000'000'123'456'789, DuplicateFileIdentitySnapshot{7, 9},
                                    "dev:7", 1),
        std::nullopt, "full-id", Date(700'000'060), DuplicateLastCheckedState::valid, {});
}

inline DuplicateGroupSummary groupOf(const std::string& id) {
    return DuplicateGroupSummary::make(id, 4096, "full-id", {"/data/b", "/data/a"}, 4096,
                                       Date(700'000'060), DuplicateLastCheckedState::valid);
}

// The key depends on path and size but not on validatedAt, so records of one path with different
// dates compete for one place in the cache, and a test can rebuild a key for a lookup without
// knowing the date.
inline DuplicateHashRecord hashRecordOf(const std::string& path, double validatedAt = 700'000'000,
                                        std::int64_t size = 4096) {
    const auto key =
        DuplicateHashCacheKey::make(DuplicateHashScope::full, path, size, 1'700'000'000'123'456'789,
                                    DuplicateFileIdentitySnapshot{7, 9}, "dev:7",
                                    {"sha256-full-v1"}, DuplicatePolicyVersion::current);
    // The size also serves as the count of hashed bytes, so the two agree. It must not be
    // negative, or the cast would turn it into a huge number.
    return DuplicateHashRecord::make(key, "sha256", emptyDigest, static_cast<std::uint64_t>(size),
                                     Date(validatedAt), Date(validatedAt));
}

inline DuplicateReviewGroupUserState reviewStateOf(const std::string& key,
                                                   DuplicateReviewQueueState queue,
                                                   double updatedAt = 700'000'000) {
    return DuplicateReviewGroupUserState::make({key}, queue, std::nullopt, Date(700'000'000),
                                               Date(updatedAt), std::nullopt);
}

} // namespace kelvane::duplicateindex::testing
