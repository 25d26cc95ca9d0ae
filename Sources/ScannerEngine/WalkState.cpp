#include "ScannerEngine/WalkState.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace kelvane {
namespace {

constexpr std::size_t maximumHeldEvents = 256;

std::int64_t componentDepth(std::string_view path) {
    std::int64_t depth = 0;
    bool inComponent = false;
    for (const char character : path) {
        if (character == '/') {
            inComponent = false;
        } else if (!inComponent) {
            inComponent = true;
            ++depth;
        }
    }
    return depth;
}

} // namespace

std::int64_t slashCount(std::string_view path) {
    return std::count(path.begin(), path.end(), '/');
}

WalkState::WalkState(std::string rootPath, Date startTime, std::optional<Date> rootModifiedAt,
                     const ScannerPrototypeConfiguration& configuration, ScanEventProducer& events,
                     LogSink log)
    : rootPath_(std::move(rootPath)), startTime_(startTime), configuration_(configuration),
      events_(events), log_(std::move(log)) {
    if (configuration_.directoryEmissionMaxDepth)
        depthLimit_ = slashCount(rootPath_) +
                      std::max<std::int64_t>(*configuration_.directoryEmissionMaxDepth, 0);
    if (configuration_.emitDirectoryNodes)
        trackDirectory(rootPath_, false, rootModifiedAt);
    if (const auto limit = configuration_.nodeEmissionMode.largestLimit()) {
        largestHeap_.emplace(static_cast<std::size_t>(std::max<std::int64_t>(*limit, 1)),
                             std::numeric_limits<std::int64_t>::min());
        progressiveBudget_ =
            std::max<std::int64_t>(configuration_.progressiveLargestEmissionLimit, 0);
        emittedPaths_.reserve(
            static_cast<std::size_t>(std::min<std::int64_t>(progressiveBudget_, 512)));
    }
}

void WalkState::emit(ScanEvent event) {
    pendingEvents_.push_back(std::move(event));
    if (pendingEvents_.size() >= maximumHeldEvents)
        flushEvents();
}

bool WalkState::wantsRootPlaceholder() const {
    return !configuration_.nodeEmissionMode.isAll() &&
           configuration_.progressiveLargestEmissionLimit >= 1 &&
           !configuration_.emitDirectoryNodes;
}

void WalkState::emitRootPlaceholder() {
    emit(FileNode{UUID::random(), std::nullopt, rootPath_,
                  std::string(lastPathComponent(rootPath_)), 0, FileNodeKind::directory,
                  std::nullopt, FileNodeFlags{true, false}});
}

void WalkState::recordInaccessible(const std::string& path, int errorNumber, bool isFolder) {
    ++inaccessibleCount_;
    emit(ScanInaccessible{path, errorNumber, isFolder});
}

bool WalkState::isWithinDepthLimit(std::string_view path) const {
    return !depthLimit_ || slashCount(path) <= *depthLimit_;
}

void WalkState::trackDirectory(const std::string& path, bool isPackage,
                               std::optional<Date> modifiedAt) {
    if (!isWithinDepthLimit(path))
        return;
    // What the final directory nodes need of each path is worked out now, while the walk waits
    // for folders to be read, rather than for every folder at once after the last one.
    const std::string parent(parentPath(path));
    Directory* const parentDirectory =
        path != rootPath_ && isPathInside(rootPath_, parent) ? &directories_[parent] : nullptr;
    track(directories_[path], unicode::graphemeCount(path), componentDepth(path), parentDirectory,
          isPackage, modifiedAt);
}

WalkState::Directory* WalkState::trackedRoot() {
    if (!configuration_.emitDirectoryNodes)
        return nullptr;
    return &directories_[rootPath_];
}

