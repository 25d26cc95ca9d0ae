/*
 * Pins down the stored JSON of scan sessions, file records and group summaries, and the rules for
 * reading it back. Values are built through make, which standardises paths, then encoded with one
 * shared set of options and compared with literal text or decoded again. File records and group
 * summaries also have a second writer, appendStoredJson, which works from a Fields value and must
 * give the same bytes as encodeJson. Other tests damage valid text in one place to show which
 * input is refused, and one checks which metadata changes make a file record stale.
 */
#include "DuplicateIndex/DuplicateFileRecord.h"
#include "DuplicateIndex/DuplicateFileRecordFields.h"
#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "DuplicateIndex/DuplicateGroupSummaryFields.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/DuplicateScanSession.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateindex {
namespace {

// The expected texts below depend on these options: keys come out sorted, slashes as \/ and dates
// as ISO 8601 text.
const JsonEncoderOptions storeEncoding{JsonKeyOrder::sorted, false, true, JsonDateForm::iso8601};
// The date form must match the encoder's, since a date stored as a number is refused under this
// setting.
const JsonDecoderOptions storeDecoding{JsonDateForm::iso8601};

// Equality after this trip holds for what the stored form can carry; fractions of a second, for
// one, are lost.
template <typename T>
T roundTrip(const T& value) {
    return decodeJson<T>(encodeJson(value, storeEncoding), storeDecoding);
}

// The eight telemetry counters have distinct values, 1 to 8, so two counters swapped in the
// encoder or decoder would show. The root path is deliberately not in standard form, and full is
// listed before partial, although the encoded array starts with partial.
DuplicateScanSession sampleSession(std::optional<Date> finishedAt) {
    // fromString gives an optional that is dereferenced unchecked, so the literal must stay a
    // well-formed UUID.
    return DuplicateScanSession::make(
        *UUID::fromString("0A1B2C3D-0000-4000-8000-00000000000F"), "/data/./x/", Date(700'000'000),
        finishedAt, DuplicateScanSessionStatus::completed,
        {{DuplicateHashScope::full, {"sha256-full-v1"}},
         {DuplicateHashScope::partial, {"sha256-partial-v1-chunk-4096"}}},
        DuplicatePolicyVersion::current, 10, 4, 1, {1, 2, 3, 4, 5, 6, 7, 8});
}

TEST(ScanSession, EncodesSortedWithAlternatingVersionsAndReadsBack) {
    const DuplicateScanSession session = sampleSession(std::nullopt);
    // make drops the "." component and the trailing slash: "/data/./x/" becomes "/data/x".
    EXPECT_EQ(session.rootPath, "/data/x");
    const std::string text = encodeJson(session, storeEncoding);
    // The versions form one flat array in which a scope is followed by its version. The absent
    // finishedAt has no key at all, not a null. Date counts seconds from the start of 2001 in UTC,
    // so 700000000 is written as 2023-03-08T20:26:40Z.
    EXPECT_EQ(
        text,
        R"({"cacheTelemetry":{"bytesAvoided":8,"cacheWriteFailures":7,"fullHits":4,)"
        R"("fullMisses":5,"fullStales":6,"partialHits":1,"partialMisses":2,"partialStales":3},)"
        R"("confirmedGroups":1,"eligibleFiles":4,"hashAlgorithmVersions":["partial",)"
        R"("sha256-partial-v1-chunk-4096","full","sha256-full-v1"],)"
        R"("id":"0A1B2C3D-0000-4000-8000-00000000000F","metadataEntriesScanned":10,)"
        R"("policyVersion":"exact-file-policy-v2-cloud-provider","rootPath":"\/data\/x",)"
        R"("startedAt":"2023-03-08T20:26:40Z","status":"completed"})");
    EXPECT_EQ(roundTrip(session), session);
    EXPECT_EQ(roundTrip(sampleSession(Date(700'000'100))), sampleSession(Date(700'000'100)));
    // Dates are stored to the whole second, so the half second is gone after reading and the
    // sessions differ.
    EXPECT_NE(roundTrip(sampleSession(Date(700'000'100.5))), sampleSession(Date(700'000'100.5)));
}

TEST(ScanSession, VersionArrayForms) {
    std::string base = encodeJson(sampleSession(std::nullopt), storeEncoding);
    const std::string versions =
        R"(["partial","sha256-partial-v1-chunk-4096","full","sha256-full-v1"])";
    // Works on a copy, so the cases don't affect each other. The versions text must match the
    // encoder's output exactly: if it weren't found, replace would get npos as its position and
    // throw std::out_of_range.
    const auto withVersions = [&](const std::string& replacement) {
        std::string text = base;
        text.replace(text.find(versions), versions.size(), replacement);
        return text;
    };
    // An object keyed by scope is refused, though it would express the same mapping.
    EXPECT_THROW(decodeJson<DuplicateScanSession>(withVersions(R"({"partial":"a","full":"b"})"),
                                                  storeDecoding),
                 JsonDecodingError);
    // Three elements leave the scope "full" without a version, which is an error and not an
    // ignored remainder.
    EXPECT_THROW(
        decodeJson<DuplicateScanSession>(withVersions(R"(["partial","a","full"])"), storeDecoding),
        JsonDecodingError);
    // An unknown scope name fails the whole session instead of being skipped.
    EXPECT_THROW(decodeJson<DuplicateScanSession>(withVersions(R"(["folder","a"])"), storeDecoding),
                 JsonDecodingError);
    EXPECT_THROW(decodeJson<DuplicateScanSession>(withVersions(R"(["full",1])"), storeDecoding),
                 JsonDecodingError);
    // A scope that appears twice is accepted and the later version wins: "a" is replaced by "b".
    const auto twice =
        decodeJson<DuplicateScanSession>(withVersions(R"(["full","a","full","b"])"), storeDecoding);
    EXPECT_EQ(twice.hashAlgorithmVersions,
              (DuplicateHashAlgorithmVersions{{DuplicateHashScope::full, {"b"}}}));
    // No versions is a valid state, and it is written back as an empty array, unlike an absent
    // optional field.
    const auto empty = decodeJson<DuplicateScanSession>(withVersions("[]"), storeDecoding);
    EXPECT_TRUE(empty.hashAlgorithmVersions.empty());
    EXPECT_NE(encodeJson(empty, storeEncoding).find(R"("hashAlgorithmVersions":[])"),
              std::string::npos);

    std::string noCounter = base;
    // The 13 characters include the trailing comma, so the text remains valid JSON and the failure
    // comes from the missing counter, which isn't read as zero.
    noCounter.erase(noCounter.find(R"("fullHits":4,)"), 13);
    EXPECT_THROW(decodeJson<DuplicateScanSession>(noCounter, storeDecoding), JsonDecodingError);
    std::string numericDate = base;
    // The 22 characters are the 20 of the date and its two quotes. The number stands for the same
    // instant, so it is refused for its form alone.
    numericDate.replace(numericDate.find(R"("2023-03-08T20:26:40Z")"), 22, "700000000");
    EXPECT_THROW(decodeJson<DuplicateScanSession>(numericDate, storeDecoding), JsonDecodingError);
}

TEST(FileRecord, OptionalFieldsAreLeftOutAndStaleReasonsAreRequired) {
    const auto bare = DuplicateFileRecord::make(
        DuplicateFileMetadata::make("/d/a", "a", 3, std::nullopt, std::nullopt, {}, {}, 1),
        std::nullopt, std::nullopt, Date(0), DuplicateLastCheckedState::valid, {});
    const std::string text = encodeJson(bare, storeEncoding);
    // The five absent optional values leave no keys, while the empty list of reasons is still
    // written. Date(0) shows the start of the date count, 2001-01-01.
    EXPECT_EQ(text, R"({"hardLinkCount":1,"lastCheckState":"valid",)"
                    R"("lastCheckedAt":"2001-01-01T00:00:00Z","name":"a","path":"\/d\/a",)"
                    R"("sizeInBytes":3,"staleReasons":[]})");
    EXPECT_EQ(roundTrip(bare), bare);
    std::string withoutReasons = text;
    // staleReasons sorts last, so its 18 characters are taken with the comma before them;
    // otherwise a dangling comma would make the JSON itself invalid.
    withoutReasons.erase(withoutReasons.find(R"(,"staleReasons":[])"), 18);
    EXPECT_THROW(decodeJson<DuplicateFileRecord>(withoutReasons, storeDecoding), JsonDecodingError);

    // Sets the optional fields that the bare record lacks, so that their reading is covered as
    // well as their absence.
    const auto full = DuplicateFileRecord::make(
        DuplicateFileMetadata::make("/d/b", "b", 3, 4096, 5, DuplicateFileIdentitySnapshot{7, 8},
                                    "dev:7", 2),
        "p-id", "f-id", Date(60), DuplicateLastCheckedState::hashFailed,
        {DuplicateStaleReason::sizeChanged});
    EXPECT_EQ(roundTrip(full), full);
}

TEST(FileRecord, FieldsAreWrittenAsTheWriterEncodesTheRecord) {
    // Every optional field absent and present, several stale reasons, and texts that need
    // escapes: quotes, a control character, non-ASCII, a stray byte and a long run of ASCII.
    std::vector<DuplicateFileRecord> records{
        DuplicateFileRecord::make(
            DuplicateFileMetadata::make("/d/a", "a", 3, std::nullopt, std::nullopt, {}, {}, 1),
            std::nullopt, std::nullopt, Date(0), DuplicateLastCheckedState::valid, {}),
        DuplicateFileRecord::make(
            DuplicateFileMetadata::make("/d/\"q\"\t/\xC3\xA9t\xE9", "\xC3\xA9t\xE9", 0, 0, -5,
                                        DuplicateFileIdentitySnapshot{~0ULL, 0}, "dev:/x", 0),
            "scope=partial|path=L2Qv+/==", std::nullopt, Date(-1e9),
            DuplicateLastCheckedState::hashFailed,
            {DuplicateStaleReason::sizeChanged, DuplicateStaleReason::corruptCache}),
        DuplicateFileRecord::make(
            DuplicateFileMetadata::make("/" + std::string(300, 'x'), std::string(300, 'x'),
                                        1LL << 62, 4096, 1'798'633'121'682'141'677LL,
                                        DuplicateFileIdentitySnapshot{65024, 5956796}, "dev:65024",
                                        2),
            std::nullopt, "f-id", Date(60.75), DuplicateLastCheckedState::stale,
            {DuplicateStaleReason::pathMissing}),
        // Texts whose escapes take six times their bytes, and slashes only or side by side.
        DuplicateFileRecord::make(
            DuplicateFileMetadata::make("/" + std::string(200, '\x01') + "//", "//", 1, 0, 0,
                                        DuplicateFileIdentitySnapshot{1, 1},
                                        std::string(100, '\x1F') + "/", 1),
            std::string(64, '\x02'), "/", Date(0), DuplicateLastCheckedState::valid, {}),
    };
    // Texts are checked and copied eight bytes at a time: slashes and escapes at a word's first
    // and last byte, in the tail after whole words, and slashes beside dots (a byte just below).
    for (const std::string text : {"", "/", "/abcdef/", "/abcdefg/h", "abcdefg/", "/./../../.",
                                   "abcdefg\"", "abcdefgh\"", "abcdefgh/\x7F/",
                                   "\x01"
                                   "bcdefgh",
                                   "abcdefgh\xC3\xA9/", "////////////////"}) {
        // The text begins at offset 2 in the path argument, 0 in the name and 4 after "dev:", so
        // one case puts its special bytes at several places within an eight-byte word.
        records.push_back(DuplicateFileRecord::make(
            DuplicateFileMetadata::make("/d" + text + "/x", text, 1, 0, 0,
                                        DuplicateFileIdentitySnapshot{1, 1}, "dev:" + text, 1),
            std::nullopt, std::nullopt, Date(0), DuplicateLastCheckedState::valid, {}));
    }
    for (const DuplicateFileRecord& record : records) {
        // The buffer starts with a bracket to prove that the record is appended after existing
        // content, as within a JSON array, and doesn't overwrite it.
        std::string written = "[";
        appendStoredJson(written, DuplicateFileRecordFields::of(record));
        EXPECT_EQ(written, "[" + encodeJson(record, storeEncoding));
        // The Fields form must also lead back to an equal record, so converting a record to it
        // loses nothing.
        EXPECT_EQ(DuplicateFileRecordFields::of(record).record(), record);
    }
    DuplicateFileRecordFields outOfRange = DuplicateFileRecordFields::of(records[0]);
    // This is about 31,700 years after 2001; writing such a date must throw instead of storing
    // text for it.
    outOfRange.lastCheckedAt = Date(1e12);
    std::string written;
    EXPECT_THROW(appendStoredJson(written, outOfRange), JsonEncodingError);
}

TEST(FileRecord, EscapedIDsAreWrittenAsTheyAreAndReadBackUnescaped) {
    DuplicateFileRecord record = DuplicateFileRecord::make(
        DuplicateFileMetadata::make("/d/a", "a", 3, 8, 5, DuplicateFileIdentitySnapshot{1, 2},
                                    "dev:1", 1),
        "scope=partial|path=L2//+/", "\"odd\"/\t", Date(0), DuplicateLastCheckedState::valid, {});
    // These are the record's IDs as they look inside a JSON string: a slash becomes \/, a quote \"
    // and the tab \t, written here as a backslash and a letter.
    const std::string partial = R"(scope=partial|path=L2\/\/+\/)";
    const std::string full = R"(\"odd\"\/\t)";
    DuplicateFileRecordFields fields = DuplicateFileRecordFields::of(record);
    fields.partialHashRecordID = partial;
    fields.fullHashRecordID = full;
    // The flag covers both IDs, so both must be in escaped form when it is set. The writer then
    // copies them as they are, where escaping again would double the backslashes, and record()
    // undoes the escapes.
    fields.hashRecordIDsAreEscaped = true;
    std::string written;
    appendStoredJson(written, fields);
    EXPECT_EQ(written, encodeJson(record, storeEncoding));
    EXPECT_EQ(fields.record(), record);

    const auto summary =
        DuplicateGroupSummary::make("g", 3, record.fullHashRecordID, {"/d/a", "/d/b"}, 3, Date(0),
                                    DuplicateLastCheckedState::valid);
    std::vector<std::string_view> paths;
    // The group has its own flag for its single ID. Its member paths still come unescaped from the
    // summary, with the paths vector supplied by the caller.
    DuplicateGroupSummaryFields group = DuplicateGroupSummaryFields::of(summary, paths);
    group.fullHashRecordID = full;
    group.fullHashRecordIDIsEscaped = true;
    // appendStoredJson adds to what is there, so the file record's text has to go before the
    // comparison.
    written.clear();
    appendStoredJson(written, group);
    EXPECT_EQ(written, encodeJson(summary, storeEncoding));
}

TEST(FileRecord, StaleReasonsAgainstCurrentMetadata) {
    const auto stored = DuplicateFileMetadata::make(
        "/d/a", "a", 3, 8, 5, DuplicateFileIdentitySnapshot{1, 2}, "dev:1", 1);
    const DuplicatePolicyVersion current = DuplicatePolicyVersion::current;
    // With no current metadata the missing path is the sole reason given: the outdated policy
    // version "old" isn't reported beside it.
    EXPECT_EQ(DuplicateIndexValidator::fileStaleReasons(stored, std::nullopt, {"old"}, current),
              std::vector{DuplicateStaleReason::pathMissing});
    DuplicateFileMetadata changed = stored;
    changed.sizeInBytes = 4;
    changed.modifiedAtNanoseconds = 6;
    // Several differences are all reported, and the comparison fixes their order too: size,
    // modification time, then policy version.
    EXPECT_EQ(
        DuplicateIndexValidator::fileStaleReasons(stored, changed, {"old"}, current),
        (std::vector{DuplicateStaleReason::sizeChanged, DuplicateStaleReason::modifiedAtChanged,
                     DuplicateStaleReason::policyVersionChanged}));
    // A new hard link or a different allocated size doesn't make a record stale, as neither is
    // among the reasons returned here.
    DuplicateFileMetadata relinked = stored;
    relinked.hardLinkCount = 2;
    relinked.allocatedSizeInBytes = 4096;
    EXPECT_TRUE(
        DuplicateIndexValidator::fileStaleReasons(stored, relinked, current, current).empty());
}

/// Decoding `record` with the value at `pointer` replaced by `value` fails with `kind`, naming
/// the key in the coding path.
template <typename Record>
void expectDecodingFailure(const Record& record, const std::string& pointer, nlohmann::json value,
                           JsonDecodingError::Kind kind) {
    // Editing the parsed document changes one value and keeps the rest valid. The pointer must
    // name an existing key, because operator[] on a non-const document would add a missing one and
    // leave the intended value untouched.
    nlohmann::json document = nlohmann::json::parse(encodeJson(record, storeEncoding));
    document[nlohmann::json::json_pointer(pointer)] = std::move(value);
    try {
        decodeJson<Record>(document.dump(), storeDecoding);
        ADD_FAILURE() << pointer << " = " << value << " was accepted";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), kind) << pointer << ": " << error.what();
        // Takes the last part of the pointer, so "/key/fileIdentity/device" must be reported with
        // "device" somewhere in its coding path.
        const std::string key = pointer.substr(pointer.rfind('/') + 1);
        EXPECT_NE(error.codingPath().find(key), std::string::npos)
            << pointer << ": " << error.codingPath();
    }
}

