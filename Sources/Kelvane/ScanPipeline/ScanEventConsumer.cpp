/*
 * Runs the event loop of one scan and turns its stream into sink calls. Events pass through
 * ScanRun::consume, which updates the running figures, the bounded lists and the map feed;
 * progress events alone can trigger a publication. A delivered session leads to handOff, which
 * measures how well the incremental tree covers the discovered bytes and passes on that tree or a
 * placeholder. A stream that ends without a session gets a fallback tree, while cancellation and
 * other exceptions are caught in run and reported as endings. The endings move the collected lists
 * out, so a run can be reported once.
 */
#include "Kelvane/ScanPipeline/ScanEventConsumer.h"

#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/IncrementalMapFeed.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/JsonWriter.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <variant>

namespace kelvane {
namespace {

constexpr std::size_t nodeBufferReservation = 16384;
constexpr std::int64_t incrementalMapDepth = 5;
constexpr std::int64_t fallbackMapDepth = 12;
constexpr std::int64_t progressLogInterval = 50'000;
constexpr std::int64_t publicationItemsDelta = 1500;
// One less than 2^28 because shouldPublish compares with a strict greater-than: growth of exactly
// 2^28 bytes already publishes.
constexpr std::int64_t publicationBytesDelta = (std::int64_t{1} << 28) - 1;
constexpr double pendingChangePublicationSeconds = 0.2;
constexpr double publicationSeconds = 0.35;
constexpr double lowCoverage = 0.99;
constexpr double deltaLogShare = 0.01;

/// How far the published estimate stays ahead of the items scanned: the estimate of a scanner
/// lags behind a growing tree, and a bar at 100 % that keeps counting looks stuck.
std::int64_t estimateMargin(std::int64_t scannedItems) {
    // The steps join without a jump: 6,400 / 50 is 128, the fixed margin below it, and 1,200,000 /
    // 50 is 24,000, the cap from there on.
    if (scannedItems <= 6399)
        return 128;
    if (scannedItems < 1'200'000)
        return scannedItems / 50;
    return 24'000;
}

/// Gives the session the span the index store keeps (whole milliseconds), so that a figure worked
/// out from it, as the Overview's speed, reads the same now and once a restart has restored it.
void keepSpanAsStored(ScanSession& session) {
    // If either date lacks the ISO form, both stay as they are, so a span is never half converted.
    if (!session.startedAt.hasISO8601Form() || !session.finishedAt.hasISO8601Form())
        return;
    session.startedAt = dateReadBackWithMilliseconds(session.startedAt);
    session.finishedAt = dateReadBackWithMilliseconds(session.finishedAt);
}

// Larger sizes come first and equal sizes go by ascending path. A node with the same size and path
// as an entry does not rank before it, so a duplicate cannot push its way into a full list.
bool ranksBefore(const FileNode& node, const FileNode& entry) {
    return entry.sizeInBytes < node.sizeInBytes ||
           (entry.sizeInBytes == node.sizeInBytes && entry.path > node.path);
}

// The working state of one run. The sink's side decides on the main thread whether the run is
// still the current one; the loop carries on as if every step had been taken, since for a
// superseded run nothing of it reaches the screen anyway.
class ScanRun {
public:
    // Root path, clock, log and sink are kept as references and must outlive the run; in
    // ScanEventConsumer::run they are the consumer's own members and the caller's sink.
    ScanRun(const std::string& rootPath, Date scanStartedAt, bool shouldBuffer,
            const ScanEventConsumer::Clock& clock, const LogSink& log, ScanRunSink& sink)
        : rootPath_(rootPath), scanStartedAt_(scanStartedAt), shouldBuffer_(shouldBuffer),
          clock_(clock), log_(log), sink_(sink), taskStartedAt_(clock()),
          lastPublicationAt_(scanStartedAt), mapFeed_(rootPath, incrementalMapDepth) {
        latest_.rootPath = rootPath;
        if (shouldBuffer_)
            nodeBuffer_.reserve(nodeBufferReservation);
        previewCandidates_.reserve(previewCandidateLimit);
        // One place more than the limit, since insertTopNode inserts first and drops the last
        // entry afterwards.
        topFound_.reserve(topFoundLimit + 1);
        warnings_.reserve(scanWarningLimit);
    }

