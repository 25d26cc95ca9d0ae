#pragma once

#include "DomainModels/FileNode.h"
#include "IndexStore/AggregateResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// Sums a finished scan's nodes by category, extension, containing folder and owner, and counts
/// files into four size buckets. Fed one node at a time; `makeResult` may be taken at any moment
/// and changes nothing, so one can take intermediate results and go on adding. The result does
/// not depend on the order the nodes came in.
///
/// Every node counts, whatever its kind or flags, with its size raised to 0 if negative; a
/// directory counts under "(dir)" and stays out of the histogram. Totals saturate at the largest
/// 64-bit value instead of overflowing.
///
/// A plain value: copies are independent. One thread at a time.
class StreamingAggregator {
public:
    static constexpr std::size_t categoryLimit = 50;
    static constexpr std::size_t extensionLimit = 100;
    static constexpr std::size_t folderLimit = 100;
    static constexpr std::size_t ownerLimit = 50;
    static constexpr std::array<std::string_view, 4> histogramLabels{"0-10MB", "10-100MB",
                                                                     "100MB-1GB", "1GB+"};

    /// `homePath` is the current user's home folder (HomeDirectory::current().path() in the
    /// application), taken as given; it decides which paths are owned by "user".
    explicit StreamingAggregator(std::string homePath);

    void add(const FileNode& node);
    AggregateResult makeResult() const;

    const std::string& homePath() const { return homePath_; }

    /// "Apps", "Dev", "Media", "System" or "Other" for a node at `path`.
    static std::string_view category(std::string_view path);
    /// The standardised path of the folder that holds `path`; "/" for "/" itself.
    static std::string folderKey(std::string_view path);
    /// "user" or "system".
    std::string_view owner(std::string_view path) const;
    /// Index into `histogramLabels` for a node of `sizeInBytes`; negative sizes go to 0.
    static std::size_t histogramBucket(std::int64_t sizeInBytes);

private:
    struct Totals {
        std::int64_t bytes = 0;
        std::int64_t items = 0;
        void count(std::int64_t size);
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using KeyedTotals = std::unordered_map<std::string, Totals, KeyHash, std::equal_to<>>;
    enum class Category { apps, dev, media, system, other };
    enum class Owner { user, system };

    static Category categoryOfStandardized(std::string_view standardized, std::string& scratch);
    Owner ownerOfStandardized(std::string_view standardized) const;
    static void count(KeyedTotals& table, std::string_view key, std::int64_t size);

    std::array<Totals, 5> categories_;
    KeyedTotals extensions_;
    KeyedTotals folders_;
    std::array<Totals, 2> owners_;
    std::array<Totals, 4> histogram_;
    std::string homePath_;
    std::string homePrefix_;
    // Reused from node to node so that counting a node whose keys are known allocates nothing.
    std::string standardizedScratch_;
    std::string lowerScratch_;
    std::string extensionScratch_;
};

/// All `nodes` counted in order by a new aggregator.
AggregateResult aggregateNodes(const std::vector<FileNode>& nodes, std::string homePath);

/// The nodes of the node file at `path` (a JSON array of FileNode, as NodeStreamWriter writes
/// it) counted by a new aggregator, read in chunks of 8192 so that only a few chunks are held
/// decoded at a time. Throws FileSystemError when the file cannot be read and JsonDecodingError
/// when its content is not such an array; nothing is returned then.
AggregateResult aggregateNodesFile(const std::string& path, std::string homePath);

} // namespace kelvane
