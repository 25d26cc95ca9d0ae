/*
 * Checks that files found by a duplicate scan are still what the scan recorded before anything is
 * applied to them. The tests write real files, build candidates from their present state, change
 * the files or the recorded values, and compare the reasons the revalidator gives. Order matters
 * throughout: a candidate has to be built before its file is changed, or it would record the
 * changed state. Other tests cover duplicate paths, cancellation, log lines, clamped settings and
 * the JSON form of candidates and results.
 */
#include "DuplicateEngine/DuplicateApplyRevalidator.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "ScannerEngine/FileIdentity.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using testing::writeRawFile;
using IssueReason = DuplicateApplyRevalidationIssueReason;

// Owns copies of the message and metadata, because the logger hands over a view and a reference
// that need not outlast the call.
struct LoggedLine {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

// The logger shares ownership of `lines`, so the list lives as long as either side needs it.
// `onLine` runs after the line is stored and lets a test act at a known point of the check; it may
// be left empty.
DuplicateScanLogger capturingLogger(std::shared_ptr<std::vector<LoggedLine>> lines,
                                    std::function<void(std::string_view)> onLine = {}) {
    return DuplicateScanLogger(
        LogLevel::debug, [lines, onLine](LogLevel level, std::string_view message,
                                         const LogMetadata& metadata, const std::source_location&) {
            lines->push_back({level, std::string(message), metadata});
            if (onLine)
                onLine(message);
        });
}

// Reads in chunks of 1 MiB and tolerates a date difference of one second. The date cases below are
// built around that second.
DuplicateApplyRevalidator
revalidator(DuplicateScanLogger logger = DuplicateScanLogger::disabled()) {
    return DuplicateApplyRevalidator(1'048'576, 1.0, std::move(logger));
}

/// Gives `path` a whole-second modification time, so that dates one tolerance away are exact.
void setModificationTime(const std::string& path, std::time_t seconds, long nanoseconds = 0) {
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

/// A candidate carrying what a scan of `path` proves now.
DuplicateApplyRevalidationCandidate candidateFor(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    // Taken from `lstat`, which describes the path itself and does not follow a link. The file has
    // to exist when this is called.
    const FileIdentity identity = FileIdentity::of(status);
    const DuplicateFileRecord record(path, path, "name", status.st_size,
                                     {identity.device, identity.inode}, 1);
    return DuplicateApplyRevalidationCandidate::make(
        path, status.st_size,
        Date::fromSecondsSince1970(static_cast<double>(status.st_mtim.tv_sec) +
                                   static_cast<double>(status.st_mtim.tv_nsec) / 1e9),
        DuplicateFileIdentity{identity.device, identity.inode},
        DuplicateHasher::fullHash(record, 4096).hash);
}

// Keeps the order of the issues, so the comparisons below also check which reason is reported
// first.
std::vector<IssueReason> reasonsOf(const DuplicateApplyRevalidationResult& result) {
    std::vector<IssueReason> reasons;
    for (const auto& issue : result.issues)
        reasons.push_back(issue.reason);
    return reasons;
}

// Runs each case on a fresh file holding "original". An empty `expected` means the candidate must
// still pass.
TEST(DuplicateApplyRevalidatorTest, RefusesFilesChangedSinceTheScanWithTheRightReason) {
    struct Case {
        const char* name;
        /// Changes the scanned file and may adjust what the scan recorded.
        std::function<void(const std::string& path, DuplicateApplyRevalidationCandidate&)> change;
        std::vector<IssueReason> expected;
    };
    const std::time_t scannedAt = 1'700'000'000;
    const std::vector<Case> cases{
        {"unchanged", [](const std::string&, auto&) {}, {}},
        {"deleted",
         [](const std::string& path, auto&) { std::filesystem::remove(path); },
         {IssueReason::missing}},
        {"replaced by a link to an identical copy",
         [](const std::string& path, auto&) {
             // The copy has the same contents, so a check that followed the link and looked only
             // at size and hash would find nothing wrong. The link itself is the reason for
             // refusal.
             writeRawFile(path + ".copy", "original");
             std::filesystem::remove(path);
             std::filesystem::create_symlink(path + ".copy", path);
         },
         {IssueReason::symlink}},
        {"replaced by a fifo",
         [](const std::string& path, auto&) {
             // Opening a fifo for reading normally waits for a writer, so the file type has to be
             // settled from the status, before the path is opened for hashing.
             std::filesystem::remove(path);
             ::mkfifo(path.c_str(), 0600);
         },
         {IssueReason::nonRegularFile}},
        {"replaced by an identical copy",
         [&](const std::string& path, auto&) {
             writeRawFile(path + ".new", "original");
             // Puts the scanned date back so that size, date and contents all match and the new
             // inode is the only difference left.
             setModificationTime(path + ".new", scannedAt);
             std::filesystem::rename(path + ".new", path);
         },
         {IssueReason::identityMismatch}},
        {"replaced by an identical copy, no identity recorded",
         [&](const std::string& path, auto& candidate) {
             writeRawFile(path + ".new", "original");
             setModificationTime(path + ".new", scannedAt);
             std::filesystem::rename(path + ".new", path);
             // Without a recorded identity there is nothing to compare the new inode with, so the
             // same replacement as in the case above now passes.
             candidate.expectedIdentity.reset();
         },
         {}},
        {"grown by one byte",
         [](const std::string& path, auto&) { std::ofstream(path, std::ios::app) << "!"; },
         {IssueReason::sizeMismatch}},
        {"rewritten in place with the same size and date",
         [&](const std::string& path, auto&) {
             // Opening for both reading and writing does not truncate or replace the file, so the
             // inode and the length of 8 bytes stay as they were.
             std::ofstream(path, std::ios::in | std::ios::out) << "ORIGINAL";
             // Has to follow the write. The temporary stream is closed at the end of its
             // statement, so no late flush can move the date again.
             setModificationTime(path, scannedAt);
         },
         {IssueReason::hashMismatch}},
        {"touched exactly one tolerance later",
         [&](const std::string& path, auto&) { setModificationTime(path, scannedAt + 1); },
         {}},
        {"touched beyond the tolerance",
         [&](const std::string& path, auto&) {
             // 1'000'000 nanoseconds are one millisecond, so the difference is 1.001 seconds, just
             // past the limit.
             setModificationTime(path, scannedAt + 1, 1'000'000);
         },
         {IssueReason::modifiedAtMismatch}},
        {"rewritten and touched beyond the tolerance",
         [&](const std::string& path, auto&) {
             std::ofstream(path, std::ios::in | std::ios::out) << "ORIGINAL";
             // Unlike a changed size, a changed date does not end the check: the contents are
             // hashed as well and both reasons are reported, the date first.
             setModificationTime(path, scannedAt + 2);
         },
         {IssueReason::modifiedAtMismatch, IssueReason::hashMismatch}},
        {"proof written in upper case",
         [](const std::string&, auto& candidate) {
             // The digest and the algorithm name are compared without regard to case, so a proof
             // in another spelling still holds.
             for (char& c : candidate.expectedFullHash.hexDigest)
                 c = static_cast<char>(std::toupper(c));
             candidate.expectedFullHash.algorithm = "SHA256";
         },
         {}},
        {"proof of partial scope",
         [](const std::string&, auto& candidate) {
             // The digest itself still matches. A hash of partial scope does not prove the whole
             // file, so it is refused like a wrong one.
             candidate.expectedFullHash.scope = DuplicateHashScope::partial;
         },
         {IssueReason::hashMismatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const std::string path = folder.path() + "/copy.txt";
        writeRawFile(path, "original");
        setModificationTime(path, scannedAt);
        // Records the file before `change` runs. `change` also receives the candidate, so a case
        // can alter the recorded values instead of the file.
        DuplicateApplyRevalidationCandidate candidate = candidateFor(path);
        // Held open so that no new file can take over the scanned inode number.
        const int scannedFile = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        c.change(path, candidate);

        const DuplicateApplyRevalidationResult result = revalidator().revalidate({candidate});
        ::close(scannedFile);
        EXPECT_EQ(result.checkedCount, 1);
        EXPECT_EQ(reasonsOf(result), c.expected);
        EXPECT_EQ(result.isFullyValid(), c.expected.empty());
        if (c.expected.empty()) {
            EXPECT_EQ(result.validPaths(), std::vector<std::string>{path});
        }
        for (const auto& issue : result.issues)
            EXPECT_EQ(issue.path, path);
    }
}

TEST(DuplicateApplyRevalidatorTest, IssuesCarryTheirFixedMessages) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    writeRawFile(path, "abc");
    DuplicateApplyRevalidationCandidate candidate = candidateFor(path);
    // Ten seconds is well past the tolerance of one. The size and identity stay correct, so the
    // check gets as far as the date and the hash and reports both.
    candidate.expectedModifiedAt = candidate.expectedModifiedAt->addingSeconds(10);
    candidate.expectedFullHash.hexDigest = std::string(64, '0');

    const auto result = revalidator().revalidate({candidate});
    ASSERT_EQ(result.issues.size(), 2u);
    EXPECT_EQ(result.issues[0].message, "File modification date changed since the duplicate scan.");
    EXPECT_EQ(result.issues[1].message, "Full SHA-256 no longer matches the duplicate scan proof.");
    EXPECT_EQ(result.issues[1].id(), path + "#hashMismatch");

    // Grows the file from 3 to 4 bytes. The candidate still carries its wrong date and digest, but
    // the size message comes first.
    std::filesystem::resize_file(path, 4);
    EXPECT_EQ(revalidator().revalidate({candidate}).issues.at(0).message,
              "File size changed since the duplicate scan.");
    std::filesystem::remove(path);
    EXPECT_EQ(revalidator().revalidate({candidate}).issues.at(0).message,
              "File is no longer readable at the scanned path.");
}

TEST(DuplicateApplyRevalidatorTest, AStatusDeniedIsAHashFailureWithTheUnreadableMessage) {
    TemporaryFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string locked = folder.path() + "/locked";
    std::filesystem::create_directory(locked);
    const std::string path = locked + "/file";
    writeRawFile(path, "abc");
    // Has to be made before the folder is locked, because it reads the status and contents of the
    // file.
    const DuplicateApplyRevalidationCandidate candidate = candidateFor(path);
    ::chmod(locked.c_str(), 0);

    // Dropping root rights cannot be undone, so it happens in a child process, and the result
    // comes back as lines of text.
    const std::vector<std::string> lines = testing::linesFromChild([&] {
        // Root passes permission checks and would get the status despite the locked folder. The
        // group is changed first, since the process may no longer do so after giving up its user
        // id. If either call fails, the returned line makes the comparison below fail.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::vector<std::string>{"cannot drop privileges"};
        const auto result = revalidator().revalidate({candidate});
        std::vector<std::string> out;
        for (const auto& issue : result.issues)
            out.push_back(std::string(rawValue(issue.reason)) + ": " + issue.message);
        return out;
    });
    ::chmod(locked.c_str(), 0755);
    // A refused status does not show that the file is gone, so the reason is `hashFailed` and not
    // `missing`, although the message is the one used for a missing file.
    EXPECT_EQ(lines, std::vector<std::string>{
                         "hashFailed: File is no longer readable at the scanned path."});
}

TEST(DuplicateApplyRevalidatorTest, ChecksEachDistinctPathOnceInAscendingOrder) {
    TemporaryFolder folder;
    const std::string a = folder.path() + "/a";
    const std::string b = folder.path() + "/b";
    writeRawFile(a, "same");
    writeRawFile(b, "same");
    DuplicateApplyRevalidationCandidate aAgain = candidateFor(a);
    // There is no folder "x", so the system could not resolve this path. It has to be reduced to
    // "/a" as text, which makes it a repeat of the other candidate for that file.
    aAgain.path = folder.path() + "/./x/../a";
    // Built from b because `candidateFor` needs an existing file; the path is swapped afterwards.
    DuplicateApplyRevalidationCandidate missing = candidateFor(b);
    missing.path = folder.path() + "/0-gone";
    DuplicateApplyRevalidationCandidate unusable = candidateFor(b);
    unusable.path = "";

    auto lines = std::make_shared<std::vector<LoggedLine>>();
    const auto result =
        revalidator(capturingLogger(lines))
            .revalidate({candidateFor(b), aAgain, candidateFor(a), missing, unusable});

    // Five candidates go in. The empty path is dropped and the two spellings of a become one,
    // which leaves "0-gone", a and b.
    EXPECT_EQ(result.checkedCount, 3);
    // b was passed first, yet a comes first: the results follow the order of the paths and not
    // that of the input.
    EXPECT_EQ(result.validPaths(), (std::vector<std::string>{a, b}));
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].path, folder.path() + "/0-gone");
    EXPECT_FALSE(result.isFullyValid());

    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0].message, "apply revalidation started");
    EXPECT_EQ((*lines)[0].metadata, (LogMetadata{{"candidateCount", "3"}}));
    EXPECT_EQ((*lines)[1].message, "apply revalidation finished");
    // A missing file has its own count and is not added to `staleCount`. The duration bucket
    // expects the check to take less than a second.
    EXPECT_EQ((*lines)[1].metadata, (LogMetadata{{"candidateCount", "3"},
                                                 {"successCount", "2"},
                                                 {"staleCount", "0"},
                                                 {"missingCount", "1"},
                                                 {"hashMismatchCount", "0"},
                                                 {"durationBucket", "lt_1s"}}));
    // This line is logged in addition to the finished line when there are issues; the empty list
    // in the next test gets just the first two.
    EXPECT_EQ((*lines)[2].level, LogLevel::warn);
    EXPECT_EQ((*lines)[2].message, "apply revalidation blocked candidates");
    EXPECT_EQ((*lines)[2].metadata, (LogMetadata{{"candidateCount", "3"},
                                                 {"issueCount", "1"},
                                                 {"staleCount", "0"},
                                                 {"hashMismatchCount", "0"}}));
}

