/*
 * Reads stored file records, either into memory or only to count them. Reading decodes the whole
 * text with simdjson through RecordsReader. Counting first tries a quick check that accepts just
 * the store's own layout; if that declines, the file is read again in pieces, which RecordBatches
 * cuts into batches for the same RecordsReader. Both ways of counting must agree on what a record
 * is, so a change to the record's members concerns `readRecord` and `CompactRecordsCheck::check`
 * alike.
 */
#include "DuplicateIndex/DuplicateFileRecordsReader.h"

#include "DuplicateIndex/CompactJsonCursor.h"
#include "DuplicateIndex/CompactObjectArray.h"
#include "DuplicateIndex/OndemandDecoder.h"
#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

namespace kelvane::duplicateindex {

namespace {

namespace ondemand = simdjson::ondemand;

// Decodes one JSON array of records. simdjson's on-demand values are read forward from the text,
// so each value has to be consumed before the walk goes on to the next.
class RecordsReader {
public:
    RecordsReader() : decoder_("records") {}

    /// Decodes the records one by one, handing each to `take`.
    template <typename Take>
    void read(std::string& text, Take take) {
        // simdjson may read up to SIMDJSON_PADDING bytes past the end of the text. Reserving gives
        // it that room without changing the size, but can move the buffer, which ends any view
        // into `text` taken earlier.
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        // Declared before the document, which uses the parser's memory and must not outlive it.
        ondemand::parser parser;
        ondemand::document document;
        decoder_.check(parser.iterate(text.data(), text.size(), text.capacity()).get(document));
        ondemand::array array;
        decoder_.check(document.get_array().get(array));
        for (auto element : array) {
            ondemand::value value;
            decoder_.check(element.get(value));
            take(readRecord(value));
        }
        // Asking for the location succeeds only while something is left to read: `[] 1` is refused
        // here, `[]` with a line break after it is not.
        const char* after = nullptr;
        if (document.current_location().get(after) == simdjson::SUCCESS)
            decoder_.fail("content after the array");
    }

private:
    // Takes the two members in either order and requires both, so an identity with an inode but no
    // device is an error and not a half-filled value.
    DuplicateFileIdentitySnapshot readIdentity(ondemand::value value) {
        OndemandMember<std::uint64_t> device;
        OndemandMember<std::uint64_t> inode;
        const auto readUInt64 = [this](auto v) { return decoder_.readUInt64(v); };
        decoder_.forEachMember(value, [&](std::string_view name, ondemand::value field) {
            if (name == "device")
                decoder_.assign(device, field, readUInt64);
            else if (name == "inode")
                decoder_.assign(inode, field, readUInt64);
        });
        return {decoder_.required(device, "device"), decoder_.required(inode, "inode")};
    }

    // Keeps the reasons in the order of the text, repeated ones included.
    std::vector<DuplicateStaleReason> readStaleReasons(ondemand::value value) {
        ondemand::array array;
        decoder_.check(value.get_array().get(array));
        std::vector<DuplicateStaleReason> reasons;
        for (auto element : array) {
            ondemand::value reason;
            decoder_.check(element.get(reason));
            reasons.push_back(decoder_.readEnum<DuplicateStaleReason>(reason));
        }
        return reasons;
    }

