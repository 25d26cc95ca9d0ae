/*
 * Reduces a stream of file nodes to ranked totals. Each node's path is brought to standard form
 * once, and that form decides its category, folder and owner, while the extension key is made from
 * the path as it came. Category, owner and size go to fixed arrays indexed by enum or bucket;
 * extensions and folders go to hash tables that grow with the keys met. A result is made by
 * turning those totals into rows, ranking them by bytes and copying the leading ones out, which
 * leaves the totals as they were.
 */
#include "IndexStore/StreamingAggregator.h"

#include "IndexStore/ExtensionKey.h"
#include "NodeStream/NodeStreamReader.h"
#include "Support/Paths.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <limits>

namespace kelvane {
namespace {

// Indexed by the numeric value of Category, as categoryRisks is, so the enum and both arrays must
// keep the same order: Category::media is 2 and gives "Media" and "safe".
constexpr std::array<std::string_view, 5> categoryKeys{"Apps", "Dev", "Media", "System", "Other"};
constexpr std::array<std::string_view, 5> categoryRisks{"unknown", "caution", "safe", "caution",
                                                        "safe"};
// Indexed by Owner in the same way: user is 0, system is 1.
constexpr std::array<std::string_view, 2> ownerKeys{"user", "system"};
constexpr std::array<std::string_view, 2> ownerRisks{"safe", "caution"};

constexpr std::string_view appsMarker = "/applications/";
// Compared with lowercased paths, so they must be lower case. Those without a closing slash also
// match longer names: "/.npm" finds "/.npmrc".
constexpr std::array<std::string_view, 5> devMarkers{"/library/developer/", "/.npm", "/.gradle",
                                                     "/.cargo", "/xcode/"};
constexpr std::array<std::string_view, 11> mediaExtensions{
    "mp4", "mov", "mkv", "jpg", "jpeg", "png", "heic", "mp3", "wav", "aiff", "flac"};
constexpr std::array<std::string_view, 5> systemPrefixes{"/system/", "/private/", "/usr/", "/bin/",
                                                         "/sbin/"};

// Limits in units of 1,048,576 bytes, so the first is 10,485,760.
constexpr std::int64_t tenMegabytes = 10 * 1'048'576LL;
constexpr std::int64_t hundredMegabytes = 100 * 1'048'576LL;
constexpr std::int64_t oneGigabyte = 1024 * 1'048'576LL;

// lower keeps its capacity from call to call, so an ASCII path that fits is lowercased without an
// allocation.
void assignLowercased(std::string& lower, std::string_view text) {
    if (unicode::isASCII(text)) {
        lower.resize(text.size());
        std::transform(text.begin(), text.end(), lower.begin(), unicode::asciiLowercased);
    } else {
        lower = unicode::lowercased(text);
    }
}

enum class MarkerMatch { none, apps, dev };

// Every marker begins with "/", so one pass over the path compares them only where a slash
// stands. Apps wins wherever it appears, as its rule comes first.
MarkerMatch slashMarkerMatch(std::string_view lower) {
    // A dev marker doesn't end the search, because an apps marker may still follow:
    // "/a/.cargo/applications/b" is apps.
    bool foundDev = false;
    for (std::size_t index = 0; index < lower.size(); ++index) {
        if (lower[index] != '/') {
            continue;
        }
        const std::string_view rest = lower.substr(index);
        if (rest.starts_with(appsMarker)) {
            return MarkerMatch::apps;
        }
        foundDev = foundDev || std::any_of(devMarkers.begin(), devMarkers.end(),
                                           [rest](std::string_view marker) {
                                               return rest.starts_with(marker);
                                           });
    }
    return foundDev ? MarkerMatch::dev : MarkerMatch::none;
}

template <std::size_t N>
bool startsWithAny(std::string_view text, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [text](std::string_view prefix) { return text.starts_with(prefix); });
}

// The result views either path or scratch, so it holds until that one is changed or destroyed.
std::string_view standardized(std::string_view path, std::string& scratch) {
    if (isStandardizedAbsolutePath(path)) {
        return path;
    }
    scratch = standardizedFilePath(path);
    return scratch;
}

// Keys order by the scalar values of their composed forms; canonically equivalent keys that
// differ in bytes are distinct rows and fall back to byte order, so the order stays total.
bool keyPrecedes(std::string_view a, std::string_view b) {
    // ASCII text is its own composed form and one byte is one scalar, so plain byte order gives
    // the same answer without the costlier comparison.
    if (unicode::isASCII(a) && unicode::isASCII(b)) {
        return a < b;
    }
    const auto order = unicode::compareCanonical(a, b);
    return order != 0 ? order < 0 : a < b;
}

// key views a constant or a key inside a hash table, so rows must be turned into AggregatedItem
// before the table changes.
struct Row {
    std::string_view key;
    std::int64_t bytes;
    std::int64_t items;
    std::string_view risk;
};

// Larger totals come first, ties go by key. Keys are unique within a table, so the ranking doesn't
// depend on the hash table's iteration order.
bool rowPrecedes(const Row& a, const Row& b) {
    if (a.bytes != b.bytes) {
        return a.bytes > b.bytes;
    }
    return keyPrecedes(a.key, b.key);
}

std::vector<AggregatedItem> topItems(std::vector<Row> rows, std::size_t limit) {
    const std::size_t kept = std::min(limit, rows.size());
    // Sorts just the rows that are kept; those past them stay in no particular order and are
    // dropped.
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(),
                      rowPrecedes);
    std::vector<AggregatedItem> items;
    items.reserve(kept);
    for (std::size_t index = 0; index < kept; ++index) {
        const Row& row = rows[index];
        items.push_back({std::string(row.key), std::max<std::int64_t>(row.bytes, 0),
                         std::max<std::int64_t>(row.items, 0), std::string(row.risk)});
    }
    return items;
}

