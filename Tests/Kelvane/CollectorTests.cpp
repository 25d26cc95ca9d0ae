#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsRecords.h"
#include "Analytics/AnalyticsService.h"
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/LocalizationCatalogue.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::pathsOf;

struct TrackedEvent {
    AnalyticsEvent event;
    AnalyticsTrackedProperties properties;

    std::string property(AnalyticsPropertyKey key) const {
        return std::get<std::string>(properties.at(key).payload);
    }
};

FileNode pathNamedNode(const std::string& path, std::int64_t size = 10) {
    FileNode node;
    node.id = UUID::random();
    node.path = path;
    node.name = path;
    node.sizeInBytes = size;
    return node;
}

class CollectorTests : public ::testing::Test {
protected:
    explicit CollectorTests(
        std::string locale = "en_US",
        LocalizationLookup::CatalogueSource catalogues = testing::noLocalizationTable)
        : localization(std::move(locale), std::move(catalogues)), hub(viewModels.makeViewModel()),
          cleanup({localization, hub->container().taskPool, hub->container().actions,
                   hub->container().operationLogStore, hub->container().home.path(),
                   [this](AnalyticsEvent event, const AnalyticsTrackedProperties& properties) {
                       events.push_back({event, properties});
                   }},
                  {*hub->scan(), {}, {}, {}, {}, {}, AppleDistributionChannel::direct}) {}

    std::vector<std::string> collected() const {
        return pathsOf(cleanup.collectorNodes()->nodes());
    }
    // Collects `paths` and forgets the events that took.
    void collect(const std::vector<std::string>& paths) {
        std::vector<FileNode> nodes;
        for (const std::string& path : paths)
            nodes.push_back(pathNamedNode(path));
        cleanup.addNodesToCollector(nodes, "selection");
        events.clear();
    }

    testing::ViewModelFixture viewModels;
    LocalizationLookup localization;
    std::unique_ptr<ShellViewModel> hub;
    std::vector<TrackedEvent> events;
    CleanupSlice cleanup;
};

TEST_F(CollectorTests, NothingToAddWritesTheCollectorStatusWithoutAnEvent) {
    EXPECT_EQ(cleanup.addNodesToCollector({}, "selection"), 0);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector is empty.");

    collect({"/a", "/b", "/c"});
    EXPECT_EQ(cleanup.addNodesToCollector({}, "selection"), 0);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector has 3 items.");
    EXPECT_EQ(cleanup.addNodesToCollector({pathNamedNode(""), pathNamedNode("")}, "selection"), 0);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector has 3 items.");
    EXPECT_EQ(collected(), (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(CollectorTests, AddingKeepsTheFirstOfEachPathAndRecordsOneEvent) {
    const FileNode first = pathNamedNode("/big", 300);

    EXPECT_EQ(cleanup.addNodesToCollector({first, pathNamedNode("/big", 5), pathNamedNode("")},
                                          "Drag-and-Drop"),
              1);

    EXPECT_EQ(cleanup.collectorNodes()->nodes(), std::vector<FileNode>{first});
    EXPECT_EQ(cleanup.collectorTotalBytes(), 300);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Added 1 item by drag and drop.");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].event, AnalyticsEvent::collectorUpdated);
    EXPECT_EQ(events[0].properties.size(), 4U);
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::surface), "drag_and_drop");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::action), "add");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::targetCountBucket), "one");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::reclaimBytesBucket), "lt_100mb");
}

TEST_F(CollectorTests, AlreadyCollectedCandidatesAreReportedAsSkipped) {
    collect({"/a"});

    EXPECT_EQ(
        cleanup.addNodesToCollector({pathNamedNode("/a"), pathNamedNode("/b"), pathNamedNode("/b")},
                                    "largest-bulk-selection"),
        1);
    EXPECT_EQ(collected(), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(cleanup.cleanupStatusMessage(),
              "Added 1 item from Large Files. Skipped 1 duplicate.");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::surface), "largest");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::targetCountBucket), "2_to_5");

    EXPECT_EQ(cleanup.addNodesToCollector({pathNamedNode("/b"), pathNamedNode("/a")}, "selection"),
              0);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector already contains the selected items.");
    EXPECT_EQ(events.size(), 1U);
}

TEST_F(CollectorTests, PathsAreComparedAsTheyAreWritten) {
    collect({"/a"});

    EXPECT_EQ(cleanup.addNodesToCollector({pathNamedNode("/a/")}, "selection"), 1);
    EXPECT_EQ(collected(), (std::vector<std::string>{"/a", "/a/"}));
}

TEST_F(CollectorTests, TheTotalCountsWhatLiesInsideACollectedFolderOnce) {
    cleanup.addNodesToCollector({pathNamedNode("/home/u/a.bin", 100),
                                 pathNamedNode("/home/u/Videos/b.mkv", 200),
                                 pathNamedNode("/home/u/Videos2", 40)},
                                "selection");
    EXPECT_EQ(cleanup.collectorTotalBytes(), 340);

    cleanup.addNodesToCollector({pathNamedNode("/home/u", 1000)}, "selection");
    EXPECT_EQ(cleanup.collectorTotalBytes(), 1000) << "the folder holds the three items";

    cleanup.removeFromCollector(std::string("/home/u"));
    cleanup.addNodesToCollector({pathNamedNode("/home/u/Videos", 300)}, "selection");
    EXPECT_EQ(cleanup.collectorTotalBytes(), 440) << "Videos2 is not inside Videos";
}