WalkState::Directory& WalkState::trackSubdirectory(std::string path, Directory& parent,
                                                   std::size_t graphemeCount, bool isPackage,
                                                   std::optional<Date> modifiedAt) {
    Directory& directory = subdirectories_.emplace_back(std::move(path), Directory{}).second;
    track(directory, graphemeCount, parent.depth + 1, &parent, isPackage, modifiedAt);
    return directory;
}

void WalkState::track(Directory& directory, std::size_t graphemeCount, std::int64_t depth,
                      Directory* parent, bool isPackage, std::optional<Date> modifiedAt) {
    trackedDirectoryCount_ += directory.isTracked ? 0 : 1;
    directory.isTracked = true;
    directory.isPackage = isPackage;
    directory.modifiedAt = modifiedAt;
    directory.graphemeCount = graphemeCount;
    directory.depth = depth;
    directory.parent = parent;
}

std::string WalkState::trackedAncestor(std::string_view directoryPath) const {
    if (!depthLimit_ || directoryPath == "/")
        return std::string(directoryPath);
    std::int64_t seen = 0;
    for (std::size_t index = 0; index < directoryPath.size(); ++index) {
        if (directoryPath[index] == '/' && ++seen == *depthLimit_ + 1)
            return std::string(directoryPath.substr(0, index));
    }
    return std::string(directoryPath);
}

std::int64_t* WalkState::directBytesOf(const std::string& trackedAncestor) {
    if (!configuration_.emitDirectoryNodes)
        return nullptr;
    return &directories_[trackedAncestor].directBytes;
}

bool WalkState::isRepeatedHardLink(const FileIdentity& identity) {
    return !hardLinkIdentities_.insert(identity).second;
}

void WalkState::recordNonDirectory(NonDirectoryItem item, std::int64_t* ancestorBytes,
                                   bool isRepeatedHardLink) {
    if (isRepeatedHardLink)
        return;
    addNonDirectoryBytes(item.sizeInBytes, ancestorBytes);
    FileNode node{
        UUID::random(),   std::nullopt, std::move(item.path), std::move(item.name),
        item.sizeInBytes, item.kind,    item.modifiedAt,      FileNodeFlags{true, item.isPackage}};
    if (!largestHeap_) {
        emit(std::move(node));
        return;
    }
    if (largestHeap_->offer(node) && progressiveBudget_ >= 1 &&
        emittedPaths_.insert(node.path).second) {
        --progressiveBudget_;
        emit(std::move(node));
    }
}

void WalkState::addNonDirectoryBytes(std::int64_t sizeInBytes, std::int64_t* ancestorBytes) {
    const std::int64_t counted = std::max<std::int64_t>(sizeInBytes, 0);
    if (counted > 0) {
        discoveredBytes_ += counted;
        if (ancestorBytes)
            *ancestorBytes += counted;
    }
}

void WalkState::progressCheck() {
    if (scannedCount_ % configuration_.progressCadence != 0)
        return;
    emit(ScanProgress{rootPath_, scannedCount_, std::nullopt, discoveredBytes_});
    // Progress reaches the reader at once, also from the middle of a huge folder.
    flushEvents();
}

void WalkState::finish(DirectoryNodesLog directoryNodesLog) {
    emit(ScanProgress{rootPath_, scannedCount_, scannedCount_, discoveredBytes_});
    emitFinalLargestNodes();
    if (configuration_.emitDirectoryNodes) {
        const std::int64_t totalBytes = emitFinalDirectoryNodes();
        if (directoryNodesLog == DirectoryNodesLog::written)
            logLine("Scanner",
                    fmt::format("emitFinalDirectoryNodes count={} totalDirBytes={}",
                                trackedDirectoryCount_, totalBytes),
                    log_);
    }
    emit(ScanSession{UUID::random(),
                     rootPath_,
                     startTime_,
                     Date::now(),
                     ScanStats{scannedCount_, inaccessibleCount_, discoveredBytes_},
                     {},
                     {},
                     {},
                     {},
                     {}});
    flushEvents();
    events_.finish();
}

