/*
 * Checks the list of items under guided review: how rows mirror the preflight and the selection,
 * what the keep presets untick, and when an earlier acknowledgement stops counting. The review()
 * helper stores a detection and a preflight and then opens that profile for review, after which
 * changes are made by row index or by a named selection change and read back through the row
 * model. A signal spy counts the invalidated acknowledgements. The last test covers the
 * in-progress sets as QML sees them.
 */
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane::testing {
namespace {
// Its own names: the unity build compiles the tests of this folder together.
namespace guidedreview {

using Item = DevProfileGuidedReviewItem;
using Change = DevCleanupSlice::GuidedSelectionChange;
using Paths = std::set<std::string>;

constexpr double day = 86400;
constexpr DevProfileID archives = DevProfileID::xcodeArchives;
constexpr DevProfileID deviceSupport = DevProfileID::xcodeDeviceSupport;

// The creation date is what the keep-recent preset goes by. `metadata` is optional, so it is given
// a value before its field is set.
Item archive(std::string id, double secondsSince1970) {
    Item item = reviewItem(id, {"/a/" + id});
    item.kind = Item::Kind::archiveBundle;
    item.metadata = Item::Metadata{};
    item.metadata->creationDate = Date::fromSecondsSince1970(secondsSince1970);
    return item;
}

// Model and runtime together let the keep-latest preset group versions by device and rank them.
Item version(std::string id, std::string model, std::string runtime) {
    Item item = reviewItem(id, {"/s/" + id});
    item.kind = Item::Kind::deviceBundle;
    item.metadata = Item::Metadata{};
    item.metadata->modelIdentifier = std::move(model);
    item.metadata->runtimeName = std::move(runtime);
    return item;
}

class DevCleanupSliceGuidedReviewTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // Writes whole lists and maps, so a second call replaces the profile reviewed before. It
    // stores no selection, and without one the rows start ticked.
    void review(DevProfileID id, std::vector<Item> items) {
        slice.setDevProfileDetections({detectionOf(id, {"/root"}, 10)});
        DevProfileGuidedPreflight preflight;
        preflight.profileID = id;
        preflight.reviewItems = std::move(items);
        slice.setDevProfileGuidedPreflight({{id, preflight}});
        slice.setGuidedReviewProfileID(QString::fromStdString(std::string(rawValue(id))));
    }
    std::vector<bool> rowSelection() const {
        std::vector<bool> selected;
        for (const GuidedReviewItemRow& row : slice.guidedReviewItemRows()->rows())
            selected.push_back(row.selected);
        return selected;
    }
    QVariant role(int row, GuidedReviewItemListModel::Role role) const {
        const GuidedReviewItemListModel& model = *slice.guidedReviewItemRows();
        return model.data(model.index(row), static_cast<int>(role));
    }

    DevCleanupSlice& slice = makeSlice();
    // Declared after `slice` because it connects to it. It counts from here on, so tests compare
    // running totals unless they take signals out.
    QSignalSpy invalidated{&slice, &DevCleanupSlice::guidedAcknowledgementInvalidated};
};

TEST_F(DevCleanupSliceGuidedReviewTests, RowsFollowThePreflightTheSelectionAndTheReviewedProfile) {
    TemporaryFolder folder("kelvane-guided-review");
    // The single byte \xe9 is not valid UTF-8, so this path cannot survive a round trip through
    // QString.
    const std::string oddPath = folder.path() + "/caf\xe9";
    writeRawFile(oddPath, "");
    Item odd = reviewItem("/a/caf\xe9", {"/a/caf\xe9"});
    odd.primaryPath = oddPath;
    odd.metadata = Item::Metadata{};
    odd.metadata->runtimeName = "iOS 17.2";
    review(archives, {reviewItem("/a/one", {"/a/one"}, 4), odd});
    EXPECT_EQ(rowSelection(), (std::vector<bool>{true, true}));
    EXPECT_EQ(role(0, GuidedReviewItemListModel::Role::bytes).toLongLong(), 4);
    // The bad byte is shown as U+FFFD, so the displayed id no longer matches the item's real one.
    EXPECT_EQ(role(1, GuidedReviewItemListModel::Role::id).toString(),
              QString::fromUtf8("/a/caf\uFFFD"));
    EXPECT_EQ(role(1, GuidedReviewItemListModel::Role::runtimeName).toString(), "iOS 17.2");
    // The first item has no metadata, so the role gives an invalid variant and not an empty
    // string.
    EXPECT_FALSE(role(0, GuidedReviewItemListModel::Role::runtimeName).isValid());
    EXPECT_EQ(role(0, GuidedReviewItemListModel::Role::kind).toString(), "folderArtifact");

    // A row is acted on by its item's bytes, whatever its text shows.
    slice.setGuidedReviewRowSelected(1, false);
    EXPECT_EQ(slice.devProfileSelectedPaths().at(archives), Paths{"/a/one"});
    EXPECT_EQ(rowSelection(), (std::vector<bool>{true, false}));
    slice.revealGuidedReviewRow(1);
    // The revealer receives the path with its original byte, taken from the item and not from the
    // row's text.
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{oddPath});
    // Only the untick gave a signal; opening the review and revealing a file did not. takeFirst()
    // then empties the spy for the next check.
    ASSERT_EQ(invalidated.count(), 1);
    EXPECT_EQ(invalidated.takeFirst().at(0).toString(), "xcodeArchives");

    // Row 7 of 2 is ignored, with no change and no signal.
    slice.setGuidedReviewRowSelected(7, false);
    EXPECT_EQ(invalidated.count(), 0);
    slice.setGuidedReviewProfileID("");
    EXPECT_EQ(slice.guidedReviewItemRows()->count(), 0);
}

TEST_F(DevCleanupSliceGuidedReviewTests, WholeSelectionChangesAndPresetsClearTheAcknowledgement) {
    const double newest = 1716163200;
    // The ages are 30, 0 and 7 days before the newest, and the rows keep this order rather than
    // being sorted by date.
    review(archives, {archive("old", newest - 30 * day), archive("new", newest),
                      archive("week", newest - 7 * day)});
    slice.performSelectionChange(QString("xcodeArchives"), Change::deselectAll);
    EXPECT_EQ(rowSelection(), (std::vector<bool>{false, false, false}));
    slice.performSelectionChange(archives, Change::selectAll);
    // Unticks "old" by hand, which leaves "new" and "week" ticked for the preset to work on.
    slice.setGuidedReviewRowSelected(0, false);
    // Keeping an archive means unticking it, so the two recent ones lose their ticks. "old" is not
    // ticked again, and nothing remains selected.
    slice.performSelectionChange(archives, Change::keepRecentArchives);
    EXPECT_EQ(rowSelection(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(slice.devProfileStatusMessages().at(archives),
              "Select at least one item to review and remove.");
    // One signal each for deselecting all, selecting all, the single row and the preset.
    EXPECT_EQ(invalidated.count(), 4);

    review(deviceSupport,
           {version("v17", "iPhone15,2", "iOS 17.2"), version("v16", "iPhone15,2", "iOS 16.4"),
            version("x", "iPad13,1", "iOS 17.0")});
    // "v17" is the newer of the two for iPhone15,2 and "x" is the only one for its model, so both
    // are kept and unticked. "v16" alone stays marked for removal.
    slice.performSelectionChange(deviceSupport, Change::keepLatestPerDevice);
    EXPECT_EQ(rowSelection(), (std::vector<bool>{false, true, false}));
    // A preset of another kind changes nothing but still asks for a new acknowledgement.
    slice.performSelectionChange(deviceSupport, Change::keepRecentArchives);
    EXPECT_EQ(rowSelection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(invalidated.count(), 6);
    // An id that names no profile is dropped before any signal, so the count stays at 6.
    slice.performSelectionChange(QString("unknown"), Change::selectAll);
    EXPECT_EQ(invalidated.count(), 6);
}

TEST_F(DevCleanupSliceGuidedReviewTests, DockerSettingsClearTheAcknowledgement) {
    slice.setDockerCleanupPreset(DockerCleanupPreset::balanced);
    slice.setDockerIncludeStoppedContainerPrune(true);
    slice.setDockerIncludeVolumePrune(true);
    EXPECT_EQ(invalidated.count(), 3);
    // Choosing the conservative preset this way also switches off the stopped-container option but
    // leaves the volume option alone.
    slice.selectDockerPreset(DockerCleanupPreset::conservative);
    EXPECT_FALSE(slice.dockerIncludeStoppedContainerPrune());
    EXPECT_TRUE(slice.dockerIncludeVolumePrune());
    // A lower bound, because the one call changes two settings and the exact number of signals is
    // not fixed here.
    EXPECT_GE(invalidated.count(), 5);
    for (const QList<QVariant>& signal : invalidated)
        EXPECT_EQ(signal.at(0).toString(), "dockerData");
}

TEST_F(DevCleanupSliceGuidedReviewTests, InProgressSetsReachQMLAsRawIDs) {
    QSignalSpy preflightChanged{&slice, &DevCleanupSlice::devProfilePreflightInProgressChanged};
    // Given with Docker first, yet the list below starts with the archives: its order comes from
    // the set and not from the caller.
    slice.setDevProfilePreflightInProgress({DevProfileID::dockerData, archives});
    EXPECT_EQ(preflightChanged.count(), 1);
    EXPECT_EQ(slice.property("preflightInProgressProfileIDs").toStringList(),
              (QStringList{"xcodeArchives", "dockerData"}));
    // The apply set is separate and must not pick up the profiles in preflight.
    EXPECT_TRUE(slice.applyInProgressProfileIDs().isEmpty());
}

} // namespace guidedreview
} // namespace
} // namespace kelvane::testing