TEST(DuplicateApplyRevalidatorTest, AnEmptyListIsFullyValidAndLogsNoBlockedLine) {
    auto lines = std::make_shared<std::vector<LoggedLine>>();
    const auto result = revalidator(capturingLogger(lines)).revalidate({});
    EXPECT_EQ(result.checkedCount, 0);
    EXPECT_TRUE(result.isFullyValid());
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[1].message, "apply revalidation finished");
}

TEST(DuplicateApplyRevalidatorTest, ACancelledCheckIsNeverFullyValid) {
    TemporaryFolder folder;
    std::vector<DuplicateApplyRevalidationCandidate> candidates;
    for (const char* name : {"/a", "/b", "/c"}) {
        writeRawFile(folder.path() + name, "same");
        candidates.push_back(candidateFor(folder.path() + name));
    }
    std::stop_source stop;
    auto lines = std::make_shared<std::vector<LoggedLine>>();
    // Requests the stop from inside the started line, after the check has begun and before a file
    // is accepted, so the outcome does not depend on timing.
    const auto logger = capturingLogger(lines, [&](std::string_view message) {
        if (message == "apply revalidation started")
            stop.request_stop();
    });

    const auto result = revalidator(logger).revalidate(candidates, stop.get_token());
    // The count covers the candidates taken on, not the files examined. With 3 taken on and none
    // valid, an empty issue list is not enough to make the result fully valid.
    EXPECT_EQ(result.checkedCount, 3);
    EXPECT_TRUE(result.validFiles.empty());
    EXPECT_TRUE(result.issues.empty());
    EXPECT_FALSE(result.isFullyValid());
    EXPECT_EQ(lines->back().message, "apply revalidation finished");
}

