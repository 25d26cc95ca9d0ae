/*
 * Checks the logger's level and line format, the buckets and error kinds used in diagnostics, and
 * how review states and ignore rules are keyed, saved and read back. The pure functions are
 * compared with literal values. The store tests each build a StoreFixture, save through its store,
 * and then look at three places: what the store returns, the raw file on disk, and the captured
 * log. Order matters in them, since log lookups and file reads refer to the saves and loads made
 * before.
 */
#include "DuplicateIndexFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateindex::testing {
namespace {

// The map is captured by value, so the lookup stays valid after the temporary map it was built
// from is gone. An unset variable gives nullopt and one set to nothing gives an empty string, a
// difference the level test depends on.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

// The specific variable hides LOG_LEVEL as soon as it is set, even if its value is empty or
// unknown: "loud" beside LOG_LEVEL=debug gives no level, not debug. Surrounding white space and
// letter case do not matter, so " Warning\n" is warn.
TEST(DuplicateIndexLogger, LevelFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::optional<LogLevel> expected;
    };
    for (const Case& test : std::vector<Case>{
             {{{"KELVANE_DUPLICATE_INDEX_LOG_LEVEL", " Warning\n"}}, LogLevel::warn},
             {{{"KELVANE_DUPLICATE_INDEX_LOG_LEVEL", "loud"}, {"LOG_LEVEL", "debug"}},
              std::nullopt},
             {{{"KELVANE_DUPLICATE_INDEX_LOG_LEVEL", ""}, {"LOG_LEVEL", "debug"}}, std::nullopt},
             {{{"LOG_LEVEL", "INFO"}}, LogLevel::info},
             {{}, std::nullopt},
         })
        EXPECT_EQ(
            duplicateIndexLoggerFromEnvironment("DuplicateIndex", environmentOf(test.variables))
                .minimumLevel(),
            test.expected);
}

TEST(DuplicateIndexLogger, WritesOneSortedLinePerMessage) {
    std::vector<std::string> lines;
    // The sink appends to lines by reference, so lines is declared before the logger and outlives
    // it. With the level at warning the info message leaves no line, and the metadata passed as
    // sessionID, records, groups comes out sorted by key.
    const auto logger = duplicateIndexLoggerFromEnvironment(
        "DuplicateIndex", environmentOf({{"LOG_LEVEL", "warning"}}),
        [&](std::string_view line) { lines.emplace_back(line); });
    logger.info("dropped");
    logger.warn("save session completed", {{"sessionID", "S"}, {"records", "2"}, {"groups", "1"}});
    logger.error("failed");
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "[DuplicateIndex] warn save session completed groups=1 records=2 sessionID=S\n",
                  "[DuplicateIndex] error failed\n"}));
}

// Both ends of every closed range are listed, so a bound moved by one fails: 5 is still 2_to_5 and
// 6 is already 6_to_10. Negative counts fall into the zero bucket.
TEST(DuplicateIndexDiagnostics, CountBucketsAtTheirBounds) {
    const std::vector<std::pair<std::int64_t, std::string_view>> cases = {
        {-3, "zero"},     {0, "zero"},       {1, "one"},         {2, "2_to_5"},
        {5, "2_to_5"},    {6, "6_to_10"},    {10, "6_to_10"},    {11, "11_to_50"},
        {50, "11_to_50"}, {51, "51_to_100"}, {100, "51_to_100"}, {101, "100_plus"}};
    for (const auto& [count, bucket] : cases)
        EXPECT_EQ(duplicateIndexCountBucket(count), bucket) << count;
}