TEST(UnsignedCounts, RejectNegativeAndNonIntegerValuesNamingTheKey) {
    using Kind = JsonDecodingError::Kind;
    const DuplicateHashRecord hashRecord = DuplicateHashRecord::make(
        DuplicateHashCacheKey::make(DuplicateHashScope::full, "/a", 1, 5,
                                    DuplicateFileIdentitySnapshot{1, 2}, "dev:1",
                                    {"sha256-full-v1"}, DuplicatePolicyVersion::current),
        "sha256", std::string(64, 'a'), 1, Date(700'000'000), Date(700'000'000));
    const auto fileRecord = DuplicateFileRecord::make(
        DuplicateFileMetadata::make("/d/a", "a", 3, std::nullopt, std::nullopt, {}, {}, 1),
        std::nullopt, std::nullopt, Date(0), DuplicateLastCheckedState::valid, {});
    // The two kinds separate a wrong value from a wrong type: -1 is an integer but can't be an
    // unsigned count, while "1" is a string and isn't converted to a number.
    for (const auto& [value, kind] : {std::pair{nlohmann::json(-1), Kind::dataCorrupted},
                                      std::pair{nlohmann::json("1"), Kind::typeMismatch}}) {
        // The four keys lie at different depths, from a top-level field to one two objects down,
        // so the coding path is checked for nested values too.
        expectDecodingFailure(hashRecord, "/bytesHashed", value, kind);
        expectDecodingFailure(hashRecord, "/key/fileIdentity/device", value, kind);
        expectDecodingFailure(sampleSession(std::nullopt), "/cacheTelemetry/bytesAvoided", value,
                              kind);
        expectDecodingFailure(fileRecord, "/hardLinkCount", value, kind);
    }
}

