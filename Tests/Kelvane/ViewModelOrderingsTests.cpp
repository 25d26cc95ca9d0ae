/*
 * Pins down the comparators that put the view models' lists in order. A test builds a list whose
 * input order differs from the wanted one, runs it through `sorted`, and compares the names that
 * `keys` draws from the result. The sort is stable, so elements a comparator holds equal show up
 * in their input order, and several expectations rest on that. Some orders compare scalar values
 * and others follow the system locale; for two of the latter, SystemLocale switches to Swedish for
 * the rest of the test.
 */
#include "Kelvane/Core/ViewModelOrderings.h"

#include <unicode/locid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

namespace kelvane {
namespace {

// Lists of element types other features bring, shaped as their orders read them.
struct GroupMember {
    std::string path;
};
// The comparator reads `memberCount` as a number of its own; the cases below set it without regard
// to how many `members` they list.
struct Group {
    std::string id;
    std::string displayName;
    std::int64_t fileSizeBytes = 0;
    std::int64_t logicalReclaimableBytes = 0;
    int memberCount = 0;
    std::vector<GroupMember> members;
};
struct App {
    std::string displayName;
};
struct Candidate {
    std::int64_t estimatedBytes = 0;
};
// Holds no total: the order has to add up the candidates' bytes itself.
struct Plan {
    App app;
    std::vector<Candidate> candidates;
};
struct Volume {
    std::string displayName;
};
struct Diagnostic {
    std::string path;
};

// Each text below also names its element, so a sorted list reads as the names in order.
const std::string precomposedE = "\xC3\xA9";         // é
// Canonically equivalent to `precomposedE` but different in bytes, so a result shows which of two
// tied texts came first.
const std::string decomposedE = "e\xCC\x81";         // e + combining acute
// In UTF-16 this is the pair D835 DC9C. Compared by units it would come before U+FF5A, compared by
// scalar values it comes after, so the two texts together tell the comparisons apart.
const std::string mathScriptA = "\xF0\x9D\x92\x9C";  // 𝒜, U+1D49C, outside the BMP
const std::string fullwidthZ = "\xEF\xBD\x9A";       // ｚ, U+FF5A: after every surrogate in UTF-16
const std::string grinningFace = "\xF0\x9F\x98\x80"; // 😀, U+1F600
// Two code points and eight bytes, which is what makes it useful for telling a length in
// characters from one in bytes.
const std::string germanFlag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"; // one grapheme

// Takes the list by value, so the caller's input stays as it was and can be sorted again by
// another order. Stability matters: with a plain sort, the place of tied elements would be
// unspecified.
template <typename Element, typename Order>
std::vector<Element> sorted(std::vector<Element> list, const Order& order) {
    std::ranges::stable_sort(list, order);
    return list;
}

// `std::invoke` lets `key` be a pointer to a data member as well as a lambda, which is needed
// where the name lies deeper, as in `app.displayName`.
template <typename Element, typename Key>
std::vector<std::string> keys(const std::vector<Element>& list, Key key) {
    std::vector<std::string> result;
    for (const Element& element : list)
        result.emplace_back(std::invoke(key, element));
    return result;
}

/// The system locale for one test; the executable's pinned US English afterwards.
class SystemLocale {
public:
    // The old default is saved in the initializer, before the body replaces it. ICU's default
    // locale is shared by the whole process, so without the restore in the destructor the tests
    // that run later would sort by this one.
    explicit SystemLocale(const char* identifier) : previous_(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(identifier), status);
    }
    ~SystemLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previous_, status);
    }
    // A copy would set the default locale a second time when destroyed, perhaps in the middle of
    // another test.
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

private:
    icu::Locale previous_;
};

