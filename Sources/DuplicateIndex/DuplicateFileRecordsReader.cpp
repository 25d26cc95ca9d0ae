#include "DuplicateIndex/DuplicateFileRecordsReader.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonStringUnescape.h"
#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvane::duplicateindex {

namespace {

namespace ondemand = simdjson::ondemand;

constexpr double twoToThe63 = 9'223'372'036'854'775'808.0;

/// A member that may appear several times: the last one counts, as in the DOM the generic
/// decoder builds, and a required member must end up present and not null.
template <typename T>
struct Member {
    std::optional<T> value;
    bool present = false;
};

class RecordsReader {
public:
    /// Decodes the records one by one, handing each to `take`.
    template <typename Take>
    void read(std::string& text, Take take) {
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        ondemand::parser parser;
        ondemand::document document;
        check(parser.iterate(text.data(), text.size(), text.capacity()).get(document));
        ondemand::array array;
        check(document.get_array().get(array));
        for (auto element : array) {
            ondemand::value value;
            check(element.get(value));
            take(readRecord(value));
        }
        const char* after = nullptr;
        if (document.current_location().get(after) == simdjson::SUCCESS)
            fail("content after the array");
    }

private:
    [[noreturn]] static void fail(const std::string& detail) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "records", detail);
    }

    static void check(simdjson::error_code error) {
        if (error != simdjson::SUCCESS)
            fail(simdjson::error_message(error));
    }

    template <typename Visit>
    static void forEachMember(ondemand::value value, Visit visit) {
        ondemand::object object;
        check(value.get_object().get(object));
        for (auto member : object) {
            std::string_view name;
            check(member.unescaped_key().get(name));
            ondemand::value field;
            check(member.value().get(field));
            visit(name, field);
        }
    }

    static bool isNull(ondemand::value value) {
        bool null = false;
        check(value.is_null().get(null));
        return null;
    }

    template <typename T, typename Read>
    static void assign(Member<T>& member, ondemand::value value, Read read) {
        member.present = true;
        if (isNull(value))
            member.value.reset();
        else
            member.value = read(value);
    }

    template <typename T>
    static T required(Member<T>& member, std::string_view name) {
        if (!member.value)
            fail(std::string(name) + (member.present ? " is null" : " is missing"));
        return std::move(*member.value);
    }

    std::string readString(ondemand::value value) {
        ondemand::json_type type{};
        check(value.type().get(type));
        if (type != ondemand::json_type::string)
            fail("not a string");
        ondemand::raw_json_string raw;
        check(value.get_raw_json_string().get(raw));
        const char* start = raw.raw();
        const char* end = start;
        while (*end != '"') {
            if (static_cast<unsigned char>(*end) < 0x20)
                fail("a control character in a string");
            end += *end == '\\' ? 2 : 1;
        }
        std::string out;
        if (!unescapeJsonString(start, out))
            fail("an invalid escape");
        return out;
    }

    static std::int64_t readInt64(ondemand::value value) {
        ondemand::number number;
        check(value.get_number().get(number));
        switch (number.get_number_type()) {
        case ondemand::number_type::signed_integer:
            return number.get_int64();
        case ondemand::number_type::unsigned_integer:
            fail("does not fit in a signed 64-bit integer");
        case ondemand::number_type::floating_point_number: {
            const double floating = number.get_double();
            if (floating != std::trunc(floating) || floating < -twoToThe63 ||
                floating >= twoToThe63)
                fail("not a signed 64-bit integer");
            return static_cast<std::int64_t>(floating);
        }
        default:
            fail("a number out of range");
        }
    }

    static std::uint64_t readUInt64(ondemand::value value) {
        ondemand::number number;
        check(value.get_number().get(number));
        switch (number.get_number_type()) {
        case ondemand::number_type::signed_integer:
            if (number.get_int64() < 0)
                fail("negative");
            return static_cast<std::uint64_t>(number.get_int64());
        case ondemand::number_type::unsigned_integer:
            return number.get_uint64();
        default:
            fail("not an unsigned integer");
        }
    }

    template <typename E>
    E readEnum(ondemand::value value) {
        const std::string text = readString(value);
        const auto decoded = fromRawValue<E>(text);
        if (!decoded)
            fail("\"" + text + "\" is not one of the expected values");
        return *decoded;
    }

    Date readDate(ondemand::value value) {
        const auto date = Date::fromISO8601(readString(value), storeDecoding.fractionalSeconds);
        if (!date)
            fail("not an ISO 8601 date of the years 0000 to 9999");
        return *date;
    }

    DuplicateFileIdentitySnapshot readIdentity(ondemand::value value) {
        Member<std::uint64_t> device;
        Member<std::uint64_t> inode;
        forEachMember(value, [&](std::string_view name, ondemand::value field) {
            if (name == "device")
                assign(device, field, readUInt64);
            else if (name == "inode")
                assign(inode, field, readUInt64);
        });
        return {required(device, "device"), required(inode, "inode")};
    }

    std::vector<DuplicateStaleReason> readStaleReasons(ondemand::value value) {
        ondemand::array array;
        check(value.get_array().get(array));
        std::vector<DuplicateStaleReason> reasons;
        for (auto element : array) {
            ondemand::value reason;
            check(element.get(reason));
            reasons.push_back(readEnum<DuplicateStaleReason>(reason));
        }
        return reasons;
    }

    DuplicateFileRecord readRecord(ondemand::value value) {
        Member<std::string> path, name, volumeIdentifier, partialHashRecordID, fullHashRecordID;
        Member<std::int64_t> sizeInBytes, allocatedSizeInBytes, modifiedAtNanoseconds;
        Member<DuplicateFileIdentitySnapshot> fileIdentity;
        Member<std::uint64_t> hardLinkCount;
        Member<Date> lastCheckedAt;
        Member<DuplicateLastCheckedState> lastCheckState;
        Member<std::vector<DuplicateStaleReason>> staleReasons;
        const auto string = [this](ondemand::value field) { return readString(field); };
        forEachMember(value, [&](std::string_view key, ondemand::value field) {
            if (key == "path")
                assign(path, field, string);
            else if (key == "name")
                assign(name, field, string);
            else if (key == "sizeInBytes")
                assign(sizeInBytes, field, readInt64);
            else if (key == "allocatedSizeInBytes")
                assign(allocatedSizeInBytes, field, readInt64);
            else if (key == "modifiedAtNanoseconds")
                assign(modifiedAtNanoseconds, field, readInt64);
            else if (key == "fileIdentity")
                assign(fileIdentity, field, [this](auto v) { return readIdentity(v); });
            else if (key == "volumeIdentifier")
                assign(volumeIdentifier, field, string);
            else if (key == "hardLinkCount")
                assign(hardLinkCount, field, readUInt64);
            else if (key == "partialHashRecordID")
                assign(partialHashRecordID, field, string);
            else if (key == "fullHashRecordID")
                assign(fullHashRecordID, field, string);
            else if (key == "lastCheckedAt")
                assign(lastCheckedAt, field, [this](auto v) { return readDate(v); });
            else if (key == "lastCheckState")
                assign(lastCheckState, field,
                       [this](auto v) { return readEnum<DuplicateLastCheckedState>(v); });
            else if (key == "staleReasons")
                assign(staleReasons, field, [this](auto v) { return readStaleReasons(v); });
        });
        DuplicateFileRecord record;
        record.path = required(path, "path");
        record.name = required(name, "name");
        record.sizeInBytes = required(sizeInBytes, "sizeInBytes");
        record.allocatedSizeInBytes = std::move(allocatedSizeInBytes.value);
        record.modifiedAtNanoseconds = std::move(modifiedAtNanoseconds.value);
        record.fileIdentity = std::move(fileIdentity.value);
        record.volumeIdentifier = std::move(volumeIdentifier.value);
        record.hardLinkCount = required(hardLinkCount, "hardLinkCount");
        record.partialHashRecordID = std::move(partialHashRecordID.value);
        record.fullHashRecordID = std::move(fullHashRecordID.value);
        record.lastCheckedAt = required(lastCheckedAt, "lastCheckedAt");
        record.lastCheckState = required(lastCheckState, "lastCheckState");
        record.staleReasons = required(staleReasons, "staleReasons");
        return record;
    }
};

