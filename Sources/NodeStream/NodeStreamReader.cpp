#include "NodeStream/NodeStreamReader.h"

#include "NodeStream/BraceScanner.h"
#include "NodeStream/FastNodeDecoder.h"
#include "Support/Json.h"
#include "Support/MappedFile.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace kelvane::NodeStreamReader {

namespace {

constexpr std::int64_t countingChunkSize = 16384;

constexpr std::size_t maximumDefaultParallelism = 8;

/// A stretch of the file's top-level objects, without the brackets around them.
struct Chunk {
    std::string_view objects;
    /// The offset in the file of the first byte of `objects`.
    std::size_t offset = 0;
    /// The offset in the file just past each top-level object of the chunk; as many as the
    /// chunk's nodes for any well-formed file.
    std::vector<std::size_t> objectEnds;
};

/// Finds the chunks of a file that starts with "[" and ends with "]", one after the other: a
/// chunk ends where every `chunkSize`-th top-level object is followed by "," and more than white
/// space, so that a trailing comma stays in the last chunk, which then fails to decode as the
/// whole file would, whatever the chunk size. Only quotes, backslashes and braces are looked at;
/// strings are skipped with their escapes, so braces and commas inside names do not count.
///
/// The braces are found by a BraceScanner, which reads the file a block at a time. From the
/// first chunk it cannot decide (a backslash outside strings, which only a damaged file has) to
/// the end of the file, the bytes are read one at a time, that chunk again from its start, so
/// that a damaged file splits, and fails, as it always did.
class ChunkCursor {
public:
    ChunkCursor(std::string_view bytes, std::size_t chunkSize)
        : bytes_(bytes), closing_(bytes.size() - 1), chunkSize_(chunkSize),
          braces_(bytes.substr(1, closing_ - 1)) {}

    /// The next chunk (its objects possibly empty), or none after the last.
    std::optional<Chunk> next() {
        if (atEnd())
            return std::nullopt;
        const std::size_t start = nextStart_;
        objectEnds_.clear();
        objectEnds_.reserve(chunkSize_);
        chunkScanStart_ = scanned_;
        chunkObjects_ = objects_;
        const std::size_t end = findChunkEnd();
        nextStart_ = end + 1;
        return Chunk{bytes_.substr(start, end - start), start, std::move(objectEnds_)};
    }

    bool atEnd() const { return nextStart_ > closing_; }

private:
    /// The offset of the "," after the chunk, or of the closing "]" for the last chunk.
    std::size_t findChunkEnd() {
        if (!bytewise_) {
            if (const std::optional<std::size_t> end = findChunkEndByBraces())
                return *end;
            bytewise_ = true;
            scanned_ = chunkScanStart_;
            objects_ = chunkObjects_;
            depth_ = 0;
            objectEnds_.clear();
        }
        return findChunkEndBytewise();
    }

    /// As findChunkEndBytewise from the braces outside strings; none where the scanner cannot
    /// decide.
    std::optional<std::size_t> findChunkEndByBraces() {
        while (const std::optional<BraceScanner::Brace> brace = braces_.next()) {
            if (brace->opens) {
                ++depth_;
                continue;
            }
            if (--depth_ != 0)
                continue;
            // Past the brace, in the file: the scanner reads from just after the "[".
            const std::size_t objectEnd = brace->offset + 2;
            ++objects_;
            objectEnds_.push_back(objectEnd);
            if (objects_ % chunkSize_ == 0 && separatesElements(objectEnd)) {
                scanned_ = objectEnd;
                return objectEnd;
            }
        }
        if (braces_.isUndecided())
            return std::nullopt;
        scanned_ = closing_;
        return closing_;
    }

