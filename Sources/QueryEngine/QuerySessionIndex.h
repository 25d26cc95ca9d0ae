#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/LargestSort.h"
#include "Support/HugePageAllocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The column index of one session's node list: position i of every column describes node i of
/// the list it was built from. Names and paths are lower-cased once here, so a request does no
/// case mapping. The columns never change; the three sort orders are built on first use. Large
/// columns live on huge pages: first touches of ordinary pages dominate the cost of building an
/// index of a million nodes. The index keeps no node: it is filled chunk by chunk, so a session's
/// decoded records need never be held whole.
class QuerySessionIndex {
public:
    using Position = std::uint32_t;
    using SortOrder = HugePageVector<Position>;
    using NodeChunkSink = std::function<void(std::span<const FileNode>)>;
    /// Hands every node of the list to the sink, a chunk at a time, in list order.
    using NodeChunks = std::function<void(const NodeChunkSink&)>;

    /// The largest node list an index can describe.
    static constexpr std::size_t maximumNodeCount = UINT32_MAX;

    /// How much room to take at once: columns that outgrow it are copied as they grow. Room
    /// taken and not filled costs address space only.
    struct Reservation {
        std::size_t nodeCount = 0;
        std::size_t textBytes = 0;
    };

    /// `nodes` must hold between 1 and maximumNodeCount nodes.
    explicit QuerySessionIndex(std::span<const FileNode> nodes);
    /// The index of the nodes `chunks` hands over, which must be between 1 and maximumNodeCount.
    QuerySessionIndex(const NodeChunks& chunks, Reservation reservation);

    std::size_t nodeCount() const { return sizes_.size(); }
    std::string_view lowercasedName(Position position) const { return names_.at(position); }
    std::string_view lowercasedPath(Position position) const { return paths().at(position); }
    /// The node's size, 0 for a negative one.
    std::int64_t size(Position position) const { return sizes_[position]; }
    FileNodeKind kind(Position position) const { return kinds_[position]; }
    /// Seconds since the reference date; minus infinity for a node without a date.
    double modifiedDate(Position position) const { return modifiedDates_[position]; }

    using SearchMatches = std::vector<std::uint8_t>;
    /// For each position, 1 when the lower-cased name or path contains `text`, else 0. `text`
    /// must not be empty. The answer for the latest text is kept, since the next pages of a
    /// search and a search applied again ask for it once more. May be called from any thread.
    std::shared_ptr<const SearchMatches> positionsContaining(std::string_view text) const;

    /// The permutation of every position in the order of `sort`; built once, shared afterwards.
    /// May be called from any thread.
    std::shared_ptr<const SortOrder> sortOrder(LargestSort sort);
    /// Whether `sortOrder(sort)` was built already. May be called from any thread.
    bool hasSortOrder(LargestSort sort);

    struct LeadingPositions {
        /// The first admitted positions in the order, at most as many as asked for.
        std::vector<Position> positions;
        /// When as many as asked for were found: how many positions, admitted or not, the order
        /// holds up to the last of them and with it; else 0.
        std::size_t stepsThroughLast = 0;
    };
    /// The first `count` positions that `admits` lets through, in the order of `sort`, without
    /// the whole order: for a short page before the order is built. May be called from any
    /// thread.
    LeadingPositions leadingPositions(LargestSort sort, std::size_t count,
                                      const std::function<bool(Position)>& admits) const;

    /// One position with the first keys of its sort, so that most comparisons read only this.
    struct SortEntry {
        std::uint64_t first;
        std::uint64_t second;
        std::uint64_t third;
        Position position;
    };

private:
    /// Texts kept end to end in one buffer, so a million of them cost two allocations.
    class TextColumn {
    public:
        void reserve(Reservation reservation);
        /// Appends the full lower-case mapping of each node's `member`, in node order.
        void append(std::span<const FileNode> nodes, std::string FileNode::*member);
        /// The text is well-formed NFC, so its bytes order it canonically.
        bool isBytewise(Position position) const { return bytewise_[position] != 0; }
        std::size_t count() const { return ends_.size(); }
        std::string_view at(Position position) const;
        /// Sets `marks[i]` to 1 for every text i that contains `text`, in one pass over the buffer.
        void markContaining(std::string_view text, std::vector<std::uint8_t>& marks) const;

    private:
        struct Lowered {
            std::string text;
            bool bytewise = true;
        };
        static Lowered lowered(std::string_view text);
        void appendLowered(std::string_view text);

        HugePageString bytes_;
        HugePageVector<std::uint64_t> ends_;
        HugePageVector<std::uint8_t> bytewise_;
        /// The folder part of the latest path that had one, up to its last "/", and its mapping.
        std::string latestFolder_;
        Lowered latestLoweredFolder_;
    };

    const TextColumn& paths() const { return paths_; }
    void reserve(Reservation reservation);
    void append(std::span<const FileNode> nodes);
    void appendNameKeys(std::size_t from);
    void appendAttributes(std::span<const FileNode> nodes);
    int compareNames(Position a, Position b) const;
    int comparePaths(Position a, Position b) const;
    SortEntry sortEntry(LargestSort sort, Position position) const;
    bool precedes(LargestSort sort, const SortEntry& a, const SortEntry& b) const;
    SortOrder buildSortOrder(LargestSort sort) const;

    TextColumn names_;
    TextColumn paths_;
    HugePageVector<std::int64_t> sizes_;
    HugePageVector<FileNodeKind> kinds_;
    HugePageVector<double> modifiedDates_;
    /// The first sixteen bytes of each name's canonical (NFC) form as two big-endian numbers:
    /// ordering these orders the names as far as those bytes tell.
    HugePageVector<std::array<std::uint64_t, 2>> namePrefixKeys_;

    SearchMatches markPositionsContaining(std::string_view text) const;

    mutable std::mutex searchMutex_;
    mutable std::string latestSearchText_;
    mutable std::shared_ptr<const SearchMatches> latestSearchMatches_;
    std::mutex sortMutex_;
    std::array<std::shared_ptr<const SortOrder>, 3> sortOrders_;
};

} // namespace kelvane
