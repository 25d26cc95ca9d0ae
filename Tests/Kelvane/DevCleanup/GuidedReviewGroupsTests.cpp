/*
 * Checks how guided review items are sorted into titled groups for archives, simulators and device
 * support, and the summaries, dates and version comparisons that go with them. Small helpers build
 * items with just the fields a test needs, and shapeOf reduces groups to ids, so one comparison
 * covers both the order of the groups and the order inside them. Inputs are listed out of order,
 * so a function that merely kept their order would fail. Locale is passed in, and so is the time
 * zone where a day matters, which keeps the expected texts independent of the machine.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/DevCleanup/CoreSimulatorReviewGroup.h"
#include "Kelvane/DevCleanup/ReviewGroupSummary.h"
#include "Kelvane/DevCleanupSlice/ArchiveReviewGroup.h"
#include "Kelvane/DevCleanupSlice/DeviceSupportReviewGroup.h"
#include "Kelvane/DevCleanupSlice/ReviewTextFormatting.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {
// Its own names: the unity build compiles the tests of this folder together.
namespace reviewgroups {

using Item = DevProfileGuidedReviewItem;
using Kind = Item::Kind;
using Metadata = Item::Metadata;
using Ids = std::vector<std::string>;

constexpr double day = 86400;
// 2024-05-20 00:00:00 GMT.
constexpr double may20 = 1716163200;

Date at(double secondsSince1970) {
    return Date::fromSecondsSince1970(secondsSince1970);
}

Item item(std::string id, Kind kind, std::int64_t bytes, std::optional<Metadata> metadata = {}) {
    Item result;
    // The title has to be copied before the id is moved from on the next line. Having both equal
    // lets a test recognize an item by its id where the code falls back to the title.
    result.title = id;
    result.id = std::move(id);
    result.kind = kind;
    result.bytes = bytes;
    result.metadata = std::move(metadata);
    return result;
}

Metadata created(Date date) {
    Metadata metadata;
    metadata.creationDate = date;
    return metadata;
}

Metadata inFolder(std::string name) {
    Metadata metadata;
    metadata.sourceGroupName = std::move(name);
    return metadata;
}

Metadata runtime(std::string name, std::optional<std::string> model = {},
                 std::optional<std::string> build = {}) {
    Metadata metadata;
    metadata.runtimeName = std::move(name);
    metadata.modelIdentifier = std::move(model);
    metadata.buildVersion = std::move(build);
    return metadata;
}

Ids idsOf(const std::vector<Item>& items) {
    Ids ids;
    for (const Item& each : items)
        ids.push_back(each.id);
    return ids;
}

// Works for any group type with an id and items, which is why the three review group types can
// share it.
template <typename Group>
std::vector<std::pair<std::string, Ids>> shapeOf(const std::vector<Group>& groups) {
    std::vector<std::pair<std::string, Ids>> shape;
    for (const Group& group : groups)
        shape.emplace_back(group.id, idsOf(group.items));
    return shape;
}

class GuidedReviewGroupsTests : public ::testing::Test {
protected:
    // English is given no table and is expected to yield the plain English texts. Russian uses the
    // constructor's default table, from which the tests expect translations.
    LocalizationLookup english{"en_US", testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
};

// An archive without a creation date takes its day from a folder named like a date, so a3 and a4
// belong to 19 May. On 20 May a1 (10:00) precedes a2 (8:00) although a2 is larger; a4 and a3 share
// one date, and there the larger, 30 against 5, comes first. a5 is 19 days earlier, on 1 May.
TEST_F(GuidedReviewGroupsTests, ArchivesGroupByDayNewestFirstThenByFolderThenTheRest) {
    const std::vector<Item> items{
        item("a5", Kind::archiveBundle, 9, created(at(may20 - 19 * day))),
        item("a2", Kind::archiveBundle, 50, created(at(may20 + 8 * 3600))),
        item("a7", Kind::archiveBundle, 3),
        item("a3", Kind::archiveBundle, 5, inFolder("2024-05-19")),
        item("a6", Kind::archiveBundle, 20, inFolder("Old Builds")),
        item("a1", Kind::archiveBundle, 10, created(at(may20 + 10 * 3600))),
        item("m1", Kind::metadata, 1),
        item("a4", Kind::archiveBundle, 30, inFolder("2024-05-19")),
    };
    const std::vector<ArchiveReviewGroup> groups = archiveReviewGroups(items, english, "UTC");
    EXPECT_EQ(shapeOf(groups), (std::vector<std::pair<std::string, Ids>>{
                                   {"archive-day-2024-05-20", {"a1", "a2"}},
                                   {"archive-day-2024-05-19", {"a4", "a3"}},
                                   {"archive-day-2024-05-01", {"a5"}},
                                   {"archive-group-Old Builds", {"a6"}},
                                   {"archive-other", {"a7", "m1"}},
                               }));
    EXPECT_EQ(groups[0].title, "May 20, 2024");
    EXPECT_EQ(groups[3].title, "Old Builds");
    EXPECT_EQ(groups[4].title, "Additional archive items");
    EXPECT_EQ(archiveReviewGroups({item("x", Kind::archiveBundle, 1)}, russian).front().title,
              "Другие элементы архивов");
    EXPECT_EQ(selectedArchivesSummary(1234, english), "Selected archives: 1,234");
    EXPECT_EQ(selectedArchivesSummary(2, russian), "Выбрано архивов: 2");
    // The folder name "2024-05-19" is read as midnight GMT of that day, while "Old Builds" is no
    // date.
    EXPECT_EQ(archiveDate(items[3]), at(may20 - day));
    EXPECT_EQ(archiveDate(items[4]), std::nullopt);
}

// The newest archive is of 20 May, so the fourteen days run from 7 to 20 May, 13 days back.
// May6-late lies one second before that and drops out in UTC; a folder date counts like a creation
// date. The metadata item is dated 20 May but is no archive bundle, and the result keeps the input
// order.
TEST_F(GuidedReviewGroupsTests, RecentArchivesAreTheFourteenDaysEndingWithTheNewestArchivesDay) {
    const std::vector<Item> items{
        item("newest", Kind::archiveBundle, 1, created(at(may20 + 10 * 3600))),
        item("may7", Kind::archiveBundle, 2, created(at(may20 - 13 * day))),
        item("may6-late", Kind::archiveBundle, 4, created(at(may20 - 13 * day - 1))),
        item("may7-folder", Kind::archiveBundle, 8, inFolder("2024-05-07")),
        item("undated", Kind::archiveBundle, 16),
        item("metadata", Kind::metadata, 32, created(at(may20))),
    };
    EXPECT_EQ(idsOf(recentArchiveItems(items, "UTC")), (Ids{"newest", "may7", "may7-folder"}));
    EXPECT_TRUE(offersKeepRecentArchives(items, "UTC"));
    // In a zone ahead of GMT the newest archive's day starts earlier, so 6 May 23:59 GMT is 7 May.
    EXPECT_EQ(idsOf(recentArchiveItems(items, "Europe/Berlin")),
              (Ids{"newest", "may7", "may6-late", "may7-folder"}));

    EXPECT_TRUE(recentArchiveItems({item("undated", Kind::archiveBundle, 1)}, "UTC").empty());
    // The offer needs at least one archive that would not be kept. Here both are recent, so it is
    // not made.
    const std::vector<Item> allRecent{items[0], items[1]};
    EXPECT_FALSE(offersKeepRecentArchives(allRecent, "UTC"));
    EXPECT_EQ(idsOf(archiveReviewItems(items)),
              (Ids{"newest", "may7", "may6-late", "may7-folder", "undated"}));
}

// A runtime name of blanks counts as missing, so d2 joins d4 in the general group. Inside a group
// the larger item comes first. Support data stays last although its 100 bytes exceed both device
// groups, and the archive x1 appears in no group.
TEST_F(GuidedReviewGroupsTests, SimulatorDevicesGroupByRuntimeAndSupportFoldersComeLast) {
    const std::vector<Item> items{
        item("d1", Kind::deviceBundle, 10, runtime("iOS 17.2")),
        item("d2", Kind::deviceBundle, 5, runtime(" \n")),
        item("s1", Kind::support, 100),
        item("d3", Kind::deviceBundle, 30, runtime("iOS 17.2")),
        item("x1", Kind::archiveBundle, 1000),
        item("d4", Kind::deviceBundle, 20),
    };
    const std::vector<CoreSimulatorReviewGroup> groups = coreSimulatorReviewGroups(items, english);
    EXPECT_EQ(shapeOf(groups), (std::vector<std::pair<std::string, Ids>>{
                                   {"runtime-iOS 17.2", {"d3", "d1"}},
                                   {"runtime-Simulator devices", {"d4", "d2"}},
                                   {"support", {"s1"}},
                               }));
    EXPECT_EQ(groups[2].title, "Additional CoreSimulator data");
    // The id of the general group contains its translated title, so it changes with the interface
    // language and is no stable key across languages.
    EXPECT_EQ(coreSimulatorReviewGroups(items, russian)[1].id, "runtime-Устройства симулятора");
    EXPECT_TRUE(coreSimulatorReviewGroups({items[4]}, english).empty());
}

// Versions compare as numbers, so 17.10 comes before 17.2. 17.0.0 and 17.0 are equal, and v3
// precedes v1 by its later build, 21A331 against 21A329, although v1 is larger. Model groups stand
// here in falling order of total size, 22, 7 and 2 bytes; the additional data follows with 3. A
// blank model falls into the same group as a missing one.
TEST_F(GuidedReviewGroupsTests, DeviceSupportGroupsByModelNewestVersionFirst) {
    Metadata blankModel = runtime("iOS 16.4", "  ");
    const std::vector<Item> items{
        item("v1", Kind::deviceBundle, 10, runtime("iOS 17.0 (21A329)", "iPhone15,2", "21A329")),
        item("m1", Kind::metadata, 1),
        item("v2", Kind::deviceBundle, 5, runtime("iOS 17.0.1", "iPhone15,2")),
        item("v3", Kind::deviceBundle, 7, runtime("iOS 17.0.0", "iPhone15,2", "21A331")),
        item("v5", Kind::deviceBundle, 1, runtime("iOS 17.2", "iPhone14,5")),
        item("v4", Kind::deviceBundle, 1, runtime("iOS 17.10", "iPhone14,5")),
        item("Alpha", Kind::deviceBundle, 3, runtime("iOS 16.0")),
        item("Beta", Kind::deviceBundle, 4, blankModel),
        item("s1", Kind::support, 2),
        item("a1", Kind::archiveBundle, 500),
    };
    const std::vector<DeviceSupportReviewGroup> groups = deviceSupportReviewGroups(items, english);
    EXPECT_EQ(shapeOf(groups), (std::vector<std::pair<std::string, Ids>>{
                                   {"device-support-iPhone15,2", {"v2", "v3", "v1"}},
                                   {"device-support-Device support folders", {"Beta", "Alpha"}},
                                   {"device-support-iPhone14,5", {"v4", "v5"}},
                                   {"device-support-additional", {"s1", "m1"}},
                               }));
    EXPECT_EQ(groups[3].title, "Additional Device Support data");

    // The preset keys a device by its model identifier as it is, else by its title.
    Ids latest = idsOf(latestDeviceSupportItems(items, "en_US"));
    std::ranges::sort(latest);
    EXPECT_EQ(latest, (Ids{"Alpha", "Beta", "v2", "v4"}));
    EXPECT_EQ(deviceSupportItemsByDevice(items).size(), 4U);
}

// The sizes add up to 3500 bytes, shown as 4 KB, with the metadata item included, while the
// archive summary counts just the two bundles. The simulator summary finds no device among them
// and counts all three as items. The escapes are no-break spaces; a plain space would not compare
// equal.
TEST_F(GuidedReviewGroupsTests, GroupSummariesCountTheMainKindAndSumEveryItem) {
    const std::vector<Item> mixed{item("a", Kind::archiveBundle, 1000),
                                  item("b", Kind::archiveBundle, 2000),
                                  item("m", Kind::metadata, 500)};
    EXPECT_EQ(archiveGroupSummary(mixed, english), "2 archives · 4\u00a0KB");
    EXPECT_EQ(coreSimulatorGroupSummary(mixed, english), "3 items · 4\u00a0KB");
    EXPECT_EQ(deviceSupportGroupSummary({item("v", Kind::deviceBundle, 1)}, english),
              "1 version · 1\u00a0byte");
    EXPECT_EQ(archiveGroupSummary({}, english), "0 items · Zero\u00a0KB");
    // Five takes a different Russian plural form from one or two, so the count has to reach the
    // plural rule.
    const std::vector<Item> five(5, item("a", Kind::archiveBundle, 0));
    EXPECT_TRUE(archiveGroupSummary(five, russian).starts_with("5 архивов · "))
        << archiveGroupSummary(five, russian);
}

TEST_F(GuidedReviewGroupsTests, CalendarDaysReadAndWriteInGMT) {
    EXPECT_EQ(parseCalendarDayString("2024-03-05"), at(1709596800));
    EXPECT_EQ(calendarDayString(at(1709596800)), "2024-03-05");
    // One second before the next midnight GMT still belongs to the same day.
    EXPECT_EQ(calendarDayString(at(1709596800 + day - 1)), "2024-03-05");
    for (const char* text : {"2024-13-01", "May 5", "2024-03-05x", "", "05.03.2024"})
        EXPECT_EQ(parseCalendarDayString(text), std::nullopt) << text;

    EXPECT_EQ(longDateText(at(may20), english, "UTC"), "May 20, 2024");
    LocalizationLookup german{"de_DE", testing::noLocalizationTable};
    EXPECT_EQ(longDateText(at(may20), german, "UTC"), "20. Mai 2024");
    // Midnight GMT on 20 May is 20:00 on 19 May in New York, so the zone changes the date shown.
    EXPECT_EQ(longDateText(at(may20), english, "America/New_York"), "May 19, 2024");
    EXPECT_TRUE(dateTimeText(at(may20 + 9 * 3600 + 15 * 60), english, "UTC")
                    .starts_with("May 20, 2024, 9:15"));
}

// Reading stops before the build in parentheses: "iOS 18.1 (22B81)" gives 18 and 1, without 22. A
// name without digits and missing metadata both give an empty list.
TEST_F(GuidedReviewGroupsTests, RuntimeVersionsCompareNumberByNumber) {
    const std::pair<std::optional<Metadata>, std::vector<std::int64_t>> versions[] = {
        {runtime("iOS 17.2"), {17, 2}}, {runtime("iOS 17.0.1"), {17, 0, 1}},
        {runtime("watchOS 10"), {10}},  {runtime("iOS 18.1 (22B81)"), {18, 1}},
        {runtime("Simulator"), {}},     {std::nullopt, {}},
    };
    for (const auto& [metadata, components] : versions)
        EXPECT_EQ(runtimeVersionComponents(item("x", Kind::deviceBundle, 0, metadata)), components);

    using V = std::vector<std::int64_t>;
    // Missing components count as zero, so 17 equals 17.0 and an empty list equals 0.0. An item
    // without a version therefore ranks below one with any number above zero.
    EXPECT_EQ(compareVersionComponents(V{17}, V{17, 0}), 0);
    EXPECT_EQ(compareVersionComponents(V{17, 0, 1}, V{17}), 1);
    EXPECT_EQ(compareVersionComponents(V{16, 4}, V{17}), -1);
    EXPECT_EQ(compareVersionComponents(V{}, V{0, 0}), 0);
}

TEST_F(GuidedReviewGroupsTests, SimulatorStatesHaveNamesInTheInterfaceLanguage) {
    EXPECT_EQ(simulatorStateText(3, english), "Booted");
    EXPECT_EQ(simulatorStateText(1, english), "Shutdown");
    // Codes without a name show the number, formatted for the locale, hence the comma in 12,345.
    EXPECT_EQ(simulatorStateText(7, english), "State 7");
    EXPECT_EQ(simulatorStateText(12345, english), "State 12,345");
    EXPECT_EQ(simulatorStateText(-1, english), "State -1");
    EXPECT_EQ(simulatorStateText(3, russian), "Запущено");
}

} // namespace reviewgroups
} // namespace
} // namespace kelvane