    std::size_t findChunkEndBytewise() {
        for (; scanned_ < closing_; ++scanned_) {
            if (inString_) {
                scanned_ = closingQuoteFrom(scanned_);
                if (scanned_ == closing_)
                    break;
                inString_ = false;
                continue;
            }
            const char byte = bytes_[scanned_];
            if (byte == '"') {
                inString_ = true;
            } else if (byte == '{') {
                ++depth_;
            } else if (byte == '}' && --depth_ == 0) {
                ++objects_;
                objectEnds_.push_back(scanned_ + 1);
                if (objects_ % chunkSize_ == 0 && separatesElements(scanned_ + 1))
                    return ++scanned_;
            }
        }
        return closing_;
    }

    /// The offset of the quote that ends the string whose text goes on at `from` (just after its
    /// opening quote or after a quote escaped in it), or `closing_` when none does. Most of a
    /// node's bytes are texts, so they are searched a word at a time for their quotes; a quote
    /// after an odd run of backslashes is escaped.
    std::size_t closingQuoteFrom(std::size_t from) const {
        for (std::size_t position = from; position < closing_;) {
            const void* found = std::memchr(bytes_.data() + position, '"', closing_ - position);
            if (found == nullptr)
                return closing_;
            const auto quote =
                static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
            std::size_t backslashes = 0;
            while (quote - backslashes > from && bytes_[quote - backslashes - 1] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                return quote;
            position = quote + 1;
        }
        return closing_;
    }

    /// Whether a "," at `offset` has more than white space after it before the closing "]".
    bool separatesElements(std::size_t offset) const {
        return offset < closing_ && bytes_[offset] == ',' &&
               bytes_.find_first_not_of(" \t\r\n", offset + 1) < closing_;
    }

    std::string_view bytes_;
    std::size_t closing_;
    std::size_t chunkSize_;
    std::size_t nextStart_ = 1;
    std::size_t scanned_ = 1;
    std::int64_t depth_ = 0;
    std::size_t objects_ = 0;
    std::vector<std::size_t> objectEnds_;
    bool inString_ = false;
    BraceScanner braces_;
    bool bytewise_ = false;
    /// Where the current chunk's bytes are read from, and the objects before it.
    std::size_t chunkScanStart_ = 1;
    std::size_t chunkObjects_ = 0;
};

/// What happens to a chunk the fast decoder gives up on.
enum class Fallback {
    /// Decoded by the general decoder, for its nodes or its error.
    generalDecoder,
    /// Fails with FastDecodingGaveUp.
    none,
};

struct FastDecodingGaveUp {};

/// The most objects the fast decoder is given at once. Its parser grows to the longest text it
/// was given, several times that text's size, and keeps that size: a chunk goes to it a piece at
/// a time, so that each decoding thread's parser stays near a megabyte whatever the chunk size.
constexpr std::size_t pieceObjects = 1024;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

/// `text` after the "," (with the white space around it) that separates it from the object
/// before it; none when anything else comes first.
std::optional<std::string_view> afterSeparator(std::string_view text) {
    const std::size_t comma = text.find_first_not_of(" \t\r\n");
    if (comma == std::string_view::npos || text[comma] != ',')
        return std::nullopt;
    return text.substr(comma + 1);
}

/// Decodes chunks with the fast decoder, keeping its buffers from one chunk to the next; one
/// per thread.
class ChunkDecoder {
public:
    std::vector<FileNode> decode(const Chunk& chunk, Fallback fallback) {
        if (auto nodes = decodeInPieces(chunk))
            return std::move(*nodes);
        if (fallback == Fallback::none)
            throw FastDecodingGaveUp{};
        return decodeJson<std::vector<FileNode>>(bracketed(chunk.objects),
                                                 FastNodeDecoder::jsonOptions);
    }

private:
    /// The chunk's nodes, or none where the fast decoder gives up on any piece or anything but
    /// white space follows the last object: the general decoder then reads the whole chunk, for
    /// its nodes or its error.
    std::optional<std::vector<FileNode>> decodeInPieces(const Chunk& chunk) {
        const std::vector<std::size_t>& ends = chunk.objectEnds;
        if (ends.size() <= pieceObjects)
            return fast_.decode(bracketed(chunk.objects), ends.size());
        std::vector<FileNode> nodes;
        nodes.reserve(ends.size());
        std::size_t pieceStart = 0;
        for (std::size_t first = 0; first < ends.size(); first += pieceObjects) {
            const std::size_t count = std::min(pieceObjects, ends.size() - first);
            const std::size_t pieceEnd = ends[first + count - 1] - chunk.offset;
            std::optional<std::string_view> piece =
                chunk.objects.substr(pieceStart, pieceEnd - pieceStart);
            if (first > 0)
                piece = afterSeparator(*piece);
            if (!piece)
                return std::nullopt;
            std::optional<std::vector<FileNode>> decoded = fast_.decode(bracketed(*piece), count);
            if (!decoded || decoded->size() != count)
                return std::nullopt;
            std::move(decoded->begin(), decoded->end(), std::back_inserter(nodes));
            pieceStart = pieceEnd;
        }
        if (!isBlank(chunk.objects.substr(pieceStart)))
            return std::nullopt;
        return nodes;
    }