// Names are lower-cased and the '<' of "Wrapper<Int>" becomes an underscore, while the closing '>'
// leaves nothing behind. A name with nothing but underscores has no content left and becomes
// unknown. For exceptions the kind is the type's name without its namespace.
TEST(DuplicateIndexDiagnostics, ErrorKindsFromTypeNames) {
    EXPECT_EQ(duplicateIndexErrorKind("ParseFailure"), "parsefailure");
    EXPECT_EQ(duplicateIndexErrorKind("Wrapper<Int>"), "wrapper_int");
    EXPECT_EQ(duplicateIndexErrorKind("__"), "unknown");
    EXPECT_EQ(
        duplicateIndexErrorKind(JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "", "x")),
        "jsondecodingerror");
    EXPECT_EQ(duplicateIndexErrorKind(std::out_of_range("x")), "out_of_range");
}

TEST(DuplicateIndexDiagnostics, EncodesItsFourKeys) {
    // Date(0) is the first second of 2001, as the expected text shows, not the Unix epoch. The
    // metadata is given as b, a to show that sorting reaches nested keys too.
    const DuplicateIndexDiagnostic diagnostic{
        DuplicateIndexDiagnosticLevel::warn, "m", {{"b", "2"}, {"a", "1"}}, Date(0)};
    const std::string text =
        encodeJson(diagnostic, {JsonKeyOrder::sorted, false, true, JsonDateForm::iso8601});
    EXPECT_EQ(text, R"({"createdAt":"2001-01-01T00:00:00Z","level":"warn","message":"m",)"
                    R"("metadata":{"a":"1","b":"2"}})");
    EXPECT_EQ(decodeJson<DuplicateIndexDiagnostic>(text, {JsonDateForm::iso8601}), diagnostic);
    // The environment takes "warning" for warn, but the stored form does not: decoding wants the
    // exact level name and throws for others.
    std::string unknown = text;
    unknown.replace(unknown.find("warn"), 4, "warning");
    EXPECT_THROW(decodeJson<DuplicateIndexDiagnostic>(unknown, {JsonDateForm::iso8601}),
                 JsonDecodingError);
}

TEST(ReviewGroupStateKey, WorkedExampleAndItsEquivalences) {
    const std::string upper = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";
    // This call and the one compared with it below differ in the case of the algorithm name, in
    // the order of the paths and in their spelling: /data/./a.bin and /data/x/../a.bin both mean
    // /data/a.bin. None of that may change the key.
    const auto key =
        DuplicateReviewGroupStateKey::make(4096, "SHA256", upper, {"/data/b.bin", "/data/./a.bin"});
    // The literal pins the exact bytes that go into the hash. Saved review states carry this key
    // as groupKey, so any change to its making would leave them matching no group.
    EXPECT_EQ(key.rawValue,
              "exact-file-v1:f8ba2f6bb3ce9e44bffbe9e64c551c83cbc6a4e728da5aed4f6b41e2f1349f74");
    EXPECT_EQ(DuplicateReviewGroupStateKey::make(4096, "sha256", emptyDigest,
                                                 {"/data/x/../a.bin", "/data/b.bin"}),
              key);
    // A negative size counts as zero.
    EXPECT_EQ(DuplicateReviewGroupStateKey::make(-5, "sha256", emptyDigest, {"/a"}),
              DuplicateReviewGroupStateKey::make(0, "sha256", emptyDigest, {"/a"}));
    // Having no paths still gives a full key: 14 characters of "exact-file-v1:" and 64 hexadecimal
    // digits make 78.
    const auto empty = DuplicateReviewGroupStateKey::make(1, "sha256", emptyDigest, {});
    EXPECT_EQ(empty.rawValue.size(), 78u);
    // Repeated paths are not collapsed, so a list with the same path twice has another key than a
    // list with it once.
    EXPECT_NE(DuplicateReviewGroupStateKey::make(1, "sha256", emptyDigest, {"/a", "/a"}),
              DuplicateReviewGroupStateKey::make(1, "sha256", emptyDigest, {"/a"}));
}