/// Hands the file's bytes on in pieces of a mebibyte, in order. Throws FileSystemError.
void forEachFilePiece(const std::string& path,
                      const std::function<void(std::string_view piece)>& take) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        throw FileSystemError("open", path, errno);
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count == 0)
            return;
        if (count < 0) {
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

    void feed(std::string_view piece) {
        std::size_t recordStart = 0;
        for (std::size_t at = 0; at < piece.size(); ++at) {
            const char character = piece[at];
            if (phase_ == Phase::inRecord) {
                if (!advanceInRecord(character))
                    continue;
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
                if (character == ']') {
                    phase_ = Phase::afterArray;
                    break;
                }
                if (phase_ == Phase::afterRecord) {
                    expect(character == ',', "records not separated by a comma");
                    phase_ = Phase::nextRecord;
                    break;
                }
                [[fallthrough]];
            case Phase::nextRecord:
                expect(character == '{', "a record that is not an object");
                startRecord();
                recordStart = at;
                advanceInRecord(character);
                break;
            case Phase::afterArray:
                fail("content after the array");
            case Phase::inRecord:
                break;
            }
        }
        if (phase_ == Phase::inRecord)
            batch_.append(piece.substr(recordStart));
    }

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

    void decodeBatch() {
        if (batch_.size() <= 1)
            return;
        batch_ += ']';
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

std::vector<DuplicateFileRecord> readDuplicateFileRecords(std::string& text) {
    std::vector<DuplicateFileRecord> records;
    RecordsReader().read(text,
                         [&](DuplicateFileRecord record) { records.push_back(std::move(record)); });
    return records;
}

std::vector<DuplicateFileRecord> readDuplicateFileRecordsFile(const std::string& path) {
    std::string text = readWholeFile(path, simdjson::SIMDJSON_PADDING);
    return readDuplicateFileRecords(text);
}

DuplicateFileRecordsCount countDuplicateFileRecordsFile(const std::string& path) {
    DuplicateFileRecordsCount count;
    RecordBatches batches([&](const DuplicateFileRecord& record) {
        ++count.records;
        if (record.allocatedSizeInBytes)
            ++count.physicalHints;
    });
    forEachFilePiece(path, [&](std::string_view piece) { batches.feed(piece); });
    batches.finish();
    return count;
}

} // namespace kelvane::duplicateindex