    /// `objects` between brackets, followed in memory by the fast decoder's padding; valid
    /// until the next call.
    std::string_view bracketed(std::string_view objects) {
        buffer_.clear();
        buffer_.reserve(objects.size() + 2 + FastNodeDecoder::requiredPadding);
        buffer_ += '[';
        buffer_ += objects;
        buffer_ += ']';
        const std::string_view text = buffer_;
        // Within the capacity reserved above, so `text` stays valid.
        buffer_.append(FastNodeDecoder::requiredPadding, ' ');
        return text;
    }

    FastNodeDecoder fast_;
    std::string buffer_;
};

/// The nodes of a chunk, with the chunk's place in the file.
struct DecodedChunk {
    std::vector<FileNode> nodes;
    std::string_view objects;
    std::vector<std::size_t> objectEnds;
};

DecodedChunk decodeChunk(ChunkDecoder& decoder, Chunk chunk, Fallback fallback) {
    std::vector<FileNode> nodes = decoder.decode(chunk, fallback);
    return {std::move(nodes), chunk.objects, std::move(chunk.objectEnds)};
}

/// Decodes the chunks of a cursor on `parallelism` - 1 threads of its own and on the thread that
/// takes them while it waits, at most `parallelism` chunks ahead of the one last taken, and hands
/// them out in file order. After a chunk fails, no later chunk is started.
class ParallelChunkDecoder {
public:
    /// Takes over `cursor`, which must not be at its end, until destroyed.
    ParallelChunkDecoder(ChunkCursor& cursor, std::size_t parallelism, Fallback fallback)
        : cursor_(cursor), window_(parallelism), fallback_(fallback) {
        try {
            for (std::size_t count = 1; count < parallelism; ++count)
                workers_.emplace_back([this] { work(); });
        } catch (...) {
            stop();
            throw;
        }
    }

    /// Waits for the chunks being decoded and joins the threads.
    ~ParallelChunkDecoder() { stop(); }
    ParallelChunkDecoder(const ParallelChunkDecoder&) = delete;
    ParallelChunkDecoder& operator=(const ParallelChunkDecoder&) = delete;

    /// The next chunk in file order, none after the last chunk; decodes later chunks until it
    /// is ready. Rethrows the chunk's error. One thread at a time.
    std::optional<DecodedChunk> next() {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto found = decoded_.find(taken_);
            if (found != decoded_.end()) {
                Decoded decoded = std::move(found->second);
                decoded_.erase(found);
                ++taken_;
                lock.unlock();
                changed_.notify_all();
                if (decoded.error)
                    std::rethrow_exception(decoded.error);
                return std::move(decoded.chunk);
            }
            if (exhausted_ && taken_ == claimed_)
                return std::nullopt;
            if (canClaim())
                decodeNextChunk(lock, takerDecoder_);
            else
                changed_.wait(lock);
        }
    }

private:
    struct Decoded {
        DecodedChunk chunk;
        std::exception_ptr error;
    };