    /// True once the session has been handed over.
    bool consume(ScanEvent&& event) {
        if (auto* node = std::get_if<FileNode>(&event)) {
            consumeNode(std::move(*node));
        } else if (const auto* progress = std::get_if<ScanProgress>(&event)) {
            consumeProgress(*progress);
        } else if (auto* inaccessible = std::get_if<ScanInaccessible>(&event)) {
            consumeInaccessible(std::move(*inaccessible));
        } else if (const auto* started = std::get_if<ScanStarted>(&event)) {
            consumeStarted(*started);
        } else {
            // The session is the alternative left over. std::get throws for anything else, so a
            // new event type needs its own branch above, or it would end the run as failed.
            handOff(std::move(std::get<ScanSession>(event)));
            return true;
        }
        return false;
    }

    void reportEndWithoutSession();
    // Moves the warnings and the top list out, which is fine for an ending but would leave later
    // publications with empty lists.
    void reportCancellation() {
        sink_.scanCancelled(
            {latestProgress(), inaccessibleCount_, std::move(warnings_), std::move(topFound_)});
    }
    void reportFailure(std::exception_ptr error) { sink_.scanFailed(std::move(error)); }

private:
    struct LastPublication {
        // These defaults describe a run that has published nothing: with the estimate marked
        // unknown, the first usable estimate differs from them and is published at once.
        std::int64_t scannedItemsCount = 0;
        std::int64_t discoveredBytes = 0;
        std::int64_t estimate = 0;
        bool estimateUnknown = true;
    };

    void consumeNode(FileNode&& node);
    void consumeProgress(const ScanProgress& progress);
    void consumeInaccessible(ScanInaccessible&& inaccessible);
    void consumeStarted(const ScanStarted& started);
    void handOff(ScanSession session);

    void updateEstimate(std::optional<std::int64_t> reported);
    bool shouldPublish(Date now) const;
    void publish(Date now);
    ScanProgress latestProgress() const { return latest_; }
    std::vector<FileNode> topNodesForHandOff();
    void log(std::string_view tag, std::string_view message) const { logLine(tag, message, log_); }

    const std::string& rootPath_;
    Date scanStartedAt_;
    bool shouldBuffer_;
    const ScanEventConsumer::Clock& clock_;
    const LogSink& log_;
    ScanRunSink& sink_;

