#include "NodeStream/NodeRecordFile.h"

#include "NodeStream/BraceScanner.h"
#include "NodeStream/FastNodeDecoder.h"
#include "NodeStream/NodeStreamReader.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/MappedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace kelvane {
namespace {

constexpr std::size_t uuidTextLength = 36;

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
    // Room for records of this length at least, taken at once; room never touched costs address
    // space only.
    constexpr std::size_t shortestRecord = 128;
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
    const std::size_t length = text.size();
    text.append(FastNodeDecoder::requiredPadding, ' ');
    const std::string_view array(text.data(), length);
    FastNodeDecoder decoder;
    if (auto nodes = decoder.decode(array, positions.size()))
        return std::move(*nodes);
    return decodeJson<std::vector<FileNode>>(array, FastNodeDecoder::jsonOptions);
}

void NodeRecordFile::appendRecord(std::string& text, std::uint32_t position) const {
    // Only white space and the "[" or the comma after the object before lie between the end of
    // that object and the start of this one.
    const std::uint64_t start = position == 0 ? 0 : recordEnds_[position - 1];
    const std::uint64_t end = recordEnds_[position];
    const std::size_t offset = text.size();
    text.resize(offset + (end - start));
    std::size_t done = 0;
    while (done < end - start) {
        const ssize_t count = ::pread(file_.get(), text.data() + offset + done, end - start - done,
                                      static_cast<off_t>(start + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw FileSystemError("pread", path_, errno);
        if (count == 0)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                    "the node file ends inside a node: " + path_);
        done += static_cast<std::size_t>(count);
    }
    const std::size_t objectStart = text.find('{', offset);
    text.erase(offset,
               objectStart == std::string::npos ? text.size() - offset : objectStart - offset);
}

} // namespace kelvane
