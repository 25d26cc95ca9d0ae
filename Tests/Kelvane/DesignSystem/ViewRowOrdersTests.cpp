/*
 * Sorts small sets of rows with the view orders and compares the resulting names. Most tests go
 * through one helper that copies the rows, sorts them stably and maps them to names, so rows that
 * tie must appear in input order. The templated orders run on row types declared here, which carry
 * just a few fields. Orders that compare displayed text are handed a locale, which keeps the
 * results independent of the machine's settings.
 */
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <algorithm>

namespace kelvane {
namespace {

using testing::usEnglishLocale;

// Rows of views still to come, shaped as their orders read them.
enum class RowProfileID { xcode, npm, docker };
// The enum's number goes into the key, so npm gives "dev_profile.1.title"; the localisation test
// files its replacement title under that key.
std::string titleLocalizationKey(RowProfileID id) {
    return "dev_profile." + std::to_string(static_cast<int>(id)) + ".title";
}
struct Profile {
    RowProfileID id;
    std::string title;
    RiskLevel risk;
};
struct Detection {
    Profile profile;
    std::vector<std::string> existingPaths;
    std::int64_t estimatedBytes;
};
struct Tile {
    std::string name;
    QRectF rect;
};
// Width and height are data members here but member functions in QRectF, so the tile order has to
// accept both forms.
struct PlainRect {
    double x, y, width, height;
};
struct PlainTile {
    std::string name;
    PlainRect rect;
};
// There is no byte field: a group's size has to come from adding up its items, and an empty group
// counts as 0.
struct ReviewGroup {
    std::string id;
    std::string title;
    std::vector<DevProfileGuidedReviewItem> items;
};

/// The rows in stable order of `precedes`, named by `nameOf`.
template <typename Row, typename Precedes, typename NameOf>
std::vector<std::string> sortedNames(std::vector<Row> rows, Precedes precedes, NameOf nameOf) {
    // A stable sort leaves equal rows in input order, which is what makes a tie visible in the
    // names. The order passed in must be strict: it returns false for equal rows.
    std::ranges::stable_sort(rows, precedes);
    std::vector<std::string> names;
    for (const Row& row : rows)
        names.push_back(nameOf(row));
    return names;
}

using Names = std::vector<std::string>;

TEST(ViewRowOrders, GrantedRootsInPlainTextOrderKeepingEqualPaths) {
    std::vector<GrantedRootAccess> roots(4);
    // Capital letters come before small ones in plain text order, so "/B/projects" precedes "/a";
    // a comparison that ignored case would put "/a" first.
    const std::array paths{"/b/projects", "/B/projects", "/a", "/b/projects"};
    for (std::size_t index = 0; index < roots.size(); ++index)
        roots[index].rootPath = paths[index];
    // The two equal paths can be told apart only by these bytes, which show whether the sort kept
    // their order.
    roots[0].bookmarkData = {1};
    roots[3].bookmarkData = {2};
    std::ranges::stable_sort(roots, grantedRootPrecedes);
    EXPECT_EQ(roots[0].rootPath, "/B/projects");
    EXPECT_EQ(roots[1].rootPath, "/a");
    EXPECT_EQ(roots[2].bookmarkData, std::vector<std::uint8_t>{1});
    EXPECT_EQ(roots[3].bookmarkData, std::vector<std::uint8_t>{2});
}

TEST(ViewRowOrders, ByteCountsOrderLargerFirstAndKeepTies) {
    const std::vector<AggregatedItem> items{
        {"small", 5, 1, ""}, {"big", 90, 1, ""}, {"tieA", 40, 1, ""}, {"tieB", 40, 1, ""}};
    EXPECT_EQ(sortedNames(items, aggregatedItemPrecedes, [](const auto& item) { return item.key; }),
              (Names{"big", "tieA", "tieB", "small"}));

    std::vector<FileNode> nodes(3);
    const std::array sizes{std::pair{"a", 1}, std::pair{"b", 3}, std::pair{"c", 3}};
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        nodes[index].name = sizes[index].first;
        nodes[index].sizeInBytes = sizes[index].second;
    }
    EXPECT_EQ(sortedNames(nodes, largestNodePrecedes, [](const auto& node) { return node.name; }),
              (Names{"b", "c", "a"}));
}

TEST(ViewRowOrders, DiskMapChildrenOfEqualSizeByNameIgnoringCase) {
    std::vector<DiskMapNode> children(4);
    // Zed leads by size alone. The three rows of 10 then go by name, where "alpha" and "ALPHA"
    // count as equal and stay in input order.
    const std::array rows{std::pair{"Beta", 10}, std::pair{"alpha", 10}, std::pair{"Zed", 99},
                          std::pair{"ALPHA", 10}};
    for (std::size_t index = 0; index < children.size(); ++index) {
        children[index].name = rows[index].first;
        children[index].sizeInBytes = rows[index].second;
    }
    EXPECT_EQ(sortedNames(
                  children,
                  [](const auto& a, const auto& b) {
                      // The sort calls its order with two rows, so the lambda supplies the locale
                      // as the third argument.
                      return diskMapChildPrecedes(a, b, usEnglishLocale);
                  },
                  [](const auto& node) { return node.name; }),
              (Names{"Zed", "alpha", "ALPHA", "Beta"}));
}

DevProfileGuidedReviewItem
item(std::string title, std::int64_t bytes,
     DevProfileGuidedReviewItem::Kind kind = DevProfileGuidedReviewItem::Kind::support,
     std::optional<std::string> runtime = std::nullopt,
     std::optional<std::string> build = std::nullopt,
     std::optional<double> created = std::nullopt) {
    DevProfileGuidedReviewItem row;
    row.title = std::move(title);
    row.bytes = bytes;
    row.kind = kind;
    // Metadata is created only when at least one of its values is given, so a plain item has none
    // at all, which is a different case from metadata with empty fields.
    if (runtime || build || created) {
        row.metadata = DevProfileGuidedReviewItem::Metadata{};
        row.metadata->runtimeName = std::move(runtime);
        row.metadata->buildVersion = std::move(build);
        if (created)
            row.metadata->creationDate = Date(*created);
    }
    return row;
}

const auto titleOf = [](const auto& row) { return row.title; };

TEST(ViewRowOrders, ReviewItemsAndGroupsBySizeThenTitle) {
    const std::vector items{item("beta", 5), item("Alpha", 5), item("gamma", 9)};
    EXPECT_EQ(
        sortedNames(
            items,
            [](const auto& a, const auto& b) { return reviewItemPrecedes(a, b, usEnglishLocale); },
            titleOf),
        (Names{"gamma", "Alpha", "beta"}));

    // "big" adds up to 4 + 6 = 10 and ties with "ten", so the title decides. The empty group and
    // the one holding a single item of 0 bytes tie as well, and "Zero bytes" comes before "zero
    // items".
    const std::vector<ReviewGroup> groups{{"1", "zero items", {}},
                                          {"2", "Zero bytes", {item("x", 0)}},
                                          {"3", "big", {item("y", 4), item("z", 6)}},
                                          {"4", "ten", {item("w", 10)}}};
    EXPECT_EQ(
        sortedNames(
            groups,
            [](const auto& a, const auto& b) { return reviewGroupPrecedes(a, b, usEnglishLocale); },
            titleOf),
        (Names{"big", "ten", "Zero bytes", "zero items"}));
}

TEST(ViewRowOrders, DeviceSupportOrderTakesTheFirstStepThatSeparates) {
    using Kind = DevProfileGuidedReviewItem::Kind;
    struct Case {
        const char* name;
        DevProfileGuidedReviewItem a;
        DevProfileGuidedReviewItem b;
        bool aPrecedes;
        bool bPrecedes;
    };
    // The steps run from device bundle through version, build and date to size and title. Versions
    // compare part by part as numbers, so 17.10 beats 17.9, and a missing part counts as 0. Builds
    // also read digits as numbers: 21B10 comes before 21B9. The builds spelled with one or two
    // code points for é tie outright, without the sizes 1 and 9 being consulted. A date on one
    // side only is skipped, so there the larger size wins.
    const std::vector<Case> cases{
        {"device bundle before any kind, whatever else", item("a", 1, Kind::deviceBundle, "iOS 1"),
         item("b", 99, Kind::support, "iOS 18"), true, false},
        {"two other kinds tie", item("a", 1, Kind::support, "iOS 18"),
         item("b", 99, Kind::metadata, "iOS 1"), false, false},
        {"17.10 above 17.9", item("a", 1, Kind::support, "iOS 17.10"),
         item("b", 99, Kind::support, "iOS 17.9 (21A)"), true, false},
        {"17 equals 17.0, then build", item("a", 1, Kind::support, "iOS 17", "21B10"),
         item("b", 1, Kind::support, "iOS 17.0", "21B9"), true, false},
        {"canonically equal builds tie", item("a", 1, Kind::support, "iOS 17", "21\u00e9"),
         item("b", 9, Kind::support, "iOS 17", "21e\u0301"), false, false},
        {"newer date when both have one", item("a", 1, Kind::support, "17", "X", 200),
         item("b", 9, Kind::support, "17", "X", 100), true, false},
        {"one date alone is ignored", item("a", 1, Kind::support, "17", "X", 200),
         item("b", 9, Kind::support, "17", "X"), false, true},
        {"no metadata: size then title", item("a", 5), item("B", 5), true, false},
    };
    // Both directions are checked because one false alone could mean either a tie or the opposite
    // order. A tie is false both ways.
    for (const Case& row : cases) {
        EXPECT_EQ(deviceSupportItemPrecedes(row.a, row.b, usEnglishLocale), row.aPrecedes)
            << row.name;
        EXPECT_EQ(deviceSupportItemPrecedes(row.b, row.a, usEnglishLocale), row.bPrecedes)
            << row.name;
    }
}

TEST(ViewRowOrders, OperatingSystemVersionIsTheFirstDottedRun) {
    EXPECT_EQ(operatingSystemVersion("iOS 17.0.1 (21A)"), (std::vector<std::int64_t>{17, 0, 1}));
    // A dot without a digit after it ends the run, so the 2 of "beta 2" is not picked up.
    EXPECT_EQ(operatingSystemVersion("watchOS 10. beta 2"), (std::vector<std::int64_t>{10}));
    EXPECT_EQ(operatingSystemVersion("no version"), std::vector<std::int64_t>{});
}

TEST(ViewRowOrders, DeveloperDetectionsByBytesThenPathCount) {
    // "Big" leads with 50 bytes although it has no paths. Among the rows of 10, Xcode's two paths
    // put it ahead, and npm and Docker stay in input order, with neither title nor risk deciding.
    const std::vector<Detection> detections{
        {{RowProfileID::npm, "npm", RiskLevel::safe}, {"/a"}, 10},
        {{RowProfileID::xcode, "Xcode", RiskLevel::caution}, {"/a", "/b"}, 10},
        {{RowProfileID::docker, "Docker", RiskLevel::safe}, {"/a"}, 10},
        {{RowProfileID::docker, "Big", RiskLevel::safe}, {}, 50},
    };
    // A function template passed as an argument has no call to deduce its type from, so the row
    // type is spelled out.
    EXPECT_EQ(sortedNames(detections, developerDetectionPrecedes<Detection>,
                          [](const auto& row) { return row.profile.title; }),
              (Names{"Big", "Xcode", "npm", "Docker"}));
}

TEST(ViewRowOrders, ProfileTitlesFollowTheDisplayedLocalisation) {
    const std::string npmKey = titleLocalizationKey(RowProfileID::npm);
    const LocalizationTable table{{npmKey, "Zebra packages"}};
    // The explicit return type hands out a reference to the local table; a plain lambda would
    // return a copy. The table is declared first, so it outlives the lookup.
    LocalizationLookup lookup("en_US",
                              [&](std::string_view) -> const LocalizationTable& { return table; });
    const std::vector<Detection> detections{
        {{RowProfileID::npm, "npm", RiskLevel::safe}, {}, 0},
        {{RowProfileID::xcode, "xcode", RiskLevel::safe}, {}, 0},
        {{RowProfileID::docker, "Docker", RiskLevel::safe}, {}, 0},
    };
    // npm sorts as "Zebra packages" and comes last; by its own title it would stand between Docker
    // and xcode. The two without a table entry are ordered by the title they carry.
    EXPECT_EQ(sortedNames(
                  detections,
                  [&](const auto& a, const auto& b) {
                      return profileTitlePrecedes(a, b, lookup, usEnglishLocale);
                  },
                  [](const auto& row) { return row.profile.title; }),
              (Names{"Docker", "xcode", "npm"}));
}

TEST(ViewRowOrders, TilesByAreaAndSegmentsByStartAngle) {
    // The area keeps its sign: -10 by 10 ranks below the 4 of "small" and is not treated as 100.
    const std::vector<Tile> tiles{
        {"small", {0, 0, 2, 2}}, {"negative", {0, 0, -10, 10}}, {"large", {5, 5, 10, 10}}};
    EXPECT_EQ(
        sortedNames(tiles, treemapTilePrecedes<Tile>, [](const auto& tile) { return tile.name; }),
        (Names{"large", "small", "negative"}));
    const std::vector<PlainTile> plain{{"a", {0, 0, 1, 1}}, {"b", {0, 0, 3, 1}}};
    EXPECT_EQ(sortedNames(plain, treemapTilePrecedes<PlainTile>,
                          [](const auto& tile) { return tile.name; }),
              (Names{"b", "a"}));

    struct Segment {
        std::string name;
        double startAngle;
    };
    // Angles run in ascending order, whereas the size orders put the largest first.
    const std::vector<Segment> segments{{"late", 2.5}, {"early", 0.1}, {"middle", 1.0}};
    EXPECT_EQ(sortedNames(segments, sunburstSegmentPrecedes<Segment>,
                          [](const auto& segment) { return segment.name; }),
              (Names{"early", "middle", "late"}));

    struct DockerUsageEntry {
        std::string title;
        std::int64_t reclaimableBytes;
    };
    // Images and cache tie at 5 and keep their input order, so the title is not used to separate
    // them.
    const std::vector<DockerUsageEntry> usage{{"images", 5}, {"volumes", 50}, {"cache", 5}};
    EXPECT_EQ(sortedNames(usage, dockerUsageEntryPrecedes<DockerUsageEntry>, titleOf),
              (Names{"volumes", "images", "cache"}));
}

TEST(ViewRowOrders, DetectionsGroupedByRiskInInputOrder) {
    EXPECT_TRUE(detectionsByRisk(std::vector<Detection>{}).empty());
    const std::vector<Detection> detections{
        {{RowProfileID::npm, "npm", RiskLevel::caution}, {}, 0},
        {{RowProfileID::xcode, "Xcode", RiskLevel::safe}, {}, 0},
        {{RowProfileID::docker, "Docker", RiskLevel::caution}, {}, 0},
    };
    const auto byRisk = detectionsByRisk(detections);
    // This stops the test on a wrong count, before the lookups below that rely on their keys being
    // present.
    ASSERT_EQ(byRisk.size(), 2u);
    // A risk level that no detection has gets no entry, not an empty list, so callers must check
    // before looking one up.
    EXPECT_FALSE(byRisk.contains(RiskLevel::dangerous));
    // First and last place show that each group keeps the order of the input, even with a row of
    // another risk between them.
    EXPECT_EQ(byRisk.at(RiskLevel::caution).front().profile.title, "npm");
    EXPECT_EQ(byRisk.at(RiskLevel::caution).back().profile.title, "Docker");
    EXPECT_EQ(byRisk.at(RiskLevel::safe).size(), 1u);
}

} // namespace
} // namespace kelvane
