// The input as a node file: read in several chunk sizes, with and without decoding threads, as a
// whole, counted, and through the fast decoder alone. Every way must reach the same verdict,
// and the fast decoder must agree with the general one whenever it answers.

#include "FuzzSupport.h"
#include "NodeStream/FastNodeDecoder.h"
#include "NodeStream/NodeStreamReader.h"
#include "Support/Json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

/// The nodes read, or none when the file was refused.
using Verdict = std::optional<std::vector<FileNode>>;

std::string describe(const Verdict& verdict) {
    return verdict ? std::to_string(verdict->size()) + " nodes" : "refused";
}

/// The only error a readable file may cause is a decoding error.
template <typename Read>
Verdict verdictOf(const std::string& way, Read&& read) {
    try {
        return read();
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    } catch (...) {
        finding(way + " threw " + describeCurrentException());
    }
}

Verdict readInChunks(const std::string& path, std::int64_t chunkSize, std::size_t parallelism) {
    return verdictOf("readNodes(chunkSize " + std::to_string(chunkSize) + ")", [&] {
        std::vector<FileNode> all;
        NodeStreamReader::readNodes(
            path, chunkSize,
            [&](std::vector<FileNode> nodes) {
                require(!nodes.empty(), "readNodes handed over an empty chunk");
                all.insert(all.end(), nodes.begin(), nodes.end());
            },
            parallelism);
        return all;
    });
}

void requireSameVerdict(const Verdict& expected, const Verdict& actual, const std::string& way) {
    if (expected != actual)
        finding(way + " gave " + describe(actual) + " where readNodes(chunkSize 8192) gave " +
                describe(expected));
}

void checkFastDecoder(std::string_view bytes) {
    std::string padded(bytes);
    padded.append(FastNodeDecoder::requiredPadding, ' ');
    const std::string_view text(padded.data(), bytes.size());
    FastNodeDecoder decoder;
    std::optional<std::vector<FileNode>> fast;
    try {
        fast = decoder.decode(text);
    } catch (...) {
        finding("FastNodeDecoder::decode threw " + describeCurrentException());
    }
    if (!fast)
        return;
    const Verdict general = verdictOf("decodeJson<std::vector<FileNode>>", [&] {
        return decodeJson<std::vector<FileNode>>(text, FastNodeDecoder::jsonOptions);
    });
    if (general != fast)
        finding("FastNodeDecoder gave " + describe(fast) + " where the general decoder gave " +
                describe(general));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("kelvane-fuzz-node-stream");
    const std::string bytes(asText(data, size));
    const std::string path = folder.path() + "/input.nodes-stream.json";
    writeFile(path, bytes);

    const Verdict reference = readInChunks(path, NodeStreamReader::defaultChunkSize, 1);
    for (const std::int64_t chunkSize : {0, 1, 2, 5}) {
        requireSameVerdict(reference, readInChunks(path, chunkSize, 1),
                           "readNodes(chunkSize " + std::to_string(chunkSize) + ")");
    }
    requireSameVerdict(reference, readInChunks(path, 1, 3), "readNodes(chunkSize 1, 3 threads)");

    try {
        const std::int64_t counted = NodeStreamReader::countNodes(path);
        require(reference && counted == static_cast<std::int64_t>(reference->size()),
                "countNodes gave " + std::to_string(counted) + " where readNodes gave " +
                    describe(reference));
    } catch (const JsonDecodingError&) {
        require(!reference, "countNodes refused a file that readNodes read");
    } catch (...) {
        finding("countNodes threw " + describeCurrentException());
    }

    // Below 3 bytes readNodes sees no nodes at all, where loadNodes decodes the text.
    if (bytes.size() >= 3) {
        requireSameVerdict(
            reference, verdictOf("loadNodes", [&] { return NodeStreamReader::loadNodes(path); }),
            "loadNodes");
    }
    checkFastDecoder(bytes);
    return 0;
}
