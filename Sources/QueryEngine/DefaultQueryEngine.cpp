#include "QueryEngine/DefaultQueryEngine.h"

#include "NodeStream/NodeRecordFile.h"
#include "NodeStream/NodeStreamReader.h"
#include "QueryEngine/RecordTextScreen.h"
#include "Support/AllocatorTuning.h"
#include "Support/Json.h"
#include "Support/Unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace kelvane {
namespace {

using Position = QuerySessionIndex::Position;

struct NormalisedQuery {
    std::int64_t limit;
    std::int64_t offset;
    std::int64_t minimumSize;
    LargestNodeType type;
    std::string searchText;
};

NormalisedQuery normalised(const LargestQuery& query) {
    return NormalisedQuery{
        std::max<std::int64_t>(query.limit, 1),
        std::max<std::int64_t>(query.offset, 0),
        query.minimumSize,
        query.type,
        unicode::lowercased(unicode::trimmedWhitespaceAndNewlines(query.searchQuery)),
    };
}

bool admitsKind(LargestNodeType type, FileNodeKind kind) {
    switch (type) {
    case LargestNodeType::all:
        return true;
    case LargestNodeType::files:
        return kind == FileNodeKind::file;
    case LargestNodeType::directories:
        return kind == FileNodeKind::directory;
    case LargestNodeType::symlinks:
        return kind == FileNodeKind::symlink;
    }
    return false;
}

/// The filters of one request over one index. The search is answered for every position at
/// once, by one pass over the names and one over the paths, which is far quicker than a search
/// per visited position in sort order.
class Filter {
public:
    Filter(const QuerySessionIndex& index, const NormalisedQuery& query)
        : index_(index), query_(query) {
        if (!query.searchText.empty())
            searchMatches_ = index.positionsContaining(query.searchText);
    }

    bool admits(Position position) const {
        if (index_.size(position) < query_.minimumSize)
            return false;
        if (!admitsKind(query_.type, index_.kind(position)))
            return false;
        return !searchMatches_ || (*searchMatches_)[position] != 0;
    }

private:
    const QuerySessionIndex& index_;
    const NormalisedQuery& query_;
    std::shared_ptr<const QuerySessionIndex::SearchMatches> searchMatches_;
};

struct PageWalk {
    std::vector<Position> page;
    bool hasMore = false;
    std::int64_t scannedCandidates = 0;
    /// The first match after the page, when there is one.
    std::optional<Position> following;
};

/// Walks the order until the first match after the page, which alone decides `hasMore`.
PageWalk walkOrder(const QuerySessionIndex& index, const QuerySessionIndex::SortOrder& order,
                   const NormalisedQuery& query) {
    const Filter filter(index, query);
    PageWalk walk;
    walk.page.reserve(
        static_cast<std::size_t>(std::min<std::int64_t>(query.limit, std::ssize(order))));
    std::int64_t matchCount = 0;
    for (std::size_t step = 0; step < order.size(); ++step) {
        const Position position = order[step];
        if (!filter.admits(position))
            continue;
        if (matchCount < query.offset) {
            ++matchCount;
        } else if (std::ssize(walk.page) < query.limit) {
            walk.page.push_back(position);
            ++matchCount;
        } else {
            walk.hasMore = true;
            walk.scannedCandidates = static_cast<std::int64_t>(step) + 1;
            walk.following = position;
            return walk;
        }
    }
    walk.scannedCandidates = static_cast<std::int64_t>(index.nodeCount());
    return walk;
}

/// Pages that end within this many matches are picked without sorting every position, as long as
/// the order is not built: a first page after a restart lists at once, and the order is built
/// when a page lies deeper.
constexpr std::int64_t leadingPageReach = 4096;

bool endsWithinLeadingReach(const NormalisedQuery& query) {
    return query.limit <= leadingPageReach && query.offset <= leadingPageReach - query.limit;
}

/// The page as `walkOrder` finds it, from the leading matches alone.
PageWalk walkLeading(const QuerySessionIndex& index, LargestSort sort,
                     const NormalisedQuery& query) {
    const Filter filter(index, query);
    const auto wanted = static_cast<std::size_t>(query.offset + query.limit + 1);
    QuerySessionIndex::LeadingPositions leading = index.leadingPositions(
        sort, wanted, [&](Position position) { return filter.admits(position); });
    PageWalk walk;
    walk.hasMore = leading.positions.size() == wanted;
    if (walk.hasMore) {
        walk.following = leading.positions.back();
        leading.positions.pop_back();
    }
    const auto pageStart =
        std::min(leading.positions.size(), static_cast<std::size_t>(query.offset));
    walk.page.assign(leading.positions.begin() + static_cast<std::ptrdiff_t>(pageStart),
                     leading.positions.end());
    walk.scannedCandidates = walk.hasMore ? static_cast<std::int64_t>(leading.stepsThroughLast)
                                          : static_cast<std::int64_t>(index.nodeCount());
    return walk;
}

/// The page from the leading matches while the order is not built and the page ends within
/// their reach, else from the order.
PageWalk walkPage(QuerySessionIndex& index, LargestSort sort, const NormalisedQuery& query) {
    return endsWithinLeadingReach(query) && !index.hasSortOrder(sort)
               ? walkLeading(index, sort, query)
               : walkOrder(index, *index.sortOrder(sort), query);
}

/// Room for the columns of a node file of `fileSize` bytes: no node's record is shorter than
/// `shortestRecord` bytes, and no text longer than the file.
QuerySessionIndex::Reservation reservationForNodeFile(const std::string& path) {
    constexpr std::size_t shortestRecord = 96;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || status.st_size <= 0)
        return {};
    const auto fileSize = static_cast<std::size_t>(status.st_size);
    return {fileSize / shortestRecord, fileSize};
}