template <typename Totals, std::size_t N>
std::vector<Row> fixedKeyRows(const std::array<Totals, N>& totals,
                              const std::array<std::string_view, N>& keys,
                              const std::array<std::string_view, N>& risks) {
    std::vector<Row> rows;
    for (std::size_t index = 0; index < N; ++index) {
        // Tests items, not bytes, so a category that holds nothing but empty files still gets its
        // row.
        if (totals[index].items > 0) {
            rows.push_back({keys[index], totals[index].bytes, totals[index].items, risks[index]});
        }
    }
    return rows;
}

template <typename Table>
std::vector<Row> tableRows(const Table& table) {
    std::vector<Row> rows;
    rows.reserve(table.size());
    for (const auto& [key, totals] : table) {
        rows.push_back({key, totals.bytes, totals.items, "safe"});
    }
    return rows;
}

} // namespace

void StreamingAggregator::Totals::count(std::int64_t size) {
    bytes = saturatingSum(bytes, size);
    items = saturatingSum(items, 1);
}

// homePrefix_ is built from the member, not the moved-from argument, which works because homePath_
// is declared first. Its closing slash keeps "/home/anna" from counting as inside "/home/ann".
StreamingAggregator::StreamingAggregator(std::string homePath)
    : homePath_(std::move(homePath)), homePrefix_(homePath_ + "/") {}

void StreamingAggregator::add(const FileNode& node) {
    const std::int64_t counted = std::max<std::int64_t>(node.sizeInBytes, 0);
    // path may view standardizedScratch_, so nothing may write to that buffer until the owner has
    // been counted; lowercasing therefore needs a buffer of its own.
    const std::string_view path = standardized(node.path, standardizedScratch_);

    categories_[static_cast<std::size_t>(categoryOfStandardized(path, lowerScratch_))].count(
        counted);
    assignExtensionKey(extensionScratch_, node.path, node.kind);
    count(extensions_, extensionScratch_, counted);
    count(folders_, parentPath(path), counted);
    owners_[static_cast<std::size_t>(ownerOfStandardized(path))].count(counted);
    if (node.kind != FileNodeKind::directory) {
        histogram_[histogramBucket(node.sizeInBytes)].count(counted);
    }
}

void StreamingAggregator::count(KeyedTotals& table, std::string_view key, std::int64_t size) {
    // KeyHash and equal_to<> let the lookup take the view directly; a string is built the first
    // time a key is met.
    auto found = table.find(key);
    if (found == table.end()) {
        found = table.emplace(std::string(key), Totals{}).first;
    }
    found->second.count(size);
}

