#include "NodeStream/NodeRecordFile.h"

#include "NodeStream/BraceScanner.h"
#include "NodeStream/FastNodeDecoder.h"
#include "NodeStream/NodeStreamReader.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/MappedFile.h"
#include "Support/ParallelParts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <unordered_map>

namespace kelvane {
namespace {

constexpr std::size_t uuidTextLength = 36;

/// Room for records of this length at least is taken at once for a file's columns; room never
/// touched costs address space only, where growing them would copy every offset held.
constexpr std::size_t shortestRecord = 128;

/// The bytes of released pages: a summary never holds much of the file mapped.
constexpr std::size_t summaryReleaseStep = 8 << 20;

/// Takes a record's text from its start as long as it is laid out as the writer lays it out.
class RecordCursor {
public:
    explicit RecordCursor(std::string_view text) : text_(text) {}

    bool take(std::string_view expected) {
        if (!text_.starts_with(expected))
            return false;
        text_.remove_prefix(expected.size());
        return true;
    }
    bool takeBoolean() { return take("true") || take("false"); }
    bool skip(std::size_t count) {
        if (text_.size() < count)
            return false;
        text_.remove_prefix(count);
        return true;
    }
    std::string_view rest() const { return text_; }

private:
    std::string_view text_;
};

/// The kind of a record that starts as the writer starts one: its flags, its id and its kind.
std::optional<FileNodeKind> writtenKind(std::string_view record) {
    RecordCursor cursor(record);
    if (!cursor.take(R"({"flags":{"isAccessible":)") || !cursor.takeBoolean() ||
        !cursor.take(R"(,"isPackage":)") || !cursor.takeBoolean() || !cursor.take(R"(},"id":")") ||
        !cursor.skip(uuidTextLength) || !cursor.take(R"(","kind":")"))
        return std::nullopt;
    const std::string_view rest = cursor.rest();
    return fromRawValue<FileNodeKind>(rest.substr(0, rest.find('"')));
}

/// The size of a record that ends as the writer ends one: its size, an integer without leading
/// zeros. No quote that a string holds is unescaped, so the key found last is the record's own.
std::optional<std::int64_t> writtenSize(std::string_view record) {
    constexpr std::string_view key = R"(,"sizeInBytes":)";
    const std::size_t keyAt = record.rfind(key);
    if (keyAt == std::string_view::npos || !record.ends_with('}'))
        return std::nullopt;
    const std::string_view number =
        record.substr(keyAt + key.size(), record.size() - 1 - keyAt - key.size());
    const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    std::int64_t size = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return size;
}

/// The folder of a record's path as the writer writes it, and whether the record's name is
/// written as the path's last part.
struct WrittenFolder {
    std::string_view folder;
    bool namedAsLastPart = false;
};

/// The folder of a record that ends as the writer ends one, with its name, its path and then its
/// size: the path's text up to and with its last "/". No quote that a string holds is unescaped,
/// so the keys found last are the record's own, and a key after the name's value ends it.
std::optional<WrittenFolder> writtenFolder(std::string_view record) {
    constexpr std::string_view nameKey = R"(,"name":")";
    constexpr std::string_view parentKey = R"(","parentID":)";
    constexpr std::string_view pathKey = R"(,"path":")";
    constexpr std::string_view sizeKey = R"(","sizeInBytes":)";
    const std::size_t sizeAt = record.rfind(sizeKey);
    if (sizeAt == std::string_view::npos)
        return std::nullopt;
    const std::size_t pathAt = record.rfind(pathKey, sizeAt);
    const std::size_t nameAt =
        pathAt == std::string_view::npos ? pathAt : record.rfind(nameKey, pathAt);
    if (nameAt == std::string_view::npos)
        return std::nullopt;
    const std::size_t pathStart = pathAt + pathKey.size();
    const std::string_view path = record.substr(pathStart, sizeAt - pathStart);
    const std::size_t lastSlash = path.rfind('/');
    const std::size_t lastStart = lastSlash == std::string_view::npos ? 0 : lastSlash + 1;
    const std::size_t nameStart = nameAt + nameKey.size();
    const std::size_t nameEnd = std::min(record.find(parentKey, nameStart), pathAt - 1);
    return WrittenFolder{path.substr(0, lastStart),
                         record.substr(nameStart, nameEnd - nameStart) == path.substr(lastStart)};
}