    // Works in two steps, because the members may come in any order: the walk collects whatever is
    // there, and only afterwards is it known which required members are missing.
    DuplicateFileRecord readRecord(ondemand::value value) {
        OndemandMember<std::string> path, name, volumeIdentifier, partialHashRecordID,
            fullHashRecordID;
        OndemandMember<std::int64_t> sizeInBytes, allocatedSizeInBytes, modifiedAtNanoseconds;
        OndemandMember<DuplicateFileIdentitySnapshot> fileIdentity;
        OndemandMember<std::uint64_t> hardLinkCount;
        OndemandMember<Date> lastCheckedAt;
        OndemandMember<DuplicateLastCheckedState> lastCheckState;
        OndemandMember<std::vector<DuplicateStaleReason>> staleReasons;
        const auto text = [this](ondemand::value field) { return decoder_.readString(field); };
        const auto int64 = [this](ondemand::value field) { return decoder_.readInt64(field); };
        // A key that matches none of these names is assigned nowhere and does not reach the
        // record.
        decoder_.forEachMember(value, [&](std::string_view key, ondemand::value field) {
            if (key == "path")
                decoder_.assign(path, field, text);
            else if (key == "name")
                decoder_.assign(name, field, text);
            else if (key == "sizeInBytes")
                decoder_.assign(sizeInBytes, field, int64);
            else if (key == "allocatedSizeInBytes")
                decoder_.assign(allocatedSizeInBytes, field, int64);
            else if (key == "modifiedAtNanoseconds")
                decoder_.assign(modifiedAtNanoseconds, field, int64);
            else if (key == "fileIdentity")
                decoder_.assign(fileIdentity, field, [this](auto v) { return readIdentity(v); });
            else if (key == "volumeIdentifier")
                decoder_.assign(volumeIdentifier, field, text);
            else if (key == "hardLinkCount")
                decoder_.assign(hardLinkCount, field,
                                [this](auto v) { return decoder_.readUInt64(v); });
            else if (key == "partialHashRecordID")
                decoder_.assign(partialHashRecordID, field, text);
            else if (key == "fullHashRecordID")
                decoder_.assign(fullHashRecordID, field, text);
            else if (key == "lastCheckedAt")
                decoder_.assign(lastCheckedAt, field,
                                [this](auto v) { return decoder_.readDate(v); });
            else if (key == "lastCheckState")
                decoder_.assign(lastCheckState, field, [this](auto v) {
                    return decoder_.readEnum<DuplicateLastCheckedState>(v);
                });
            else if (key == "staleReasons")
                decoder_.assign(staleReasons, field,
                                [this](auto v) { return readStaleReasons(v); });
        });
        // `required` stands for the members a record cannot be without, `taken` for those that may
        // be absent. The division has to match `decode` and the optional members
        // `appendStoredJson` leaves out.
        DuplicateFileRecord record;
        record.path = decoder_.required(path, "path");
        record.name = decoder_.required(name, "name");
        record.sizeInBytes = decoder_.required(sizeInBytes, "sizeInBytes");
        record.allocatedSizeInBytes = allocatedSizeInBytes.taken();
        record.modifiedAtNanoseconds = modifiedAtNanoseconds.taken();
        record.fileIdentity = fileIdentity.taken();
        record.volumeIdentifier = volumeIdentifier.taken();
        record.hardLinkCount = decoder_.required(hardLinkCount, "hardLinkCount");
        record.partialHashRecordID = partialHashRecordID.taken();
        record.fullHashRecordID = fullHashRecordID.taken();
        record.lastCheckedAt = decoder_.required(lastCheckedAt, "lastCheckedAt");
        record.lastCheckState = decoder_.required(lastCheckState, "lastCheckState");
        record.staleReasons = decoder_.required(staleReasons, "staleReasons");
        return record;
    }

    OndemandDecoder decoder_;
};

/// Hands the file's bytes on in pieces of a mebibyte, in order. Throws FileSystemError.
void forEachFilePiece(const std::string& path,
                      const std::function<void(std::string_view piece)>& take) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        throw FileSystemError("open", path, errno);
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // One buffer serves all pieces, so the view given to `take` holds only during that call;
    // whatever is needed later must be copied.
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        // A read may return fewer bytes than asked for, so a piece can end anywhere, even inside a
        // string or between a backslash and the character it escapes.
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count == 0)
            return;
        if (count < 0) {
            // A signal interrupted the call before it read anything, so repeating it loses no
            // bytes.
            if (errno == EINTR)
                continue;
            throw FileSystemError("read", path, errno);
        }
        take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
}

/// Cuts a records array, read piece by piece, into batches of whole records and decodes each
/// batch as an array of its own: the check of a large file holds one batch, not the file and
/// the parser's index of all of it. The array around the records is checked here (one '[', the
/// records as objects separated by single commas, one ']', nothing but blanks after it); each
/// record's own text is checked by the decoder.
class RecordBatches {
public:
    explicit RecordBatches(std::function<void(const DuplicateFileRecord&)> take)
        : take_(std::move(take)) {}