AggregateResult StreamingAggregator::makeResult() const {
    AggregateResult result;
    result.categories =
        topItems(fixedKeyRows(categories_, categoryKeys, categoryRisks), categoryLimit);
    result.extensions = topItems(tableRows(extensions_), extensionLimit);
    result.folders = topItems(tableRows(folders_), folderLimit);
    result.owners = topItems(fixedKeyRows(owners_, ownerKeys, ownerRisks), ownerLimit);
    result.histogram.reserve(histogramLabels.size());
    // Every bucket is listed in label order, even an empty one, and the item count comes before
    // the bytes, the reverse of the ranked rows.
    for (std::size_t index = 0; index < histogramLabels.size(); ++index) {
        result.histogram.push_back({std::string(histogramLabels[index]), histogram_[index].items,
                                    histogram_[index].bytes});
    }
    return result;
}

// The order of the tests decides, as the first match wins: "/usr/share/a.png" is media, not
// system, and "/Users/a/Xcode/a.png" is dev, not media.
StreamingAggregator::Category
StreamingAggregator::categoryOfStandardized(std::string_view standardizedPath,
                                            std::string& scratch) {
    assignLowercased(scratch, standardizedPath);
    const std::string_view lower = scratch;
    const MarkerMatch markers = slashMarkerMatch(lower);
    // The suffix finds a bundle outside any applications folder; a file inside such a bundle is
    // judged by its own path.
    if (lower.ends_with(".app") || markers == MarkerMatch::apps) {
        return Category::apps;
    }
    if (markers == MarkerMatch::dev) {
        return Category::dev;
    }
    const std::string_view extension = pathExtension(lower);
    if (std::find(mediaExtensions.begin(), mediaExtensions.end(), extension) !=
        mediaExtensions.end()) {
        return Category::media;
    }
    // The prefixes have something before their closing slash, so the root needs a test of its own.
    if (lower == "/" || startsWithAny(lower, systemPrefixes)) {
        return Category::system;
    }
    return Category::other;
}

// Compares the path with its case kept, unlike the category. Anything below "/Users/" counts as
// the user's, whichever home folder was given.
StreamingAggregator::Owner
StreamingAggregator::ownerOfStandardized(std::string_view standardizedPath) const {
    const bool ownedByUser = standardizedPath == homePath_ ||
                             standardizedPath.starts_with(homePrefix_) ||
                             standardizedPath.starts_with("/Users/");
    return ownedByUser ? Owner::user : Owner::system;
}

// Works on local buffers, so it needs no aggregator; the returned view refers to a constant key
// and outlives them.
std::string_view StreamingAggregator::category(std::string_view path) {
    std::string standardizedStorage;
    std::string lower;
    return categoryKeys[static_cast<std::size_t>(
        categoryOfStandardized(standardized(path, standardizedStorage), lower))];
}

std::string StreamingAggregator::folderKey(std::string_view path) {
    std::string standardizedStorage;
    // Copied because the view may point into the local buffer.
    return std::string(parentPath(standardized(path, standardizedStorage)));
}

std::string_view StreamingAggregator::owner(std::string_view path) const {
    std::string standardizedStorage;
    return ownerKeys[static_cast<std::size_t>(
        ownerOfStandardized(standardized(path, standardizedStorage)))];
}

// Each limit belongs to the bucket it opens: 10,485,759 bytes give 0 and 10,485,760 give 1.
std::size_t StreamingAggregator::histogramBucket(std::int64_t sizeInBytes) {
    if (sizeInBytes < tenMegabytes) {
        return 0;
    }
    if (sizeInBytes < hundredMegabytes) {
        return 1;
    }
    return sizeInBytes < oneGigabyte ? 2 : 3;
}

AggregateResult aggregateNodes(const std::vector<FileNode>& nodes, std::string homePath) {
    StreamingAggregator aggregator(std::move(homePath));
    for (const FileNode& node : nodes) {
        aggregator.add(node);
    }
    return aggregator.makeResult();
}

AggregateResult aggregateNodesFile(const std::string& path, std::string homePath) {
    StreamingAggregator aggregator(std::move(homePath));
    // The callback fills the local aggregator by reference and add reuses its buffers, so chunks
    // must arrive one at a time and all before readNodes returns.
    NodeStreamReader::readNodes(path, NodeStreamReader::defaultChunkSize,
                                [&aggregator](std::vector<FileNode> nodes) {
                                    for (const FileNode& node : nodes) {
                                        aggregator.add(node);
                                    }
                                });
    return aggregator.makeResult();
}

} // namespace kelvane
