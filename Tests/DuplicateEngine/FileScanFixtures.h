/*
 * Shared helpers for tests that run a scan on real files. scanConfiguration builds the settings,
 * with ScanLog's logger to capture what the scan logs and, if wanted, FakeCloudResolver to decide
 * what the cloud state of a path is. readAll then collects a stream's events and error into a
 * ScanRun, whose lines() turns each event into one line of text through describe, so that a test
 * can compare a whole run as a list of strings.
 */
#pragma once

#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateEngine/DuplicateEngineType.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "Platform/HomeDirectory.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "TestSupport/Streams.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvane::testing {

struct LogLine {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

/// Every line a scan logs, from whichever thread.
struct ScanLog {
    struct Lines {
        std::mutex mutex;
        std::vector<LogLine> lines;
    };
    // Shared with each logger made from this log, so the lines stay valid for a logger that
    // outlives the ScanLog. Copies of a ScanLog see the same lines.
    std::shared_ptr<Lines> shared = std::make_shared<Lines>();

    DuplicateScanLogger logger() const {
        // Captures the shared pointer by value, not `this`. The message is copied into a string
        // because a view need not outlive the call.
        return DuplicateScanLogger(LogLevel::debug, [lines = shared](LogLevel level,
                                                                     std::string_view message,
                                                                     const LogMetadata& metadata,
                                                                     const std::source_location&) {
            std::lock_guard lock(lines->mutex);
            lines->lines.push_back({level, std::string(message), metadata});
        });
    }

    /// The lines with `message`, in the order they were logged.
    std::vector<LogMetadata> find(std::string_view message) const {
        // The lock lets a test poll for a message while other threads still log. The result is a
        // copy, so it can be read after the lock is released.
        std::lock_guard lock(shared->mutex);
        std::vector<LogMetadata> found;
        for (const LogLine& line : shared->lines)
            if (line.message == message)
                found.push_back(line.metadata);
        return found;
    }
};

/// Reports the injected states of some paths, and no provider for every other path.
class FakeCloudResolver final : public DuplicateCloudProviderStateResolving {
public:
    // Read without a lock, so fill it before the resolver is handed to a scan. The key must be
    // spelled just as the path that is asked for.
    std::map<std::string, DuplicateCloudProviderState> states;

