/*
 * Keeps a session's nodes as columns indexed by position and answers sorting and substring search
 * from them. The constructors fill the columns, lower-casing the texts; each path is split into a
 * folder shared by neighbouring items and a last part usually borrowed from the name column.
 * Sorting compares small numeric entries first and goes back to the texts only on ties. Full
 * orders and the latest search are cached, each under its own mutex, while the columns themselves
 * are read without a lock. `leadingPositions` finds the start of an order without building all of
 * it.
 */
#include "QueryEngine/QuerySessionIndex.h"

#include "Support/Unicode.h"

#include <string.h>

#include <algorithm>
#include <bit>
#include <exception>
#include <functional>
#include <limits>
#include <thread>

namespace kelvane {
namespace {

/// Runs every task, the first on the calling thread and each other one on a thread of its
/// own; returns when all have ended, rethrowing the first error any of them threw.
void runConcurrently(const std::vector<std::function<void()>>& tasks) {
    // One slot per task, so the threads store their errors without a lock. It is declared outside
    // the block below because the threads write to it until they are joined.
    std::vector<std::exception_ptr> errors(tasks.size());
    const auto run = [&](std::size_t index) {
        try {
            tasks[index]();
        } catch (...) {
            // An exception that left a thread's function would end the process, so it is carried
            // over to the caller.
            errors[index] = std::current_exception();
        }
    };
    {
        // A `jthread` joins when destroyed, so leaving this block waits for every thread, even if
        // starting a later one throws.
        std::vector<std::jthread> threads;
        for (std::size_t index = 1; index < tasks.size(); ++index)
            threads.emplace_back(run, index);
        // Runs without a check, so the list must hold at least one task.
        run(0);
    }
    // Among several errors the one with the lowest task index is thrown, whichever came first in
    // time.
    for (const std::exception_ptr& error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

/// The first sixteen bytes of `text` as two big-endian numbers, zero-padded: they order as the
/// texts' byte prefixes do.
std::array<std::uint64_t, 2> prefixKey(std::string_view text) {
    std::array<std::uint64_t, 2> key{0, 0};
    for (std::size_t index = 0; index < 16; ++index) {
        // Through `unsigned char`, since a negative `char` would spread its sign over the whole
        // key. The text "ab" gives 0x6162000000000000 and 0. Padding makes "a" and "a" followed by
        // a zero byte alike, so equal keys do not prove equal texts.
        const auto byte = index < text.size() ? static_cast<unsigned char>(text[index]) : 0U;
        key[index / 8] = (key[index / 8] << 8) | byte;
    }
    return key;
}

/// A canonically ordered text's prefix key; for a text that is not well-formed NFC, the key of
/// the NFC form it reads as.
std::array<std::uint64_t, 2> canonicalPrefixKey(std::string_view text, bool bytewise) {
    if (bytewise)
        return prefixKey(text);
    return prefixKey(unicode::nfc(unicode::displayText(text)));
}

/// Numbers that order as the dates do, equal dates giving equal numbers.
std::uint64_t orderedDateKey(double seconds) {
    // Both zeros compare equal but differ in their sign bit, so -0.0 is turned into 0.0 first.
    const auto bits = std::bit_cast<std::uint64_t>(seconds == 0 ? 0.0 : seconds);
    constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
    // Negative doubles grow in bits as they fall in value, so all their bits are flipped; the
    // others get the top bit and land above them. So -2.0 gives 0x3FFFFFFFFFFFFFFF, -1.0 gives
    // 0x400FFFFFFFFFFFFF and 1.0 gives 0xBFF0000000000000.
    return (bits & signBit) != 0 ? ~bits : bits | signBit;
}

// Turns a larger size into a smaller key, so ascending keys list the largest first. The size must
// not be negative: the cast would make it huge and rank it ahead of all real sizes.
std::uint64_t largerFirstKey(std::int64_t size) {
    return std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(size);
}

int threeWay(std::uint64_t a, std::uint64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int sign(int order) {
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Byte order stands in for canonical order only when both texts are well-formed NFC; a single one
// that is not sends the pair to the slower comparison.
int compareTexts(std::string_view a, bool aBytewise, std::string_view b, bool bBytewise) {
    if (aBytewise && bBytewise)
        return sign(a.compare(b));
    const auto order = unicode::compareCanonical(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

using SortEntry = QuerySessionIndex::SortEntry;
using SortEntries = HugePageVector<SortEntry>;

/// Sorts quarters of a large list on threads of their own, then merges them.
template <typename Less>
void parallelSort(SortEntries& entries, Less less) {
    constexpr std::size_t parallelFrom = 65'536;
    if (entries.size() < parallelFrom) {
        std::sort(entries.begin(), entries.end(), less);
        return;
    }
    // Five bounds enclose four parts, and the last part takes what the rounding leaves: 100,001
    // entries are cut at 25,000, 50,000 and 75,000. `less` is called from several threads at once,
    // so it may only read shared state.
    std::array<SortEntries::iterator, 5> bounds;
    for (std::size_t part = 0; part < bounds.size(); ++part)
        bounds[part] = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() * part / 4);
    const auto sortPart = [&](std::size_t part) {
        return [&, part] { std::sort(bounds[part], bounds[part + 1], less); };
    };
    runConcurrently({sortPart(0), sortPart(1), sortPart(2), sortPart(3)});
    // The two halves do not overlap, so they can be merged side by side; the last merge needs both
    // and runs alone.
    runConcurrently({
        [&] { std::inplace_merge(bounds[0], bounds[1], bounds[2], less); },
        [&] { std::inplace_merge(bounds[2], bounds[3], bounds[4], less); },
    });
    std::inplace_merge(bounds[0], bounds[2], bounds[4], less);
}

// A lower-cased text; `bytewise` tells that comparing its plain bytes gives the canonical order.
struct Lowered {
    std::string text;
    bool bytewise = true;
};

/// The full lower-case mapping of `text` and whether the mapping is well-formed NFC.
Lowered lowered(std::string_view text) {
    if (unicode::isASCII(text)) {
        std::string result(text);
        std::transform(result.begin(), result.end(), result.begin(), unicode::asciiLowercased);
        return {std::move(result), true};
    }
    std::string result = unicode::lowercased(text);
    // Validity is tested first, so that normalisation sees only well-formed UTF-8.
    const bool bytewise = unicode::isValidUTF8(result) && unicode::nfc(result) == result;
    return {std::move(result), bytewise};
}

/// Orders `a[0] + a[1]` against `b[0] + b[1]` by their bytes without joining them.
int compareJoined(std::array<std::string_view, 2> a, std::array<std::string_view, 2> b) {
    std::size_t aPart = 0;
    std::size_t bPart = 0;
    while (true) {
        // Steps over used-up or empty parts, so both sides have at least one byte left to compare
        // and each round makes progress.
        while (aPart < a.size() && a[aPart].empty())
            ++aPart;
        while (bPart < b.size() && b[bPart].empty())
            ++bPart;
        // The side that ends first is a prefix of the other and goes before it; if both end
        // together they are equal.
        if (aPart == a.size() || bPart == b.size())
            return (aPart == a.size() ? 0 : 1) - (bPart == b.size() ? 0 : 1);
        const std::size_t common = std::min(a[aPart].size(), b[bPart].size());
        if (const int order = a[aPart].substr(0, common).compare(b[bPart].substr(0, common));
            order != 0)
            return sign(order);
        // Parts need not break at the same place. With "/a/" + "x" against "/a/b/" + "y", the
        // first round drops the three shared bytes, and the next compares "x" with "b".
        a[aPart].remove_prefix(common);
        b[bPart].remove_prefix(common);
    }
}

} // namespace

void QuerySessionIndex::TextColumn::reserve(Reservation reservation) {
    ends_.reserve(reservation.nodeCount);
    bytewise_.reserve(reservation.nodeCount);
    bytes_.reserve(reservation.textBytes);
}

void QuerySessionIndex::TextColumn::push(std::string_view loweredText, bool bytewise) {
    bytes_.append(loweredText);
    bytewise_.push_back(bytewise ? 1 : 0);
    ends_.push_back(bytes_.size());
}

// ASCII texts are lowered in place at the end of the column, which spares a temporary string;
// lower-cased ASCII is already NFC, so they are marked bytewise. Other texts take the full
// mapping.
void QuerySessionIndex::TextColumn::append(std::span<const FileNode> nodes,
                                           std::string FileNode::*member) {
    for (const FileNode& node : nodes) {
        const std::string_view text = node.*member;
        if (unicode::isASCII(text)) {
            const std::size_t start = bytes_.size();
            bytes_.append(text);
            std::transform(bytes_.begin() + static_cast<std::ptrdiff_t>(start), bytes_.end(),
                           bytes_.begin() + static_cast<std::ptrdiff_t>(start),
                           unicode::asciiLowercased);
            bytewise_.push_back(1);
            ends_.push_back(bytes_.size());
        } else {
            const Lowered whole = lowered(text);
            push(whole.text, whole.bytewise);
        }
    }
}

// Searches the joined bytes in one sweep rather than text by text. They are lower-cased, so `text`
// must be too. Marks are only ever set, which lets several columns add to the same list.
void QuerySessionIndex::TextColumn::markContaining(std::string_view text,
                                                   std::vector<std::uint8_t>& marks) const {
    const char* const bytes = bytes_.data();
    std::size_t from = 0;
    while (from < bytes_.size()) {
        const void* hit = ::memmem(bytes + from, bytes_.size() - from, text.data(), text.size());
        if (hit == nullptr)
            return;
        const auto hitStart = static_cast<std::uint64_t>(static_cast<const char*>(hit) - bytes);
        // The texts lie end to end, so a hit may span two of them: it counts only inside one.
        const auto entry = std::upper_bound(ends_.begin(), ends_.end(), hitStart);
        // `entry` is the first end beyond the hit, so it belongs to the text holding the hit's
        // first byte. With "abc" and "cab" the ends are 3 and 6; "cc" is found at 2 but would end
        // at 4, past 3, and does not count.
        if (hitStart + text.size() <= *entry) {
            marks[static_cast<std::size_t>(entry - ends_.begin())] = 1;
            // One hit settles a text, so the search goes on with the next one.
            from = *entry;
        } else {
            // Moves by one byte only, as a genuine hit may start within the bytes of the rejected
            // one.
            from = hitStart + 1;
        }
    }
}

std::string_view QuerySessionIndex::TextColumn::at(Position position) const {
    const std::uint64_t start = position == 0 ? 0 : ends_[position - 1];
    return std::string_view(bytes_).substr(start, ends_[position] - start);
}

void QuerySessionIndex::PathColumn::reserve(Reservation reservation) {
    folderOf_.reserve(reservation.nodeCount);
    folders_.reserve(reservation);
}

void QuerySessionIndex::PathColumn::append(std::span<const FileNode> nodes) {
    for (const FileNode& node : nodes)
        appendPath(node);
}

// Splits after the last "/": "/a/b.txt" becomes the folder "/a/" and the last part "b.txt". A path
// without "/" has an empty folder and is all last part. The last part is stored only if it differs
// from the node's name. That test uses the node itself, because another thread is filling the name
// column meanwhile.
void QuerySessionIndex::PathColumn::appendPath(const FileNode& node) {
    const std::string_view path = node.path;
    const std::size_t slash = path.rfind('/');
    const std::size_t lastStart = slash == std::string_view::npos ? 0 : slash + 1;
    const auto position = static_cast<Position>(folderOf_.size());
    folderOf_.push_back(folderIndex(path.substr(0, lastStart)));
    const std::string_view last = path.substr(lastStart);
    // A name with a "/" would be mapped as a whole, not as the part after it.
    if (last != node.name || node.name.find('/') != std::string::npos) {
        Lowered mapped = lowered(last);
        // Positions rise with each append, which keeps this list sorted for the binary search in
        // `ownLast`.
        ownLasts_.push_back({position, std::move(mapped.text), mapped.bytewise});
    }
}

std::uint32_t QuerySessionIndex::PathColumn::folderIndex(std::string_view folder) {
    // A "/" ends every case-mapping context and never composes, so a path maps and normalises
    // as its folder and its last part apart; the items of one folder arrive together and share
    // the mapping of its part.
    if (folders_.count() == 0 || folder != latestFolder_) {
        latestFolder_ = folder;
        const Lowered mapped = lowered(folder);
        folders_.push(mapped.text, mapped.bytewise);
    }
    return static_cast<std::uint32_t>(folders_.count() - 1);
}

// Gives null when the last part is the same as the name and is read from the name column.
const QuerySessionIndex::PathColumn::OwnLast*
QuerySessionIndex::PathColumn::ownLast(Position position) const {
    const auto found =
        std::lower_bound(ownLasts_.begin(), ownLasts_.end(), position,
                         [](const OwnLast& own, Position wanted) { return own.position < wanted; });
    return found != ownLasts_.end() && found->position == position ? &*found : nullptr;
}

// Gives views into the columns, without copying. The path counts as bytewise only if both of its
// parts are.
QuerySessionIndex::PathColumn::Parts
QuerySessionIndex::PathColumn::parts(Position position, const TextColumn& names) const {
    const std::uint32_t folder = folderOf_[position];
    Parts result{folders_.at(folder), {}, folders_.isBytewise(folder)};
    if (const OwnLast* own = ownLast(position)) {
        result.last = own->text;
        result.bytewise = result.bytewise && own->bytewise;
    } else {
        result.last = names.at(position);
        result.bytewise = result.bytewise && names.isBytewise(position);
    }
    return result;
}

std::string QuerySessionIndex::PathColumn::at(Position position, const TextColumn& names) const {
    const Parts path = parts(position, names);
    std::string result(path.folder);
    result.append(path.last);
    return result;
}

int QuerySessionIndex::PathColumn::compare(Position a, Position b, const TextColumn& names) const {
    const Parts aPath = parts(a, names);
    const Parts bPath = parts(b, names);
    // Joining is avoided for the common bytewise case; otherwise both paths are built in full and
    // compared canonically.
    if (aPath.bytewise && bPath.bytewise)
        return compareJoined({aPath.folder, aPath.last}, {bPath.folder, bPath.last});
    return compareTexts(at(a, names), false, at(b, names), false);
}

// Marks hits in folders, in separately stored last parts and across the border between the two.
// Last parts borrowed from the name column are not searched here, so the caller has to search the
// names as well, as `markPositionsContaining` does.
void QuerySessionIndex::PathColumn::markContaining(std::string_view text, const TextColumn& names,
                                                   std::vector<std::uint8_t>& marks) const {
    // A folder is searched once, and its result then holds for all its items.
    std::vector<std::uint8_t> folderMarks(folders_.count(), 0);
    folders_.markContaining(text, folderMarks);
    for (std::size_t position = 0; position < folderOf_.size(); ++position) {
        if (folderMarks[folderOf_[position]] != 0)
            marks[position] = 1;
    }
    for (const OwnLast& own : ownLasts_) {
        if (own.text.find(text) != std::string::npos)
            marks[own.position] = 1;
    }
    if (text.find('/') != std::string_view::npos)
        markSpanning(text, names, marks);
}

void QuerySessionIndex::PathColumn::markSpanning(std::string_view text, const TextColumn& names,
                                                 std::vector<std::uint8_t>& marks) const {
    // Every folder ends with "/", so a text runs from a folder into the last part only from
    // just after one of its own "/".
    std::vector<std::size_t> splits;
    // Stops before the end of the text, since a split there would leave nothing for the last part,
    // and the folder search has covered that case.
    for (std::size_t split = 1; split < text.size(); ++split) {
        if (text[split - 1] == '/')
            splits.push_back(split);
    }
    // The folder side is tested once per folder. For "b/c" the only split is 2: the folder "/a/b/"
    // ends with "b/", so an item there matches if its last part starts with "c".
    std::vector<std::vector<std::size_t>> splitsByFolder(folders_.count());
    for (Position folder = 0; folder < folders_.count(); ++folder) {
        for (const std::size_t split : splits) {
            if (folders_.at(folder).ends_with(text.substr(0, split)))
                splitsByFolder[folder].push_back(split);
        }
    }
    for (Position position = 0; position < folderOf_.size(); ++position) {
        const std::vector<std::size_t>& folderSplits = splitsByFolder[folderOf_[position]];
        if (marks[position] != 0 || folderSplits.empty())
            continue;
        const std::string_view last = parts(position, names).last;
        if (std::any_of(folderSplits.begin(), folderSplits.end(),
                        [&](std::size_t split) { return last.starts_with(text.substr(split)); }))
            marks[position] = 1;
    }
}

QuerySessionIndex::QuerySessionIndex(std::span<const FileNode> nodes) {
    // Sums the unmapped lengths. Lower-casing can change a text's length, so these are
    // reservations and not limits.
    std::size_t pathBytes = 0;
    std::size_t nameBytes = 0;
    for (const FileNode& node : nodes) {
        pathBytes += node.path.size();
        nameBytes += node.name.size();
    }
    reserve({nodes.size(), 0});
    names_.reserve({nodes.size(), nameBytes});
    paths_.reserve({nodes.size(), pathBytes});
    append(nodes);
}

QuerySessionIndex::QuerySessionIndex(const NodeChunks& chunks, Reservation reservation) {
    reserve(reservation);
    names_.reserve(reservation);
    paths_.reserve(reservation);
    // Positions follow the order in which the chunks deliver their nodes. Each span is needed only
    // during its call, as `append` waits for its threads.
    chunks([this](std::span<const FileNode> nodes) { append(nodes); });
}

void QuerySessionIndex::reserve(Reservation reservation) {
    sizes_.reserve(reservation.nodeCount);
    kinds_.reserve(reservation.nodeCount);
    modifiedDates_.reserve(reservation.nodeCount);
    namePrefixKeys_.reserve(reservation.nodeCount);
}

void QuerySessionIndex::append(std::span<const FileNode> nodes) {
    // The columns do not depend on each other, so each group is filled on its own thread.
    const std::size_t firstName = names_.count();
    runConcurrently({
        [&] { paths_.append(nodes); },
        [&] { appendAttributes(nodes); },
        [&] {
            names_.append(nodes, &FileNode::name);
            // The keys are made from the lowered names, so they have to follow in the same task.
            appendNameKeys(firstName);
        },
    });
}

void QuerySessionIndex::appendNameKeys(std::size_t from) {
    for (auto position = static_cast<Position>(from); position < names_.count(); ++position)
        namePrefixKeys_.push_back(
            canonicalPrefixKey(names_.at(position), names_.isBytewise(position)));
}

void QuerySessionIndex::appendAttributes(std::span<const FileNode> nodes) {
    for (const FileNode& node : nodes) {
        // Negative sizes become 0, which `largerFirstKey` relies on.
        sizes_.push_back(std::max<std::int64_t>(node.sizeInBytes, 0));
        kinds_.push_back(node.kind);
        // A missing date becomes minus infinity, so such items come after all dated ones in the
        // newest-first order.
        modifiedDates_.push_back(node.modifiedAt ? node.modifiedAt->secondsSinceReferenceDate()
                                                 : -std::numeric_limits<double>::infinity());
    }
}

int QuerySessionIndex::compareNames(Position a, Position b) const {
    return compareTexts(names_.at(a), names_.isBytewise(a), names_.at(b), names_.isBytewise(b));
}

int QuerySessionIndex::comparePaths(Position a, Position b) const {
    return paths_.compare(a, b, names_);
}

std::shared_ptr<const QuerySessionIndex::SearchMatches>
QuerySessionIndex::positionsContaining(std::string_view text) const {
    {
        const std::lock_guard lock(searchMutex_);
        // Only the latest search is kept. Callers share ownership of the marks, so a result in use
        // outlives its replacement here.
        if (latestSearchMatches_ && latestSearchText_ == text)
            return latestSearchMatches_;
    }
    // Marked outside the lock: a search for another text need not wait for this one.
    auto matches = std::make_shared<const SearchMatches>(markPositionsContaining(text));
    const std::lock_guard lock(searchMutex_);
    latestSearchText_ = text;
    latestSearchMatches_ = matches;
    return matches;
}

QuerySessionIndex::SearchMatches
QuerySessionIndex::markPositionsContaining(std::string_view text) const {
    SearchMatches marks(nodeCount(), 0);
    names_.markContaining(text, marks);
    paths_.markContaining(text, names_, marks);
    return marks;
}

// Builds an order on first use and keeps it. The lock is held during the build, so an order is not
// built twice, but requests for other orders and `hasSortOrder` wait too. If the build throws, the
// slot stays empty and the next call tries again.
std::shared_ptr<const QuerySessionIndex::SortOrder> QuerySessionIndex::sortOrder(LargestSort sort) {
    const std::lock_guard lock(sortMutex_);
    auto& slot = sortOrders_.at(static_cast<std::size_t>(sort));
    if (!slot)
        slot = std::make_shared<const SortOrder>(buildSortOrder(sort));
    return slot;
}

// Packs the leading criteria of an order into numbers that all sort ascending. What `second` and
// `third` mean depends on the order, so this and `precedes` must be changed together.
QuerySessionIndex::SortEntry QuerySessionIndex::sortEntry(LargestSort sort,
                                                          Position position) const {
    const std::uint64_t bySize = largerFirstKey(sizes_[position]);
    const auto& [nameHead, nameTail] = namePrefixKeys_[position];
    switch (sort) {
    case LargestSort::sizeDescending:
        return {bySize, nameHead, nameTail, position};
    case LargestSort::nameAscending:
        return {nameHead, nameTail, bySize, position};
    case LargestSort::modifiedDescending:
        // Inverting the date key puts the newest first. The third number is unused in this order.
        return {~orderedDateKey(modifiedDates_[position]), bySize, 0, position};
    }
    return {0, 0, 0, position};
}

bool QuerySessionIndex::precedes(LargestSort sort, const SortEntry& a, const SortEntry& b) const {
    // Every order ends on the position, so an unstable sort gives the stable order.
    if (int order = threeWay(a.first, b.first); order != 0)
        return order < 0;
    if (int order = threeWay(a.second, b.second); order != 0)
        return order < 0;
    switch (sort) {
    case LargestSort::sizeDescending:
        if (int order = threeWay(a.third, b.third); order != 0)
            return order < 0;
        // The keys cover sixteen bytes only: "annual report 2023" and "annual report 2024" agree
        // in them, and the full names must decide.
        if (int order = compareNames(a.position, b.position); order != 0)
            return order < 0;
        break;
    case LargestSort::nameAscending:
        // Here the full names come before the size in `third`; otherwise size would order
        // different names that share their first sixteen bytes.
        if (int order = compareNames(a.position, b.position); order != 0)
            return order < 0;
        if (int order = threeWay(a.third, b.third); order != 0)
            return order < 0;
        break;
    case LargestSort::modifiedDescending:
        break;
    }
    if (int order = comparePaths(a.position, b.position); order != 0)
        return order < 0;
    return a.position < b.position;
}

QuerySessionIndex::SortOrder QuerySessionIndex::buildSortOrder(LargestSort sort) const {
    SortEntries entries(nodeCount());
    for (Position position = 0; position < entries.size(); ++position)
        entries[position] = sortEntry(sort, position);
    parallelSort(entries,
                 [&](const SortEntry& a, const SortEntry& b) { return precedes(sort, a, b); });
    SortOrder order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries)
        order.push_back(entry.position);
    return order;
}

bool QuerySessionIndex::hasSortOrder(LargestSort sort) {
    const std::lock_guard lock(sortMutex_);
    return sortOrders_.at(static_cast<std::size_t>(sort)) != nullptr;
}

// Finds the first `count` admitted positions of an order in one pass over the nodes, without the
// cached order or its lock. Room for `count` entries is reserved at once, so memory follows the
// request and not the number of matches.
QuerySessionIndex::LeadingPositions
QuerySessionIndex::leadingPositions(LargestSort sort, std::size_t count,
                                    const std::function<bool(Position)>& admits) const {
    const auto less = [&](const SortEntry& a, const SortEntry& b) { return precedes(sort, a, b); };
    // A heap of the first ones found so far, the last of them on top.
    std::vector<SortEntry> leading;
    leading.reserve(count);
    for (Position position = 0; position < nodeCount() && count > 0; ++position) {
        if (!admits(position))
            continue;
        const SortEntry entry = sortEntry(sort, position);
        if (leading.size() < count) {
            leading.push_back(entry);
            std::push_heap(leading.begin(), leading.end(), less);
        } else if (less(entry, leading.front())) {
            std::pop_heap(leading.begin(), leading.end(), less);
            leading.back() = entry;
            std::push_heap(leading.begin(), leading.end(), less);
        }
    }
    // Sorting the heap with the same comparison leaves the entries in page order.
    std::sort_heap(leading.begin(), leading.end(), less);
    LeadingPositions result;
    result.positions.reserve(leading.size());
    for (const SortEntry& entry : leading)
        result.positions.push_back(entry.position);
    // Set only for a full, non-empty result; with fewer admitted items there is no further one to
    // continue to.
    if (count > 0 && leading.size() == count)
        result.stepsThroughLast = stepsThrough(sort, leading.back().position);
    return result;
}

// Counts how many nodes of the whole order, admitted or not, come up to and including `position`.
// If the order is 5, 2, 7, 1 and the filter rejects 2, the first two results are 5 and 7, and the
// count is 3: the index in the full order where the rest begins.
std::size_t QuerySessionIndex::stepsThrough(LargestSort sort, Position position) const {
    const SortEntry last = sortEntry(sort, position);
    std::size_t steps = 0;
    for (Position each = 0; each < nodeCount(); ++each) {
        // An entry does not precede itself, so the position is counted explicitly.
        if (each == position || precedes(sort, sortEntry(sort, each), last))
            ++steps;
    }
    return steps;
}

} // namespace kelvane
