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
/// case mapping. A path is kept as its folder, each folder's text once, and its last part, which
/// is the node's name but for rare nodes: paths repeat their folders, and the full texts of a
/// million of them would be the largest part of the index. The columns never change; the three sort
/// orders are built on first use. Large columns live on huge pages: first touches of ordinary pages
/// dominate the cost of building an index of a million nodes. The index keeps no node: it is filled
/// chunk by chunk, so a session's decoded records need never be held whole.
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
    std::string lowercasedPath(Position position) const { return paths_.at(position, names_); }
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
    /// How many positions the order of `sort` holds up to `position` and with it, without the
    /// whole order. May be called from any thread.
    std::size_t stepsThrough(LargestSort sort, Position position) const;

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
        /// Appends a text mapped already; `bytewise` as isBytewise tells.
        void push(std::string_view loweredText, bool bytewise);
        /// The text is well-formed NFC, so its bytes order it canonically.
        bool isBytewise(Position position) const { return bytewise_[position] != 0; }
        std::size_t count() const { return ends_.size(); }
        std::string_view at(Position position) const;
        /// Sets `marks[i]` to 1 for every text i that contains `text`, in one pass over the buffer.
        void markContaining(std::string_view text, std::vector<std::uint8_t>& marks) const;

    private:
        HugePageString bytes_;
        HugePageVector<std::uint64_t> ends_;
        HugePageVector<std::uint8_t> bytewise_;
    };

    /// Lower-cased paths as folder and last part. A folder's text, up to and with its last "/",
    /// is kept once for the items that follow one another in it; a last part that is the node's
    /// name is read from the names' column.
    class PathColumn {
    public:
        void reserve(Reservation reservation);
        void append(std::span<const FileNode> nodes);
        /// The lower-cased path, given the column of the same nodes' names.
        std::string at(Position position, const TextColumn& names) const;
        int compare(Position a, Position b, const TextColumn& names) const;
        /// Sets `marks[i]` to 1 for every path i that contains `text`. `marks` must hold the
        /// names' matches already, which the last parts read from the names share.
        void markContaining(std::string_view text, const TextColumn& names,
                            std::vector<std::uint8_t>& marks) const;

    private:
        struct Parts {
            std::string_view folder;
            std::string_view last;
            bool bytewise = true;
        };
        /// A last part that is not the node's name.
        struct OwnLast {
            Position position;
            std::string text;
            bool bytewise;
        };
        Parts parts(Position position, const TextColumn& names) const;
        const OwnLast* ownLast(Position position) const;
        void appendPath(const FileNode& node);
        std::uint32_t folderIndex(std::string_view folder);
        /// Marks the paths that `text` spans from folder into last part; for a text with "/".
        void markSpanning(std::string_view text, const TextColumn& names,
                          std::vector<std::uint8_t>& marks) const;

        TextColumn folders_;
        HugePageVector<std::uint32_t> folderOf_;
        /// In position order.
        std::vector<OwnLast> ownLasts_;
        /// The folder part of the latest path, as the node has it.
        std::string latestFolder_;
    };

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
    PathColumn paths_;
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