    std::string resolverIdentifier() const override { return "fake-resolver"; }
    DuplicateCloudProviderState resolve(std::string_view path) const override {
        const auto found = states.find(std::string(path));
        return found == states.end() ? DuplicateCloudProviderState::notProviderManaged()
                                     : found->second;
    }
};

/// The record the metadata scan makes of the file at `path`, from a fresh `lstat`.
inline DuplicateFileRecord scannedRecord(const std::string& path) {
    struct stat status {};
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the status stays zeroed and the record is built from it.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    // The name is what follows the last slash, or the whole path if there is none. st_blocks
    // counts units of 512 bytes whatever the file system's block size, so 8 blocks make 4,096
    // allocated bytes. A time of 1 s and 500,000,000 ns becomes 1,500,000,000.
    return DuplicateFileRecord(
        path, path, path.substr(path.rfind('/') + 1), status.st_size,
        {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
        status.st_nlink, std::nullopt, status.st_blocks * 512, std::nullopt, std::nullopt,
        status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec);
}

// The default chunks are tiny, 4 bytes for the partial hash and 8 for the full one, so a file of
// 10 bytes already exceeds both. Tests that care about the chunk size pass their own.
inline DuplicateScanConfiguration
scanConfiguration(const std::string& home, const DuplicateScanLogger& logger,
                  std::int64_t minimumSize = 1, std::int64_t partialChunk = 4,
                  std::int64_t fullChunk = 8, std::int64_t workers = 2,
                  std::optional<DuplicateHashObserver> observer = std::nullopt,
                  std::shared_ptr<const DuplicateCloudProviderStateResolving> resolver = nullptr) {
    // A null resolver means the default one, so the configuration is not given a null pointer
    // here.
    if (!resolver)
        resolver = std::make_shared<DefaultDuplicateCloudProviderStateResolver>();
    return DuplicateScanConfiguration(minimumSize, partialChunk, fullChunk, workers,
                                      DuplicateScanPolicy::standard(HomeDirectory(home)),
                                      {DuplicatePathIssueReason::belowMinimumFileSize}, 50, logger,
                                      std::move(observer), std::move(resolver));
}

/// One line per event, without times.
inline std::string describe(const DuplicateScanEvent& event) {
    return std::visit(
        [](const auto& value) -> std::string {
            using E = std::decay_t<decltype(value)>;
            // The decayed type is compared because `value` is a const reference. Types that no
            // branch names fall to the last one and read "finished", so a new kind of event needs
            // its own branch.
            if constexpr (std::is_same_v<E, DuplicateScanEvent::Started>)
                return "started " + value.root;
            else if constexpr (std::is_same_v<E, DuplicateScanEvent::StageChanged>)
                return fmt::format("stage {}", rawValue(value.stage));
            else if constexpr (std::is_same_v<E, DuplicateScanEvent::StageProgress>)
                return fmt::format("progress {} {} {} {} {}", rawValue(value.progress.stage),
                                   value.progress.scannedCount, value.progress.candidateCount,
                                   value.progress.droppedCount, value.progress.completedCount);
            else if constexpr (std::is_same_v<E, DuplicateScanEvent::Skipped>)
                return fmt::format("skipped {} {} | {}", rawValue(value.issue.reason),
                                   value.issue.path, value.issue.message);
            else if constexpr (std::is_same_v<E, DuplicateScanEvent::Inaccessible>)
                return fmt::format("inaccessible {} {} | {} | {}", rawValue(value.issue.reason),
                                   value.issue.path, value.issue.message,
                                   value.issue.underlyingDescription.value_or("-"));
            else if constexpr (std::is_same_v<E, DuplicateScanEvent::SameFileIdentity>) {
                // Two names of one file give "sameFile /a /b", in the order of the group's
                // records.
                std::string text = "sameFile";
                for (const DuplicateFileRecord& record : value.group.records)
                    text += " " + record.path;
                return text;
            } else if constexpr (std::is_same_v<E, DuplicateScanEvent::Group>) {
                std::string text = "group " + std::to_string(value.group.proof.sizeInBytes);
                for (const DuplicateGroupMember& member : value.group.members) {
                    // "+" marks a copy that can be reclaimed, "=" one that is not, and "~" another
                    // name of the member before it. A group of 4-byte files may read "group 4 =/a
                    // +/b ~/c".
                    text += (member.isReclaimableDuplicate ? " +" : " =") + member.record.path;
                    for (const DuplicateFileRecord& alias : member.sameFileIdentityAliases)
                        text += " ~" + alias.path;
                }
                return text;
            } else
                return "finished";
        },
        event.value);
}

struct ScanRun {
    std::vector<DuplicateScanEvent> events;
    std::exception_ptr error;

    std::vector<std::string> lines() const {
        std::vector<std::string> described;
        for (const DuplicateScanEvent& event : events)
            described.push_back(describe(event));
        return described;
    }
    // Null if there are no events or the last one is not Finished. The pointer leads into
    // `events`, so the run must outlive it and its events must stay unchanged.
    const DuplicateScanSummary* summary() const {
        // back() on an empty vector is undefined, so this test has to come first.
        if (events.empty())
            return nullptr;
        const auto* finished = std::get_if<DuplicateScanEvent::Finished>(&events.back().value);
        return finished ? &finished->summary : nullptr;
    }
};

inline ScanRun readAll(DuplicateScanEventStream stream) {
    ScanRun run;
    readWholeStream(stream, run.events, run.error);
    return run;
}

/// The error's description, "" when there is none.
inline std::string errorText(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined, so the empty case returns before that.
    if (!error)
        return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        // The text is copied into the returned string while the exception is still alive.
        // Something thrown that is not a std::exception passes on to the caller.
        return caught.what();
    }
}

} // namespace kelvane::testing
