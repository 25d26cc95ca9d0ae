/*
 * Checks the file hasher against real files: which slices a partial hash covers, which digests
 * come out, and which error is raised when a file no longer fits its record. A test writes a file,
 * takes its record with recordOf as a scan would, and then hashes it, often after replacing or
 * resizing the file. Observers serve two ends: they count reads and bytes, and they change the
 * file between two reads at a known point. Several tests compare the ways to one result, such as a
 * full hash read directly, proven by a partial reading, or continued from a kept head.
 */
#include "DuplicateEngine/DuplicateHasher.h"
#include "ScannerEngine/FileIdentity.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using testing::writeRawFile;
using Range = DuplicateHasher::PartialRange;

// The two expected digests are written out, so that the hasher is measured against fixed values
// and not only against itself.
constexpr const char* emptyDigest =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* abcDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Takes the status with lstat, so a symbolic link would be recorded as itself and not as its
// target. Size, device, inode and link count are those of this moment; later changes to the file
// do not reach the record. The file must exist, or the helper throws.
DuplicateFileRecord recordOf(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        throw std::runtime_error("no status for " + path);
    const FileIdentity identity = FileIdentity::of(status);
    return DuplicateFileRecord(path, path, std::filesystem::path(path).filename().string(),
                               status.st_size, {identity.device, identity.inode}, status.st_nlink);
}

// Reads the process's descriptor list from Linux's /proc. Listing the directory takes a descriptor
// of its own, which is counted in every call, so only the difference between two counts means
// anything.
int openDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

/// A listening socket bound at `path`, which opening refuses (ENXIO) instead of opening.
FileDescriptor bindSocketAt(const std::string& path) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy leaves at least its last byte alone, so the path
    // stays null-terminated.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (!socket ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a socket at " + path);
    // The caller owns the descriptor, and the socket stays open for as long as it is kept.
    return socket;
}

/// `size` bytes that differ from their neighbours, so that every slice tells its place.
std::string distinctBytes(std::uint64_t size) {
    std::string bytes;
    // Each run of 26 bytes starts one letter later than the one before: bytes 0 to 25 are a to z,
    // byte 26 is b and byte 27 is c. A slice taken from the wrong offset thus changes the digest,
    // which a file of equal bytes would hide.
    for (std::uint64_t at = 0; at < size; ++at)
        bytes += static_cast<char>('a' + at % 26 + at / 26);
    return bytes;
}

// Passes on only the byte count and leaves the start callback unset. The action runs inside the
// hashing call, between one read and the next, which lets a test change the file at an exact
// point.
DuplicateHashObserver afterEachRead(std::function<void(std::int64_t)> action) {
    DuplicateHashObserver observer;
    observer.didReadChunk = [action = std::move(action)](DuplicateHashPhase,
                                                         const DuplicateFileRecord&,
                                                         std::int64_t count) { action(count); };
    return observer;
}

/// Cuts the file at `path` to `size` bytes after the first read that finds it `before` bytes long.
DuplicateHashObserver truncatingOnce(const std::string& path, std::uintmax_t before,
                                     std::uintmax_t size) {
    // The size check makes the cut happen once: after it the file no longer has its old length, so
    // later reads leave it alone. Everything is captured by value, because the observer is used
    // after this function has returned.
    return afterEachRead([path, before, size](std::int64_t) {
        if (std::filesystem::file_size(path) == before)
            std::filesystem::resize_file(path, size);
    });
}