TEST(DuplicateApplyRevalidatorTest, ClampsItsSettingsAndBucketsDurations) {
    // A chunk size of 10 is raised to 4096 and a negative tolerance to 0. NaN becomes 0 as well;
    // it compares false with every number and so could not serve as a limit.
    const DuplicateApplyRevalidator small(10, -1, DuplicateScanLogger::disabled());
    EXPECT_EQ(small.chunkSize(), 4096);
    EXPECT_EQ(small.modifiedAtTolerance(), 0);
    EXPECT_EQ(DuplicateApplyRevalidator(8192, std::nan(""), DuplicateScanLogger::disabled())
                  .modifiedAtTolerance(),
              0);

    // Each bucket includes its lower bound: 1 falls in "1s_to_5s", 5 in "5s_to_15s" and 60 in
    // "1m_plus". Negative and NaN durations go to the shortest bucket.
    const std::vector<std::pair<double, std::string>> buckets{
        {0.4, "lt_1s"},    {-3, "lt_1s"},    {std::nan(""), "lt_1s"}, {1, "1s_to_5s"},
        {4.9, "1s_to_5s"}, {5, "5s_to_15s"}, {14.99, "5s_to_15s"},    {59.9, "15s_to_60s"},
        {60, "1m_plus"},   {61, "1m_plus"},
    };
    for (const auto& [seconds, bucket] : buckets)
        EXPECT_EQ(applyRevalidationDurationBucket(seconds), bucket) << seconds;
}