/// Every chunk decoded ahead of the one the columns take is held meanwhile, a few per decoding
/// thread: small chunks keep the index's build, which a restart runs beside the disk map's
/// restore, from holding tens of megabytes of records beside its columns.
constexpr std::int64_t indexChunkSize = 2048;

/// Ends a build whose stop was asked for, between two chunks; what it built goes with it.
struct BuildStopped {};

/// The columns of the node file at `path` and the file held for its pages; none when the file
/// cannot be read that way, and the store's list is to be asked instead. Throws BuildStopped
/// once `stop` is asked for.
std::optional<std::pair<std::shared_ptr<QuerySessionIndex>, std::shared_ptr<const NodeRecordFile>>>
indexOfNodeFile(const std::string& path, const std::stop_token& stop) {
    std::optional<NodeRecordFile> records;
    std::shared_ptr<QuerySessionIndex> columns;
    try {
        columns = std::make_shared<QuerySessionIndex>(
            [&](const QuerySessionIndex::NodeChunkSink& sink) {
                records = NodeRecordFile::read(path, indexChunkSize,
                                               [&](std::span<const FileNode> nodes) {
                                                   if (stop.stop_requested())
                                                       throw BuildStopped{};
                                                   sink(nodes);
                                               });
            },
            reservationForNodeFile(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!records || records->count() == 0 || records->count() > QuerySessionIndex::maximumNodeCount)
        return std::nullopt;
    return std::pair{std::move(columns),
                     std::make_shared<const NodeRecordFile>(std::move(*records))};
}

/// Past this many records that may be on a leading page, the page waits for the index.
constexpr std::size_t mostLeadingSizeCandidates = 16'384;

bool isLeadingSizePage(const NormalisedQuery& query, LargestSort sort) {
    return sort == LargestSort::sizeDescending && query.searchText.empty() &&
           endsWithinLeadingReach(query);
}

/// The positions, in file order, of the records whose size (0 for a negative one) `admits`;
/// none past mostLeadingSizeCandidates of them.
std::optional<std::vector<std::uint32_t>>
positionsSized(const NodeRecordFile::Summary& summary,
               const std::function<bool(std::int64_t)>& admits) {
    std::vector<std::uint32_t> positions;
    for (std::size_t position = 0; position < summary.sizes.size(); ++position) {
        if (!admits(std::max<std::int64_t>(summary.sizes[position], 0)))
            continue;
        if (positions.size() == mostLeadingSizeCandidates)
            return std::nullopt;
        positions.push_back(static_cast<std::uint32_t>(position));
    }
    return positions;
}

/// The summary of a file that QuerySessionIndex can describe; none for any other.
std::optional<NodeRecordFile::Summary> indexableSummary(const std::string& path) {
    try {
        std::optional<NodeRecordFile::Summary> summary = NodeRecordFile::summarise(path);
        if (!summary || summary->sizes.empty() ||
            summary->sizes.size() > QuerySessionIndex::maximumNodeCount)
            return std::nullopt;
        return summary;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The smallest size among the `wanted` largest matches of the summary; none without a match.
std::optional<std::int64_t> smallestLeadingSize(const NodeRecordFile::Summary& summary,
                                                const NormalisedQuery& query, std::size_t wanted) {
    std::vector<std::int64_t> matchSizes;
    for (std::size_t position = 0; position < summary.sizes.size(); ++position) {
        const std::int64_t size = std::max<std::int64_t>(summary.sizes[position], 0);
        if (size >= query.minimumSize && admitsKind(query.type, summary.kinds[position]))
            matchSizes.push_back(size);
    }
    if (matchSizes.empty())
        return std::nullopt;
    if (matchSizes.size() <= wanted)
        return *std::ranges::min_element(matchSizes);
    const auto nth = matchSizes.begin() + static_cast<std::ptrdiff_t>(wanted - 1);
    std::ranges::nth_element(matchSizes, nth, std::greater{});
    return *nth;
}

/// The page that walkLeading finds in the index of the node file at `path`, for a size order
/// without a search, read from the records' sizes and kinds and the few records that can be on
/// it, so that a first page needs no index of every record. Every node the order puts before the
/// page's last match is at least as large as the smallest of the leading matches: an index of the
/// records at least that large, in file order, orders them as the whole one does and finds the
/// same page with the same figures. None where the file cannot be summarised, a record on the
/// page does not decode, or too many records are that large.
std::optional<LargestQueryResult> leadingSizePage(const NodeRecordFile::Summary& summary,
                                                  const NormalisedQuery& query) {
    try {
        LargestQueryResult result;
        result.scannedCandidates = std::ssize(summary.sizes);
        const auto wanted = static_cast<std::size_t>(query.offset + query.limit + 1);
        const std::optional<std::int64_t> smallest = smallestLeadingSize(summary, query, wanted);
        if (!smallest)
            return result;
        const std::optional<std::vector<std::uint32_t>> candidates =
            positionsSized(summary, [&](std::int64_t size) { return size >= *smallest; });
        if (!candidates)
            return std::nullopt;
        std::vector<FileNode> nodes = summary.records.nodesAt(*candidates);
        if (nodes.size() != candidates->size())
            return std::nullopt;
        const QuerySessionIndex index(nodes);
        const PageWalk walk = walkLeading(index, LargestSort::sizeDescending, query);
        for (const Position position : walk.page)
            result.nodes.push_back(std::move(nodes[position]));
        result.hasMore = walk.hasMore;
        if (walk.hasMore) {
            result.nextOffset = query.offset + std::ssize(walk.page);
            result.scannedCandidates = walk.scannedCandidates;
        }
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Past this many records that may match a search outside the folders that hold its text, the
/// search waits for the index.
constexpr std::size_t mostSearchCandidates = 131'072;

/// How many positions the whole size order of the summary's records holds up to the record at
/// `position` (of size `size`) and with it: every larger record, and those as large that the
/// order puts before it or it, which an index of them alone, in file order, orders as the whole
/// one does. None when too many records are as large.
std::optional<std::int64_t> stepsThroughInSizeOrder(const NodeRecordFile::Summary& summary,
                                                    std::uint32_t position, std::int64_t size) {
    const std::optional<std::vector<std::uint32_t>> ties =
        positionsSized(summary, [&](std::int64_t each) { return each == size; });
    if (!ties)
        return std::nullopt;
    const std::vector<FileNode> nodes = summary.records.nodesAt(*ties);
    const auto found = std::ranges::lower_bound(*ties, position);
    if (nodes.size() != ties->size() || found == ties->end() || *found != position)
        return std::nullopt;
    const auto larger = std::ranges::count_if(
        summary.sizes, [&](std::int64_t each) { return std::max<std::int64_t>(each, 0) > size; });
    const QuerySessionIndex index(nodes);
    return static_cast<std::int64_t>(larger) +
           static_cast<std::int64_t>(index.stepsThrough(
               LargestSort::sizeDescending, static_cast<Position>(found - ties->begin())));
}

} // namespace

namespace {

/// Merges, in file order, the records below matching folders (`inMatchedFolder`, empty when no
/// folder was asked) and the decoded records that match.
std::vector<std::uint32_t> matchingPositions(const std::vector<std::uint8_t>& inMatchedFolder,
                                             const std::vector<std::uint32_t>& decodedPositions,
                                             const QuerySessionIndex::SearchMatches& decodedMatch) {
    std::vector<std::uint32_t> positions;
    std::size_t decoded = 0;
    const auto takeDecodedBefore = [&](std::size_t end) {
        for (; decoded < decodedPositions.size() && decodedPositions[decoded] < end; ++decoded) {
            if (decodedMatch[decoded] != 0)
                positions.push_back(decodedPositions[decoded]);
        }
    };
    for (std::size_t position = 0; position < inMatchedFolder.size(); ++position) {
        if (inMatchedFolder[position] == 0)
            continue;
        takeDecodedBefore(position);
        positions.push_back(static_cast<std::uint32_t>(position));
    }
    takeDecodedBefore(std::numeric_limits<std::size_t>::max());
    return positions;
}

/// The records outside the folders that hold `text` which the screen lets through, decoded;
/// none past mostSearchCandidates of them.
std::optional<NodeRecordFile::KeptNodes>
screenedCandidates(const NodeRecordFile::Summary& summary,
                   const std::vector<std::uint8_t>& inMatchedFolder, const std::string& text) {
    const RecordTextScreen screen(text);
    return summary.records.nodesWhere(
        [&](std::uint32_t firstPosition, std::string_view block,
            std::span<const std::size_t> recordEnds, std::vector<std::uint32_t>& keptRecords) {
            screen.keepMayContain(block, recordEnds, keptRecords);
            if (!inMatchedFolder.empty())
                std::erase_if(keptRecords, [&](std::uint32_t index) {
                    return inMatchedFolder[firstPosition + index] != 0;
                });
        },
        mostSearchCandidates, NodeStreamReader::defaultParallelism());
}

/// With a "/" in `text`, a record outside the folders that hold it matches only where the text
/// runs from the end of its folder into its path's last part, or by a name that is not that
/// last part, which has no "/": those records alone are decoded, without reading the others;
/// none past mostSearchCandidates of them.
std::optional<NodeRecordFile::KeptNodes>
spanningCandidates(const NodeRecordFile::Summary& summary, const RecordFolderIndex& folders,
                   const std::vector<std::uint8_t>& inMatchedFolder, const std::string& text) {
    const std::size_t lastSlash = text.rfind('/');
    std::vector<std::uint8_t> spanning;
    if (lastSlash + 1 < text.size())
        spanning =
            folders.recordsInFoldersEndingWith(std::string_view(text).substr(0, lastSlash + 1));
    std::vector<std::uint32_t> positions;
    for (std::size_t position = 0; position < spanning.size(); ++position) {
        if (spanning[position] != 0 && inMatchedFolder[position] == 0)
            positions.push_back(static_cast<std::uint32_t>(position));
    }
    for (const std::uint32_t position : folders.namedOtherwise()) {
        if (inMatchedFolder[position] == 0)
            positions.push_back(position);
    }
    std::ranges::sort(positions);
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.size() > mostSearchCandidates)
        return std::nullopt;
    NodeRecordFile::KeptNodes kept{positions, summary.records.nodesAt(positions)};
    if (kept.nodes.size() != kept.positions.size())
        return std::nullopt;
    return kept;
}

} // namespace

/// The records of the summary's file that hold the search text: those below a folder whose text
/// holds it, known by the folder alone, and those of the others that the screen lets through and
/// the decoded node then holds it; too many past mostSearchCandidates such decoded ones.
std::shared_ptr<const DefaultQueryEngine::SearchMatches>
DefaultQueryEngine::searchMatches(const NodeRecordFile::Summary& summary,
                                  const RecordFolderIndex* folders, const std::string& text) {
    auto matches = std::make_shared<SearchMatches>();
    matches->text = text;
    std::vector<std::uint8_t> inMatchedFolder;
    if (folders != nullptr && folders->recordCount() == summary.sizes.size())
        inMatchedFolder = folders->recordsInFoldersContaining(text);
    std::optional<NodeRecordFile::KeptNodes> kept =
        !inMatchedFolder.empty() && text.find('/') != std::string::npos
            ? spanningCandidates(summary, *folders, inMatchedFolder, text)
            : screenedCandidates(summary, inMatchedFolder, text);
    if (!kept) {
        matches->tooMany = true;
        return matches;
    }
    QuerySessionIndex::SearchMatches decodedMatch;
    if (!kept->nodes.empty())
        decodedMatch = *QuerySessionIndex(kept->nodes).positionsContaining(text);
    matches->positions = matchingPositions(inMatchedFolder, kept->positions, decodedMatch);
    return matches;
}

/// The page of a search in size order that the session's whole index gives, from the matches
/// alone: every node the order puts before the page's last match is at least as large as the
/// smallest of the leading matches, and an index of the matches at least that large, in file
/// order, orders them as the whole one does. None when too many matches are that large, or the
/// count of records the order holds through the first match after the page cannot be told so.
std::optional<LargestQueryResult>
DefaultQueryEngine::matchesPage(const NodeRecordFile::Summary& summary,
                                const SearchMatches& matches, const LargestQuery& request) {
    const NormalisedQuery query = normalised(request);
    LargestQueryResult result;
    result.scannedCandidates = std::ssize(summary.sizes);
    const auto sizeAt = [&summary](std::uint32_t position) {
        return std::max<std::int64_t>(summary.sizes[position], 0);
    };
    std::vector<std::uint32_t> admitted;
    for (const std::uint32_t position : matches.positions) {
        if (sizeAt(position) >= query.minimumSize &&
            admitsKind(query.type, summary.kinds[position]))
            admitted.push_back(position);
    }
    const auto wanted = static_cast<std::size_t>(query.offset + query.limit + 1);
    if (admitted.size() > wanted) {
        std::vector<std::int64_t> sizes;
        sizes.reserve(admitted.size());
        for (const std::uint32_t position : admitted)
            sizes.push_back(sizeAt(position));
        const auto nth = sizes.begin() + static_cast<std::ptrdiff_t>(wanted - 1);
        std::ranges::nth_element(sizes, nth, std::greater{});
        const std::int64_t smallest = *nth;
        std::erase_if(admitted,
                      [&](std::uint32_t position) { return sizeAt(position) < smallest; });
    }
    if (admitted.empty())
        return result;
    if (admitted.size() > mostLeadingSizeCandidates)
        return std::nullopt;
    std::vector<FileNode> nodes = summary.records.nodesAt(admitted);
    if (nodes.size() != admitted.size())
        return std::nullopt;
    QuerySessionIndex index(nodes);
    const PageWalk walk = walkPage(index, LargestSort::sizeDescending, query);
    if (walk.following) {
        const std::optional<std::int64_t> steps = stepsThroughInSizeOrder(
            summary, admitted[*walk.following], index.size(*walk.following));
        if (!steps)
            return std::nullopt;
        result.hasMore = true;
        result.nextOffset = query.offset + std::ssize(walk.page);
        result.scannedCandidates = *steps;
    }
    for (const Position position : walk.page)
        result.nodes.push_back(std::move(nodes[position]));
    return result;
}

namespace {

/// The nodes at the page's positions; a position the list no longer has is left out.
std::vector<FileNode> nodesAt(const std::vector<Position>& page, const NodeList& nodes) {
    std::vector<FileNode> result;
    if (!nodes)
        return result;
    result.reserve(page.size());
    for (const Position position : page) {
        if (position < nodes->size())
            result.push_back((*nodes)[position]);
    }
    return result;
}

} // namespace

DefaultQueryEngine::DefaultQueryEngine(IndexStoreType& store, int maxCachedSessions)
    : store_(store), maxCachedSessions_(std::max(maxCachedSessions, 1)) {}

DefaultQueryEngine::~DefaultQueryEngine() {
    // Stops the background builds and waits for them while the members they use are all still
    // there.
    const std::lock_guard lock(backgroundMutex_);
    backgroundBuilds_.clear();
}

std::vector<FileNode> DefaultQueryEngine::largestNodes(const UUID& sessionID,
                                                       const LargestQuery& query) {
    return largest(sessionID, query).nodes;
}

LargestQueryResult DefaultQueryEngine::largest(const UUID& sessionID, const LargestQuery& query) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t stopsSeen = backgroundStops();
    std::optional<LargestQueryResult> beforeIndex =
        leadingPageBeforeIndex(sessionID, query, stopsSeen);
    if (!beforeIndex)
        beforeIndex = searchBeforeIndex(sessionID, query, stopsSeen);
    if (beforeIndex) {
        beforeIndex->latencyMS =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        return std::move(*beforeIndex);
    }
    const NormalisedQuery normalisedQuery = normalised(query);
    const CacheLookup lookup = sessionIndex(sessionID);

    LargestQueryResult result{{}, false, std::nullopt, 0, 0, lookup.cacheHit};
    if (lookup.index) {
        const PageWalk walk = walkPage(*lookup.index->columns, query.sort, normalisedQuery);
        if (!walk.page.empty())
            result.nodes = pageNodes(sessionID, *lookup.index, walk.page);
        result.hasMore = walk.hasMore;
        result.scannedCandidates = walk.scannedCandidates;
        if (walk.hasMore)
            result.nextOffset = normalisedQuery.offset + std::ssize(walk.page);
    }
    result.latencyMS =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::optional<LargestQueryResult>
DefaultQueryEngine::leadingPageBeforeIndex(const UUID& sessionID, const LargestQuery& request,
                                           std::uint64_t stopsSeen) {
    const NormalisedQuery query = normalised(request);
    if (!isLeadingSizePage(query, request.sort))
        return std::nullopt;
    {
        const std::lock_guard lock(mutex_);
        if (indexesBySessionID_.contains(sessionID))
            return std::nullopt;
    }
    const std::shared_ptr<const NodeRecordFile::Summary> summary =
        nodeFileSummary(sessionID, stopsSeen);
    if (!summary)
        return std::nullopt;
    std::optional<LargestQueryResult> page = leadingSizePage(*summary, query);
    if (page)
        buildIndexInBackground(sessionID, stopsSeen);
    return page;
}

std::optional<LargestQueryResult> DefaultQueryEngine::searchBeforeIndex(const UUID& sessionID,
                                                                        const LargestQuery& request,
                                                                        std::uint64_t stopsSeen) {
    const NormalisedQuery query = normalised(request);
    if (query.searchText.empty() || request.sort != LargestSort::sizeDescending)
        return std::nullopt;
    try {
        const std::shared_ptr<const NodeRecordFile::Summary> summary =
            nodeFileSummary(sessionID, stopsSeen);
        if (!summary)
            return std::nullopt;
        std::shared_ptr<const SearchMatches> matches =
            latestSearchMatches(sessionID, query.searchText);
        if (!matches) {
            const std::shared_ptr<const RecordFolderIndex> folders =
                recordFolders(sessionID, *summary);
            matches = searchMatches(*summary, folders.get(), query.searchText);
            rememberSearchMatches(sessionID, matches);
        }
        std::optional<LargestQueryResult> page;
        if (!matches->tooMany)
            page = matchesPage(*summary, *matches, request);
        buildIndexInBackground(sessionID, stopsSeen);
        return page;
    } catch (const std::exception&) {
        // The index, read from the same file, meets the error again and tells it.
        return std::nullopt;
    }
}

std::shared_ptr<const NodeRecordFile::Summary>
DefaultQueryEngine::nodeFileSummary(const UUID& sessionID, std::uint64_t stopsSeen) {
    {
        const std::lock_guard lock(mutex_);
        if (indexesBySessionID_.contains(sessionID))
            return nullptr;
        if (const auto found = beforeIndexBySessionID_.find(sessionID);
            found != beforeIndexBySessionID_.end())
            return found->second.summary;
    }
    const std::optional<std::string> nodesFile = store_.nodesFileURL(sessionID);
    if (!nodesFile)
        return nullptr;
    std::optional<NodeRecordFile::Summary> summarised = indexableSummary(*nodesFile);
    if (!summarised)
        return nullptr;
    auto summary = std::make_shared<const NodeRecordFile::Summary>(std::move(*summarised));
    const std::lock_guard lock(mutex_);
    if (!indexesBySessionID_.contains(sessionID) && backgroundStops_ == stopsSeen)
        beforeIndexBySessionID_.try_emplace(sessionID, BeforeIndex{summary, nullptr, nullptr});
    return summary;
}

std::shared_ptr<const DefaultQueryEngine::SearchMatches>
DefaultQueryEngine::latestSearchMatches(const UUID& sessionID, const std::string& text) {
    const std::lock_guard lock(mutex_);
    const auto found = beforeIndexBySessionID_.find(sessionID);
    if (found == beforeIndexBySessionID_.end() || !found->second.latestSearch ||
        found->second.latestSearch->text != text)
        return nullptr;
    return found->second.latestSearch;
}

void DefaultQueryEngine::rememberSearchMatches(const UUID& sessionID,
                                               std::shared_ptr<const SearchMatches> matches) {
    const std::lock_guard lock(mutex_);
    if (const auto found = beforeIndexBySessionID_.find(sessionID);
        found != beforeIndexBySessionID_.end())
        found->second.latestSearch = std::move(matches);
}

std::shared_ptr<const RecordFolderIndex>
DefaultQueryEngine::recordFolders(const UUID& sessionID, const NodeRecordFile::Summary& summary) {
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = beforeIndexBySessionID_.find(sessionID);
            found != beforeIndexBySessionID_.end() && found->second.folders)
            return found->second.folders;
    }
    const std::optional<NodeRecordFile::RecordFolders> read =
        summary.records.recordFolders(NodeStreamReader::defaultParallelism());
    if (!read)
        return nullptr;
    auto folders = std::make_shared<const RecordFolderIndex>(*read);
    const std::lock_guard lock(mutex_);
    if (const auto found = beforeIndexBySessionID_.find(sessionID);
        found != beforeIndexBySessionID_.end())
        found->second.folders = folders;
    return folders;
}

void DefaultQueryEngine::buildIndexInBackground(const UUID& sessionID, std::uint64_t stopsSeen) {
    std::shared_ptr<Build> build;
    {
        const std::lock_guard lock(mutex_);
        // A request that began before a stop starts no build after it.
        if (indexesBySessionID_.contains(sessionID) || buildsBySessionID_.contains(sessionID) ||
            backgroundStops_ != stopsSeen)
            return;
        if (backgroundBuildsHeld_) {
            heldBackgroundSessionID_ = sessionID;
            return;
        }
        build = std::make_shared<Build>();
        buildsBySessionID_.emplace(sessionID, build);
    }
    // A newer session's index supersedes the one an older restore is building.
    stopBackgroundBuildsExcept(sessionID);
    const std::lock_guard lock(backgroundMutex_);
    std::erase_if(backgroundBuilds_,
                  [](const BackgroundBuild& background) { return background.finished->load(); });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    backgroundBuilds_.push_back(
        {std::jthread([this, sessionID, build, finished](const std::stop_token& stop) {
             // The index comes after the work that asked for it, a restore or a scan's
             // post-processing, which freed much on threads that the build does not use: given
             // back first, that memory is not held beside the index's columns.
             returnFreedMemory();
             try {
                 runBuild(sessionID, build, stop);
             } catch (...) {
                 // The next request that needs the index builds it again and meets the error.
             }
             *finished = true;
         }),
         sessionID, build, finished});
}

void DefaultQueryEngine::holdBackgroundBuilds(bool held) {
    std::optional<UUID> released;
    std::uint64_t stopsSeen = 0;
    {
        const std::lock_guard lock(mutex_);
        backgroundBuildsHeld_ = held;
        if (!held)
            released = std::exchange(heldBackgroundSessionID_, std::nullopt);
        stopsSeen = backgroundStops_;
    }
    if (released)
        buildIndexInBackground(*released, stopsSeen);
}

void DefaultQueryEngine::stopBackgroundBuilds() {
    stopBackgroundBuildsExcept(std::nullopt);
}

void DefaultQueryEngine::stopBackgroundBuildsExcept(const std::optional<UUID>& keptSessionID) {
    const std::lock_guard backgroundLock(backgroundMutex_);
    const std::lock_guard lock(mutex_);
    if (!keptSessionID) {
        ++backgroundStops_;
        heldBackgroundSessionID_.reset();
    }
    for (BackgroundBuild& background : backgroundBuilds_) {
        if (background.sessionID == keptSessionID)
            continue;
        background.thread.request_stop();
        // Whatever the build still gives is not cached; a request waiting for it gets it.
        std::erase_if(buildsBySessionID_,
                      [&](const auto& running) { return running.second == background.build; });
    }
    std::erase_if(beforeIndexBySessionID_,
                  [&](const auto& entry) { return entry.first != keptSessionID; });
}

void DefaultQueryEngine::invalidate(const std::optional<UUID>& sessionID) {
    const std::lock_guard lock(mutex_);
    if (!sessionID) {
        indexesBySessionID_.clear();
        buildsBySessionID_.clear();
        beforeIndexBySessionID_.clear();
        cacheLRU_.clear();
        return;
    }
    indexesBySessionID_.erase(*sessionID);
    buildsBySessionID_.erase(*sessionID);
    beforeIndexBySessionID_.erase(*sessionID);
    cacheLRU_.remove(*sessionID);
}

std::uint64_t DefaultQueryEngine::backgroundStops() const {
    const std::lock_guard lock(mutex_);
    return backgroundStops_;
}

std::vector<UUID> DefaultQueryEngine::cachedSessionIDs() const {
    const std::lock_guard lock(mutex_);
    return {cacheLRU_.begin(), cacheLRU_.end()};
}

DefaultQueryEngine::CacheLookup DefaultQueryEngine::sessionIndex(const UUID& sessionID) {
    for (;;) {
        CacheEntry entry = cacheEntry(sessionID);
        if (entry.cached)
            return {std::move(entry.cached), true};
        if (entry.ownsBuild)
            return {runBuild(sessionID, entry.build, {}), false};
        try {
            return {entry.build->result.get(), false};
        } catch (const BuildStopped&) {
            // The background build was stopped before it ended: the request builds the index.
        }
    }
}

DefaultQueryEngine::SessionIndexPointer
DefaultQueryEngine::runBuild(const UUID& sessionID, const std::shared_ptr<Build>& build,
                             const std::stop_token& stop) {
    SessionIndexPointer index;
    try {
        index = buildIndex(sessionID, stop);
    } catch (...) {
        finishBuild(sessionID, build, nullptr);
        build->promise.set_exception(std::current_exception());
        throw;
    }
    finishBuild(sessionID, build, index);
    build->promise.set_value(index);
    return index;
}

DefaultQueryEngine::CacheEntry DefaultQueryEngine::cacheEntry(const UUID& sessionID) {
    const std::lock_guard lock(mutex_);
    if (const auto found = indexesBySessionID_.find(sessionID);
        found != indexesBySessionID_.end()) {
        touchCacheLRU(sessionID);
        return {found->second, nullptr, false};
    }
    if (const auto running = buildsBySessionID_.find(sessionID);
        running != buildsBySessionID_.end())
        return {nullptr, running->second, false};
    auto build = std::make_shared<Build>();
    buildsBySessionID_.emplace(sessionID, build);
    return {nullptr, std::move(build), true};
}

void DefaultQueryEngine::finishBuild(const UUID& sessionID, const std::shared_ptr<Build>& build,
                                     const SessionIndexPointer& index) {
    const std::lock_guard lock(mutex_);
    const auto running = buildsBySessionID_.find(sessionID);
    if (running == buildsBySessionID_.end() || running->second != build)
        return;
    buildsBySessionID_.erase(running);
    if (!index)
        return;
    beforeIndexBySessionID_.erase(sessionID);
    indexesBySessionID_[sessionID] = index;
    touchCacheLRU(sessionID);
    evictCacheBeyondLimit();
}

DefaultQueryEngine::SessionIndexPointer
DefaultQueryEngine::buildIndex(const UUID& sessionID, const std::stop_token& stop) {
    if (const std::optional<std::string> nodesFile = store_.nodesFileURL(sessionID)) {
        if (auto indexed = indexOfNodeFile(*nodesFile, stop))
            return std::make_shared<const SessionIndex>(
                SessionIndex{std::move(indexed->first), std::move(indexed->second)});
    }
    if (stop.stop_requested())
        throw BuildStopped{};
    const NodeList nodes = store_.nodes(sessionID);
    if (!nodes || nodes->empty() || nodes->size() > QuerySessionIndex::maximumNodeCount)
        return nullptr;
    return std::make_shared<const SessionIndex>(
        SessionIndex{std::make_shared<QuerySessionIndex>(*nodes), nullptr});
}

std::vector<FileNode> DefaultQueryEngine::pageNodes(const UUID& sessionID,
                                                    const SessionIndex& index,
                                                    const std::vector<Position>& page) {
    if (!index.records)
        return nodesAt(page, store_.nodes(sessionID));
    try {
        return index.records->nodesAt(page);
    } catch (const std::exception&) {
        // The file the index was read from and is held open no longer reads: the page's nodes
        // are gone, as positions a shorter list no longer has are.
        return {};
    }
}

void DefaultQueryEngine::touchCacheLRU(const UUID& sessionID) {
    cacheLRU_.remove(sessionID);
    cacheLRU_.push_back(sessionID);
}

void DefaultQueryEngine::evictCacheBeyondLimit() {
    while (std::ssize(cacheLRU_) > maxCachedSessions_) {
        indexesBySessionID_.erase(cacheLRU_.front());
        cacheLRU_.pop_front();
    }
}

std::vector<FileNode> withNodesInPageOrder(std::vector<FileNode> page,
                                           const std::vector<FileNode>& more,
                                           const LargestQuery& query, bool endsTheList) {
    if (more.empty())
        return page;
    // An index of the rows and the nodes together orders and filters them as the session's
    // index does its own.
    std::vector<FileNode> all = page;
    all.insert(all.end(), more.begin(), more.end());
    QuerySessionIndex index(all);
    const NormalisedQuery normalisedQuery = normalised(query);
    const Filter filter(index, normalisedQuery);
    std::vector<std::size_t> rank(all.size());
    const std::shared_ptr<const QuerySessionIndex::SortOrder> order = index.sortOrder(query.sort);
    for (std::size_t step = 0; step < order->size(); ++step)
        rank[(*order)[step]] = step;

    std::vector<Position> merged(page.size());
    std::iota(merged.begin(), merged.end(), Position{0});
    std::unordered_set<std::string_view> listed;
    for (const FileNode& row : page)
        listed.insert(row.path);
    for (Position position = static_cast<Position>(page.size()); position < all.size();
         ++position) {
        if (!filter.admits(position) || !listed.insert(all[position].path).second)
            continue;
        const auto before =
            std::ranges::find_if(merged, [&](Position row) { return rank[row] > rank[position]; });
        if (before != merged.end() || endsTheList)
            merged.insert(before, position);
    }
    std::vector<FileNode> nodes;
    nodes.reserve(merged.size());
    for (const Position position : merged)
        nodes.push_back(std::move(all[position]));
    return nodes;
}

} // namespace kelvane
