#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "Support/FileDescriptor.h"
#include "Support/KelvaneError.h"
#include "Support/SharedText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

// OpenSSL's digest context, named here without its headers.
struct evp_md_ctx_st;

namespace kelvane {

/// One successful content hash: the record that was hashed, unchanged, and its digest.
struct DuplicateHashOutput {
    DuplicateFileRecord record;
    DuplicateContentHash hash;

    friend bool operator==(const DuplicateHashOutput&, const DuplicateHashOutput&) = default;
};

/// Hashes the paths of the maps below. Not noexcept on purpose: the standard library then keeps
/// every node's hash beside it, so that neither an insertion's or a lookup's walk along a bucket
/// nor a rehash reads and hashes the other nodes' paths again, which for a scan's hundred
/// thousand paths costs more than the hashing of each path once.
struct PathKeyHash {
    std::size_t operator()(const SharedText& path) const { return std::hash<SharedText>{}(path); }
};

/// Full hashes that a partial run proved while reading whole files, by path: the record's own
/// text, so that neither keeping nor finding one copies a path.
using ProvenFullHashes = std::unordered_map<SharedText, DuplicateContentHash, PathKeyHash>;

/// The SHA-256 state of a file's full hash after its first `length()` bytes, left by a partial
/// reading that hashed those bytes first: the full hash goes on from it instead of reading them
/// again. Move-only; any thread may go on from it, one at a time.
class DuplicateHashHead {
public:
    std::uint64_t length() const { return length_; }

private:
    friend class DuplicateHasher;
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context_;
    std::uint64_t length_ = 0;
};

/// The heads that a partial run left of the files it read in several slices, by path.
using HashHeads = std::unordered_map<SharedText, DuplicateHashHead, PathKeyHash>;

/// The full hash a partial run proved of the record's file, when it read as many bytes as the
/// record has; none otherwise or without `proven`.
const DuplicateContentHash* provenFullHashOf(const DuplicateFileRecord& record,
                                             const ProvenFullHashes* proven);

/// The head a partial run left of the record's file, when it is shorter than the record's size;
/// none otherwise or without `heads`.
const DuplicateHashHead* hashHeadOf(const DuplicateFileRecord& record, const HashHeads* heads);

/// Why a file could not be hashed; `path` is always the record's path.
class DuplicateHashError : public KelvaneError {
public:
    enum class Kind {
        statFailed,
        notRegularFile,
        openFailed,
        identityChanged,
        readFailed,
        shortRead,
        byteCountMismatch,
    };

    static DuplicateHashError statFailed(std::string path, std::int32_t code);
    static DuplicateHashError notRegularFile(std::string path);
    static DuplicateHashError openFailed(std::string path, std::int32_t code);
    static DuplicateHashError identityChanged(std::string path);
    static DuplicateHashError readFailed(std::string path, std::int32_t code);
    static DuplicateHashError shortRead(std::string path, std::uint64_t expected,
                                        std::uint64_t actual);
    static DuplicateHashError byteCountMismatch(std::string path, std::uint64_t expected,
                                                std::uint64_t actual);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    /// The errno of the failed call; 0 for the cases without one.
    std::int32_t code() const { return code_; }
    std::uint64_t expected() const { return expected_; }
    std::uint64_t actual() const { return actual_; }
    std::string errorDescription() const { return what(); }
    std::string typeName() const override { return "DuplicateHashError"; }

private:
    DuplicateHashError(Kind kind, std::string path, std::int32_t code, std::uint64_t expected,
                       std::uint64_t actual, const std::string& description);

    Kind kind_;
    std::string path_;
    std::int32_t code_;
    std::uint64_t expected_;
    std::uint64_t actual_;
};

/// SHA-256 of one regular file recorded by a scan, after proving that the path still names that
/// very file (device, inode and size, reached without following a symbolic link). Stateless; any
/// number of calls may run at once. Both hashes stop with CancellationError when `stopToken` is
/// stopped before a read, and always close the file they opened.
class DuplicateHasher {
public:
    DuplicateHasher() = delete;

    struct PartialRange {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;

        friend bool operator==(const PartialRange&, const PartialRange&) = default;
    };

