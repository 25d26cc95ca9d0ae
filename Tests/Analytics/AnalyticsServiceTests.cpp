/*
 * Covers the cleaning of tokens, numbers and buckets, then the service that uses it. A tracked
 * event has its properties cleaned and joined with common ones, is appended to a capped log in the
 * settings, and goes to the client as well when a key is configured. The fixture shares settings,
 * client and clock with the service, so a test can move time and inspect the results from outside.
 * Log contents are read back through a separate store over the same settings, which shows what was
 * really saved.
 */
#include "Analytics/AnalyticsService.h"
#include "Analytics/TextTrimming.h"
#include "FakeAnalyticsClient.h"
#include "Support/FileBackedSettings.h"
#include "Support/FileSystemError.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

using Key = AnalyticsPropertyKey;

class AnalyticsServiceTests : public ::testing::Test {
protected:
    /// Delivering to `client` when `withAppKey`.
    AnalyticsService makeService(bool withAppKey = false) {
        // The host is present either way, so the key alone decides whether the service has a
        // backend.
        std::map<std::string, std::string, std::less<>> variables{{"KELVANE_APTABASE_HOST", "h"}};
        if (withAppKey)
            variables.emplace("KELVANE_APTABASE_APP_KEY", "key");
        // The clock reads the fixture's field on each call, so assigning to now affects a service
        // already made; the service must therefore not outlive the fixture. The fixed locale keeps
        // results independent of the machine.
        return AnalyticsService({defaults,
                                 {{}, testing::fakeEnvironment(std::move(variables)), {}},
                                 testing::sharedFake(client),
                                 [this] { return now; },
                                 [] { return std::string("en_US"); }});
    }
    std::vector<AnalyticsRecord> storedRecords() const {
        return AnalyticsFallbackStore(defaults).load();
    }

    std::shared_ptr<InMemorySettings> defaults = std::make_shared<InMemorySettings>();
    std::shared_ptr<testing::FakeAnalyticsClient> client =
        std::make_shared<testing::FakeAnalyticsClient>();
    // The fraction of .75 lets the tests tell a time kept in full from one cut to whole seconds.
    Date now = Date::fromSecondsSince1970(1'767'225'600.75);
};

// A capital starts a new word, so HTTPServer becomes h_t_t_p_server, but no second underscore is
// added where one already precedes it: en_US gives en_u_s. Runs of spaces collapse to one
// underscore, while existing hyphens and underscores stay as they are. Accented letters are kept
// and lowercased, letters without case such as 漢字 are dropped, and the result stops at 64
// characters.
TEST(AnalyticsSanitizingTests, TokensAreSnakeCaseWithoutAddresses) {
    // Characters typical of paths, mail addresses and URLs reject the whole text instead of being
    // stripped, because the remainder could still identify someone. Text with nothing left after
    // cleaning gives nullopt too.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"Move to Trash", "move_to_trash"},
        {"HTTPServer", "h_t_t_p_server"},
        {"scanCompleted", "scan_completed"},
        {"...done...", "done"},
        {"en_US", "en_u_s"},
        {"appStore", "app_store"},
        {"  two  words\n", "two_words"},
        {"a--b__c", "a--b__c"},
        {"Größe Übersicht", "größe_übersicht"},
        {"漢字abc", "abc"},
        {"ÉtéX", "été_x"},
        {"/home/user", std::nullopt},
        {"user@example.org", std::nullopt},
        {"https://example.org", std::nullopt},
        {"a?b", std::nullopt},
        {"a&b", std::nullopt},
        {"c:\\x", std::nullopt},
        {"key:value", std::nullopt},
        {"!!! ...", std::nullopt},
        {"   ", std::nullopt},
        {std::string(70, 'a'), std::string(64, 'a')},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AnalyticsService::sanitizedToken(text), expected) << text;
}