TEST(ViewModelOrderings, PlainOrderComparesScalarValuesOfTheComposedForms) {
    const std::vector<std::string> input{
        "b",         "a", fullwidthZ + "2", mathScriptA,  "B", fullwidthZ,
        decomposedE, "Z", grinningFace,     precomposedE, ""};
    // The empty text comes first and a prefix before its extension. Upper case precedes lower case
    // (B is U+42, a is U+61), and é counts as U+E9 in both spellings, so the two tie and the
    // decomposed one leads because the input has it first.
    const std::vector<std::string> expected{"",           "B",         "Z",
                                            "a",          "b",         decomposedE,
                                            precomposedE, fullwidthZ,  fullwidthZ + "2",
                                            mathScriptA,  grinningFace};
    // A comparison of raw bytes would put the decomposed form (65 CC 81) ahead of the precomposed
    // one (C3 A9) in either input, so the second expectation holds only if the two really tie.
    EXPECT_EQ(sorted(input, plainOrder), expected);
    // Canonically equivalent texts tie and keep their input order.
    EXPECT_EQ(sorted(std::vector{precomposedE, decomposedE}, plainOrder),
              (std::vector{precomposedE, decomposedE}));
}

TEST(ViewModelOrderings, DuplicateGroupsByBytesThenCountThenPathThenId) {
    const auto group = [](std::string id, std::int64_t reclaimable, std::int64_t size, int count,
                          std::vector<GroupMember> members, std::string displayName = "name") {
        return Group{std::move(id), std::move(displayName), size, reclaimable,
                     count,         std::move(members)};
    };
    struct Case {
        const char* what;
        std::vector<Group> input;
        std::vector<std::string> expectedIDs;
    };
    // Each case lists the group that belongs last first, so a comparator that calls the two equal
    // fails. In the first three cases the later keys also point the other way: "small" loses on 10
    // against 20 reclaimable bytes although its file size, count and path would win. The path is
    // that of the first member, not the least: "/0" would beat "/B", but "/a" is what counts. Ids
    // compare as text, so "g10" precedes "g2".
    const std::vector<Case> cases{
        {"reclaimable bytes first",
         {group("small", 10, 900, 9, {{"/a"}}), group("large", 20, 1, 2, {{"/z"}})},
         {"large", "small"}},
        {"then file size",
         {group("small", 10, 5, 9, {{"/a"}}), group("large", 10, 6, 2, {{"/z"}})},
         {"large", "small"}},
        {"then member count",
         {group("few", 10, 5, 2, {{"/a"}}), group("many", 10, 5, 3, {{"/z"}})},
         {"many", "few"}},
        {"then the first member's path, upper case first",
         {group("lower", 1, 1, 2, {{"/a"}, {"/0"}}), group("upper", 1, 1, 2, {{"/B"}})},
         {"upper", "lower"}},
        {"by scalar values, not UTF-16 units",
         {group("bmp", 1, 1, 2, {{"/" + mathScriptA}}),
          group("astral", 1, 1, 2, {{"/" + fullwidthZ}})},
         {"astral", "bmp"}},
        {"a group without members competes with its display name",
         {group("member", 1, 1, 2, {{"/m"}}), group("named", 1, 1, 2, {}, "/c")},
         {"named", "member"}},
        {"then the id",
         {group("g2", 1, 1, 2, {{precomposedE}}), group("g10", 1, 1, 2, {{decomposedE}})},
         {"g10", "g2"}},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(keys(sorted(testCase.input, duplicateReviewGroupOrder), &Group::id),
                  testCase.expectedIDs)
            << testCase.what;
    }
}

TEST(ViewModelOrderings, BucketNamesInPlainOrder) {
    const std::map<std::string, int> buckets{
        {"zeta", 1}, {"Alpha", 2}, {mathScriptA, 3}, {fullwidthZ, 4}, {"alpha", 5}};
    // The map iterates in byte order, which for UTF-8 is already the order of scalar values.
    // Copying it backwards gives the sort something to do.
    const std::vector<std::pair<std::string, int>> entries(buckets.rbegin(), buckets.rend());
    EXPECT_EQ(keys(sorted(entries, bucketCountEntryOrder), &std::pair<std::string, int>::first),
              (std::vector<std::string>{"Alpha", "alpha", "zeta", fullwidthZ, mathScriptA}));
}