void WalkState::emitFinalLargestNodes() {
    if (!largestHeap_)
        return;
    for (auto& node : largestHeap_->sortedLargestFirst()) {
        if (!emittedPaths_.contains(node.path))
            emit(std::move(node));
    }
}

// Longest paths (in user-perceived characters) first. Equal lengths keep the order of the walk,
// the hashed directories (by path, so a scan's events do not depend on hashing) before those
// tracked below them: lengths are few, so they are counted out instead of sorting every path.
// The paths of the breadth-first ones go into their nodes as they are, since nothing needs them
// after; a copy of each costs the end of the walk an allocation per directory.
std::int64_t WalkState::emitFinalDirectoryNodes() {
    rollUpDirectoryTotals();
    struct Entry {
        const std::string* path = nullptr;
        const Directory* directory = nullptr;
        std::string* movablePath = nullptr;
    };
    std::vector<Entry> walkOrder;
    walkOrder.reserve(trackedDirectoryCount_);
    for (const auto& [path, directory] : directories_) {
        if (directory.isTracked)
            walkOrder.push_back({&path, &directory});
    }
    std::sort(walkOrder.begin(), walkOrder.end(),
              [](const Entry& lhs, const Entry& rhs) { return *lhs.path < *rhs.path; });
    for (auto& [path, directory] : subdirectories_)
        walkOrder.push_back({&path, &directory, &path});
    std::size_t longest = 0;
    for (const Entry& entry : walkOrder)
        longest = std::max(longest, entry.directory->graphemeCount);
    // starts[longest - length]: where the paths of that length begin.
    std::vector<std::size_t> starts(longest + 2, 0);
    for (const Entry& entry : walkOrder)
        ++starts[longest - entry.directory->graphemeCount + 1];
    for (std::size_t index = 1; index < starts.size(); ++index)
        starts[index] += starts[index - 1];
    std::vector<Entry> ordered(walkOrder.size());
    for (const Entry& entry : walkOrder)
        ordered[starts[longest - entry.directory->graphemeCount]++] = entry;
    std::int64_t totalBytes = 0;
    for (const Entry& entry : ordered) {
        const Directory& directory = *entry.directory;
        totalBytes += directory.total;
        std::string name(lastPathComponent(*entry.path));
        emit(FileNode{UUID::random(), std::nullopt,
                      entry.movablePath ? std::move(*entry.movablePath) : *entry.path,
                      std::move(name), directory.total, FileNodeKind::directory,
                      directory.modifiedAt, FileNodeFlags{true, directory.isPackage}});
    }
    return totalBytes;
}

// Every total starts as the direct bytes; deepest directories first, each adds its total to its
// parent's, so a total ends as the bytes of everything tracked below it too. Directories outside
// the root are left alone. Directories of one depth are never each other's parent, so their order
// among themselves changes no total. The breadth-first ones come in order of depth already: from
// the last back, each is added before its parent, which was tracked before it or is hashed.
void WalkState::rollUpDirectoryTotals() {
    std::vector<Directory*> deepestFirst;
    deepestFirst.reserve(directories_.size());
    for (auto& [path, directory] : directories_) {
        directory.total = directory.directBytes;
        if (directory.isTracked)
            deepestFirst.push_back(&directory);
    }
    for (auto& [path, directory] : subdirectories_)
        directory.total = directory.directBytes;
    for (auto entry = subdirectories_.rbegin(); entry != subdirectories_.rend(); ++entry)
        addTotalToParent(entry->second);
    std::sort(deepestFirst.begin(), deepestFirst.end(),
              [](const Directory* lhs, const Directory* rhs) { return lhs->depth > rhs->depth; });
    for (const Directory* directory : deepestFirst)
        addTotalToParent(*directory);
}

void WalkState::addTotalToParent(const Directory& directory) {
    if (directory.parent && directory.total > 0)
        directory.parent->total += directory.total;
}

} // namespace kelvane
