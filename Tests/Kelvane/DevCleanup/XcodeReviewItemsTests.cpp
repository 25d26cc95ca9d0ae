/*
 * Checks how Xcode's names, property lists and folders become review items for archives, simulator
 * devices and device support. The name and property list tests work mostly on strings; the others
 * build a folder tree through the fixture, pass its roots to the listing function and look items
 * up by title. Sizes are those allocated on disk, so tests that fix an order by size use multiples
 * of 4096 bytes. Modification times are set after the files are written, because adding an entry
 * to a folder changes the folder's own time.
 */
#include "Kelvane/DevCleanupSlice/XcodeNames.h"
#include "Kelvane/DevCleanupSlice/XcodePropertyList.h"
#include "Kelvane/DevCleanupSlice/XcodeReviewItems.h"
#include "XcodeReviewItemsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

using testing::titles;
using Item = DevProfileGuidedReviewItem;
using ItemKind = DevProfileGuidedReviewItem::Kind;

// 2024-03-05 00:00:00 UTC.
constexpr double march5th2024 = 1'709'596'800;

// Returns a reference into the given vector, so the vector has to outlive it and must not be a
// temporary. With duplicate titles the first one wins. A missing title throws, which GoogleTest
// reports as a failure of the test, instead of reading past the end.
const Item& itemTitled(const std::vector<Item>& items, const std::string& title) {
    const auto found = std::ranges::find(items, title, &Item::title);
    if (found == items.end())
        throw std::runtime_error("no item titled " + title);
    return *found;
}