TEST(ReviewGroupState, StandardisesTheKeeperButDecodingKeepsIt) {
    const auto state =
        DuplicateReviewGroupUserState::make({"k"}, DuplicateReviewQueueState::reviewed,
                                            "/data/./a.bin", Date(0), Date(0), std::nullopt);
    EXPECT_EQ(state.pinnedKeeperPath, "/data/a.bin");
    // Decoding does not pass through the standardising that make() does, so the path comes back as
    // it stands in the text. The missing lastReasonID decodes as absent and is no error.
    const auto decoded = decodeJson<DuplicateReviewGroupUserState>(
        R"({"schemaVersion":1,"groupKey":"k","queueState":"ignored","pinnedKeeperPath":"/data/./a.bin",)"
        R"("createdAt":"2001-01-01T00:00:00Z","updatedAt":"2001-01-01T00:00:00Z"})",
        {JsonDateForm::iso8601});
    EXPECT_EQ(decoded.pinnedKeeperPath, "/data/./a.bin");
    EXPECT_FALSE(decoded.lastReasonID);
}

// Two states with one key cannot both be kept, so saving picks one. The first row shows that the
// update time outranks the queue state: blocked at 9 stays against reviewed at 8, though reviewed
// wins when the times are equal. The "reviewed" rows come in both orders to show that position
// does not decide.
TEST(ReviewGroupState, SavesDeduplicateByTheirPreferenceRules) {
    using Q = DuplicateReviewQueueState;
    struct Case {
        const char* name;
        std::vector<DuplicateReviewGroupUserState> states;
        DuplicateReviewGroupUserState kept;
        // Bucket of the states dropped, not of the states given: two states drop one, three states
        // drop two and so give 2_to_5.
        std::string duplicateBucket;
    };
    // Builds the state directly instead of through make(), so an empty keeper stays an empty
    // string. The row with an absent and an empty keeper expects them to rank as equal, whereas
    // comparing the optionals themselves would put the empty string above nullopt. A {} passed as
    // keeper means absent.
    const auto state = [](Q queue, double updated, double created = 1,
                          std::optional<std::string> keeper = std::nullopt,
                          std::optional<std::string> reason = std::nullopt) {
        return DuplicateReviewGroupUserState{{"k"},         queue,         keeper,
                                             Date(created), Date(updated), reason};
    };
    for (const Case& test : std::vector<Case>{
             {"later update",
              {state(Q::blocked, 9), state(Q::reviewed, 8)},
              state(Q::blocked, 9),
              "one"},
             {"later creation",
              {state(Q::blocked, 9, 1), state(Q::blocked, 9, 2)},
              state(Q::blocked, 9, 2),
              "one"},
             {"reviewed over blocked",
              {state(Q::blocked, 9), state(Q::reviewed, 9)},
              state(Q::reviewed, 9),
              "one"},
             {"reviewed first",
              {state(Q::reviewed, 9), state(Q::blocked, 9)},
              state(Q::reviewed, 9),
              "one"},
             {"unreviewed over reviewed",
              {state(Q::reviewed, 9), state(Q::unreviewed, 9)},
              state(Q::unreviewed, 9),
              "one"},
             {"greater keeper",
              {state(Q::ignored, 9, 1, "/a"), state(Q::ignored, 9, 1, "/b")},
              state(Q::ignored, 9, 1, "/b"),
              "one"},
             {"absent and empty keeper keep the first",
              {state(Q::ignored, 9, 1, std::nullopt), state(Q::ignored, 9, 1, "")},
              state(Q::ignored, 9, 1, std::nullopt),
              "one"},
             {"greater reason",
              {state(Q::ignored, 9, 1, {}, "b"), state(Q::ignored, 9, 1, {}, "a")},
              state(Q::ignored, 9, 1, {}, "b"),
              "one"},
             {"three states",
              {state(Q::ignored, 1), state(Q::ignored, 2), state(Q::ignored, 3)},
              state(Q::ignored, 3),
              "2_to_5"},
         }) {
        // A new fixture for each row keeps the log to that row's messages, so find() cannot return
        // a warning left by an earlier one.
        StoreFixture fixture;
        auto store = fixture.makeStore();
        store->saveReviewStates(test.states);
        EXPECT_EQ(store->reviewStates(), std::vector{test.kept}) << test.name;
        const LogLine* warning = fixture.log.find("duplicate review-state group keys deduplicated");
        ASSERT_TRUE(warning) << test.name;
        EXPECT_EQ(warning->metadata.at("context"), "save");
        EXPECT_EQ(warning->metadata.at("duplicateCountBucket"), test.duplicateBucket) << test.name;
        EXPECT_EQ(warning->metadata.at("uniqueStateCountBucket"), "one");
        // The warning goes to two places, the log and the store's own diagnostics, where it has to
        // be the newest entry.
        EXPECT_EQ(store->diagnostics().back().message,
                  "duplicate review-state group keys deduplicated");
    }
}