TEST_F(CollectorTests, ToggleRemovesTheCollectedPathAndAddsItBackAtTheEnd) {
    collect({"/a", "/b"});

    cleanup.toggleCollector(pathNamedNode("/a"));
    EXPECT_EQ(collected(), std::vector<std::string>{"/b"});
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector has 1 item.");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::action), "remove");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::surface), "selection");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::targetCountBucket), "one");

    cleanup.toggleCollector(pathNamedNode("/a"));
    EXPECT_EQ(collected(), (std::vector<std::string>{"/b", "/a"}));
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Added 1 item from the selection.");
    EXPECT_EQ(events.back().property(AnalyticsPropertyKey::action), "add");

    cleanup.toggleCollector(pathNamedNode("/b"));
    cleanup.toggleCollector(pathNamedNode("/a"));
    EXPECT_TRUE(collected().empty());
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector is empty.");
    EXPECT_EQ(events.back().property(AnalyticsPropertyKey::targetCountBucket), "zero");
    EXPECT_EQ(events.back().property(AnalyticsPropertyKey::reclaimBytesBucket), "zero");
}

TEST_F(CollectorTests, RemoveRewritesTheStatusAndRecordsOnlyARealRemoval) {
    collect({"/a", "/b", "/c"});
    cleanup.setCleanupStatusMessage("Something else");

    cleanup.removeFromCollector(std::string("/missing"));
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector has 3 items.");
    EXPECT_TRUE(events.empty());

    cleanup.removeFromCollector(std::string("/b"));
    EXPECT_EQ(collected(), (std::vector<std::string>{"/a", "/c"}));
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector has 2 items.");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::action), "remove");
}

TEST_F(CollectorTests, ClearRecordsAnEventOnlyWhenItemsWereCollected) {
    cleanup.setCleanupStatusMessage("Something else");
    cleanup.clearCollector();
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector is empty.");
    EXPECT_TRUE(events.empty());

    collect({"/a", "/b"});
    cleanup.clearCollector();
    EXPECT_TRUE(collected().empty());
    EXPECT_EQ(cleanup.collectorTotalBytes(), 0);
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector is empty.");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::action), "clear");
    EXPECT_EQ(events[0].property(AnalyticsPropertyKey::targetCountBucket), "zero");
}

class GermanCollectorTests : public CollectorTests {
protected:
    GermanCollectorTests() : CollectorTests("de_DE") {}
};

TEST_F(GermanCollectorTests, CountsAreGroupedInTheInterfaceLocale) {
    std::vector<std::string> paths;
    for (int index = 0; index < 1234; ++index)
        paths.push_back("/item" + std::to_string(index));
    collect(paths);

    cleanup.removeFromCollector(std::string("/missing"));
    EXPECT_EQ(cleanup.cleanupStatusMessage(), "Collector has 1.234 items.");
}

// The status names where the items came from, never the analytics tag it was given.
class TranslatedCollectorTests : public CollectorTests {
protected:
    TranslatedCollectorTests() : CollectorTests("de_DE", installedLocalizationCatalogue) {}
};

TEST_F(TranslatedCollectorTests, TheAddedStatusNamesTheSourceInTheInterfaceLanguage) {
    const struct {
        const char* tag;
        const char* english;
        const char* german;
    } cases[] = {
        {"largest-bulk-selection", "Added 2 items from Large Files.",
         "2 Elemente aus „Große Dateien“ hinzugefügt."},
        {"drag-and-drop", "Added 2 items by drag and drop.",
         "2 Elemente per Drag-and-drop hinzugefügt."},
        {"selection", "Added 2 items from the selection.",
         "2 Elemente aus der Auswahl hinzugefügt."},
    };
    for (const auto& source : cases) {
        for (const char* language : {"en", "de"}) {
            localization.applyInterfaceLanguage(language);
            cleanup.clearCollector();
            cleanup.addNodesToCollector({pathNamedNode("/a"), pathNamedNode("/b")},
                                        QString::fromUtf8(source.tag));
            EXPECT_EQ(
                cleanup.cleanupStatusMessage(),
                QString::fromUtf8(language == std::string("en") ? source.english : source.german))
                << source.tag;
        }
    }
    localization.applyInterfaceLanguage("de");
    cleanup.addNodesToCollector({pathNamedNode("/a"), pathNamedNode("/c")},
                                "largest-bulk-selection");
    EXPECT_EQ(cleanup.cleanupStatusMessage(),
              "1 Element aus „Große Dateien“ hinzugefügt. 1 Duplikat übersprungen.");
}

class CollectorViewModelTests : public ::testing::Test, protected testing::ViewModelFixture {};

TEST_F(CollectorViewModelTests, EventsReachTheAnalyticsLogAndTheSettingsCopy) {
    const auto viewModel = makeViewModel();

    viewModel->cleanup()->addNodesToCollector({pathNamedNode("/a", 200'000'000)}, "disk-map");

    const std::vector<AnalyticsRecord> records = AnalyticsFallbackStore(settings).load();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].event, "collector_updated");
    EXPECT_EQ(records[0].properties.at("surface"), AnalyticsPropertyValue("disk_map"));
    EXPECT_EQ(records[0].properties.at("reclaim_bytes_bucket"),
              AnalyticsPropertyValue("100mb_to_1gb"));
    EXPECT_EQ(viewModel->settings()->analyticsDiagnosticsSnapshot().lastTrackedEvent,
              "collector_updated");
}

} // namespace
} // namespace kelvane