TEST(ViewModelOrderings, CoveringRootsLongestFirstWithTiesInPathOrder) {
    const std::string accented = "/home/u/" + decomposedE + decomposedE + "xy";
    const std::string flags = "/home/u/" + germanFlag + germanFlag;
    // The path order has to run first: the length order below leaves roots of equal length tied,
    // and the stable sort then keeps them in path order.
    std::vector<std::string> roots =
        sorted(std::vector<std::string>{"/home/u/proj", "/home/u", accented, "/home/u/Proj", flags},
               grantedRootURLPathOrder);
    EXPECT_EQ(roots, (std::vector<std::string>{"/home/u", "/home/u/Proj", "/home/u/proj", accented,
                                               flags}));
    // In user-perceived characters 7, 12, 12, 12 and 10; in bytes the flags are the longest.
    roots = sorted(roots, grantedRootURLLengthOrder);
    // "/home/u/" has 8 characters, so the accented root has 8 + 2 + 2 = 12 and the one with flags
    // 8 + 2 = 10. Counted in code points the accented root would have 14 and move to the front.
    EXPECT_EQ(roots, (std::vector<std::string>{"/home/u/Proj", "/home/u/proj", accented, flags,
                                               "/home/u"}));
}

TEST(ViewModelOrderings, GrantedRootsAndTheirSourcesInPlainOrder) {
    using enum GrantedRootAccessSource;
    // The expected order is alphabetical by the names of the sources.
    EXPECT_EQ(
        sorted(std::vector{scan, devCleanup, permissions, appUninstaller}, grantedRootSourceOrder),
        (std::vector{appUninstaller, devCleanup, permissions, scan}));

    const auto root = [](std::string path) {
        GrantedRootAccess access;
        access.rootPath = std::move(path);
        return access;
    };
    const std::vector<GrantedRootAccess> registry{root("/Users/b"), root("/Users/" + mathScriptA),
                                                  root("/Users/a"), root("/Users/B"),
                                                  root("/Users/" + fullwidthZ)};
    // Case is not folded here: "B" (U+42) comes before "a" (U+61), and U+FF5A before U+1D49C.
    EXPECT_EQ(keys(sorted(registry, grantedRootAccessOrder), &GrantedRootAccess::rootPath),
              (std::vector<std::string>{"/Users/B", "/Users/a", "/Users/b", "/Users/" + fullwidthZ,
                                        "/Users/" + mathScriptA}));
}

TEST(ViewModelOrderings, DiskMapChildrenBySizeThenNameIgnoringCaseInEveryLocale) {
    const auto child = [](std::string name, std::int64_t size) {
        DiskMapNode node;
        node.name = std::move(name);
        node.sizeInBytes = size;
        return node;
    };
    // Size decides first, so "Other (not expanded)" with 7 stands between 9 and the nodes of 5.
    // Among those, "Alpha" and "alpha" differ in case alone and appear in their input order.
    const std::vector<DiskMapNode> children{
        child("beta", 5),  child("Alpha", 5),      child("Other (not expanded)", 7),
        child("alpha", 5), child(precomposedE, 5), child("f", 5),
        child("huge", 9)};
    // Case-insensitive but not locale-aware: "é" (U+E9) after "f".
    EXPECT_EQ(keys(sorted(children, diskMapChildOrder), &DiskMapNode::name),
              (std::vector<std::string>{"huge", "Other (not expanded)", "Alpha", "alpha", "beta",
                                        "f", precomposedE}));
}

