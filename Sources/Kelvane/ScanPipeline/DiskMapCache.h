#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/AtomicFile.h"
#include "Support/Logging.h"
#include "Support/SaveFailure.h"
#include "Support/UUID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

/// The disk-map cache: one JSON file per scan session holding the session's finished disk map
/// with its preview and top-found lists, so that a restore at start shows the map without
/// reading the node file again.
///
/// File: "<folder>/<UPPER-CASE UUID>.diskmap-cache.json", one JSON object:
///
///   {"schemaVersion":1,"sessionID":"0F1E…","rootPath":"\/home\/ada",
///    "tree":{"path":"\/home\/ada","name":"ada","sizeInBytes":4096,"kind":"directory",
///            "modifiedAt":"2024-01-02T03:04:05Z","children":[⏎
///   {"path":"\/home\/ada\/Music",…,"children":[…],"isSynthetic":false,"childrenLoaded":true},⏎
///   {"path":"\/home\/ada\/notes.txt",…}⏎
///   ],"isSynthetic":false,"childrenLoaded":true},
///    "preview":[FileNode…],"topFound":[FileNode…]}
///
/// Every key is required. "tree" and each of its "children" is a DiskMapNode with the keys of
/// DiskMapNode::fields(); "preview" and "topFound" hold FileNode objects (FileNode::fields()).
/// Absent optionals ("modifiedAt", "parentID") are left out and read back as absent (a null
/// reads as absent too); dates are ISO 8601 in UTC with whole seconds and a trailing "Z"; "/" is
/// written as "\/"; unknown keys are ignored. The text is compact but for one line break (⏎)
/// before each child of the tree's root and one before the bracket that closes them, which lets a
/// reader parse the root's subtrees on several threads; any other layout of the same JSON reads
/// too, on one thread. Only schema version 1 is written and used: a file of another version is
/// skipped whatever else it holds. A tree nested deeper than `maximumTreeDepth` levels is neither
/// written nor read. Bump the version when the form changes.
namespace kelvane {

struct DiskMapRestoreCachePayload {
    static constexpr std::int64_t currentSchemaVersion = 1;

    std::int64_t schemaVersion = currentSchemaVersion;
    UUID sessionID;
    /// The session's root path exactly as the session holds it.
    std::string rootPath;
    /// Never null; shared, never copied for a write.
    std::shared_ptr<const DiskMapNode> tree;
    std::vector<FileNode> preview;
    /// Largest first.
    std::vector<FileNode> topFound;
};

/// The cache files of one folder. Nothing is kept in memory: every member reads or writes the
/// folder afresh, and all of them may run on several threads at once. Writes of one session may
/// race: each replaces the file atomically, so the last one wins and no partial file is seen.
class DiskMapCache {
public:
    static constexpr std::string_view fileNameSuffix = ".diskmap-cache.json";
    /// Levels of a tree, the root being 1. Real trees stay far below it (a path has at most
    /// 2048 components); the limit keeps a hand-made file from exhausting the stack or memory.
    static constexpr std::size_t maximumTreeDepth = 4096;

    /// `folder` is created (with its parents) by the first save, not here.
    explicit DiskMapCache(std::string folder, LogSink log = standardOutputSink());

    const std::string& directoryPath() const { return folder_; }
    std::string fileURL(const UUID& sessionID) const;

    /// Writes the payload's file atomically and logs "[DiskMapCache] SAVE DONE …" or, when the
    /// folder cannot be created, the payload cannot be encoded or the file cannot be written,
    /// "[DiskMapCache] SAVE FAILED …", leaving an earlier file of the session as it was, and
    /// answers the failure. Never throws.
    SaveOutcome save(const DiskMapRestoreCachePayload& payload) const;

    /// The payload of the session's file when it decodes completely, holds schema version 1,
    /// `sessionID` and exactly `rootPath` (bytes compared: a trailing slash differs). A missing
    /// file gives none silently; any other refusal logs its "[DiskMapCache] LOAD SKIP …" or
    /// "LOAD FAILED …" line, an accepted file "LOAD HIT …". Never throws; never deletes the file.
    /// First removes the temporary files that killed writers left in the folder.
    std::optional<DiskMapRestoreCachePayload> load(const UUID& sessionID,
                                                   std::string_view rootPath) const;

    /// Deletes the cache files of sessions not in `keptSessionIDs` and the temporary files that
    /// killed writers left behind. Files whose name is not "<UUID>.diskmap-cache.json" stay.
    /// A file that cannot be deleted is logged and skipped; never throws.
    void removeFilesExcept(const std::unordered_set<UUID>& keptSessionIDs) const;

private:
    void log(std::string_view message) const;

    std::string folder_;
    LogSink log_;
};

/// About a megabyte of a cache file's text.
inline constexpr std::size_t defaultDiskMapCacheNodesPerPiece = 4096;

/// Hands the payload's JSON text, as `DiskMapCache::save` writes it, to `write` piece by piece,
/// so that the text of a large tree is never held whole: no more than the text of about
/// `nodesPerPiece` nodes per thread at once. Throws JsonEncodingError for a missing
/// tree or one deeper than `DiskMapCache::maximumTreeDepth`, and std::domain_error for a date
/// outside the years 0000 to 9999, possibly after some pieces were written.
void writeEncodedDiskMapCachePayload(const DiskMapRestoreCachePayload& payload,
                                     const FilePieceWriter& write,
                                     std::size_t nodesPerPiece = defaultDiskMapCacheNodesPerPiece);

/// A decoded cache file: its payload, or only the version of a file of another schema version.
struct DecodedDiskMapCacheFile {
    std::int64_t schemaVersion = DiskMapRestoreCachePayload::currentSchemaVersion;
    /// Present when `schemaVersion` is the current one.
    std::optional<DiskMapRestoreCachePayload> payload;
};

/// Readable bytes that must follow a text handed to `decodeDiskMapCacheFile`.
inline constexpr std::size_t diskMapCacheTextPadding = 64;

/// Decodes a cache file's text, strictly: a missing or null required key, a value of the wrong
/// type, a number that is not a 64-bit integer, an unknown kind, a date with fractional seconds,
/// a UUID that is not one or a tree nested deeper than `DiskMapCache::maximumTreeDepth` throws
/// JsonDecodingError. The schema version is read first; for another version nothing else is
/// read. Large trees are decoded on several threads. `paddedText` must be followed in memory by
/// `diskMapCacheTextPadding` readable bytes.
DecodedDiskMapCacheFile decodeDiskMapCacheFile(std::string_view paddedText);

} // namespace kelvane