    Date taskStartedAt_;
    Date lastPublicationAt_;
    IncrementalMapFeed mapFeed_;
    std::vector<FileNode> nodeBuffer_;
    std::vector<FileNode> previewCandidates_;
    std::vector<FileNode> topFound_;
    std::vector<ScanInaccessible> warnings_;
    std::vector<std::string> unreadableFolders_;
    std::int64_t streamNodes_ = 0;
    std::int64_t files_ = 0;
    std::int64_t directories_ = 0;
    std::int64_t directoryBytes_ = 0;
    std::int64_t inaccessibleCount_ = 0;
    /// The estimate here is the published one, absent while it is unknown.
    ScanProgress latest_;
    // Largest usable estimate reported since the scan started; it has no meaning while
    // estimateUnknown_ is set.
    std::int64_t estimateBase_ = 0;
    bool estimateUnknown_ = true;
    LastPublication lastPublished_;
    // Set when the matching list changes and cleared by publish, so a change waits here until a
    // progress event lets it out.
    bool previewChanged_ = false;
    bool topChanged_ = false;
    bool warningsChanged_ = false;
};

void ScanRun::consumeNode(FileNode&& node) {
    ++streamNodes_;
    const bool isDirectory = node.kind == FileNodeKind::directory;
    if (isDirectory) {
        ++directories_;
        // Directory bytes are kept for the log lines of handOff; negative sizes count as zero.
        directoryBytes_ += std::max<std::int64_t>(node.sizeInBytes, 0);
    } else {
        ++files_;
    }
    // The preview takes the first nodes in stream order, directories included. Once it is full it
    // stops changing and no longer causes publications.
    if (previewCandidates_.size() < previewCandidateLimit) {
        previewCandidates_.push_back(node);
        previewChanged_ = true;
    }
    if (insertTopNode(node, topFound_, topFoundLimit))
        topChanged_ = true;
    if (shouldBuffer_)
        nodeBuffer_.push_back(node);
    // Comes last because it moves the node away, while the lists above copy from it.
    mapFeed_.add(std::move(node));
}

void ScanRun::consumeProgress(const ScanProgress& progress) {
    const Date now = clock_();
    const std::int64_t previousScanned = latest_.scannedItemsCount;
    latest_.rootPath = progress.rootPath;
    latest_.scannedItemsCount = progress.scannedItemsCount;
    latest_.discoveredBytes = progress.discoveredBytes;
    const std::int64_t scanned = progress.scannedItemsCount;
    // True when this step reached or crossed a multiple of the interval: going from 49,900 to
    // 50,300 leaves a remainder of 300, below the step of 400, so it logs; going on to 50,700
    // leaves 700 and does not. An unchanged or falling count never logs, as the step is then not
    // above zero.
    if (scanned >= 1 && scanned % progressLogInterval < scanned - previousScanned)
        log("Scan", fmt::format("PROGRESS scanned={} bytes={} elapsed={:.1f}s", scanned,
                                progress.discoveredBytes, now.secondsSince(taskStartedAt_)));
    // Has to precede shouldPublish, which reads the estimate computed here.
    updateEstimate(progress.estimatedItemsCount);
    if (shouldPublish(now))
        publish(now);
}

void ScanRun::updateEstimate(std::optional<std::int64_t> reported) {
    if (reported && *reported >= 1) {
        // The first usable report is taken as it is; later ones can raise the base but not lower
        // it. Missing reports and those below 1 leave it untouched.
        estimateBase_ = estimateUnknown_ ? *reported : std::max(*reported, estimateBase_);
        estimateUnknown_ = false;
    }
    if (estimateUnknown_) {
        latest_.estimatedItemsCount.reset();
        return;
    }
    const std::int64_t scanned = latest_.scannedItemsCount;
    // With 10,000 items scanned the margin is 200, so a base of 9,000 gives 10,200, while a base
    // of 50,000 stays 50,000.
    latest_.estimatedItemsCount = std::max(scanned + estimateMargin(scanned), estimateBase_);
}

// Compares the current figures with the last publication, not with the last progress event, so
// small steps add up until one of the limits is reached.
bool ScanRun::shouldPublish(Date now) const {
    const bool known = !estimateUnknown_;
    if (known != !lastPublished_.estimateUnknown)
        return true;
    // Dereferencing is valid because updateEstimate fills the value whenever the estimate is
    // known. A moved estimate publishes without waiting for any time to pass.
    if (known && *latest_.estimatedItemsCount != lastPublished_.estimate)
        return true;
    if (latest_.scannedItemsCount - lastPublished_.scannedItemsCount >= publicationItemsDelta ||
        latest_.discoveredBytes - lastPublished_.discoveredBytes > publicationBytesDelta)
        return true;
    // A changed list shortens the wait: after 0.25 s a new warning is published, while unchanged
    // lists wait until 0.35 s.
    const double elapsed = now.secondsSince(lastPublicationAt_);
    const bool changePending = previewChanged_ || topChanged_ || warningsChanged_;
    return elapsed >= publicationSeconds ||
           (changePending && elapsed >= pendingChangePublicationSeconds);
}

void ScanRun::publish(Date now) {
    lastPublicationAt_ = now;
    ScanProgressPublication publication{latestProgress(), inaccessibleCount_, {}, {}, {}};
    // A list left empty here tells the sink that nothing changed. The lists are copied, not moved,
    // since the run goes on filling them.
    if (previewChanged_)
        publication.previewNodes = previewCandidates_;
    if (topChanged_)
        publication.topFoundNodes = topFound_;
    if (warningsChanged_)
        publication.warnings = warnings_;
    sink_.progressPublished(std::move(publication));
    // Cleared together with the new baseline; a flag left set would send the same list again and
    // keep the shorter wait in force.
    previewChanged_ = topChanged_ = warningsChanged_ = false;
    lastPublished_ = {latest_.scannedItemsCount, latest_.discoveredBytes,
                      latest_.estimatedItemsCount.value_or(0), estimateUnknown_};
}

void ScanRun::consumeInaccessible(ScanInaccessible&& inaccessible) {
    ++inaccessibleCount_;
    // The path is copied before the whole record is moved into the warnings below.
    if (inaccessible.isFolder)
        unreadableFolders_.push_back(inaccessible.path);
    // Drops the oldest warning, so the list holds the latest ones while inaccessibleCount_ goes on
    // counting all of them.
    if (warnings_.size() == scanWarningLimit)
        warnings_.erase(warnings_.begin());
    warnings_.push_back(std::move(inaccessible));
    warningsChanged_ = true;
}

// Resets the figures, the estimate and the publication baseline. Node counters, collected lists
// and the map feed are left as they are.
void ScanRun::consumeStarted(const ScanStarted& started) {
    sink_.scanStarted(started.root);
    latest_ = ScanProgress{started.root, 0, std::nullopt, 0};
    estimateBase_ = 0;
    estimateUnknown_ = true;
    lastPublished_ = {};
    lastPublicationAt_ = clock_();
}

// Consumes the run: the map, the lists and the session are moved out on the way, so the order of
// steps matters and nothing may be consumed afterwards.
void ScanRun::handOff(ScanSession session) {
    // Done first, so that whatever is built from the session below sees the span in its stored
    // form.
    keepSpanAsStored(session);
    const std::int64_t discovered = session.stats.discoveredBytes;
    mapFeed_.finish();
    printMemoryFootprint(fmt::format("scan-finished nodes={}", streamNodes_), log_);
    log("Scan", fmt::format("FINISHED scanned={} bytes={} streamNodes={} (files={} dirs={} "
                            "dirBytes={}) bufferedNodes={} duration={}",
                            session.stats.scannedItemsCount, discovered, streamNodes_, files_,
                            directories_, directoryBytes_, nodeBuffer_.size(),
                            formatDuration(clock_().secondsSince(taskStartedAt_))));

    const Date finalizeStartedAt = clock_();
    DiskMapBuildArtifacts artifacts = mapFeed_.takeMap();
    // Read before the tree is normalised to the discovered bytes, so the coverage below measures
    // what the feed really collected.
    const std::int64_t treeBytes = artifacts.root.sizeInBytes;
    log("Scan", fmt::format("incrementalDiskMap.finalize duration={} treeNodes={} treeBytes={} "
                            "discoveredBytes={}",
                            formatDuration(clock_().secondsSince(finalizeStartedAt)),
                            countDiskMapNodes(artifacts.root), treeBytes, discovered));

    // With nothing discovered the coverage counts as full, which also avoids dividing by zero. For
    // 1,000 discovered bytes, a tree of 850 is sufficient and one of 840 is not.
    const double coverage =
        discovered >= 1 ? static_cast<double>(treeBytes) / static_cast<double>(discovered) : 1.0;
    const bool incrementalSufficient = coverage >= incrementalCoverageThreshold;
    log("Scan", fmt::format("byteCoverage={:.1f}% incrementalSufficient={}", coverage * 100.0,
                            incrementalSufficient));
    if (discovered >= 1) {
        const double delta =
            static_cast<double>(treeBytes - discovered) / static_cast<double>(discovered);
        // Logs differences of at least 1 % in either direction, as the tree can also hold more
        // than was discovered.
        if (std::abs(delta) >= deltaLogShare)
            log("Scan", fmt::format("incrementalDiskMap.delta bytes={} percent={:+.1f}% "
                                    "stream(files={},dirs={},dirBytes={})",
                                    treeBytes - discovered, delta * 100.0, files_, directories_,
                                    directoryBytes_));
    }

    DiskMapNode normalized = normalizedDiskMapTree(std::move(artifacts.root), discovered, log_);
    // Wider than the threshold for showing the tree: a coverage of 0.90 is logged as low, yet the
    // normalised tree is still handed over.
    if (coverage < lowCoverage)
        log("DiskMap", fmt::format("incremental tree coverage is low ({:.1f}%); synthetic residual "
                                   "keeps total stable until post-processing rebuild",
                                   coverage * 100.0));

    std::shared_ptr<const DiskMapNode> tree;
    std::shared_ptr<const DiskMapPathIndex> index;
    if (incrementalSufficient) {
        // The index is derived from the normalised tree and therefore has to be built before the
        // next step moves that tree away.
        index = std::make_shared<const DiskMapPathIndex>(
            indexOfNormalizedTree(normalized, std::move(artifacts.indexByPath)));
        tree = std::make_shared<const DiskMapNode>(std::move(normalized));
    } else {
        // The placeholder gets an index with its root as the single entry, at position 0 and
        // without a parent, so tree and index match in this case too.
        DiskMapPathIndex placeholderIndex;
        tree = std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session));
        placeholderIndex.insert(tree->path, DiskMapPathIndex::noParent, 0);
        index = std::make_shared<const DiskMapPathIndex>(std::move(placeholderIndex));
        log("DiskMap", fmt::format("incremental tree hidden until post-processing "
                                   "(coverage={:.1f}%)",
                                   coverage * 100.0));
    }