/// Splits `count` items into at most `parallelism` ranges, one a thread, each of which `body`
/// handles into its own result; rethrows the first error any of them threw.
template <typename Result, typename Body>
void forEachPart(std::size_t count, std::size_t parallelism, std::vector<Result>& results,
                 const Body& body) {
    const std::size_t parts =
        std::clamp<std::size_t>(parallelism, 1, std::max<std::size_t>(count, 1));
    results.assign(parts, Result{});
    runInParts(count, parts, [&](std::size_t part, std::size_t first, std::size_t end) {
        body(first, end, results[part]);
    });
}

template <typename Item>
std::vector<Item> joined(std::vector<std::vector<Item>> parts) {
    std::vector<Item> all;
    for (std::vector<Item>& part : parts)
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
    return all;
}

/// The folders of consecutive parts of a file as one: a folder that several parts name is kept
/// once.
NodeRecordFile::RecordFolders foldersOfAllParts(std::vector<NodeRecordFile::RecordFolders> parts) {
    NodeRecordFile::RecordFolders all;
    std::size_t folderCount = 0;
    std::size_t recordCount = 0;
    for (const NodeRecordFile::RecordFolders& part : parts) {
        folderCount += part.folders.size();
        recordCount += part.folderOfRecord.size();
    }
    // Reserved whole, so that the texts the ids are looked up by never move.
    all.folders.reserve(folderCount);
    all.folderOfRecord.reserve(recordCount);
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(folderCount);
    std::vector<std::uint32_t> idOfPartFolder;
    for (NodeRecordFile::RecordFolders& part : parts) {
        idOfPartFolder.clear();
        for (std::string& folder : part.folders) {
            const auto found = ids.find(folder);
            if (found != ids.end()) {
                idOfPartFolder.push_back(found->second);
                continue;
            }
            const auto id = static_cast<std::uint32_t>(all.folders.size());
            all.folders.push_back(std::move(folder));
            ids.emplace(all.folders.back(), id);
            idOfPartFolder.push_back(id);
        }
        for (const std::uint32_t local : part.folderOfRecord)
            all.folderOfRecord.push_back(idOfPartFolder[local]);
        all.namedOtherwise.insert(all.namedOtherwise.end(), part.namedOtherwise.begin(),
                                  part.namedOtherwise.end());
    }
    return all;
}

} // namespace

NodeRecordFile::NodeRecordFile(FileDescriptor file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

std::optional<NodeRecordFile>
NodeRecordFile::read(const std::string& path, std::int64_t chunkSize,
                     const std::function<void(std::span<const FileNode>)>& body) {
    NodeRecordFile records(FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), path);
    if (!records.file_)
        throw FileSystemError("open", path, errno);
    const MappedFile mapped(records.file_, path);
    records.recordEnds_.reserve(mapped.bytes().size() / shortestRecord);
    const bool located = NodeStreamReader::readNodeRecords(
        mapped, chunkSize,
        [&](std::vector<FileNode> nodes, std::span<const std::size_t> recordEnds) {
            records.recordEnds_.insert(records.recordEnds_.end(), recordEnds.begin(),
                                       recordEnds.end());
            body(nodes);
        });
    if (!located)
        return std::nullopt;
    return records;
}

std::optional<NodeRecordFile::Summary> NodeRecordFile::summarise(const std::string& path) {
    Summary summary{
        NodeRecordFile(FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), path), {}, {}};
    NodeRecordFile& records = summary.records;
    if (!records.file_)
        throw FileSystemError("open", path, errno);
    const MappedFile mapped(records.file_, path);
    const std::string_view bytes = mapped.bytes();
    if (bytes.size() < 3 || bytes.front() != '[' || bytes.back() != ']')
        return std::nullopt;
    summary.kinds.reserve(bytes.size() / shortestRecord);
    summary.sizes.reserve(bytes.size() / shortestRecord);
    records.recordEnds_.reserve(bytes.size() / shortestRecord);
    BraceScanner braces(bytes.substr(1, bytes.size() - 2));
    std::int64_t depth = 0;
    std::size_t recordStart = 1;
    std::size_t released = 0;
    while (const std::optional<BraceScanner::Brace> brace = braces.next()) {
        // In the file: the scanner reads from just after the "[".
        const std::size_t offset = brace->offset + 1;
        if (brace->opens) {
            if (depth++ == 0 && offset != recordStart)
                return std::nullopt;
            continue;
        }
        if (--depth > 0)
            continue;
        if (depth < 0)
            return std::nullopt;
        const std::size_t recordEnd = offset + 1;
        const std::string_view record = bytes.substr(recordStart, recordEnd - recordStart);
        const std::optional<FileNodeKind> kind = writtenKind(record);
        const std::optional<std::int64_t> size = writtenSize(record);
        if (!kind || !size || (bytes[recordEnd] != ',' && recordEnd != bytes.size() - 1))
            return std::nullopt;
        summary.kinds.push_back(*kind);
        summary.sizes.push_back(*size);
        records.recordEnds_.push_back(recordEnd);
        recordStart = recordEnd + 1;
        if (recordEnd - released >= summaryReleaseStep) {
            mapped.releasePagesBefore(recordEnd);
            released = recordEnd;
        }
    }
    if (braces.isUndecided() || depth != 0 || records.recordEnds_.empty() ||
        records.recordEnds_.back() != bytes.size() - 1)
        return std::nullopt;
    return summary;
}