    bool isFinished() const { return stopping_ || failed_ || exhausted_; }

    bool canClaim() const { return !isFinished() && !scanning_ && claimed_ < taken_ + window_; }

    void work() {
        ChunkDecoder decoder;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return isFinished() || canClaim(); });
            if (isFinished())
                return;
            decodeNextChunk(lock, decoder);
        }
    }

    /// Claims the next chunk and decodes it; the cursor is advanced and the chunk decoded with
    /// `lock` released, so that the others can hand over and take chunks meanwhile.
    void decodeNextChunk(std::unique_lock<std::mutex>& lock, ChunkDecoder& decoder) {
        scanning_ = true;
        lock.unlock();
        Chunk chunk = *cursor_.next();
        const bool wasLast = cursor_.atEnd();
        lock.lock();
        scanning_ = false;
        exhausted_ = wasLast;
        const std::size_t index = claimed_++;
        lock.unlock();
        changed_.notify_all();

        Decoded result;
        try {
            result.chunk = decodeChunk(decoder, std::move(chunk), fallback_);
        } catch (...) {
            result.error = std::current_exception();
        }
        lock.lock();
        failed_ = failed_ || result.error;
        decoded_.emplace(index, std::move(result));
        changed_.notify_all();
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        workers_.clear();
    }

    ChunkCursor& cursor_;
    const std::size_t window_;
    const Fallback fallback_;
    ChunkDecoder takerDecoder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    /// Whether a thread is advancing the cursor; only that thread touches it.
    bool scanning_ = false;
    bool exhausted_ = false;
    std::size_t claimed_ = 0;
    std::size_t taken_ = 0;
    std::map<std::size_t, Decoded> decoded_;
    bool failed_ = false;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

/// Hands every decoded chunk of a mapped file that starts with "[" and ends with "]" to
/// `consume`, on the calling thread in file order, empty ones included, and lets the file's pages
/// up to each chunk's end go once it is consumed (the nodes hold copies of their texts, and later
/// chunks lie after it). With a `parallelism` above 1 and more than one chunk, the calling thread
/// decodes the first chunk while `parallelism` - 1 threads decode the next ones.
void forEachChunk(const MappedFile& file, std::size_t chunkSize, std::size_t parallelism,
                  Fallback fallback, const std::function<void(DecodedChunk)>& consume) {
    ChunkCursor cursor(file.bytes(), chunkSize);
    Chunk first = *cursor.next();
    std::optional<ParallelChunkDecoder> ahead;
    if (parallelism > 1 && !cursor.atEnd())
        ahead.emplace(cursor, parallelism, fallback);
    ChunkDecoder decoder;
    const auto consumeAndRelease = [&](DecodedChunk decoded) {
        const std::size_t end =
            static_cast<std::size_t>(decoded.objects.data() - file.bytes().data()) +
            decoded.objects.size();
        consume(std::move(decoded));
        file.releasePagesBefore(end);
    };
    consumeAndRelease(decodeChunk(decoder, std::move(first), fallback));
    if (ahead) {
        while (auto decoded = ahead->next())
            consumeAndRelease(std::move(*decoded));
    } else {
        while (auto chunk = cursor.next())
            consumeAndRelease(decodeChunk(decoder, std::move(*chunk), fallback));
    }
}

bool isBracketed(std::string_view bytes) {
    return bytes.size() >= 3 && bytes.front() == '[' && bytes.back() == ']';
}

std::vector<FileNode> decodeWhole(std::string_view bytes) {
    return decodeJson<std::vector<FileNode>>(bytes, FastNodeDecoder::jsonOptions);
}