    // Settled before the preview, whose choice takes the top nodes into account.
    std::vector<FileNode> topNodes = topNodesForHandOff();
    std::vector<FileNode> preview =
        choosePreviewNodes(session, std::move(previewCandidates_), topNodes);
    log("Scan",
        fmt::format("finished root={} items={} streamedNodes={} bufferedNodes={} "
                    "previewCount={} topFound={} incremental={} elapsed={}",
                    rootPath_, session.stats.scannedItemsCount, streamNodes_, nodeBuffer_.size(),
                    preview.size(), topNodes.size(), incrementalSufficient ? 1 : 0,
                    formatDuration(clock_().secondsSince(scanStartedAt_))));

    // The braces evaluate from left to right and the session is moved first, so no later value
    // here may read it.
    sink_.scanFinished({std::move(session), std::move(tree), std::move(index), coverage,
                        std::move(preview), std::move(topNodes), std::move(warnings_), streamNodes_,
                        mapFeed_.takeDirectoryNodes(), inaccessibleCount_,
                        outermostPaths(std::move(unreadableFolders_), unreadableFolderLimit)});
}

// Gives away the list kept during the stream. If that is empty and nodes were buffered, the buffer
// is ranked again by the same rule; without a buffer the result is empty.
std::vector<FileNode> ScanRun::topNodesForHandOff() {
    if (!topFound_.empty() || !shouldBuffer_)
        return std::move(topFound_);
    std::vector<FileNode> top;
    top.reserve(topFoundLimit + 1);
    for (const FileNode& node : nodeBuffer_)
        insertTopNode(node, top, topFoundLimit);
    return top;
}