TEST(GroupSummary, SortsStandardisedPathsAndCountsEveryOne) {
    const auto group = DuplicateGroupSummary::make("g", 5, std::nullopt, {"/d/b", "/d/./a", "/d/a"},
                                                   10, Date(0), DuplicateLastCheckedState::valid);
    // Paths are standardised before sorting, so "/d/./a" turns into a second "/d/a". Duplicates
    // are kept and counted, which gives three members and not two.
    EXPECT_EQ(group.memberPaths, (std::vector<std::string>{"/d/a", "/d/a", "/d/b"}));
    EXPECT_EQ(group.memberCount, 3);
    EXPECT_EQ(DuplicateGroupSummary::make("g", 5, {}, {}, 0, Date(0), {}).memberCount, 0);
    // Canonically equivalent names (composed and decomposed é) are ordered by their bytes.
    for (const auto& paths : {std::vector<std::string>{"/e\xCC\x81", "/\xC3\xA9"},
                              std::vector<std::string>{"/\xC3\xA9", "/e\xCC\x81"}})
        EXPECT_EQ(DuplicateGroupSummary::make("g", 1, {}, paths, 0, Date(0), {}).memberPaths,
                  (std::vector<std::string>{"/e\xCC\x81", "/\xC3\xA9"}));

    // Its path order, its "/d/./a" and its count of 7 for two paths are all things make would not
    // produce. Decoding must keep them as stored, since standardising and counting belong to make.
    const std::string stored =
        R"({"id":"g","sizeInBytes":5,"memberPaths":["/d/b","/d/./a"],"memberCount":7,)"
        R"("logicalReclaimableBytes":5,"lastCheckedAt":"2001-01-01T00:00:00Z","lastCheckState":"stale"})";
    const auto decoded = decodeJson<DuplicateGroupSummary>(stored, storeDecoding);
    EXPECT_EQ(decoded.memberPaths, (std::vector<std::string>{"/d/b", "/d/./a"}));
    EXPECT_EQ(decoded.memberCount, 7);
    EXPECT_FALSE(decoded.fullHashRecordID);
    EXPECT_EQ(roundTrip(decoded), decoded);
    // The absent ID stays absent when written again, with no null in its place.
    EXPECT_EQ(encodeJson(decoded, storeEncoding).find("fullHashRecordID"), std::string::npos);

    // Equality depends on the order of the paths, so the same members listed differently make
    // another summary.
    DuplicateGroupSummary reordered = decoded;
    std::swap(reordered.memberPaths[0], reordered.memberPaths[1]);
    EXPECT_NE(reordered, decoded);
}