TEST(ReviewGroupState, StoreOrdersAndEmptiesStates) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    EXPECT_TRUE(store->reviewStates().empty());
    // Loading before anything was saved is not an error: it gives no states and still logs a load,
    // with the zero bucket.
    EXPECT_EQ(fixture.log.find("review states loaded")->metadata.at("stateCountBucket"), "zero");
    store->saveReviewStates({reviewStateOf("k-a", DuplicateReviewQueueState::reviewed, 1),
                             reviewStateOf("k-b", DuplicateReviewQueueState::blocked, 2)});
    const auto states = store->reviewStates();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].groupKey.rawValue, "k-a");
    const std::string file = fixture.read("review-state.json");
    // The order on disk is not the order served: k-b stands first in the file, while
    // reviewStates() returned k-a first.
    EXPECT_LT(file.find("k-b"), file.find("k-a"));
    const auto* summary = fixture.log.find("review-state save completed");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->metadata, (LogMetadata{{"stateCountBucket", "2_to_5"},
                                              {"unreviewedBucket", "zero"},
                                              {"reviewedBucket", "one"},
                                              {"ignoredBucket", "zero"},
                                              {"blockedBucket", "one"}}));
    // Saving an empty list replaces the earlier states and leaves a file with an empty array.
    store->saveReviewStates({});
    EXPECT_TRUE(store->reviewStates().empty());
    EXPECT_NE(fixture.read("review-state.json").find(R"("states":[])"), std::string::npos);
}

// Unlike review states, ignore rules are not deduplicated: rule 3 is passed twice, is served twice
// and is counted in the logged total of 4. Reading sorts by prefix and then by id, so the two /a
// rules with id 3 come before id 4, and /b comes last.
TEST(IgnoreRules, AreKeptAsSavedAndServedInPrefixOrder) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    EXPECT_TRUE(store->ignoreRules().empty());
    const auto rule = [](int id, std::string prefix) {
        return DuplicateIgnoreRule::make(uuid(id), prefix, Date(0), std::nullopt);
    };
    store->saveIgnoreRules({rule(5, "/b"), rule(4, "/a"), rule(3, "/a"), rule(3, "/a")});
    std::vector<std::pair<std::string, UUID>> served;
    for (const auto& item : store->ignoreRules())
        served.emplace_back(item.normalizedPathPrefix, item.id);
    EXPECT_EQ(served, (std::vector<std::pair<std::string, UUID>>{
                          {"/a", uuid(3)}, {"/a", uuid(3)}, {"/a", uuid(4)}, {"/b", uuid(5)}}));
    const std::string file = fixture.read("ignore-rules.json");
    // The file keeps the order of saving, /b before /a, so the sorting belongs to reading. The
    // store writes a slash as \/, which is why the search text has the backslash.
    EXPECT_LT(file.find("\\/b"), file.find("\\/a"));
    // An absent note is left out of the file, not written as null.
    EXPECT_EQ(file.find("note"), std::string::npos);
    EXPECT_EQ(fixture.log.find("ignore rules saved")->metadata.at("rules"), "4");
}

} // namespace
} // namespace kelvane::duplicateindex::testing