// Builds a session from the latest progress figures under a new random id, with the time of this
// call as its finish. The tree comes from the buffered nodes if there are any, otherwise from a
// single summary node, and goes down to the deeper fallback depth.
void ScanRun::reportEndWithoutSession() {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = latest_.rootPath;
    session.startedAt = scanStartedAt_;
    session.finishedAt = clock_();
    session.stats = {latest_.scannedItemsCount, 0, latest_.discoveredBytes};
    FileNode summary = summaryFileNode(session);

    DiskMapBuildArtifacts artifacts =
        nodeBuffer_.empty()
            ? DiskMapBuilder::build(session.rootPath, std::span(&summary, 1), fallbackMapDepth)
            : DiskMapBuilder::build(session.rootPath, std::span<const FileNode>(nodeBuffer_),
                                    fallbackMapDepth);
    DiskMapNode normalized =
        normalizedDiskMapTree(std::move(artifacts.root), latest_.discoveredBytes, log_);
    // Has to come before the call below, which moves the normalised tree into shared ownership.
    auto index = std::make_shared<const DiskMapPathIndex>(
        indexOfNormalizedTree(normalized, std::move(artifacts.indexByPath)));
    log("Scan", fmt::format("stream ended without .finished root={} scanned={} bytes={}", rootPath_,
                            latest_.scannedItemsCount, latest_.discoveredBytes));

    sink_.streamEndedWithoutFinished(
        {std::move(session), std::make_shared<const DiskMapNode>(std::move(normalized)),
         std::move(index), std::move(summary), std::move(topFound_), std::move(warnings_),
         inaccessibleCount_, outermostPaths(std::move(unreadableFolders_), unreadableFolderLimit)});
}