std::vector<FileNode> NodeRecordFile::nodesAt(std::span<const std::uint32_t> positions) const {
    std::string text = "[";
    bool first = true;
    for (const std::uint32_t position : positions) {
        if (position >= recordEnds_.size())
            continue;
        if (!first)
            text += ',';
        appendRecord(text, position);
        first = false;
    }
    text += ']';
    return decodedRecords(std::move(text), positions.size());
}

std::vector<FileNode> NodeRecordFile::decodedRecords(std::string array, std::size_t count) {
    const std::size_t length = array.size();
    array.append(FastNodeDecoder::requiredPadding, ' ');
    const std::string_view text(array.data(), length);
    FastNodeDecoder decoder;
    if (auto nodes = decoder.decode(text, count))
        return std::move(*nodes);
    return decodeJson<std::vector<FileNode>>(text, FastNodeDecoder::jsonOptions);
}

void NodeRecordFile::appendRecord(std::string& text, std::uint32_t position) const {
    // Only white space and the "[" or the comma after the object before lie between the end of
    // that object and the start of this one.
    const std::uint64_t start = recordStart(position);
    const std::uint64_t end = recordEnds_[position];
    const std::size_t offset = text.size();
    text.resize(offset + (end - start));
    readAt(start, end - start, text.data() + offset);
    const std::size_t objectStart = text.find('{', offset);
    text.erase(offset,
               objectStart == std::string::npos ? text.size() - offset : objectStart - offset);
}

std::uint64_t NodeRecordFile::recordStart(std::uint32_t position) const {
    return position == 0 ? 0 : recordEnds_[position - 1];
}

void NodeRecordFile::readAt(std::uint64_t offset, std::size_t length, char* buffer) const {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t count =
            ::pread(file_.get(), buffer + done, length - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw FileSystemError("pread", path_, errno);
        if (count == 0)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                    "the node file ends inside a node: " + path_);
        done += static_cast<std::size_t>(count);
    }
}

std::optional<NodeRecordFile::KeptNodes> NodeRecordFile::nodesWhere(const BlockScreen& screen,
                                                                    std::size_t mostKept,
                                                                    std::size_t parallelism) const {
    std::vector<KeptRecords> keptByPart;
    std::atomic<std::size_t> keptCount = 0;
    forEachPart(count(), parallelism, keptByPart,
                [&](std::size_t begin, std::size_t end, KeptRecords& kept) {
                    keepRecordsWhere(screen, static_cast<std::uint32_t>(begin),
                                     static_cast<std::uint32_t>(end), mostKept, keptCount, kept);
                });
    if (keptCount.load() > mostKept)
        return std::nullopt;
    // The kept records of a search often lie together in one part of the file: they are decoded
    // in batches of equal counts, not part by part.
    struct Batch {
        const KeptRecords* part;
        std::size_t first;
        std::size_t end;
    };
    const std::size_t batchSize = std::max<std::size_t>(keptCount.load() / parallelism, 256);
    std::vector<Batch> batches;
    KeptNodes kept;
    for (const KeptRecords& part : keptByPart) {
        for (std::size_t first = 0; first < part.positions.size(); first += batchSize)
            batches.push_back({&part, first, std::min(first + batchSize, part.positions.size())});
        kept.positions.insert(kept.positions.end(), part.positions.begin(), part.positions.end());
    }
    std::vector<std::vector<FileNode>> nodesByBatch;
    forEachPart(batches.size(), parallelism, nodesByBatch,
                [&](std::size_t begin, std::size_t end, std::vector<FileNode>& nodes) {
                    for (std::size_t index = begin; index < end; ++index) {
                        std::vector<FileNode> decoded =
                            batches[index].part->decoded(batches[index].first, batches[index].end);
                        nodes.insert(nodes.end(), std::make_move_iterator(decoded.begin()),
                                     std::make_move_iterator(decoded.end()));
                    }
                });
    kept.nodes = joined(std::move(nodesByBatch));
    if (kept.nodes.size() != kept.positions.size())
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "a record of the node file is not one node: " + path_);
    return kept;
}