TEST(ViewModelOrderings, RemovedAppPlansByTotalThenNameInTheSystemLocale) {
    const auto plan = [](std::string name, std::vector<std::int64_t> bytes) {
        Plan made{App{std::move(name)}, {}};
        for (const std::int64_t value : bytes)
            made.candidates.push_back(Candidate{value});
        return made;
    };
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // Negative candidates count as zero one by one: {10, -3} gives 10, not 7, and so ties with
    // "alpha" and "Beta". {largest, 10} stops at largest and ties with "max", where the name
    // decides. An empty plan totals 0, like "negative" and "zero".
    const std::vector<Plan> plans{plan("negative", {-5, -7}), plan("Beta", {10}),
                                  plan("alpha", {4, 6}),      plan("Empty", {}),
                                  plan("zero", {0, 0}),       plan("Ängel", {1}),
                                  plan("Zulu", {1}),          plan("wraps", {largest, 10}),
                                  plan("max", {largest}),     plan("Alpha", {10, -3})};
    // Totals 0, 10, 10, 0, 0, 1, 1, largest, largest, 10.
    EXPECT_EQ(keys(sorted(plans, removedAppPlanOrder),
                   [](const Plan& sortedPlan) { return sortedPlan.app.displayName; }),
              (std::vector<std::string>{"max", "wraps", "alpha", "Alpha", "Beta", "Ängel", "Zulu",
                                        "Empty", "negative", "zero"}));

    // Made only now, so that the expectation above runs under US English, where Ä sorts with A.
    // Swedish has Ä as a letter after Z, which turns the pair round. The comparator must therefore
    // follow the default locale in force when the sort runs.
    const SystemLocale swedish("sv_SE");
    EXPECT_EQ(keys(sorted(std::vector{plan("Ängel", {1}), plan("Zulu", {1})}, removedAppPlanOrder),
                   [](const Plan& sortedPlan) { return sortedPlan.app.displayName; }),
              (std::vector<std::string>{"Zulu", "Ängel"}));
}

TEST(ViewModelOrderings, GuidedReviewItemsByKindSizeAndTitle) {
    using Kind = DevProfileGuidedReviewItem::Kind;
    const auto item = [](std::string title, std::int64_t bytes, Kind kind = Kind::support) {
        DevProfileGuidedReviewItem made;
        made.title = std::move(title);
        made.bytes = bytes;
        made.kind = kind;
        return made;
    };
    const std::vector<DevProfileGuidedReviewItem> items{item("big support", 900),
                                                        item("b", 5, Kind::deviceBundle),
                                                        item("A", 5, Kind::deviceBundle),
                                                        item("a", 5, Kind::deviceBundle),
                                                        item("large", 50, Kind::deviceBundle),
                                                        item("small support", 1)};
    // Device bundles come before support items whatever their size: the 5 bytes of "b" outrank the
    // 900 of "big support". Within a kind the larger item leads, then the title decides.
    EXPECT_EQ(keys(sorted(items, deviceReviewItemOrder), &DevProfileGuidedReviewItem::title),
              (std::vector<std::string>{"large", "A", "a", "b", "big support", "small support"}));
    // Kind plays no part here, so "big support" leads with its 900 bytes; the three items of 5
    // bytes go by title.
    EXPECT_EQ(keys(sorted(items, guidedReviewItemOrder), &DevProfileGuidedReviewItem::title),
              (std::vector<std::string>{"big support", "large", "A", "a", "b", "small support"}));
    // Size alone counts: the items of 5 bytes tie and stay as the input has them, "b", "A", "a".
    EXPECT_EQ(keys(sorted(items, guidedReviewItemSizeOrder), &DevProfileGuidedReviewItem::title),
              (std::vector<std::string>{"big support", "large", "b", "A", "a", "small support"}));
}

TEST(ViewModelOrderings, GuidedReviewFoldersByNameInTheSystemLocale) {
    // The last path component is the key, and a trailing slash does not hide it: "/z/alpha/" sorts
    // as "alpha". By whole paths "/a/Ängel" would come first.
    const std::vector<std::string> folders{"/x/Beta", "/z/alpha/", "/b/ALPHA", "/a/Ängel",
                                           "/c/zulu"};
    EXPECT_EQ(
        sorted(folders, guidedReviewFolderNameOrder),
        (std::vector<std::string>{"/z/alpha/", "/b/ALPHA", "/a/Ängel", "/x/Beta", "/c/zulu"}));
    // Ä moves from beside A to after Z, so "/a/Ängel" goes from third place to last.
    const SystemLocale swedish("sv_SE");
    EXPECT_EQ(
        sorted(folders, guidedReviewFolderNameOrder),
        (std::vector<std::string>{"/z/alpha/", "/b/ALPHA", "/x/Beta", "/c/zulu", "/a/Ängel"}));
}