    /// Every byte, read sequentially in reads of `chunkSize`; the byte count and the identity are
    /// checked again at the end. Throws DuplicateHashError or CancellationError.
    static DuplicateHashOutput fullHash(const DuplicateFileRecord& record, std::int64_t chunkSize,
                                        const std::optional<DuplicateHashObserver>& observer = {},
                                        std::stop_token stopToken = {});
    /// `fullHash` that moves the record into its output instead of copying it; left as it was
    /// when the hash throws.
    static DuplicateHashOutput fullHash(DuplicateFileRecord&& record, std::int64_t chunkSize,
                                        const std::optional<DuplicateHashObserver>& observer = {},
                                        std::stop_token stopToken = {});

    /// `fullHash` going on from `head` instead of reading the head's bytes: the rest is read
    /// from there, and the byte count and the identity are checked as `fullHash` checks them.
    static DuplicateHashOutput
    fullHashFrom(const DuplicateHashHead& head, const DuplicateFileRecord& record,
                 std::int64_t chunkSize, const std::optional<DuplicateHashObserver>& observer = {},
                 std::stop_token stopToken = {});
    /// `fullHashFrom` that moves the record into its output; left as it was when the hash throws.
    static DuplicateHashOutput
    fullHashFrom(const DuplicateHashHead& head, DuplicateFileRecord&& record,
                 std::int64_t chunkSize, const std::optional<DuplicateHashObserver>& observer = {},
                 std::stop_token stopToken = {});

    /// The bytes of `partialRanges(record.sizeInBytes, chunkSize)`, read with positional reads;
    /// equal to the full hash's digest for files of at most three chunks.
    static DuplicateHashOutput
    partialHash(const DuplicateFileRecord& record, std::int64_t chunkSize,
                const std::optional<DuplicateHashObserver>& observer = {},
                std::stop_token stopToken = {});

    /// A partial hash and, when the reading read the whole file, the full hash of its bytes.
    struct PartialHashReading {
        DuplicateHashOutput partial;
        /// Present only when the reading also passed the full hash's closing checks: nothing
        /// follows the recorded size and the open file still has the record's identity.
        std::optional<DuplicateContentHash> full;
        /// Present when the file was read in several slices and not whole: the state after the
        /// first one, which starts the file.
        std::optional<DuplicateHashHead> head;
    };

    /// Files of at most this many chunks are read whole by `partialHashProvingWholeFile`: most
    /// files that share a size with another are copies, whose full hash then needs no second
    /// opening and no second reading of the middle and tail, and one that the partial digest
    /// tells apart costs at most this many chunks' reading instead of three.
    static constexpr std::uint64_t wholeReadingChunkLimit = 16;

    /// `partialHash`, giving the same digest and failing as it does, that also proves the full
    /// digest of a file of at most `wholeReadingChunkLimit` chunks, which it reads whole in one
    /// read (more only when the system answers short) of the file and a byte past it, so that
    /// the file need not be read a second time nor asked once more for its end, and keeps the
    /// head of a longer one so that its full hash need not read the head again.
    static PartialHashReading
    partialHashProvingWholeFile(const DuplicateFileRecord& record, std::int64_t chunkSize,
                                const std::optional<DuplicateHashObserver>& observer = {},
                                std::stop_token stopToken = {});
    /// `partialHashProvingWholeFile` that moves the record into the partial output; left as it
    /// was when the hash throws.
    static PartialHashReading
    partialHashProvingWholeFile(DuplicateFileRecord&& record, std::int64_t chunkSize,
                                const std::optional<DuplicateHashObserver>& observer = {},
                                std::stop_token stopToken = {});

    /// Head, middle and tail slices of one chunk each, merged where they touch or overlap; the
    /// whole file when it is at most three chunks long, nothing for an empty file.
    static std::vector<PartialRange> partialRanges(std::uint64_t fileSize, std::int64_t chunkSize);

    /// Opens `record.path` read-only without following a final link, once the status of the open
    /// file matches the record; a failed open is named by the path's status.
    static FileDescriptor openForHashing(const DuplicateFileRecord& record);

    /// Throws unless `fd` is a regular file with the record's device, inode and size.
    static void verifyIdentity(int fd, const DuplicateFileRecord& record);
};

} // namespace kelvane