std::optional<NodeRecordFile::RecordFolders>
NodeRecordFile::recordFolders(std::size_t parallelism) const {
    const MappedFile mapped(file_, path_, 0, MappedFile::Access::inStretches);
    std::vector<RecordFolders> parts(
        std::clamp<std::size_t>(parallelism, 1, std::max<std::size_t>(count(), 1)));
    std::vector<std::uint8_t> partsRead(parts.size(), 0);
    runInParts(count(), parts.size(), [&](std::size_t part, std::size_t begin, std::size_t end) {
        partsRead[part] = collectFolders(mapped, static_cast<std::uint32_t>(begin),
                                         static_cast<std::uint32_t>(end), parts[part]);
    });
    if (std::ranges::find(partsRead, 0) != partsRead.end())
        return std::nullopt;
    return foldersOfAllParts(std::move(parts));
}

bool NodeRecordFile::collectFolders(const MappedFile& mapped, std::uint32_t begin,
                                    std::uint32_t end, RecordFolders& folders) const {
    const std::string_view bytes = mapped.bytes();
    MappedFile::ReadingFront front(mapped, recordStart(begin));
    folders.folderOfRecord.reserve(end - begin);
    for (std::uint32_t position = begin; position < end; ++position) {
        const std::uint64_t start = recordStart(position);
        const std::uint64_t stop = recordEnds_[position];
        if (stop > bytes.size())
            return false;
        const std::optional<WrittenFolder> written =
            writtenFolder(bytes.substr(start, stop - start));
        if (!written)
            return false;
        // The records of one folder follow one another, so a folder is mostly the one before.
        if (folders.folders.empty() || folders.folders.back() != written->folder)
            folders.folders.emplace_back(written->folder);
        if (!written->namedAsLastPart)
            folders.namedOtherwise.push_back(position);
        folders.folderOfRecord.push_back(static_cast<std::uint32_t>(folders.folders.size() - 1));
        front.movedTo(stop);
    }
    return true;
}

std::vector<FileNode> NodeRecordFile::KeptRecords::decoded(std::size_t first,
                                                           std::size_t end) const {
    const std::size_t textStart = first == 0 ? 0 : recordEnds[first - 1] + 1;
    std::string array = "[";
    array.append(text, textStart, recordEnds[end - 1] - textStart);
    array += ']';
    return decodedRecords(std::move(array), end - first);
}

void NodeRecordFile::keepRecordsWhere(const BlockScreen& screen, std::uint32_t begin,
                                      std::uint32_t end, std::size_t mostKept,
                                      std::atomic<std::size_t>& keptCount,
                                      KeptRecords& kept) const {
    constexpr std::uint64_t blockBytes = 1 << 20;
    std::string block;
    std::vector<std::size_t> blockEnds;
    std::vector<std::uint32_t> blockKept;
    for (std::uint32_t first = begin; first < end && keptCount.load() <= mostKept;) {
        const std::uint64_t blockStart = recordStart(first);
        // The records that end within the block, and at least the first one however long.
        std::uint32_t last = first;
        while (last + 1 < end && recordEnds_[last + 1] - blockStart <= blockBytes)
            ++last;
        block.resize(recordEnds_[last] - blockStart);
        readAt(blockStart, block.size(), block.data());
        blockEnds.clear();
        for (std::uint32_t position = first; position <= last; ++position)
            blockEnds.push_back(recordEnds_[position] - blockStart);
        blockKept.clear();
        screen(first, block, blockEnds, blockKept);
        if (keptCount.fetch_add(blockKept.size()) + blockKept.size() > mostKept)
            return;
        for (const std::uint32_t index : blockKept) {
            const std::size_t recordBegin = index == 0 ? 0 : blockEnds[index - 1];
            const std::string_view record =
                std::string_view(block).substr(recordBegin, blockEnds[index] - recordBegin);
            if (!kept.positions.empty())
                kept.text += ',';
            kept.text.append(record.substr(std::min(record.find('{'), record.size())));
            kept.recordEnds.push_back(kept.text.size());
            kept.positions.push_back(first + index);
        }
        first = last + 1;
    }
}

} // namespace kelvane