/// Room for the nodes of a whole file, judged from the share of its bytes read so far, with a
/// little to spare: the list grows about once instead of doubling over and over (each growth
/// holds the old records beside the new ones for a moment).
void reserveForWholeFile(std::vector<FileNode>& all, std::size_t incoming, std::size_t bytesRead,
                         std::size_t fileSize) {
    const std::size_t needed = all.size() + incoming;
    if (needed <= all.capacity())
        return;
    const double share = static_cast<double>(std::max<std::size_t>(bytesRead, 1)) /
                         static_cast<double>(std::max<std::size_t>(fileSize, 1));
    const auto expected = static_cast<std::size_t>(static_cast<double>(needed) / share * 1.03);
    all.reserve(std::max({needed, expected, all.capacity() + all.capacity() / 4}));
}

/// The nodes of a bracketed file, decoded fast in chunks; none when the fast decoder gives up on
/// a chunk. Each chunk's nodes move into the list as the chunk arrives, so that the chunks are
/// never held beside the whole list.
std::optional<std::vector<FileNode>> loadQuickly(const MappedFile& file) {
    std::vector<FileNode> all;
    try {
        forEachChunk(file, static_cast<std::size_t>(defaultChunkSize), defaultParallelism(),
                     Fallback::none, [&](DecodedChunk chunk) {
                         const std::size_t chunkEnd =
                             static_cast<std::size_t>(chunk.objects.data() - file.bytes().data()) +
                             chunk.objects.size();
                         reserveForWholeFile(all, chunk.nodes.size(), chunkEnd,
                                             file.bytes().size());
                         std::move(chunk.nodes.begin(), chunk.nodes.end(), std::back_inserter(all));
                     });
    } catch (const FastDecodingGaveUp&) {
        return std::nullopt;
    }
    return all;
}

} // namespace

std::size_t defaultParallelism() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                   maximumDefaultParallelism);
}

void readNodes(const std::string& path, std::int64_t chunkSize,
               const std::function<void(std::vector<FileNode>)>& body, std::size_t parallelism) {
    const MappedFile file(path);
    const std::string_view bytes = file.bytes();
    if (bytes.size() < 3)
        return;
    if (!isBracketed(bytes)) {
        if (std::vector<FileNode> nodes = decodeWhole(bytes); !nodes.empty())
            body(std::move(nodes));
        return;
    }
    forEachChunk(file, static_cast<std::size_t>(std::max<std::int64_t>(chunkSize, 1)), parallelism,
                 Fallback::generalDecoder, [&body](DecodedChunk chunk) {
                     if (!chunk.nodes.empty())
                         body(std::move(chunk.nodes));
                 });
}

bool readNodeRecords(const MappedFile& file, std::int64_t chunkSize,
                     const std::function<void(std::vector<FileNode>,
                                              std::span<const std::size_t> recordEnds)>& body) {
    if (!isBracketed(file.bytes()))
        return false;
    forEachChunk(file, static_cast<std::size_t>(std::max<std::int64_t>(chunkSize, 1)),
                 defaultParallelism(), Fallback::generalDecoder, [&body](DecodedChunk chunk) {
                     if (chunk.nodes.size() != chunk.objectEnds.size())
                         throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                                 "a chunk's nodes are not its objects");
                     if (!chunk.nodes.empty())
                         body(std::move(chunk.nodes), chunk.objectEnds);
                 });
    return true;
}

std::int64_t countNodes(const std::string& path) {
    std::int64_t count = 0;
    readNodes(path, countingChunkSize, [&count](const std::vector<FileNode>& nodes) {
        count += static_cast<std::int64_t>(nodes.size());
    });
    return count;
}

std::vector<FileNode> loadNodes(const std::string& path) {
    const MappedFile file(path);
    const std::string_view bytes = file.bytes();
    if (isBracketed(bytes)) {
        if (auto nodes = loadQuickly(file))
            return std::move(*nodes);
    }
    return decodeWhole(bytes);
}

} // namespace kelvane::NodeStreamReader
