#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanProgress.h"
#include "DomainModels/ScanSession.h"
#include "Kelvane/ScanPipeline/FolderNodeBatches.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"
#include "ScannerEngine/ScannerEngine.h"
#include "Support/Date.h"
#include "Support/Logging.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

inline constexpr std::size_t topFoundLimit = 15;
inline constexpr std::size_t previewCandidateLimit = 250;
inline constexpr std::size_t scanWarningLimit = 12;
/// How many of the folders a scan could not read it hands on for the permission check.
inline constexpr std::size_t unreadableFolderLimit = 50;
/// At or above this share of the discovered bytes the incremental disk map is shown at the end
/// of the scan; below it a placeholder stands until post-processing rebuilt the tree.
inline constexpr double incrementalCoverageThreshold = 0.85;

/// Inserts `node` into `list` (size descending, equal sizes by path ascending, at most `limit`)
/// when it is a file, symbolic link or other item of at least 1 byte that ranks among the
/// largest; answers whether the list changed.
bool insertTopNode(const FileNode& node, std::vector<FileNode>& list, std::size_t limit);

/// One throttled progress step. The lists are present only when they changed since the last
/// publication.
struct ScanProgressPublication {
    /// The published estimate is absent while no usable estimate has been seen.
    ScanProgress progress;
    std::int64_t inaccessibleItemsCount = 0;
    std::optional<std::vector<FileNode>> previewNodes;
    std::optional<std::vector<FileNode>> topFoundNodes;
    std::optional<std::vector<ScanInaccessible>> warnings;
};

/// Everything the loop gathered once the scan delivered its session.
struct ScanFinishedHandOff {
    ScanSession session;
    /// The normalised incremental tree, or the session's placeholder root when its coverage is
    /// below `incrementalCoverageThreshold`; never null.
    std::shared_ptr<const DiskMapNode> tree;
    /// The index of `tree`; never null.
    std::shared_ptr<const DiskMapPathIndex> indexByPath;
    double byteCoverage = 1.0;
    std::vector<FileNode> previewNodes;
    std::vector<FileNode> topFoundNodes;
    std::vector<ScanInaccessible> warnings;
    std::int64_t streamedNodeCount = 0;
    FolderNodeBatches directoryNodes;
    std::int64_t inaccessibleItemsCount = 0;
    /// The outermost folders the scan could not read, by path, at most `unreadableFolderLimit`.
    std::vector<std::string> unreadableFolders;
};

/// The result of a stream that ended without a session: a session of the latest figures, shown
/// as completed but neither indexed nor post-processed.
struct ScanFallbackResult {
    ScanSession session;
    /// The tree of the buffered nodes, or of the summary node alone, normalised to the latest
    /// discovered bytes; never null.
    std::shared_ptr<const DiskMapNode> tree;
    /// The index of `tree`, built here so that the main thread never indexes a tree; never null.
    std::shared_ptr<const DiskMapPathIndex> indexByPath;
    FileNode summaryNode;
    std::vector<FileNode> topFoundNodes;
    std::vector<ScanInaccessible> warnings;
    std::int64_t inaccessibleItemsCount = 0;
    /// As in ScanFinishedHandOff.
    std::vector<std::string> unreadableFolders;
};

/// The figures of a scan stopped by cancellation.
struct ScanCancellation {
    ScanProgress progress;
    std::int64_t inaccessibleItemsCount = 0;
    std::vector<ScanInaccessible> warnings;
    std::vector<FileNode> topFoundNodes;
};

/// Receives the steps of one scan run. Every call comes on the scan task's thread; it must not
/// throw nor wait for the main thread: an implementation hands the values on, and the run id check
/// happens where they arrive. After `scanStarted` and any number of `progressPublished`, exactly
/// one of the four endings follows: `scanFinished`, `streamEndedWithoutFinished`, `scanCancelled`
/// or `scanFailed`.
class ScanRunSink {
public:
    virtual ~ScanRunSink() = default;

    virtual void scanStarted(const std::string& rootPath) = 0;
    virtual void progressPublished(ScanProgressPublication publication) = 0;
    virtual void scanFinished(ScanFinishedHandOff handOff) = 0;
    virtual void streamEndedWithoutFinished(ScanFallbackResult result) = 0;
    virtual void scanCancelled(ScanCancellation cancellation) = 0;
    virtual void scanFailed(std::exception_ptr error) = 0;
};

/// The event loop of one scan run: keeps the running figures, the first streamed items, the
/// largest files, the latest warnings and the incremental disk map, publishes progress at most
/// once per progress event and only when something notable changed or enough time passed, and
/// reports how the stream ended. One run per instance; not thread-safe.
class ScanEventConsumer {
public:
    using Clock = std::function<Date()>;

    /// `scanStartedAt` is when the scan was started by the user; `shouldBuffer` keeps every
    /// streamed node for the fallback tree (for scanners whose nodes cannot be read back later).
    ScanEventConsumer(std::string rootPath, Date scanStartedAt, bool shouldBuffer,
                      Clock clock = &Date::now, LogSink log = standardOutputSink());

    /// Reads `stream` to its end, reporting to `sink`. A stop requested on `stop` ends the run as
    /// cancelled. After the session has been handed over the stream is drained, and nothing it
    /// still delivers or throws is reported.
    void run(ScanEventStream& stream, const std::stop_token& stop, ScanRunSink& sink);

private:
    std::string rootPath_;
    Date scanStartedAt_;
    bool shouldBuffer_;
    Clock clock_;
    LogSink log_;
};

} // namespace kelvane