    // Walks the piece one character at a time. What must survive from one piece to the next is
    // kept in the members: the phase, the depth and the string state.
    void feed(std::string_view piece) {
        // Right as it stands for a record begun in an earlier piece, which goes on at the first
        // byte of this one. A record that begins here sets it anew.
        std::size_t recordStart = 0;
        for (std::size_t at = 0; at < piece.size(); ++at) {
            const char character = piece[at];
            if (phase_ == Phase::inRecord) {
                // Comes before the blank test, so blanks inside a record are copied along with it.
                if (!advanceInRecord(character))
                    continue;
                // Appends the record in one go, closing brace included: in `[{"a":1}]` it starts
                // at 1 and closes at 7, which makes 7 bytes.
                batch_.append(piece.substr(recordStart, at + 1 - recordStart));
                endRecord();
                continue;
            }
            if (isBlank(character))
                continue;
            switch (phase_) {
            case Phase::beforeArray:
                expect(character == '[', "not an array");
                phase_ = Phase::firstRecordOrEnd;
                break;
            case Phase::firstRecordOrEnd:
            case Phase::afterRecord:
                // A closing bracket is accepted in these two phases but not in `nextRecord`, so
                // `[]` and `[{}]` pass while `[{},]` fails for want of a record after the comma.
                if (character == ']') {
                    phase_ = Phase::afterArray;
                    break;
                }
                if (phase_ == Phase::afterRecord) {
                    expect(character == ',', "records not separated by a comma");
                    phase_ = Phase::nextRecord;
                    break;
                }
                // Reached only from `firstRecordOrEnd`: the first record needs no comma before it.
                [[fallthrough]];
            case Phase::nextRecord:
                expect(character == '{', "a record that is not an object");
                // Must come before `advanceInRecord`, as it sets the depth to 0 and the opening
                // brace then raises it to 1. Without that count the closing brace would take the
                // depth to -1 and the record would not end.
                startRecord();
                recordStart = at;
                advanceInRecord(character);
                break;
            case Phase::afterArray:
                fail("content after the array");
            // Handled ahead of the switch.
            case Phase::inRecord:
                break;
            }
        }
        // Saves the part of a record that the end of the piece cuts off, before the buffer is
        // filled again.
        if (phase_ == Phase::inRecord)
            batch_.append(piece.substr(recordStart));
    }

    // To be called once after the last piece. It refuses a file that ends early, an empty one
    // included, and decodes the records still waiting in a batch that never reached its full size.
    void finish() {
        expect(phase_ == Phase::afterArray, "the array is not closed");
        decodeBatch();
    }

private:
    enum class Phase {
        beforeArray,
        firstRecordOrEnd,
        inRecord,
        afterRecord,
        nextRecord,
        afterArray
    };
    // 4194304 bytes. The size is compared after a whole record, so a batch can exceed this by up
    // to the length of its last record.
    static constexpr std::size_t batchBytes = 4 << 20;

    static bool isBlank(char character) {
        return character == ' ' || character == '\n' || character == '\r' || character == '\t';
    }

    [[noreturn]] static void fail(const char* detail) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "records", detail);
    }

    static void expect(bool holds, const char* detail) {
        if (!holds)
            fail(detail);
    }

    void startRecord() {
        phase_ = Phase::inRecord;
        depth_ = 0;
        inString_ = false;
        escaped_ = false;
        // The batch holds just "[" before its first record, so a size above 1 means a record is
        // already there and needs a comma after it.
        batch_ += batch_.size() > 1 ? "," : "";
    }

    /// True when `character` closes the record.
    bool advanceInRecord(char character) {
        if (inString_) {
            if (escaped_)
                escaped_ = false;
            else if (character == '\\')
                escaped_ = true;
            else if (character == '"')
                inString_ = false;
            return false;
        }
        if (character == '"')
            inString_ = true;
        else if (character == '{' || character == '[')
            ++depth_;
        else if (character == '}' || character == ']')
            return --depth_ == 0;
        return false;
    }

    void endRecord() {
        phase_ = Phase::afterRecord;
        if (batch_.size() >= batchBytes)
            decodeBatch();
    }

    // Closes the batch into an array of its own, decodes it and starts the next with "[". A batch
    // of that one character has no records, and nothing is decoded.
    void decodeBatch() {
        if (batch_.size() <= 1)
            return;
        batch_ += ']';
        // Records reach `take_` before the rest of the file has been looked at, so a later error
        // can follow records already handed over.
        RecordsReader().read(batch_, take_);
        batch_ = "[";
    }

    std::function<void(const DuplicateFileRecord&)> take_;
    std::string batch_ = "[";
    Phase phase_ = Phase::beforeArray;
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
};

} // namespace

// Returns the records in the order of the text. `text` is not const because the decoder may
// enlarge its capacity; an error leaves by exception, with no partial list.
std::vector<DuplicateFileRecord> readDuplicateFileRecords(std::string& text) {
    std::vector<DuplicateFileRecord> records;
    RecordsReader().read(text,
                         [&](DuplicateFileRecord record) { records.push_back(std::move(record)); });
    return records;
}

