#include "QueryEngine/QuerySessionIndex.h"

#include "Support/Unicode.h"

#include <string.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace kelvane {
namespace {

constexpr std::uint8_t nameIsBytewise = 1;
constexpr std::uint8_t pathIsBytewise = 2;

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char character) { return static_cast<unsigned char>(character) < 0x80; });
}

char asciiLowercased(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                : character;
}

/// The first eight bytes of `text`, big-endian, zero-padded: numbers order as the texts'
/// byte prefixes do.
std::uint64_t prefixKey(std::string_view text) {
    std::uint64_t key = 0;
    for (std::size_t index = 0; index < 8; ++index) {
        const auto byte = index < text.size() ? static_cast<unsigned char>(text[index]) : 0U;
        key = (key << 8) | byte;
    }
    return key;
}

/// A canonically ordered text's prefix key; for a text that is not well-formed NFC, the key of
/// the NFC form it reads as.
std::uint64_t canonicalPrefixKey(std::string_view text, bool bytewise) {
    if (bytewise)
        return prefixKey(text);
    return prefixKey(unicode::nfc(unicode::displayText(text)));
}

/// Numbers that order as the dates do, equal dates giving equal numbers.
std::uint64_t orderedDateKey(double seconds) {
    const auto bits = std::bit_cast<std::uint64_t>(seconds == 0 ? 0.0 : seconds);
    constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
    return (bits & signBit) != 0 ? ~bits : bits | signBit;
}

std::uint64_t largerFirstKey(std::int64_t size) {
    return std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(size);
}