// Numbers are held within plus or minus 1,000,000 and keep their type, so -2.5e9 becomes the
// double -1'000'000.0. NaN, infinity and a rejected token remove their key altogether, which turns
// nine inputs into six outputs.
TEST(AnalyticsSanitizingTests, NumbersAreClampedAndNonFiniteDropped) {
    const AnalyticsProperties sanitized = AnalyticsService::sanitizedProperties({
        {Key::targetCountBucket, std::int64_t{5'000'000}},
        {Key::changesBucket, std::int64_t{-1'000'001}},
        {Key::entriesBucket, std::int64_t{999'999}},
        {Key::netDeltaBucket, -2.5e9},
        {Key::freedBytesBucket, 0.5},
        {Key::reclaimBytesBucket, std::numeric_limits<double>::quiet_NaN()},
        {Key::discoveredBytesBucket, std::numeric_limits<double>::infinity()},
        {Key::hasInaccessible, true},
        {Key::source, "/tmp"},
    });
    EXPECT_EQ(sanitized, (AnalyticsProperties{
                             {"target_count_bucket", std::int64_t{1'000'000}},
                             {"changes_bucket", std::int64_t{-1'000'000}},
                             {"entries_bucket", std::int64_t{999'999}},
                             {"net_delta_bucket", -1'000'000.0},
                             {"freed_bytes_bucket", 0.5},
                             {"has_inaccessible", true},
                         }));
}

TEST(AnalyticsSanitizingTests, BucketsAtTheirBoundaries) {
    constexpr std::int64_t mib = 1'048'576;
    constexpr std::int64_t gib = 1'073'741'824;
    // A lower bound belongs to its own bucket: 4.99 is still 1s_to_5s, while 5 starts 5s_to_15s.
    // Negative and NaN durations land in the lowest bucket, and infinity in the highest.
    const std::vector<std::pair<double, std::string>> durations{
        {-1, "lt_1s"},
        {std::nan(""), "lt_1s"},
        {0.999, "lt_1s"},
        {1, "1s_to_5s"},
        {4.99, "1s_to_5s"},
        {5, "5s_to_15s"},
        {15, "15s_to_60s"},
        {59.9, "15s_to_60s"},
        {60, "1m_to_5m"},
        {300, "5m_to_15m"},
        {899.9, "5m_to_15m"},
        {900, "15m_plus"},
        {std::numeric_limits<double>::infinity(), "15m_plus"},
    };
    for (const auto& [seconds, name] : durations)
        EXPECT_EQ(AnalyticsService::durationBucket(seconds), name) << seconds;

    // Here the upper bound is inclusive: 1'000 is still 101_to_1k and 1'001 opens the next bucket.
    // Negative counts are treated as zero.
    const std::vector<std::pair<std::int64_t, std::string>> counts{
        {-3, "zero"},
        {0, "zero"},
        {1, "one"},
        {2, "2_to_5"},
        {5, "2_to_5"},
        {6, "6_to_10"},
        {10, "6_to_10"},
        {11, "11_to_50"},
        {50, "11_to_50"},
        {51, "51_to_100"},
        {100, "51_to_100"},
        {101, "101_to_1k"},
        {1'000, "101_to_1k"},
        {1'001, "1k_to_10k"},
        {10'000, "1k_to_10k"},
        {10'001, "10k_to_100k"},
        {100'000, "10k_to_100k"},
        {100'001, "100k_plus"},
    };
    for (const auto& [count, name] : counts)
        EXPECT_EQ(AnalyticsService::countBucket(count), name) << count;

    // The names say mb and gb but the limits are binary: 100mb starts at 100 * 1,048,576 =
    // 104,857,600 bytes, and one byte less is lt_100mb. Lower bounds are inclusive, as for
    // durations.
    const std::vector<std::pair<std::int64_t, std::string>> sizes{
        {-1, "zero"},
        {0, "zero"},
        {1, "lt_100mb"},
        {100 * mib - 1, "lt_100mb"},
        {100 * mib, "100mb_to_1gb"},
        {gib - 1, "100mb_to_1gb"},
        {gib, "1gb_to_5gb"},
        {5 * gib, "5gb_to_20gb"},
        {20 * gib - 1, "5gb_to_20gb"},
        {20 * gib, "20gb_to_100gb"},
        {100 * gib, "100gb_plus"},
        {std::numeric_limits<std::int64_t>::max(), "100gb_plus"},
    };
    for (const auto& [bytes, name] : sizes)
        EXPECT_EQ(AnalyticsService::bytesBucket(bytes), name) << bytes;
}

// Length is counted in characters as a reader sees them, not in bytes or code points. A letter
// with its combining accent, a CR LF pair and three emoji linked by zero-width joiners each count
// as one, so a cut never splits them.
TEST(AnalyticsSanitizingTests, TruncationKeepsWholeCharacters) {
    EXPECT_EQ(truncatedString("e\u0301te\u0301", 1), "e\u0301");
    EXPECT_EQ(truncatedString("a\r\nb", 2), "a\r\n");
    EXPECT_EQ(truncatedString("\U0001F468\u200D\U0001F469\u200D\U0001F467x", 1),
              "\U0001F468\u200D\U0001F469\u200D\U0001F467");
    EXPECT_EQ(truncatedString("abc", 0), "");
    EXPECT_EQ(truncatedString("abc", 5), "abc");
    EXPECT_EQ(trimmedNonEmpty(std::string(" \n\t ")), std::nullopt);
    EXPECT_EQ(trimmedNonEmpty(std::string(" key\n")), "key");
}

TEST_F(AnalyticsServiceTests, TrackAddsCommonPropertiesUnderTheCallersOwn) {
    AnalyticsService service = makeService(true);
    // The channel is set before tracking so that it is among the common properties of the event;
    // appStore then passes through token cleaning and becomes app_store.
    service.setDistributionChannel(AppleDistributionChannel::appStore);

    service.track(AnalyticsEvent::scanStarted,
                  {{Key::source, "Home Folder"}, {Key::platform, "Custom"}});

    // The caller's platform replaces the common one, and it is cleaned like the rest: "Custom"
    // becomes "custom". Locale en_US likewise becomes en_u_s.
    const AnalyticsProperties expected{
        {"build_configuration", "release"},    {"locale", "en_u_s"},      {"platform", "custom"},
        {"distribution_channel", "app_store"}, {"source", "home_folder"},
    };
    const auto records = storedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].event, "scan_started");
    // The log drops the .75 of the clock, whereas lastTrackedAt below keeps the full time.
    EXPECT_EQ(records[0].occurredAt, Date::fromSecondsSince1970(1'767'225'600));
    EXPECT_EQ(records[0].properties, expected);
    ASSERT_EQ(client->tracked.size(), 1u);
    // The client receives the same cleaned and merged properties as the log, never the caller's
    // raw text.
    EXPECT_EQ(client->tracked[0], std::pair(std::string("scan_started"), expected));
    EXPECT_EQ(service.lastTrackedEvent(), AnalyticsEvent::scanStarted);
    EXPECT_EQ(service.lastTrackedAt(), now);
    EXPECT_EQ(service.fallbackEventCount(), 1);
}

TEST_F(AnalyticsServiceTests, SwitchedOffTrackingChangesNothing) {
    // A record is stored beforehand so that the count of 1 below shows an existing log is neither
    // extended nor erased while tracking is off.
    AnalyticsFallbackStore(defaults).save({{"app_opened", Date(0), {}}});
    defaults->setBool(std::string(AnalyticsConfig::telemetryEnabledDefaultsKey), false);
    AnalyticsService service = makeService(true);
    // The copy is taken after construction, so the comparison covers what track alone does to the
    // settings.
    const auto before = defaults->allValues();

    service.track(AnalyticsEvent::appOpened);

    EXPECT_EQ(defaults->allValues(), before);
    EXPECT_TRUE(client->calls.empty());
    EXPECT_EQ(service.lastTrackedEvent(), std::nullopt);
    EXPECT_EQ(service.fallbackEventCount(), 1);
    const auto snapshot = service.diagnosticsSnapshot();
    // The switch outranks the configured key: the name is "disabled", not the one of the remote
    // backend or "fallback_only".
    EXPECT_EQ(snapshot.backendName, "disabled");
    EXPECT_FALSE(snapshot.remoteEnabled);
}

TEST_F(AnalyticsServiceTests, LogKeepsTheNewest200) {
    AnalyticsService service = makeService();
    // Indexes 0 to 200 make 201 events, one over the cap. The oldest is dropped, which leaves 1 at
    // the front and 200 at the back.
    for (int index = 0; index < 201; ++index) {
        now = Date(index);
        service.track(AnalyticsEvent::workspaceViewed, {{Key::destination, std::int64_t{index}}});
    }
    const auto records = storedRecords();
    ASSERT_EQ(records.size(), 200u);
    EXPECT_EQ(records.front().properties.at("destination"), AnalyticsPropertyValue(1));
    EXPECT_EQ(records.back().properties.at("destination"), AnalyticsPropertyValue(200));
    EXPECT_EQ(service.fallbackEventCount(), 200);
}

TEST_F(AnalyticsServiceTests, UnreadableLogIsRemovedAndStartedAfresh) {
    // This is valid JSON, but its event is a number and the other keys are absent, so decoding
    // fails. The whole log is then discarded and its key removed, so the next event starts a clean
    // list.
    defaults->setData(std::string(AnalyticsFallbackStore::defaultStorageKey), "[{\"event\":1}]");
    AnalyticsService service = makeService();
    EXPECT_EQ(service.fallbackEventCount(), 0);
    EXPECT_FALSE(defaults->value(std::string(AnalyticsFallbackStore::defaultStorageKey)));

    service.track(AnalyticsEvent::appOpened);
    EXPECT_EQ(storedRecords().size(), 1u);
}

TEST_F(AnalyticsServiceTests, ALogTheDiskDoesNotTakeShowsInTheDiagnosticsUntilAWriteSucceeds) {
    const testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/settings.plist";
    const auto quiet = [](std::string_view) {};
    // A new settings object is opened on the path for each count, so the number comes from the
    // disk and not from what the service holds in memory.
    const auto storedInFile = [&] {
        return AnalyticsFallbackStore(std::make_shared<FileBackedSettings>(path, quiet))
            .load()
            .size();
    };
    AnalyticsService service({std::make_shared<FileBackedSettings>(path, quiet),
                              {{}, testing::fakeEnvironment({}), {}},
                              nullptr,
                              [this] { return now; },
                              [] { return std::string("en_US"); }});
    service.track(AnalyticsEvent::appOpened);
    {
        // Writes fail with ENOSPC from the first one until this object leaves its block, which is
        // why the later track can succeed.
        kelvane::testing::FileFaults faults({FileOperation::write});
        faults.refuseFrom(1, ENOSPC);
        service.track(AnalyticsEvent::workspaceViewed);
    }
    const std::optional<std::string> failure = service.diagnosticsSnapshot().storeSaveFailure;
    ASSERT_TRUE(failure);
    // The expected text comes from the system message for the error code, so the check does not
    // depend on the platform's wording.
    EXPECT_NE(failure->find(systemMessage(ENOSPC)), std::string::npos);
    EXPECT_NE(service.exportDiagnosticsJSON().find("storeSaveFailure"), std::string::npos);
    EXPECT_EQ(storedInFile(), 1u) << "the previous file is kept";

    // The refused event stayed in memory, so this write stores it together with the new one: one
    // on disk before, three after. Success also clears the reported failure.
    service.track(AnalyticsEvent::appOpened);
    EXPECT_EQ(service.diagnosticsSnapshot().storeSaveFailure, std::nullopt);
    EXPECT_EQ(storedInFile(), 3u);
}

TEST_F(AnalyticsServiceTests, ClearEmptiesTheSnapshot) {
    AnalyticsService service = makeService();
    service.track(AnalyticsEvent::appOpened);
    EXPECT_EQ(service.diagnosticsSnapshot().backendName, "fallback_only");

    // Clearing resets the last event and its time as well as the list, and removes the storage key
    // instead of saving an empty list.
    service.clearStoredEvents();

    const auto snapshot = service.diagnosticsSnapshot();
    EXPECT_EQ(snapshot.storedEventCount, 0);
    EXPECT_TRUE(snapshot.events.empty());
    EXPECT_EQ(snapshot.lastTrackedEvent, std::nullopt);
    EXPECT_EQ(snapshot.lastTrackedAt, std::nullopt);
    EXPECT_FALSE(defaults->value(std::string(AnalyticsFallbackStore::defaultStorageKey)));
}

TEST_F(AnalyticsServiceTests, ExportIsSortedPrettyJSONOrTheFixedError) {
    // Keys are sorted, which puts backendName first, and a space stands on both sides of the
    // colon. The exact text matters to anything that compares exports.
    now = Date::fromSecondsSince1970(1'767'225'600);
    AnalyticsService service = makeService();
    service.track(AnalyticsEvent::appOpened);
    const std::string exported = service.exportDiagnosticsJSON();
    EXPECT_TRUE(exported.starts_with("{\n  \"backendName\" : \"fallback_only\",\n")) << exported;
    EXPECT_NE(exported.find("\"lastTrackedAt\" : \"2026-01-01T00:00:00Z\""), std::string::npos);

    // An infinite time cannot be written as an ISO 8601 date, so encoding the snapshot fails. The
    // export then returns this fixed text instead of letting the error reach the caller.
    now = Date(std::numeric_limits<double>::infinity());
    EXPECT_EQ(service.exportDiagnosticsJSON(), "{\n  \"error\": \"analytics_export_failed\"\n}");
}

} // namespace
} // namespace kelvane
