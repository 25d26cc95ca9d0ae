#include "NodeStream/NodeRecordFile.h"

#include "NodeStream/FastNodeDecoder.h"
#include "NodeStream/NodeStreamReader.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/MappedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {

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