int threeWay(std::uint64_t a, std::uint64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareTexts(std::string_view a, bool aBytewise, std::string_view b, bool bBytewise) {
    if (aBytewise && bBytewise) {
        const int order = a.compare(b);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    const auto order = unicode::compareCanonical(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

/// One position with the first two keys of its sort, so most comparisons read only this.
struct SortEntry {
    std::uint64_t first;
    std::uint64_t second;
    QuerySessionIndex::Position position;
};

} // namespace

bool QuerySessionIndex::TextColumn::appendLowercased(std::string_view text) {
    const std::size_t start = bytes_.size();
    bool bytewise = true;
    if (isASCII(text)) {
        bytes_.append(text);
        std::transform(bytes_.begin() + static_cast<std::ptrdiff_t>(start), bytes_.end(),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(start), asciiLowercased);
    } else {
        const std::string lowered = unicode::lowercased(text);
        bytewise = unicode::isValidUTF8(lowered) && unicode::nfc(lowered) == lowered;
        bytes_.append(lowered);
    }
    ends_.push_back(bytes_.size());
    return bytewise;
}

void QuerySessionIndex::TextColumn::reserve(std::size_t count, std::size_t byteCount) {
    ends_.reserve(count);
    bytes_.reserve(byteCount);
}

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
        if (hitStart + text.size() <= *entry) {
            marks[static_cast<std::size_t>(entry - ends_.begin())] = 1;
            from = *entry;
        } else {
            from = hitStart + 1;
        }
    }
}

std::string_view QuerySessionIndex::TextColumn::at(Position position) const {
    const std::uint64_t start = position == 0 ? 0 : ends_[position - 1];
    return std::string_view(bytes_).substr(start, ends_[position] - start);
}

QuerySessionIndex::QuerySessionIndex(const std::vector<FileNode>& nodes) {
    std::size_t nameBytes = 0;
    std::size_t pathBytes = 0;
    for (const FileNode& node : nodes) {
        nameBytes += node.name.size();
        pathBytes += node.path.size();
    }
    names_.reserve(nodes.size(), nameBytes);
    paths_.reserve(nodes.size(), pathBytes);
    sizes_.reserve(nodes.size());
    kinds_.reserve(nodes.size());
    modifiedDates_.reserve(nodes.size());
    namePrefixKeys_.reserve(nodes.size());
    bytewiseFlags_.reserve(nodes.size());
    for (const FileNode& node : nodes)
        appendNode(node);
}

void QuerySessionIndex::appendNode(const FileNode& node) {
    const bool nameBytewise = names_.appendLowercased(node.name);
    const bool pathBytewise = paths_.appendLowercased(node.path);
    const auto position = static_cast<Position>(sizes_.size());
    sizes_.push_back(std::max<std::int64_t>(node.sizeInBytes, 0));
    kinds_.push_back(node.kind);
    modifiedDates_.push_back(node.modifiedAt ? node.modifiedAt->secondsSinceReferenceDate()
                                             : -std::numeric_limits<double>::infinity());
    namePrefixKeys_.push_back(canonicalPrefixKey(names_.at(position), nameBytewise));
    bytewiseFlags_.push_back(static_cast<std::uint8_t>((nameBytewise ? nameIsBytewise : 0) |
                                                       (pathBytewise ? pathIsBytewise : 0)));
}

int QuerySessionIndex::compareNames(Position a, Position b) const {
    return compareTexts(names_.at(a), (bytewiseFlags_[a] & nameIsBytewise) != 0, names_.at(b),
                        (bytewiseFlags_[b] & nameIsBytewise) != 0);
}

int QuerySessionIndex::comparePaths(Position a, Position b) const {
    return compareTexts(paths_.at(a), (bytewiseFlags_[a] & pathIsBytewise) != 0, paths_.at(b),
                        (bytewiseFlags_[b] & pathIsBytewise) != 0);
}

std::vector<std::uint8_t> QuerySessionIndex::positionsContaining(std::string_view text) const {
    std::vector<std::uint8_t> marks(nodeCount(), 0);
    names_.markContaining(text, marks);
    paths_.markContaining(text, marks);
    return marks;
}

std::shared_ptr<const QuerySessionIndex::SortOrder> QuerySessionIndex::sortOrder(LargestSort sort) {
    const std::lock_guard lock(sortMutex_);
    auto& slot = sortOrders_.at(static_cast<std::size_t>(sort));
    if (!slot)
        slot = std::make_shared<const SortOrder>(buildSortOrder(sort));
    return slot;
}

QuerySessionIndex::SortOrder QuerySessionIndex::buildSortOrder(LargestSort sort) const {
    std::vector<SortEntry> entries(nodeCount());
    for (Position position = 0; position < entries.size(); ++position) {
        const std::uint64_t bySize = largerFirstKey(sizes_[position]);
        switch (sort) {
        case LargestSort::sizeDescending:
            entries[position] = {bySize, namePrefixKeys_[position], position};
            break;
        case LargestSort::nameAscending:
            entries[position] = {namePrefixKeys_[position], bySize, position};
            break;
        case LargestSort::modifiedDescending:
            entries[position] = {~orderedDateKey(modifiedDates_[position]), bySize, position};
            break;
        }
    }

    // Every comparator ends on the position, so the unstable sort gives the stable order.
    const auto byPosition = [](const SortEntry& a, const SortEntry& b) {
        return a.position < b.position;
    };
    switch (sort) {
    case LargestSort::sizeDescending:
        std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
            if (int order = threeWay(a.first, b.first); order != 0)
                return order < 0;
            if (int order = threeWay(a.second, b.second); order != 0)
                return order < 0;
            if (int order = compareNames(a.position, b.position); order != 0)
                return order < 0;
            if (int order = comparePaths(a.position, b.position); order != 0)
                return order < 0;
            return byPosition(a, b);
        });
        break;
    case LargestSort::nameAscending:
        std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
            if (int order = threeWay(a.first, b.first); order != 0)
                return order < 0;
            if (int order = compareNames(a.position, b.position); order != 0)
                return order < 0;
            if (int order = threeWay(a.second, b.second); order != 0)
                return order < 0;
            if (int order = comparePaths(a.position, b.position); order != 0)
                return order < 0;
            return byPosition(a, b);
        });
        break;
    case LargestSort::modifiedDescending:
        std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
            if (int order = threeWay(a.first, b.first); order != 0)
                return order < 0;
            if (int order = threeWay(a.second, b.second); order != 0)
                return order < 0;
            if (int order = comparePaths(a.position, b.position); order != 0)
                return order < 0;
            return byPosition(a, b);
        });
        break;
    }

    SortOrder order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries)
        order.push_back(entry.position);
    return order;
}

} // namespace kelvane