// The run has ended with its hand-over. The stream normally ends right after it; whatever it
// still delivers or throws cannot change a run whose result has been handed over.
void drainAfterHandOff(ScanEventStream& stream, const std::stop_token& stop) noexcept {
    // Swallows cancellation as well. An exception leaving this noexcept function would terminate
    // the program, and letting it reach the handlers in run would report a second ending.
    try {
        while (stream.next(stop)) {
        }
    } catch (...) {
    }
}

} // namespace

bool insertTopNode(const FileNode& node, std::vector<FileNode>& list, std::size_t limit) {
    if (node.sizeInBytes < 1 || node.kind == FileNodeKind::directory)
        return false;
    // The check for an empty list covers a limit of 0, where there is no last entry to compare
    // with. Otherwise a full list turns away whatever does not outrank its last entry.
    if (list.size() >= limit && (list.empty() || !ranksBefore(node, list.back())))
        return false;
    // Finds the first entry the node outranks, which keeps the list sorted: with a limit of 3 and
    // sizes 90, 50, 20, a node of 60 goes before 50 and 20 drops out.
    const auto place = std::find_if(list.begin(), list.end(), [&node](const FileNode& entry) {
        return ranksBefore(node, entry);
    });
    list.insert(place, node);
    if (list.size() > limit)
        list.pop_back();
    return true;
}

ScanEventConsumer::ScanEventConsumer(std::string rootPath, Date scanStartedAt, bool shouldBuffer,
                                     Clock clock, LogSink log)
    : rootPath_(std::move(rootPath)), scanStartedAt_(scanStartedAt), shouldBuffer_(shouldBuffer),
      clock_(std::move(clock)), log_(std::move(log)) {}

void ScanEventConsumer::run(ScanEventStream& stream, const std::stop_token& stop,
                            ScanRunSink& sink) {
    ScanRun scan(rootPath_, scanStartedAt_, shouldBuffer_, clock_, log_, sink);
    // The handlers also cover the sink calls made inside, which is why a sink must not throw: an
    // exception from scanFinished would be followed by scanFailed.
    try {
        while (auto event = stream.next(stop)) {
            if (scan.consume(std::move(*event))) {
                // Drains while the stream is still at hand, then returns, so the report of an end
                // without a session below is not reached.
                drainAfterHandOff(stream, stop);
                return;
            }
        }
        scan.reportEndWithoutSession();
    } catch (const CancellationError&) {
        scan.reportCancellation();
    } catch (...) {
        scan.reportFailure(std::current_exception());
    }
}

} // namespace kelvane