TEST(DuplicateApplyRevalidatorTest, EncodesWithTheFieldNamesAndDecodesValuesAsRead) {
    // `make` tidies its input: "/a/./b" becomes "/a/b" and the size of -5 becomes 0.
    const auto candidate = DuplicateApplyRevalidationCandidate::make(
        "/a/./b", -5, std::nullopt, std::nullopt,
        DuplicateContentHash{"sha256", DuplicateHashScope::full, "ab", 2});
    EXPECT_EQ(candidate.path, "/a/b");
    EXPECT_EQ(candidate.expectedSizeInBytes, 0);
    // The two absent values are left out of the JSON altogether and not written as null.
    EXPECT_EQ(encodeJson(candidate, JsonEncoderOptions{.escapeSlashes = false}),
              R"({"path":"/a/b","expectedSizeInBytes":0,"expectedFullHash":)"
              R"({"algorithm":"sha256","scope":"full","hexDigest":"ab","bytesHashed":2}})");

    const auto decoded = decodeJson<DuplicateApplyRevalidationResult>(
        R"({"checkedCount":2,"validFiles":[{"path":"/x/../y","sizeInBytes":-1}],)"
        R"("issues":[{"path":"/z","reason":"sizeMismatch","message":"m"}]})");
    // Decoding does not go through the same tidying as `make`: the path keeps its ".." and the
    // size stays -1.
    EXPECT_EQ(decoded.validFiles.at(0).path, "/x/../y");
    EXPECT_EQ(decoded.validFiles.at(0).sizeInBytes, -1);
    EXPECT_EQ(decoded.issues.at(0).reason, IssueReason::sizeMismatch);
    // An unknown reason makes decoding fail; it is not mapped to a default.
    EXPECT_THROW(decodeJson<DuplicateApplyRevalidationIssue>(
                     R"({"path":"/z","reason":"stale","message":"m"})"),
                 std::exception);
}

} // namespace
} // namespace kelvane