TEST(ViewModelOrderings, ExternalVolumesInFinderOrder) {
    const std::vector<Volume> volumes{{"Disk 10"}, {"disk 2"},    {"Backup"},
                                      {"Disk 1"},  {mathScriptA}, {"backup 3"}};
    // Case is ignored and runs of digits compare as numbers, so "disk 2" stands between "Disk 1"
    // and "Disk 10". The script 𝒜 collates as a variant of A and comes first, where an order by
    // scalar values would put it last.
    EXPECT_EQ(keys(sorted(volumes, externalVolumeOrder), &Volume::displayName),
              (std::vector<std::string>{mathScriptA, "Backup", "backup 3", "Disk 1", "disk 2",
                                        "Disk 10"}));
}

TEST(ViewModelOrderings, ReportSnapshotsNewestFirstThenGreaterIdText) {
    const auto snapshot = [](std::string_view id, double capturedAt) {
        SnapshotSession made;
        // The parsed id is dereferenced unchecked, so the texts passed in must be valid UUIDs.
        made.id = *UUID::fromString(id);
        made.capturedAt = Date(capturedAt);
        return made;
    };
    const std::string low = "0A000000-0000-0000-0000-000000000000";
    const std::string high = "A0000000-0000-0000-0000-000000000000";
    const std::string middle = "9F000000-0000-0000-0000-000000000000";
    // The two snapshots taken at 100 tie on time, and the greater id text, "A0…" against "0A…",
    // goes first although the input has it last. The one taken at 50 comes last even though its
    // "9F…" is greater than "0A…".
    const std::vector<SnapshotSession> snapshots{snapshot(low, 100), snapshot(middle, 50),
                                                 snapshot(high, 100)};
    const std::vector<SnapshotSession> ordered = sorted(snapshots, reportSnapshotOrder);
    EXPECT_EQ(keys(ordered, [](const SnapshotSession& made) { return made.id.uuidString(); }),
              (std::vector<std::string>{high, low, middle}));
}

TEST(ViewModelOrderings, AccessDiagnosticsInRequestedOrderUnrequestedLast) {
    const std::vector<Diagnostic> diagnostics{{"/x"}, {"/a"}, {"/y"}, {"/" + decomposedE},
                                              {"/b"}, {"/a"}};
    // A path listed twice ranks by its first place: "/b" is 0, not 3, and so stays ahead of "/a"
    // at 2. The precomposed "/é" has to match the diagnostic spelled with a combining accent.
    const std::vector<std::string> requested{"/b", "/" + precomposedE, "/a", "/b"};
    // Both diagnostics for "/a" are kept side by side. "/x" and "/y" were not requested; they tie
    // behind the rest and keep their input order.
    const std::vector<std::string> expected{"/b", "/" + decomposedE, "/a", "/a", "/x", "/y"};
    EXPECT_EQ(
        keys(sorted(diagnostics, devCleanupAccessDiagnosticOrder(requested)), &Diagnostic::path),
        expected);
    EXPECT_EQ(
        keys(sorted(diagnostics, appUninstallAccessDiagnosticOrder(requested)), &Diagnostic::path),
        expected);
    // With nothing requested, all diagnostics tie and the list comes back in its input order.
    EXPECT_EQ(keys(sorted(diagnostics, appUninstallAccessDiagnosticOrder({})), &Diagnostic::path),
              keys(diagnostics, &Diagnostic::path));
}

} // namespace
} // namespace kelvane