std::vector<DuplicateFileRecord> readDuplicateFileRecordsFile(const std::string& path) {
    // The padding asked for here is the amount `RecordsReader::read` reserves.
    std::string text = readWholeFile(path, simdjson::SIMDJSON_PADDING);
    return readDuplicateFileRecords(text);
}

namespace {

/// Checks records in the form the store writes (members in its order, none null), which the
/// exact reader reads the same, counting them.
class CompactRecordsCheck {
public:
    /// False when `object` is not such a record.
    bool check(const CompactArrayObject& object) {
        // The calls below follow the order in which `appendStoredJson` writes the keys: `takeName`
        // for those that may be absent, `expectName` for those always written. A key added to the
        // store needs its place here, or its files will all be counted the slower way.
        CompactJsonCursor cursor(object.data, object.data + object.size);
        cursor.beginObject();
        // Remembered and not counted yet, since the record may still turn out to be in another
        // form.
        const bool hasAllocatedSize = cursor.takeName("allocatedSizeInBytes");
        if (hasAllocatedSize)
            cursor.readInt64();
        if (cursor.takeName("fileIdentity"))
            skipIdentity(cursor);
        if (cursor.takeName("fullHashRecordID"))
            cursor.skipString();
        cursor.expectName("hardLinkCount");
        cursor.readUInt64();
        cursor.expectName("lastCheckState");
        cursor.readEnum<DuplicateLastCheckedState>();
        cursor.expectName("lastCheckedAt");
        dates_.skipDate(cursor);
        if (cursor.takeName("modifiedAtNanoseconds"))
            cursor.readInt64();
        cursor.expectName("name");
        cursor.skipString();
        if (cursor.takeName("partialHashRecordID"))
            cursor.skipString();
        cursor.expectName("path");
        cursor.skipString();
        cursor.expectName("sizeInBytes");
        cursor.readInt64();
        cursor.expectName("staleReasons");
        // Enum values are read and not skipped, because the exact reader decodes them too; texts
        // need only be passed over here.
        cursor.readArray([&cursor] { cursor.readEnum<DuplicateStaleReason>(); });
        if (cursor.takeName("volumeIdentifier"))
            cursor.skipString();
        cursor.endObject();
        // No call above is tested by itself; this one answer covers them all. The counters come
        // after it, so a refused object adds nothing.
        if (!cursor.isDone())
            return false;
        ++count_.records;
        if (hasAllocatedSize)
            ++count_.physicalHints;
        return true;
    }

    const DuplicateFileRecordsCount& count() const { return count_; }

private:
    // Expects both members in the written order, with nothing between or after them.
    static void skipIdentity(CompactJsonCursor& cursor) {
        cursor.beginObject();
        cursor.expectName("device");
        cursor.readUInt64();
        cursor.expectName("inode");
        cursor.readUInt64();
        cursor.endObject();
    }

    CompactDateCheck dates_;
    DuplicateFileRecordsCount count_;
};

/// The count of a records file in the form the store writes, or none when it is in any other.
/// The records are checked on several cores, each with a check of its own for its parts.
std::optional<DuplicateFileRecordsCount> countCompactRecordsFile(const std::string& path) {
    const std::optional<std::vector<CompactRecordsCheck>> parts =
        checkEachObjectOfCompactArrayFile<CompactRecordsCheck>(path);
    if (!parts)
        return std::nullopt;
    DuplicateFileRecordsCount count;
    // The parts cover different records, so their counts add up: 40, 40 and 20 records make 100.
    for (const CompactRecordsCheck& check : *parts) {
        count.records += check.count().records;
        count.physicalHints += check.count().physicalHints;
    }
    return count;
}

} // namespace

// The quick check gives a count or none, without a reason. The exact path then starts over from
// the first byte with a count of its own, so nothing from the abandoned check is added, and it is
// the one that reports what is wrong with a malformed file.
DuplicateFileRecordsCount countDuplicateFileRecordsFile(const std::string& path) {
    if (std::optional<DuplicateFileRecordsCount> count = countCompactRecordsFile(path))
        return *count;
    DuplicateFileRecordsCount count;
    // The lambda refers to `count`, which is declared first and so outlives the batches.
    RecordBatches batches([&](const DuplicateFileRecord& record) {
        ++count.records;
        if (record.allocatedSizeInBytes)
            ++count.physicalHints;
    });
    forEachFilePiece(path, [&](std::string_view piece) { batches.feed(piece); });
    // Must run before `count` is returned: the last batch is decoded here, and for a small file
    // that is all of its records.
    batches.finish();
    return count;
}

} // namespace kelvane::duplicateindex