// A name has to consist of model, version and build in parentheses, with blanks allowed around it
// and inside the model. If the model is missing or text follows the parenthesis, the whole result
// is empty, not partly filled. The 100,000-letter name must come back empty as well, and the
// failure message shows its first 40 characters at most.
TEST(XcodeNamesTests, DeviceSupportFolderNames) {
    const std::vector<std::pair<std::string, DeviceSupportFolderName>> cases{
        {"iPhone15,2 17.2 (21C62)", {"iPhone15,2", "17.2", "21C62"}},
        {"  iPhone14,2 16.0 (20A362)\n", {"iPhone14,2", "16.0", "20A362"}},
        {"iPad Pro 16.4.1 (20E252)", {"iPad Pro", "16.4.1", "20E252"}},
        {"17.2 (21C62)", {}},
        {"iPad13,4 16.4.1 (20E252) arm64e", {}},
        {"Xcode", {}},
        {"  ", {}},
        {std::string(100'000, 'a') + " 1.0 (B)", {}},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(parseDeviceSupportFolderName(name), expected) << "'" << name.substr(0, 40) << "'";
}

// The part after the last point is used: its first dash separates platform and version, and
// further dashes become points, so "iOS-17-2" reads "iOS 17.2". Without a version the platform
// stands alone, and "x.-", which has neither, comes back unchanged. An empty identifier gives no
// name, like a missing one.
TEST(XcodeNamesTests, SimulatorRuntimeNamesAndGroupDates) {
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> runtimes{
        {"com.apple.CoreSimulator.SimRuntime.iOS-17-2", "iOS 17.2"},
        {"com.apple.CoreSimulator.SimRuntime.watchOS-10-0", "watchOS 10.0"},
        {"com.apple.CoreSimulator.SimRuntime.xrOS", "xrOS"},
        {"watchOS", "watchOS"},
        {"x.-", "x.-"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [identifier, expected] : runtimes)
        EXPECT_EQ(simulatorRuntimeDisplayName(identifier), expected) << identifier.value_or("-");

    EXPECT_EQ(parseArchiveGroupDate("2024-03-05"), Date::fromSecondsSince1970(march5th2024));
    // The whole name has to be an existing calendar day: 30 February and a date followed by "
    // copy" are both refused.
    for (const std::optional<std::string>& name :
         {std::optional<std::string>("Archives"), std::optional<std::string>("2024-02-30"),
          std::optional<std::string>("2024-03-05 copy"), std::optional<std::string>(""),
          std::optional<std::string>()})
        EXPECT_EQ(parseArchiveGroupDate(name), std::nullopt) << name.value_or("-");
}

TEST(XcodeNamesTests, PropertyListsOfTheWrongShapeReadAsEmpty) {
    const std::string valid = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                              "<key>Name</key><string>App</string><key>CreationDate</"
                              "key><date>2024-03-05T00:00:00Z</date>"
                              "<key>state</key><integer>3</integer><key>real</key><real>2.9</real>"
                              "<key>text</key><string>3</string>"
                              "<key>ApplicationProperties</key><dict><key>CFBundleIdentifier</key>"
                              "<string>com.example.app</string></dict></dict></plist>";
    const auto list = XcodePropertyList::parse(valid);
    EXPECT_EQ(list.string("Name"), "App");
    EXPECT_EQ(list.date("CreationDate"), Date::fromSecondsSince1970(march5th2024));
    // Numbers come from integer and real elements, a real losing its fraction (2.9 gives 2). The
    // string "3" is not converted to a number, nor the integer 3 to a string. Keys are
    // case-sensitive, and looking inside a value that is no dictionary gives nothing.
    EXPECT_EQ(list.number("state"), 3);
    EXPECT_EQ(list.number("real"), 2);
    EXPECT_EQ(list.number("text"), std::nullopt);
    EXPECT_EQ(list.string("state"), std::nullopt);
    EXPECT_EQ(list.string("name"), std::nullopt);
    EXPECT_EQ(list.nestedString("ApplicationProperties", "CFBundleIdentifier"), "com.example.app");
    EXPECT_EQ(list.nestedString("Name", "CFBundleIdentifier"), std::nullopt);

    // Input that cannot be used gives a list without values and no exception: an array at the top,
    // cut-off XML, a broken binary list, no bytes, null bytes. The null bytes need the explicit
    // length, since a string built from the literal alone would end at the first one and be empty.
    for (const std::string& bytes :
         {std::string("<plist><array><string>x</string></array></plist>"),
          std::string("<plist><dict><key>Name</key><string>unterminated"),
          std::string("bplist00\xFF\xFF\xFF", 11), std::string(), std::string("\0\0\0", 3)})
        EXPECT_EQ(XcodePropertyList::parse(bytes).string("Name"), std::nullopt);
    EXPECT_EQ(XcodePropertyList::read("/nonexistent/Info.plist").string("Name"), std::nullopt);
}

class XcodeReviewItemsTests : public ::testing::Test {
protected:
    testing::ReviewFixture fixture;
};

// Archives are recognized directly in a root and one folder below it. A group folder that holds an
// archive is not listed itself, but other files in it are, such as notes.txt. A folder without
// archives, such as Only or Empty, is listed as an item, and so is what lies directly in it.
// Deep.xcarchive lies two folders down and does not appear.
TEST_F(XcodeReviewItemsTests, ArchivesDirectlyInARootOrInAGroupFolder) {
    fixture.plist("Archives/MyApp 3-5-24, 10.30.xcarchive/Info.plist",
                  "<key>Name</key><string>MyApp</string><key>SchemeName</key><string>MyApp-Release"
                  "</string><key>ApplicationProperties</key><dict><key>CFBundleIdentifier</key>"
                  "<string>com.example.myapp</string></dict>");
    fixture.folder("Archives/2024-03-05/Tool.xcarchive");
    fixture.file("Archives/2024-03-05/notes.txt", 3);
    fixture.plist("Archives/2024-03-05/Dated.xcarchive/Info.plist",
                  "<key>Name</key><string></string>"
                  "<key>CreationDate</key><date>2020-01-01T00:00:00Z</date>");
    fixture.text("Archives/Group/Broken.xcarchive/Info.plist", "not a property list");
    const auto readme = fixture.file("Archives/Only/readme.txt", 7);
    fixture.folder("Archives/Empty");
    // Neither counts as an archive: the first is a file, the second has its extension in capitals.
    // Both are listed as ordinary items and keep the extension in their title.
    fixture.file("Archives/Old.xcarchive", 1);
    fixture.folder("Archives/Old.XCARCHIVE");
    fixture.folder("Archives/2024/03/Deep.xcarchive");
    fixture.file("Archives/.DS_Store", 1);
    // The link points to an archive outside the roots. It must not appear in the list, and neither
    // must .DS_Store.
    fixture.folder("Elsewhere/Linked.xcarchive");
    fixture.link("Archives/Linked.xcarchive", fixture.path("Elsewhere/Linked.xcarchive"));

    // The first path is another spelling of the third, and the two are not merged, which explains
    // the pairs below. The missing root adds no items and raises no error.
    const auto items = xcodeArchiveReviewItems(
        {fixture.path("Archives/../Archives/"), fixture.path("Missing"), fixture.path("Archives")});

    const auto& myApp = itemTitled(items, "MyApp");
    EXPECT_EQ(myApp.kind, ItemKind::archiveBundle);
    EXPECT_EQ(myApp.id, fixture.path("Archives/MyApp 3-5-24, 10.30.xcarchive"));
    EXPECT_EQ(myApp.removalPaths, std::vector<std::string>{myApp.primaryPath});
    ASSERT_TRUE(myApp.metadata);
    EXPECT_EQ(myApp.metadata->bundleIdentifier, "com.example.myapp");
    EXPECT_EQ(myApp.metadata->schemeName, "MyApp-Release");
    EXPECT_EQ(myApp.metadata->sourceGroupName, "Archives");
    // The root's name is no date.
    EXPECT_EQ(myApp.metadata->creationDate, std::nullopt);

    // Tool has no property list, so its title comes from the folder name without the extension and
    // its date from the group folder.
    const auto& tool = itemTitled(items, "Tool");
    EXPECT_EQ(tool.metadata->sourceGroupName, "2024-03-05");
    EXPECT_EQ(tool.metadata->creationDate, Date::fromSecondsSince1970(march5th2024));
    EXPECT_EQ(tool.metadata->bundleIdentifier, std::nullopt);
    // The empty Name is taken as it stands and does not fall back to "Dated". The list's own date,
    // 1 January 2020, wins over the group folder's 5 March 2024.
    EXPECT_EQ(itemTitled(items, "").metadata->creationDate,
              Date::fromSecondsSince1970(1'577'836'800));
    // An unreadable property list costs an archive its metadata values, not its place in the list.
    EXPECT_EQ(itemTitled(items, "Broken").kind, ItemKind::archiveBundle);
    EXPECT_EQ(itemTitled(items, "Only").bytes, testing::onDisk(readme));
    EXPECT_EQ(itemTitled(items, "Only").metadata, std::nullopt);

    // The second listing of the same root doubles every item; each title appears twice.
    auto sorted = titles(items);
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<std::string>{"",
                                                "",
                                                "03",
                                                "03",
                                                "2024",
                                                "2024",
                                                "Broken",
                                                "Broken",
                                                "Empty",
                                                "Empty",
                                                "MyApp",
                                                "MyApp",
                                                "Old.XCARCHIVE",
                                                "Old.XCARCHIVE",
                                                "Old.xcarchive",
                                                "Old.xcarchive",
                                                "Only",
                                                "Only",
                                                "Tool",
                                                "Tool",
                                                "notes.txt",
                                                "notes.txt",
                                                "readme.txt",
                                                "readme.txt"}));
    // Larger first.
    EXPECT_TRUE(std::ranges::is_sorted(items, std::greater<>(), &Item::bytes));
}

// The six items are the three device folders and, outside Devices, Caches, log.txt and the
// lower-case devices folder. The file device_set.plist lies beside the devices but is not one, and
// is not listed.
TEST_F(XcodeReviewItemsTests, SimulatorDevicesComeFirstWithTheirMetadata) {
    fixture.plist("CoreSimulator/Devices/AAAA/device.plist",
                  "<key>name</key><string>iPhone 15</string>"
                  "<key>runtime</key><string>com.apple.CoreSimulator.SimRuntime.iOS-17-0</string>"
                  "<key>state</key><integer>3</integer><key>UDID</key><string>UDID-A</string>");
    // Without a name the folder name serves as title and identifier. The state is a string here,
    // so it gives no state code.
    fixture.plist("CoreSimulator/Devices/BBBB/device.plist", "<key>state</key><string>3</string>");
    fixture.file("CoreSimulator/Devices/CCCC/data", 1);
    fixture.text("CoreSimulator/Devices/CCCC/device.plist", "<plist><dict><key>name");
    fixture.file("CoreSimulator/Devices/device_set.plist", 100);
    // Sizes in whole blocks, so that the order by allocated size is the order meant.
    fixture.file("CoreSimulator/Caches/big", 5 * 4096);
    fixture.file("CoreSimulator/devices/x", 1);
    fixture.file("CoreSimulator/log.txt", 2 * 4096);
    // This has to follow the writing of device.plist, which would reset the folder's time. The
    // time comes back as the creation date of the item.
    fixture.modified("CoreSimulator/Devices/BBBB", 1'700'000'000);
    fixture.modified("CoreSimulator/log.txt", 1'600'000'000);

    const auto items = coreSimulatorReviewItems({fixture.path("CoreSimulator")});

    ASSERT_EQ(items.size(), 6U);
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(items[index].kind, ItemKind::deviceBundle) << index;
    // The device titles are taken from the result itself, which leaves their order among
    // themselves open. The support items are fixed by size: five blocks of 4096 bytes, then two,
    // then a single byte.
    EXPECT_EQ(titles(items),
              (std::vector<std::string>{items[0].title, items[1].title, items[2].title, "Caches",
                                        "log.txt", "devices"}));
    const auto& named = itemTitled(items, "iPhone 15");
    EXPECT_EQ(named.metadata->runtimeName, "iOS 17.0");
    EXPECT_EQ(named.metadata->stateCode, 3);
    EXPECT_EQ(named.metadata->identifier, "UDID-A");
    const auto& unnamed = itemTitled(items, "BBBB");
    EXPECT_EQ(unnamed.metadata->stateCode, std::nullopt);
    EXPECT_EQ(unnamed.metadata->identifier, "BBBB");
    EXPECT_EQ(unnamed.metadata->creationDate, Date::fromSecondsSince1970(1'700'000'000));
    EXPECT_EQ(itemTitled(items, "CCCC").metadata->identifier, "CCCC");
    const auto& log = itemTitled(items, "log.txt");
    EXPECT_EQ(log.kind, ItemKind::support);
    EXPECT_EQ(log.metadata->creationDate, Date::fromSecondsSince1970(1'600'000'000));
    EXPECT_EQ(log.metadata->runtimeName, std::nullopt);
}

TEST_F(XcodeReviewItemsTests, DeviceSupportVersionsByFolderNameAndInfo) {
    // The folder name yields model, version and build, and its version 17.0 wins over the 99.9 in
    // the property list. The date still comes from the list.
    fixture.plist("DS/iPhone15,2 17.0 (21A329)/Info.plist",
                  "<key>DateCollected</key><date>2024-03-05T00:00:00Z</date>"
                  "<key>Version</key><string>99.9</string>");
    // Without a model the folder name is not parsed, so the version comes from the property list
    // and the build stays empty even though the name contains one. "iOS" is put in front of 16.4
    // but not repeated for the "iOS 17.2" of the next folder.
    fixture.plist("DS/16.4 (20E247)/Info.plist", "<key>Version</key><string>16.4</string>");
    fixture.plist("DS/Odd/Info.plist", "<key>Version</key><string>iOS 17.2</string>");
    // With neither a usable name nor a property list the folder name becomes the title, the
    // runtime stays empty and the modification time serves as the date.
    fixture.folder("Other/16.4 (20E247)");
    fixture.file("DS/Symbols.txt", 1);
    fixture.modified("Other/16.4 (20E247)", 1'650'000'000);

    const auto items =
        deviceSupportReviewItems({fixture.path("DS"), fixture.path("Nope"), fixture.path("Other")});

    // Three folders and a file from DS plus one folder from Other; the missing root adds nothing.
    // The file comes last because it is no device folder.
    ASSERT_EQ(items.size(), 5U);
    EXPECT_EQ(items.back().title, "Symbols.txt");
    const auto& phone = itemTitled(items, "iPhone15,2 \u00B7 iOS 17.0");
    EXPECT_EQ(phone.kind, ItemKind::deviceBundle);
    EXPECT_EQ(phone.metadata->modelIdentifier, "iPhone15,2");
    EXPECT_EQ(phone.metadata->runtimeName, "iOS 17.0");
    EXPECT_EQ(phone.metadata->buildVersion, "21A329");
    EXPECT_EQ(phone.metadata->creationDate, Date::fromSecondsSince1970(march5th2024));
    const auto& fromInfo = itemTitled(items, "iOS 16.4");
    EXPECT_EQ(fromInfo.metadata->modelIdentifier, std::nullopt);
    EXPECT_EQ(fromInfo.metadata->buildVersion, std::nullopt);
    EXPECT_EQ(itemTitled(items, "iOS 17.2").metadata->runtimeName, "iOS 17.2");
    const auto& bare = itemTitled(items, "16.4 (20E247)");
    EXPECT_EQ(bare.metadata->runtimeName, std::nullopt);
    EXPECT_EQ(bare.metadata->creationDate, Date::fromSecondsSince1970(1'650'000'000));
}

// Kind goes before size: huge.bin is the largest with 36,864 bytes but comes last as a plain file.
// Among the folders big leads with 20,480, and Alpha and beta tie at 8,192, so their titles
// decide.
TEST_F(XcodeReviewItemsTests, DeviceFirstOrderThenSizeThenTitleIgnoringCase) {
    // Sizes in whole blocks, so that the order by allocated size is the order meant.
    fixture.file("DS/huge.bin", 9 * 4096);
    fixture.file("DS/beta/a", 2 * 4096);
    fixture.file("DS/Alpha/a", 2 * 4096);
    fixture.file("DS/big/a", 5 * 4096);

    EXPECT_EQ(titles(deviceSupportReviewItems({fixture.path("DS")})),
              (std::vector<std::string>{"big", "Alpha", "beta", "huge.bin"}));
}

} // namespace
} // namespace kelvane