TEST(GroupSummary, FieldsAreWrittenAsTheWriterEncodesTheSummary) {
    // Covers an absent and a present hash record ID, a negative byte count, a date before 2001,
    // and texts with quotes, control characters, non-ASCII letters and a stray byte.
    const std::vector<DuplicateGroupSummary> summaries{
        DuplicateGroupSummary::make("4-ab", 4, std::nullopt, {"/d/b", "/d/./a"}, 4, Date(0),
                                    DuplicateLastCheckedState::valid),
        DuplicateGroupSummary::make(
            "0-\"\x01", 0, "scope=full|path=L2Qv+/==", {"/\xC3\xA9", "/e\xCC\x81", "/\xE9"}, -1,
            Date(-1e9), DuplicateLastCheckedState::stale),
        DuplicateGroupSummary::make("1", 1, "/", {"/", "//a//", std::string(90, '\x01')}, 3,
                                    Date(0), DuplicateLastCheckedState::valid),
    };
    // One vector serves all the summaries in turn, so paths left over from the one before would
    // appear as extra members and break the comparison.
    std::vector<std::string_view> paths;
    for (const DuplicateGroupSummary& summary : summaries) {
        std::string written = "[";
        appendStoredJson(written, DuplicateGroupSummaryFields::of(summary, paths));
        EXPECT_EQ(written, "[" + encodeJson(summary, storeEncoding));
    }
}

} // namespace
} // namespace kelvane::duplicateindex