TEST(DuplicateHasherTest, PartialRangesCoverHeadMiddleAndTailMergingOnlyWhereTheyMeet) {
    struct Case {
        std::uint64_t size;
        std::int64_t chunk;
        std::vector<Range> expected;
    };
    // The middle slice starts at (size - chunk) / 2, rounded down. For 196,609 bytes that is
    // 65,536, exactly where the head ends, so the two merge into 131,072 bytes; the tail starts at
    // 131,073, and the one byte between stays out. With size 7 and chunk 2 the middle starts at 2
    // and merges, with size 8 it starts at 3 and does not. A chunk of zero or less counts as 1:
    // size 4 gives head 0, middle 1 and tail 3.
    const std::vector<Case> cases{
        {0, 65'536, {}},
        {1, 65'536, {{0, 1}}},
        {196'608, 65'536, {{0, 196'608}}},
        {196'609, 65'536, {{0, 131'072}, {131'073, 65'536}}},
        {10'000'000, 65'536, {{0, 65'536}, {4'967'232, 65'536}, {9'934'464, 65'536}}},
        {7, 2, {{0, 4}, {5, 2}}},
        {8, 2, {{0, 2}, {3, 2}, {6, 2}}},
        {4, 0, {{0, 2}, {3, 1}}},
        {4, -5, {{0, 2}, {3, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuplicateHasher::partialRanges(c.size, c.chunk), c.expected)
            << "size " << c.size << ", chunk " << c.chunk;
}

TEST(DuplicateHasherTest, HashesWholeSmallFilesAndOnlyTheSlicesOfLargeOnes) {
    TemporaryFolder folder;
    const std::string empty = folder.path() + "/empty";
    const std::string abc = folder.path() + "/abc";
    const std::string digits = folder.path() + "/digits";
    const std::string sliceBytes = folder.path() + "/slices";
    writeRawFile(empty, "");
    writeRawFile(abc, "abc");
    writeRawFile(digits, "0123456789");
    // These are the bytes of the digits file at offsets 0, 4 and 8, two at a time, so a full hash
    // of this file is the expected partial hash of the other.
    writeRawFile(sliceBytes, "014589");

    // Both files are shorter than a chunk, so the partial hash covers every byte and its digest
    // equals the full one. The scope still differs, which keeps the two kinds of hash apart even
    // when the digests agree.
    for (const std::string& path : {empty, abc}) {
        const DuplicateHashOutput full = DuplicateHasher::fullHash(recordOf(path), 4);
        const DuplicateHashOutput partial = DuplicateHasher::partialHash(recordOf(path), 4);
        EXPECT_EQ(full.hash.hexDigest, path == empty ? emptyDigest : abcDigest);
        EXPECT_EQ(partial.hash.hexDigest, full.hash.hexDigest);
        EXPECT_EQ(full.hash.scope, DuplicateHashScope::full);
        EXPECT_EQ(partial.hash.scope, DuplicateHashScope::partial);
        EXPECT_EQ(partial.hash.algorithm, "sha256");
        EXPECT_EQ(full.hash.bytesHashed, path == empty ? 0u : 3u);
        EXPECT_EQ(full.record, recordOf(path));
    }

    // Ten bytes in chunks of 2: slices (0,2), (4,2), (8,2), fed to SHA-256 with nothing between.
    const DuplicateHashOutput partial = DuplicateHasher::partialHash(recordOf(digits), 2);
    EXPECT_EQ(partial.hash.hexDigest,
              DuplicateHasher::fullHash(recordOf(sliceBytes), 1).hash.hexDigest);
    // Three slices of two bytes: the count tells the bytes fed to the digest, not the ten bytes of
    // the file.
    EXPECT_EQ(partial.hash.bytesHashed, 6u);
    EXPECT_NE(partial.hash.hexDigest,
              DuplicateHasher::fullHash(recordOf(digits), 3).hash.hexDigest);
}

TEST(DuplicateHasherTest, HashingLeavesTheAccessTimeOfTheOwnersFileAsItWas) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    writeRawFile(path, "0123456789");
    // An access time before the modification: a relatime mount updates it at the next read.
    const timespec times[2] = {{1'000'000, 0}, {UTIME_OMIT, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // A mount that never updates access times could not tell the hasher's reads from others'.
    { std::ifstream(path).get(); }
    struct stat afterRead {};
    ASSERT_EQ(::stat(path.c_str(), &afterRead), 0);
    // The old time surviving a plain read means that the check at the end would pass whatever the
    // hasher did, so the test is skipped.
    if (afterRead.st_atim.tv_sec == 1'000'000)
        GTEST_SKIP() << "this mount does not update access times";
    // The trial read has moved the access time, so it is set back before the hasher gets its turn.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    // Both ways of reading are tried, the full hash in chunks and the partial one that may read
    // the file whole. Making the records only asks for the status, which leaves the access time
    // alone.
    DuplicateHasher::fullHash(recordOf(path), 4);
    DuplicateHasher::partialHashProvingWholeFile(recordOf(path), 4);

    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1'000'000);
}

TEST(DuplicateHasherTest, RefusesAPathThatNoLongerNamesTheRecordedFile) {
    // The replacement runs after the recorded file was removed from the path, and the full and the
    // partial hash must both fail with the given kind.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> replace;
        DuplicateHashError::Kind kind;
    };
    // Declared outside the cases, so that the socket is still open while the hasher tries the
    // path.
    FileDescriptor socket;
    // The link leads to a regular file with the same bytes, yet it is refused as a link and not
    // followed. A FIFO without a writer would hold up a plain blocking open, so the hasher must
    // turn it down without waiting. The identical copy agrees in path, size and content, and only
    // its inode gives it away.
    const std::vector<Case> cases{
        {"missing", [](const std::string&) {}, DuplicateHashError::Kind::statFailed},
        {"link to an identical copy",
         [](const std::string& path) {
             writeRawFile(path + ".copy", "content");
             std::filesystem::create_symlink(path + ".copy", path);
         },
         DuplicateHashError::Kind::notRegularFile},
        {"directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         DuplicateHashError::Kind::notRegularFile},
        {"fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         DuplicateHashError::Kind::notRegularFile},
        {"socket", [&socket](const std::string& path) { socket = bindSocketAt(path); },
         DuplicateHashError::Kind::notRegularFile},
        {"identical copy", [](const std::string& path) { writeRawFile(path, "content"); },
         DuplicateHashError::Kind::identityChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const std::string path = folder.path() + "/file";
        writeRawFile(path, "content");
        const DuplicateFileRecord record = recordOf(path);
        // Held open so that no new file can take over the old inode number.
        const FileDescriptor oldFile(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        std::filesystem::remove(path);
        c.replace(path);
        for (const bool full : {true, false}) {
            try {
                full ? DuplicateHasher::fullHash(record, 4)
                     : DuplicateHasher::partialHash(record, 4);
                // Records the failure and goes on, so that the remaining cases still run; FAIL
                // would leave the test here.
                ADD_FAILURE() << "hashed anyway";
            } catch (const DuplicateHashError& error) {
                EXPECT_EQ(error.kind(), c.kind);
                EXPECT_EQ(error.path(), path);
            }
        }
    }
}

TEST(DuplicateHasherTest, ASizeChangedSinceTheScanIsAnIdentityChangeBeforeAnyRead) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    writeRawFile(path, "content");
    const DuplicateFileRecord record = recordOf(path);
    // The file grows from 7 to 16 bytes while the record keeps 7. The observer then shows that the
    // mismatch is found from the status alone, without reading a byte.
    writeRawFile(path, "content and more");
    int reads = 0;
    const auto observer = afterEachRead([&](std::int64_t) { ++reads; });
    try {
        DuplicateHasher::fullHash(record, 4, observer);
        FAIL() << "hashed anyway";
    } catch (const DuplicateHashError& error) {
        EXPECT_EQ(error.kind(), DuplicateHashError::Kind::identityChanged);
        EXPECT_EQ(error.errorDescription(), "File identity changed while hashing: " + path);
    }
    EXPECT_EQ(reads, 0);
}

TEST(DuplicateHasherTest, AFileThatChangesSizeWhileHashedFailsWithTheBytesRead) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    writeRawFile(path, std::string(100, 'x'));
    const DuplicateFileRecord record = recordOf(path);

    // The cut to 30 bytes happens after the first read of 10. Reading goes on to the new end, and
    // only there does the total of 30 fail against the recorded 100.
    try {
        DuplicateHasher::fullHash(record, 10, truncatingOnce(path, 100, 30));
        FAIL() << "hashed anyway";
    } catch (const DuplicateHashError& error) {
        EXPECT_EQ(error.kind(), DuplicateHashError::Kind::byteCountMismatch);
        EXPECT_EQ(error.expected(), 100u);
        EXPECT_EQ(error.actual(), 30u);
        EXPECT_EQ(error.errorDescription(),
                  "Byte-count mismatch while hashing " + path + ": expected 100, read 30");
    }

    writeRawFile(path, std::string(100, 'x'));
    // The cut file was written anew with 100 bytes, so it needs a new record before the next
    // attempt.
    const DuplicateFileRecord grown = recordOf(path);
    // Two bytes are added after the first read. The error reports 102, so the full hash reads to
    // the real end of the file and does not stop at the recorded size, where the growth would go
    // unnoticed.
    const auto appendOnce = afterEachRead([&](std::int64_t) {
        if (std::filesystem::file_size(path) == 100)
            std::ofstream(path, std::ios::app) << "yy";
    });
    try {
        DuplicateHasher::fullHash(grown, 10, appendOnce);
        FAIL() << "hashed anyway";
    } catch (const DuplicateHashError& error) {
        EXPECT_EQ(error.kind(), DuplicateHashError::Kind::byteCountMismatch);
        EXPECT_EQ(error.actual(), 102u);
    }

    // Chunk 10 over 100 bytes: slices (0,10), (45,10), (90,10); the tail slice finds 5 bytes.
    writeRawFile(path, std::string(100, 'x'));
    const DuplicateFileRecord sliced = recordOf(path);
    // A slice has a known length, so the shortage is reported for that slice, 10 expected and 5
    // read, and not as a total for the file. The slices before it lie below byte 95 and are
    // complete.
    try {
        DuplicateHasher::partialHash(sliced, 10, truncatingOnce(path, 100, 95));
        FAIL() << "hashed anyway";
    } catch (const DuplicateHashError& error) {
        EXPECT_EQ(error.kind(), DuplicateHashError::Kind::shortRead);
        EXPECT_EQ(error.expected(), 10u);
        EXPECT_EQ(error.actual(), 5u);
    }
}

TEST(DuplicateHasherTest, APartialHashOverTheWholeFileProvesTheFullHashOnlyWhenNothingFollows) {
    TemporaryFolder folder;
    const std::string sliced = folder.path() + "/sliced";
    const std::string grows = folder.path() + "/grows";
    // One byte more than the limit for chunk 4, the smallest size that is read in slices alone.
    writeRawFile(sliced, distinctBytes(DuplicateHasher::wholeReadingChunkLimit * 4 + 1));
    writeRawFile(grows, std::string(12, 'x'));

    // Chunk 4: at most 12 bytes are one slice; a file past the whole reading's limit is read
    // in its slices alone.
    const DuplicateHasher::PartialHashReading slices =
        DuplicateHasher::partialHashProvingWholeFile(recordOf(sliced), 4);
    EXPECT_EQ(slices.partial, DuplicateHasher::partialHash(recordOf(sliced), 4));
    // The bytes between the slices were never read, so nothing can be said about the full hash.
    EXPECT_FALSE(slices.full);
    // Chunks shorter than the file, as long as it and longer: the file is read whole all the
    // same.
    for (const std::int64_t chunk : {4, 12, 16}) {
        SCOPED_TRACE(chunk);
        // The previous turn left the file two bytes longer; cutting it back to 12 restores the
        // content for this chunk length.
        std::filesystem::resize_file(grows, 12);
        const DuplicateFileRecord record = recordOf(grows);
        const DuplicateHasher::PartialHashReading reading =
            DuplicateHasher::partialHashProvingWholeFile(record, chunk);
        ASSERT_TRUE(reading.full);
        EXPECT_EQ(*reading.full, DuplicateHasher::fullHash(record, chunk).hash);

        std::int64_t bytesSeen = 0;
        // The append comes after the first read, and the size check keeps it from happening twice.
        const auto appendOnce = afterEachRead([&](std::int64_t count) {
            bytesSeen += count;
            if (std::filesystem::file_size(grows) == 12)
                std::ofstream(grows, std::ios::app) << "yy";
        });
        const DuplicateHasher::PartialHashReading grown =
            DuplicateHasher::partialHashProvingWholeFile(record, chunk, appendOnce);
        EXPECT_EQ(grown.partial.hash.hexDigest, reading.partial.hash.hexDigest);
        // The reading stops at the recorded 12 bytes, so the partial digest is the same as before.
        // The proof is withheld because the file has grown in the meantime.
        EXPECT_EQ(bytesSeen, 12);
        EXPECT_FALSE(grown.full) << "the full hash would have read the appended bytes";
    }
}

TEST(DuplicateHasherTest, ASlicedFileOfAtMostTheLimitIsReadWholeOnceAndProvesItsFullHash) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/sliced";
    constexpr std::int64_t chunk = 4;
    // The limit is a number of chunks, so the size up to which a file is read whole grows with the
    // chunk length.
    const std::uint64_t limit = DuplicateHasher::wholeReadingChunkLimit * chunk;
    // 13 bytes: head and middle touch; 17: three slices; the limit itself; one byte past it is
    // read in its three slices again.
    for (const std::uint64_t size : {std::uint64_t{13}, std::uint64_t{17}, limit, limit + 1}) {
        SCOPED_TRACE(size);
        writeRawFile(path, distinctBytes(size));
        const DuplicateFileRecord record = recordOf(path);
        std::int64_t bytesSeen = 0;
        int reads = 0;
        const auto counting = afterEachRead([&](std::int64_t count) {
            bytesSeen += count;
            ++reads;
        });
        const DuplicateHasher::PartialHashReading reading =
            DuplicateHasher::partialHashProvingWholeFile(record, chunk, counting);
        EXPECT_EQ(reading.partial, DuplicateHasher::partialHash(record, chunk));
        const bool whole = size <= limit;
        // A file read whole costs all its bytes, for example 13, although its slices cover only
        // 12. Past the limit only the three slices of 4 bytes are read.
        EXPECT_EQ(bytesSeen, static_cast<std::int64_t>(whole ? size : 3 * chunk));
        // The whole reading is a single read, not one for each chunk of 4 bytes.
        EXPECT_EQ(reads, whole ? 1 : 3);
        // A head is kept only when no full hash was proven, since only then is there a rest of the
        // file left to read.
        EXPECT_EQ(reading.head.has_value(), !whole);
        ASSERT_EQ(reading.full.has_value(), whole);
        if (whole) {
            // A chunk of 1 is used for the comparison, as the chunk length must not influence a
            // full hash.
            EXPECT_EQ(*reading.full, DuplicateHasher::fullHash(record, 1).hash);
        }
    }
}

TEST(DuplicateHasherTest, AWholeReadingOfAFileThatChangesAfterItsReadProvesNoFullHash) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/sliced";
    // Chunk 4 over 17 bytes: slices (0,4), (6,4), (13,4), all in the one read of the file.
    writeRawFile(path, distinctBytes(17));
    const DuplicateFileRecord record = recordOf(path);
    // The reference is taken while the file is unchanged; both changed readings must still give
    // exactly this partial hash.
    const DuplicateHashOutput partial = DuplicateHasher::partialHash(record, 4);

    const auto appendOnce = afterEachRead([&](std::int64_t) {
        if (std::filesystem::file_size(path) == 17)
            std::ofstream(path, std::ios::app) << "yy";
    });
    // Cutting to 15 bytes takes away half of the tail slice, which covers bytes 13 to 16. The
    // slices are already in memory by then, so no short read is reported.
    const auto cut = truncatingOnce(path, 17, 15);
    for (const auto& [name, change] :
         {std::pair{"grown", appendOnce}, std::pair{"truncated", cut}}) {
        SCOPED_TRACE(name);
        // Puts the 17 bytes back for each change. The record from the start is used again, which
        // works only as long as this rewrites the same file: a new inode would be refused as a
        // changed identity.
        writeRawFile(path, distinctBytes(17));
        const DuplicateHasher::PartialHashReading changed =
            DuplicateHasher::partialHashProvingWholeFile(record, 4, change);
        EXPECT_EQ(changed.partial, partial) << "the slices were read before the change";
        EXPECT_FALSE(changed.full) << "the file no longer has the bytes read";
        EXPECT_FALSE(changed.head);
    }
}

TEST(DuplicateHasherTest, AFullHashGoingOnFromTheHeadOfASlicedReadingReadsOnlyTheRest) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/sliced";
    // Chunk 4: 12 bytes are one slice and keep no head; past the whole reading's limit the file
    // is read in slices and keeps its first.
    const std::uint64_t sliced = DuplicateHasher::wholeReadingChunkLimit * 4 + 1;
    for (const std::uint64_t size : {std::uint64_t{12}, sliced}) {
        SCOPED_TRACE(size);
        writeRawFile(path, distinctBytes(size));
        const DuplicateFileRecord record = recordOf(path);
        const DuplicateHasher::PartialHashReading reading =
            DuplicateHasher::partialHashProvingWholeFile(record, 4);
        ASSERT_EQ(reading.head.has_value(), size == sliced);
        // The 12-byte file was read completely, so there is nothing to continue from.
        if (!reading.head)
            continue;
        // The head is the first slice and so exactly one chunk long.
        EXPECT_EQ(reading.head->length(), 4U);

        std::int64_t bytesSeen = 0;
        const auto counting = afterEachRead([&](std::int64_t count) { bytesSeen += count; });
        // Only the continued hash gets the observer, so the bytes counted are its own. Its chunk
        // of 3 differs from the 4 used for the head, so the two lengths need not match.
        EXPECT_EQ(DuplicateHasher::fullHashFrom(*reading.head, record, 3, counting),
                  DuplicateHasher::fullHash(record, 3));
        EXPECT_EQ(bytesSeen, static_cast<std::int64_t>(size - reading.head->length()));
        // The head may be gone on from again, and the checks of a full hash still hold.
        std::ofstream(path, std::ios::app) << "more";
        // Continuing from a head does not skip the check against the record: the appended bytes
        // make the size differ, and the call throws.
        EXPECT_THROW(DuplicateHasher::fullHashFrom(*reading.head, record, 3), DuplicateHashError);
    }
}

TEST(DuplicateHasherTest, AMovedRecordGoesIntoTheOutputOnlyWhenTheHashSucceeds) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    const std::uint64_t sliced = DuplicateHasher::wholeReadingChunkLimit * 4 + 1;
    writeRawFile(path, distinctBytes(sliced));
    // The file is one byte past the limit, which is what makes a head available to dereference
    // here.
    const DuplicateHashHead head =
        *DuplicateHasher::partialHashProvingWholeFile(recordOf(path), 4).head;
    // Pairs the call that takes an rvalue with the one that copies, so that the same checks run
    // over each way of hashing.
    struct Case {
        const char* name;
        std::function<DuplicateHashOutput(DuplicateFileRecord&&)> moving;
        std::function<DuplicateHashOutput(const DuplicateFileRecord&)> copying;
    };
    const std::vector<Case> cases{
        {"full",
         [](DuplicateFileRecord&& record) {
             return DuplicateHasher::fullHash(std::move(record), 4);
         },
         [](const DuplicateFileRecord& record) { return DuplicateHasher::fullHash(record, 4); }},
        {"full from a head",
         [&head](DuplicateFileRecord&& record) {
             return DuplicateHasher::fullHashFrom(head, std::move(record), 4);
         },
         [&head](const DuplicateFileRecord& record) {
             return DuplicateHasher::fullHashFrom(head, record, 4);
         }},
        {"partial",
         [](DuplicateFileRecord&& record) {
             return DuplicateHasher::partialHashProvingWholeFile(std::move(record), 4).partial;
         },
         [](const DuplicateFileRecord& record) {
             return DuplicateHasher::partialHashProvingWholeFile(record, 4).partial;
         }},
    };
    // One slice, sliced and read whole, sliced past the whole reading's limit; all longer than
    // the head, whose bytes every one of them starts with.
    for (const std::uint64_t size : {std::uint64_t{12}, std::uint64_t{40}, sliced}) {
        writeRawFile(path, distinctBytes(size));
        const DuplicateFileRecord original = recordOf(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(size) + " bytes");
            // Every case gets a copy of its own, because a successful call may empty the record it
            // was given.
            DuplicateFileRecord moved = original;
            EXPECT_EQ(c.moving(std::move(moved)), c.copying(original));
        }
        // The file is gone but its record is not, so each call below fails.
        std::filesystem::remove(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " of a removed file");
            DuplicateFileRecord kept = original;
            EXPECT_THROW(c.moving(std::move(kept)), DuplicateHashError);
            // The record may be moved from only once nothing can fail any more; after an error the
            // caller still needs it whole, for example to report the file.
            EXPECT_EQ(kept, original);
        }
    }
}

TEST(DuplicateHasherTest, ObserverSeesOneStartPerCallAndEveryReadEvenWhenOpeningFails) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    writeRawFile(path, std::string(25, 'z'));
    const DuplicateFileRecord record = recordOf(path);

    int starts = 0;
    std::int64_t bytesSeen = 0;
    std::vector<std::int64_t> reads;
    DuplicateHashObserver observer;
    observer.willHashFile = [&](DuplicateHashPhase, const DuplicateFileRecord&) { ++starts; };
    observer.didReadChunk = [&](DuplicateHashPhase, const DuplicateFileRecord&,
                                std::int64_t count) {
        reads.push_back(count);
        bytesSeen += count;
    };

    // 25 bytes in chunks of 10 give reads of 10, 10 and 5. Meeting the end of the file is not
    // reported as a read of zero bytes.
    const DuplicateHashOutput full = DuplicateHasher::fullHash(record, 10, observer);
    EXPECT_EQ(reads, (std::vector<std::int64_t>{10, 10, 5}));
    EXPECT_EQ(static_cast<std::uint64_t>(bytesSeen), full.hash.bytesHashed);
    EXPECT_EQ(starts, 1);

    std::filesystem::remove(path);
    // The start is reported before the file is looked at, so even a call that fails on a missing
    // file raises the count to 2.
    EXPECT_THROW(DuplicateHasher::partialHash(record, 10, observer), DuplicateHashError);
    EXPECT_EQ(starts, 2);
}

TEST(DuplicateHasherTest, CancellingStopsWithinOneChunkAndClosesTheFile) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/file";
    writeRawFile(path, std::string(1000, 'c'));
    const DuplicateFileRecord record = recordOf(path);
    // Counted before any hashing, so that a descriptor left open by either cancelled call shows up
    // in the comparison at the end.
    const int descriptorsBefore = openDescriptorCount();

    for (const bool full : {true, false}) {
        // A stop request cannot be taken back, so each turn needs a source of its own.
        std::stop_source stop;
        int reads = 0;
        const auto cancelAfterFirstRead = afterEachRead([&](std::int64_t) {
            ++reads;
            stop.request_stop();
        });
        // Cancelling raises its own error type and not a DuplicateHashError, which lets callers
        // tell a stopped scan from a file that could not be hashed.
        EXPECT_THROW(
            full ? DuplicateHasher::fullHash(record, 10, cancelAfterFirstRead, stop.get_token())
                 : DuplicateHasher::partialHash(record, 10, cancelAfterFirstRead, stop.get_token()),
            CancellationError);
        // Uncancelled, the full hash would take 100 reads and the partial one three slices. One
        // read shows that the stop is noticed before the next chunk.
        EXPECT_EQ(reads, 1);
    }
    EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
}

TEST(DuplicateHasherTest, ErrorDescriptionsNameThePathAndTheSystemText) {
    // The system's part of a text follows from the errno value passed in. For the two count errors
    // the expected number comes first and the number read second, so swapped arguments would show
    // in the text.
    const std::vector<std::pair<DuplicateHashError, std::string>> cases{
        {DuplicateHashError::statFailed("/a", ENOENT),
         "Unable to stat /a: No such file or directory"},
        {DuplicateHashError::notRegularFile("/a"), "Path is no longer a regular file: /a"},
        {DuplicateHashError::openFailed("/a", EACCES), "Unable to open /a: Permission denied"},
        {DuplicateHashError::identityChanged("/a"), "File identity changed while hashing: /a"},
        {DuplicateHashError::readFailed("/a", EIO), "Unable to read /a: Input/output error"},
        {DuplicateHashError::shortRead("/a", 10, 4),
         "Short read while hashing /a: expected 10, read 4"},
        {DuplicateHashError::byteCountMismatch("/a", 7, 9),
         "Byte-count mismatch while hashing /a: expected 7, read 9"},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(error.errorDescription(), text);
}

} // namespace
} // namespace kelvane
