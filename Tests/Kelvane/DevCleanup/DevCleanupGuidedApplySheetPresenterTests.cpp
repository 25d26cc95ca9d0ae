/*
 * Drives the presenter of the guided apply sheet on top of a slice and checks what the sheet shows
 * and permits. A test writes detections, preflights and dry runs straight into the slice, picks a
 * profile with show() and reads the presenter. The slice holds the data and the selected paths,
 * while the presenter holds the acknowledgement of the risk and withdraws it when the selection or
 * the Docker mode changes. Apply opens after a preflight, a dry run that matches the current
 * selection and mode and, for a risky cleanup, the acknowledgement. List rows follow the slice
 * through queued events, so tests settle the sheet before reading them.
 */
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane::testing {
namespace {

using Preset = DockerCleanupPreset;

// The sheet follows the slice once the writes of a change have landed.
void settleSheet() {
    // Handles the events that are pending now and returns. Work that takes longer, such as a
    // running preflight or cleanup, needs QTest::qWaitFor instead.
    QCoreApplication::processEvents();
}

// One item tried and one done, so the results differ only in their estimate, which may also be
// negative.
CleanupResult dryRunResult(std::int64_t estimatedFreedBytes) {
    CleanupResult result;
    result.attemptedItemsCount = 1;
    result.successfulItemsCount = 1;
    result.estimatedFreedBytes = estimatedFreedBytes;
    return result;
}

// Binds one presenter to the fixture's slice for each test. The store helpers copy a map from the
// slice, change the entry of one profile and write the map back, so what was stored for other
// profiles stays.
class DevCleanupGuidedApplySheetPresenterTests : public ::testing::Test,
                                                 public DevCleanupSliceFixture {
protected:
    DevCleanupGuidedApplySheetPresenterTests()
        : DevCleanupSliceFixture(installedLocalizationCatalogue) {
        // The slice has to exist before slice() can hand it to the presenter.
        makeSlice();
        presenter.setLocalization(&localizer);
        presenter.setDevCleanup(&slice());
    }

    DevCleanupSlice& slice() { return *viewModel->devCleanup(); }

    // Call this after storing the data: the settling at its end lets what was just stored reach
    // the rows.
    void show(DevProfileID id) {
        presenter.setProfileID(QString::fromStdString(std::string(rawValue(id))));
        settleSheet();
    }

    // Stores a finished preflight without running one. An empty item list is valid and means that
    // no single items were found; blockers default to none.
    void storePreflight(DevProfileID id, std::vector<DevProfileGuidedReviewItem> items,
                        std::vector<std::string> blockers = {}) {
        DevProfileGuidedPreflight preflight;
        preflight.profileID = id;
        preflight.reviewItems = std::move(items);
        preflight.blockers.assign(blockers.begin(), blockers.end());
        DevProfileGuidedPreflights preflights = slice().devProfileGuidedPreflight();
        preflights[id] = std::move(preflight);
        slice().setDevProfileGuidedPreflight(preflights);
    }

    // A dry run of `paths` that measured `bytes`, made for the current Docker settings.
    void storeDryRun(DevProfileID id, std::set<std::string> paths, std::int64_t bytes = 10) {
        // A dry run is kept as three records: the paths it covered, the Docker mode it was made
        // for and its result. If the selection or the mode changes later, the records stay as they
        // are and no longer match.
        DevProfilePathSets dryRuns = slice().devProfileLastDryRunPaths();
        dryRuns[id] = std::move(paths);
        slice().setDevProfileLastDryRunPaths(dryRuns);
        // The mode is read from the slice at this moment and stored under the Docker profile
        // whatever `id` is, so a test has to choose its preset and prune switches before calling
        // this.
        slice().setDevProfileLastDryRunDockerPlan(
            {{DevProfileID::dockerData,
              {slice().dockerCleanupPreset(), slice().dockerIncludeStoppedContainerPrune(),
               slice().dockerIncludeVolumePrune()}}});
        std::map<DevProfileID, CleanupResult> results = slice().devProfileDryRunResults();
        results[id] = dryRunResult(bytes);
        slice().setDevProfileDryRunResults(results);
    }

    // A Docker profile whose preflight passed and whose dry run matches the current mode.
    void prepareConfirmableDocker() {
        // With no review items there is nothing to pick, so the dry run has to name the detected
        // root /d itself to count as current.
        slice().setDevProfileDetections({detectionOf(DevProfileID::dockerData, {"/d"}, 10)});
        storePreflight(DevProfileID::dockerData, {});
        storeDryRun(DevProfileID::dockerData, {"/d"});
        show(DevProfileID::dockerData);
    }

    // Declared before the presenter and so destroyed after it, which keeps the pointer given to
    // setLocalization() valid for the presenter's whole life.
    Localizer localizer{localization};
    DevCleanupGuidedApplySheetPresenter presenter;
};

// Each row sets its preset before the dry run is stored, so the dry run always fits the mode. What
// is left to decide the outcome is the acknowledgement and a running apply: balanced gives false
// without the acknowledgement and true with it.
TEST_F(DevCleanupGuidedApplySheetPresenterTests,
       CanApplyFollowsTheDockerModeAndTheAcknowledgement) {
    struct Case {
        std::string_view name;
        Preset preset;
        bool acknowledged;
        bool applyRunning;
        bool canApply;
    };
    const std::vector<Case> cases{
        {"conservative needs no acknowledgement", Preset::conservative, false, false, true},
        {"balanced without acknowledgement", Preset::balanced, false, false, false},
        {"balanced acknowledged", Preset::balanced, true, false, true},
        {"aggressive acknowledged", Preset::aggressive, true, false, true},
        {"an apply running", Preset::conservative, false, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one slice, so a running apply set by one row would otherwise block the
        // rows after it.
        slice().setDevProfileApplyInProgress({});
        slice().setDockerCleanupPreset(row.preset);
        prepareConfirmableDocker();
        // This has to follow the preset change, which would withdraw an acknowledgement given
        // earlier.
        presenter.setConfirmationAcknowledged(row.acknowledged);
        if (row.applyRunning)
            slice().setDevProfileApplyInProgress({DevProfileID::dockerData});
        EXPECT_EQ(presenter.requiresRiskAcknowledgement(), row.preset != Preset::conservative);
        EXPECT_EQ(presenter.canApply(), row.canApply);
    }
}

// Follows the acknowledgement through several changes of mode. Consent to one mode must not carry
// over to another that removes other things, so every change made here drops it, and the dry run
// made for the old mode stops counting as well.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, APresetChangeWithdrawsTheAcknowledgement) {
    slice().setDockerCleanupPreset(Preset::aggressive);
    slice().setDockerIncludeStoppedContainerPrune(true);
    slice().setDockerIncludeVolumePrune(true);
    prepareConfirmableDocker();
    presenter.setConfirmationAcknowledged(true);
    ASSERT_TRUE(presenter.canApply());

    // Switching back to balanced needs both a new dry run and a new acknowledgement.
    slice().setDockerCleanupPreset(Preset::balanced);
    // Nothing is settled in between, so the acknowledgement has to fall before the slice's setter
    // returns. A queued reset would leave a moment in which the old consent still counts.
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    // Going from aggressive to balanced keeps this switch on; the move to conservative further
    // down turns it off.
    EXPECT_TRUE(slice().dockerIncludeStoppedContainerPrune());
    storeDryRun(DevProfileID::dockerData, {"/d"});
    EXPECT_FALSE(presenter.canApply());
    presenter.setConfirmationAcknowledged(true);
    EXPECT_TRUE(presenter.canApply());

    // Conservative turns stopped-container pruning off and keeps volume pruning.
    presenter.selectDockerPreset(0);
    // Index 0 is the conservative mode. In it the stopped-container switch is locked as well as
    // off, and a hint is shown.
    EXPECT_EQ(slice().dockerCleanupPreset(), Preset::conservative);
    EXPECT_FALSE(slice().dockerIncludeStoppedContainerPrune());
    EXPECT_TRUE(slice().dockerIncludeVolumePrune());
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    EXPECT_FALSE(presenter.canToggleStoppedPrune());
    EXPECT_FALSE(presenter.conservativeHint().isEmpty());

    // Choosing the current mode again, or a prune switch, clears a given acknowledgement too.
    presenter.setConfirmationAcknowledged(true);
    presenter.selectDockerPreset(0);
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    presenter.setConfirmationAcknowledged(true);
    presenter.setVolumePrune(false);
    EXPECT_FALSE(presenter.confirmationAcknowledged());
}

// The emulator profile needs the acknowledgement whatever the Docker mode. Once given, it outlives
// changes of the Docker preset and of volume pruning, and stopping Docker does not make this sheet
// busy.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, OtherProfilesIgnoreTheDockerSettings) {
    const DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    slice().setDevProfileDetections({detectionOf(avd, {"/avd"}, 10)});
    storePreflight(avd, {reviewItem("a", {"/avd/a.avd"})});
    // The dry run names the item's path and not the detected root /avd, because the selection is
    // made of item paths once a preflight has items. Nothing was ticked by hand, so the item
    // counts as selected from the start.
    storeDryRun(avd, {"/avd/a.avd"});
    show(avd);
    EXPECT_TRUE(presenter.requiresRiskAcknowledgement());
    EXPECT_FALSE(presenter.canApply());
    presenter.setConfirmationAcknowledged(true);
    EXPECT_TRUE(presenter.canApply());
    slice().setDockerCleanupPreset(Preset::balanced);
    slice().setDockerIncludeVolumePrune(true);
    EXPECT_TRUE(presenter.confirmationAcknowledged());
    slice().setIsDockerStopInProgress(true);
    EXPECT_FALSE(presenter.isBusy());
}

// The text depends on whether there is a result and whether its paths equal the current selection.
// Both items are selected from the start, so a dry run of a and b is current, while one of a alone
// belongs to another selection and reads "Retry".
TEST_F(DevCleanupGuidedApplySheetPresenterTests, TheDryRunFigureNamesTheNextStepOrTheMeasuredSize) {
    const DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    slice().setDevProfileDetections({detectionOf(avd, {"/avd"}, 10)});
    storePreflight(avd, {reviewItem("a", {"/avd/a.avd"}), reviewItem("b", {"/avd/b.avd"})});
    show(avd);
    struct Case {
        std::string_view name;
        // No value means that no dry run is stored; a negative value still stores one.
        std::optional<std::int64_t> estimate;
        std::set<std::string> dryRunPaths;
        std::string text;
    };
    const std::vector<Case> cases{
        {"no dry run yet", std::nullopt, {}, "Run Dry Run"},
        {"current", 1'500'000, {"/avd/a.avd", "/avd/b.avd"}, "1.5\u00a0MB"},
        {"a negative estimate", -40, {"/avd/a.avd", "/avd/b.avd"}, "Zero\u00a0KB"},
        {"made for another selection", 1'500'000, {"/avd/a.avd"}, "Retry"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Removes the result of the row before. The stored paths need no reset, since
        // storeDryRun() overwrites them whenever a row has an estimate.
        slice().setDevProfileDryRunResults({});
        if (row.estimate)
            storeDryRun(avd, row.dryRunPaths, *row.estimate);
        EXPECT_EQ(presenter.dryRunValueText().toStdString(), row.text);
    }
}

// With auto-prepare on, appearing is not enough to start the preflight: while the profile is
// undetected the sheet has only its placeholder. The preflight has to start later, when a
// detection brings the layout.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, ThePreflightStartsOnlyOnceTheLayoutIsOnScreen) {
    const DevProfileID registry = DevProfileID::rustCargoRegistry;
    presenter.setAutoPrepareOnAppear(true);
    show(registry);
    presenter.setTechnicalDetailsExpanded(true);
    presenter.appeared();
    // Not detected: only the placeholder, and no preflight.
    EXPECT_FALSE(presenter.isAvailable());
    EXPECT_EQ(presenter.unavailableTitle().toStdString(), "Profile not available");
    EXPECT_TRUE(slice().devProfilePreflightInProgress().empty());

    // appeared() is not called a second time, so the presenter has to remember that the sheet is
    // on screen and start the preflight when the detections change.
    slice().setDevProfileDetections({detectionOf(registry, {home.path() + "/.cargo/registry"})});
    settleSheet();
    EXPECT_TRUE(presenter.isAvailable());
    // The details were expanded while only the placeholder was showing; they are folded again when
    // the layout arrives.
    EXPECT_FALSE(presenter.technicalDetailsExpanded());
    EXPECT_TRUE(slice().devProfilePreflightInProgress().contains(registry));
    EXPECT_TRUE(presenter.isBusy());
    // Lets the preflight finish, so that it does not run on while the fixture is taken down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfilePreflightInProgress().empty(); }));
}

// appeared() begins a fresh visit and resets an acknowledgement and an open path list left from
// before. Auto-prepare is never set here, so it is off by default and no preflight starts.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, WithoutAutoPrepareTheSheetOpensQuietly) {
    const DevProfileID registry = DevProfileID::rustCargoRegistry;
    slice().setDevProfileDetections({detectionOf(registry, {"/r"})});
    show(registry);
    presenter.setConfirmationAcknowledged(true);
    presenter.setPathsExpanded(true);
    presenter.appeared();
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    EXPECT_FALSE(presenter.pathsExpanded());
    EXPECT_TRUE(slice().devProfilePreflightInProgress().empty());
}

// Toggling a row, Clear and Select All each change the selection, and each has to withdraw the
// acknowledgement, which was given for the earlier set of items.
TEST_F(DevCleanupGuidedApplySheetPresenterTests,
       SelectionChangesActOnTheItemBytesAndClearTheAcknowledgement) {
    const DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    // A name that is not UTF-8 is shown with a replacement character and acted on by its bytes.
    const std::string oddName = "b\xff";
    DevProfileGuidedReviewItem odd = reviewItem(oddName, {"/avd/" + oddName + ".avd"}, 7);
    odd.kind = DevProfileGuidedReviewItem::Kind::deviceBundle;
    // The .ini file appears in the row's detail line, but it is not among the selected paths
    // checked below.
    odd.secondaryPaths = {"/avd/" + oddName + ".ini"};
    slice().setDevProfileDetections({detectionOf(avd, {"/avd"}, 10)});
    storePreflight(avd, {reviewItem("a", {"/avd/a.avd"}, 3), odd});
    show(avd);
    presenter.appeared();
    settleSheet();
    // This reference is used only until the first toggle. Later checks ask for rows() again, as a
    // change of selection can rebuild the list.
    const std::vector<DevCleanupGuidedReviewRow>& rows = presenter.reviewRows()->rows();
    ASSERT_EQ(rows.size(), 2U);
    // The byte 0xFF cannot occur in UTF-8, so it is shown as U+FFFD, which is EF BF BD when
    // encoded.
    EXPECT_EQ(rows[1].title, QString::fromUtf8("b\xef\xbf\xbd"));
    EXPECT_EQ(rows[1].detailLine, QString::fromUtf8("b\xef\xbf\xbd.ini"));
    EXPECT_EQ(rows[1].kindLabel.toStdString(), "AVD");
    EXPECT_TRUE(rows[1].selected);
    EXPECT_EQ(presenter.selectedItemCount(), 2);
    // Both items are selected already, so there is nothing for Select All to add.
    EXPECT_FALSE(presenter.canSelectAll());

    presenter.setConfirmationAcknowledged(true);
    presenter.toggleReviewRow(1);
    settleSheet();
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    EXPECT_EQ(slice().devProfileSelectedPaths().at(avd), (std::set<std::string>{"/avd/a.avd"}));
    EXPECT_FALSE(presenter.reviewRows()->rows()[1].selected);
    EXPECT_EQ(presenter.listStatusText().toStdString(), "Selected 1 · 3\u00a0bytes");
    // The unticked item was the only device bundle. One item is still selected, as the status
    // says, but it does not count as an emulator.
    EXPECT_EQ(presenter.selectionSummaryText().toStdString(), "Selected emulators: 0");

    presenter.setConfirmationAcknowledged(true);
    presenter.clearSelection();
    settleSheet();
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    EXPECT_EQ(presenter.selectedItemCount(), 0);
    EXPECT_FALSE(presenter.canClear());
    // An empty selection gives a dry run nothing to measure.
    EXPECT_FALSE(presenter.canRunDryRun());

    presenter.setConfirmationAcknowledged(true);
    presenter.selectAll();
    settleSheet();
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    // The path returns with its original 0xFF byte. Had it been rebuilt from the row's title, it
    // would hold the replacement character and name a different file.
    EXPECT_EQ(slice().devProfileSelectedPaths().at(avd),
              (std::set<std::string>{"/avd/a.avd", "/avd/" + oddName + ".avd"}));
    EXPECT_TRUE(presenter.canRunDryRun());
}

// Runs a real cleanup in the fixture's home folder, so the final check looks at the disk. The
// sheet asks to be closed as soon as the cleanup starts and does not wait for it to end.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, ApplyStartsTheRiskyCleanupAndClosesAtOnce) {
    const DevProfileID registry = DevProfileID::rustCargoRegistry;
    const std::string root = home.path() + "/.cargo/registry";
    std::filesystem::create_directories(root + "/cache");
    writeRawFile(root + "/cache/crate", "12345");
    DevProfileGuidedReviewItem cache = reviewItem("cache", {root + "/cache"}, 5);
    slice().setDevProfileDetections({detectionOf(registry, {root}, 5)});
    storePreflight(registry, {cache});
    // Detection, preflight and a matching dry run are all in place, so only the acknowledgement is
    // lacking at the first apply().
    storeDryRun(registry, {root + "/cache"});
    show(registry);
    // A spy counts only signals sent after it was created, so it has to stand before the first
    // apply().
    QSignalSpy dismissed(&presenter, &DevCleanupGuidedApplySheetPresenter::dismissRequested);

    // apply() checks the conditions itself and does not rely on a disabled button.
    presenter.apply();
    EXPECT_EQ(dismissed.count(), 0) << "without the acknowledgement nothing starts";
    EXPECT_TRUE(slice().devProfileApplyInProgress().empty());

    presenter.setConfirmationAcknowledged(true);
    presenter.apply();
    EXPECT_EQ(dismissed.count(), 1);
    // The request to close comes while the cleanup is still marked as running. The same mark turns
    // canApply() off again.
    EXPECT_TRUE(slice().devProfileApplyInProgress().contains(registry));
    EXPECT_FALSE(presenter.canApply());
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileApplyInProgress().empty(); }));
    EXPECT_FALSE(std::filesystem::exists(root + "/cache"));
}

// Archives are grouped by day under headings, so two items give four rows: heading, new, heading,
// old. Row numbers therefore differ from item positions: row 1 is "new", which was stored second,
// and a toggle by item position would untick the wrong archive.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, ArchiveRowsUnderTheirDayTickTheirOwnItem) {
    const DevProfileID archives = DevProfileID::xcodeArchives;
    const auto archive = [](std::string id, std::string day) {
        DevProfileGuidedReviewItem item = reviewItem(id, {"/x/" + id + ".xcarchive"}, 4);
        item.kind = DevProfileGuidedReviewItem::Kind::archiveBundle;
        // The metadata is optional, so it needs a value before a field can be set through it.
        item.metadata = DevProfileGuidedReviewItem::Metadata{};
        item.metadata->sourceGroupName = std::move(day);
        return item;
    };
    slice().setDevProfileDetections({detectionOf(archives, {"/x"}, 10)});
    // Listed oldest first; the sheet shows the newest day first.
    storePreflight(archives, {archive("old", "2024-01-02"), archive("new", "2024-03-05")});
    show(archives);
    presenter.appeared();
    settleSheet();
    const std::vector<DevCleanupGuidedReviewRow>& rows = presenter.reviewRows()->rows();
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_TRUE(rows[0].isGroupHeader);
    EXPECT_EQ(rows[1].key, "new");
    EXPECT_TRUE(rows[2].isGroupHeader);
    EXPECT_EQ(presenter.selectionSummaryText().toStdString(), "Selected archives: 2");

    presenter.toggleReviewRow(1);
    settleSheet();
    EXPECT_EQ(slice().devProfileSelectedPaths().at(archives),
              (std::set<std::string>{"/x/old.xcarchive"}));
    presenter.toggleReviewRow(0);
    settleSheet();
    EXPECT_EQ(slice().devProfileSelectedPaths().at(archives),
              (std::set<std::string>{"/x/old.xcarchive"}))
        << "a heading ticks nothing";
}

// Each row is built from the metadata that is there, and absent fields leave no gap or separator
// behind. With nothing but state code 3 the summary is "Booted" and the detail line stays empty.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, RowsSayWhatTheirMetadataKnows) {
    using Kind = DevProfileGuidedReviewItem::Kind;
    using Metadata = DevProfileGuidedReviewItem::Metadata;
    const auto item = [](std::string id, Kind kind, Metadata metadata) {
        DevProfileGuidedReviewItem made = reviewItem(id, {"/p/" + id}, 4);
        made.kind = kind;
        made.metadata = std::move(metadata);
        return made;
    };
    struct Case {
        std::string_view name;
        DevProfileID profile;
        DevProfileGuidedReviewItem item;
        std::string summary;
        std::string detail;
    };
    Metadata grouped;
    grouped.bundleIdentifier = "com.example.app";
    grouped.sourceGroupName = "2024-03-05";
    grouped.schemeName = "App";
    Metadata booted;
    booted.stateCode = 3;
    // The same metadata serves two cases. As a device bundle it is a support version and, being
    // the only one for its model, also the newest; as plain metadata it is no version, and the
    // detail line names the model instead.
    Metadata support;
    support.runtimeName = "iOS 17.2";
    support.buildVersion = "21C62";
    support.modelIdentifier = "iPhone15,2";
    const std::vector<Case> cases{
        {"an undated archive shows its folder", DevProfileID::xcodeArchives,
         item("a", Kind::archiveBundle, grouped), "com.example.app · 2024-03-05", "Scheme: App"},
        {"a simulator with only a state", DevProfileID::xcodeCoreSimulator,
         item("s", Kind::deviceBundle, booted), "Booted", ""},
        {"the newest support version of its device", DevProfileID::xcodeDeviceSupport,
         item("d", Kind::deviceBundle, support), "iOS 17.2 · Build 21C62",
         "Newest detected support version for this device."},
        {"support data that is no version", DevProfileID::xcodeDeviceSupport,
         item("m", Kind::metadata, support), "iOS 17.2 · Build 21C62", "Device model: iPhone15,2"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        slice().setDevProfileDetections({detectionOf(row.profile, {"/p"}, 10)});
        storePreflight(row.profile, {row.item});
        show(row.profile);
        const std::vector<DevCleanupGuidedReviewRow>& rows = presenter.reviewRows()->rows();
        // Archive rows stand under a heading, so the item is the first row that is not one.
        const auto shown =
            std::find_if(rows.begin(), rows.end(), [](const auto& r) { return !r.isGroupHeader; });
        // This has to be fatal, because the iterator is dereferenced next and end() must not be.
        ASSERT_NE(shown, rows.end());
        EXPECT_EQ(shown->summary.toStdString(), row.summary);
        EXPECT_EQ(shown->detailLine.toStdString(), row.detail);
    }
}

// Both versions belong to the model iPhone15,2. Keeping one means taking it out of the selection:
// iOS 17.2 is unticked and stays on disk, while iOS 16.4 remains selected for cleanup.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, KeepLatestPerDeviceUnticksOnlyTheNewestVersions) {
    const DevProfileID support = DevProfileID::xcodeDeviceSupport;
    const auto version = [](std::string id, std::string runtime) {
        DevProfileGuidedReviewItem item = reviewItem(id, {"/s/" + id}, 2);
        item.kind = DevProfileGuidedReviewItem::Kind::deviceBundle;
        item.metadata = DevProfileGuidedReviewItem::Metadata{};
        item.metadata->runtimeName = std::move(runtime);
        item.metadata->modelIdentifier = "iPhone15,2";
        return item;
    };
    slice().setDevProfileDetections({detectionOf(support, {"/s"}, 10)});
    storePreflight(support, {version("old", "iOS 16.4"), version("new", "iOS 17.2")});
    show(support);
    presenter.appeared();
    settleSheet();
    ASSERT_TRUE(presenter.showsKeepPreset());
    EXPECT_EQ(presenter.keepPresetTitle().toStdString(), "Keep latest per device");
    EXPECT_TRUE(presenter.canKeepPreset());
    presenter.setConfirmationAcknowledged(true);
    presenter.keepPreset();
    settleSheet();
    EXPECT_FALSE(presenter.confirmationAcknowledged());
    EXPECT_EQ(slice().devProfileSelectedPaths().at(support), (std::set<std::string>{"/s/old"}));
    // The newest version is already out of the selection, so the action has nothing left to do and
    // its hint is empty.
    EXPECT_FALSE(presenter.canKeepPreset());
    EXPECT_TRUE(presenter.keepPresetHint().isEmpty());
}

// Two iPhone versions, one iPad version and a support folder; the simulator sheet lists the same
// items by runtime.
std::vector<DevProfileGuidedReviewItem> deviceItems() {
    const auto version = [](std::string id, std::string model, std::string runtime,
                            std::int64_t size) {
        DevProfileGuidedReviewItem item = reviewItem(id, {"/x/" + id}, size);
        item.kind = DevProfileGuidedReviewItem::Kind::deviceBundle;
        item.metadata = DevProfileGuidedReviewItem::Metadata{};
        item.metadata->modelIdentifier = std::move(model);
        item.metadata->runtimeName = std::move(runtime);
        return item;
    };
    // The support folder counts as an item and adds its bytes, but it is neither a device nor a
    // version.
    DevProfileGuidedReviewItem support = reviewItem("caches", {"/x/caches"}, 5);
    support.kind = DevProfileGuidedReviewItem::Kind::support;
    // The sizes are 2, 2, 4 and 5 bytes, 13 in all. Without the iPad version three items with 9
    // bytes remain, the figures the next test expects.
    return {version("old", "iPhone15,2", "iOS 16.4", 2),
            version("new", "iPhone15,2", "iOS 17.2", 2), version("pad", "iPad14,1", "iOS 17.0", 4),
            support};
}

// Shows the same four items under two profiles and in two languages. With "pad" unticked, three
// items stay selected and two of them are device bundles. The quick action belongs to the support
// list; its hint counts only "new", 1 folder of 2 bytes, as the iPad version is already out of the
// selection.
TEST_F(DevCleanupGuidedApplySheetPresenterTests,
       TheSimulatorAndSupportListsNameTheirSectionAndSelection) {
    struct Case {
        const char* language;
        DevProfileID profile;
        std::string title;
        std::string status;
        std::string summary;
        bool summaryOnOwnRow;
        // After the iPad's only version is unticked: the iPhone's newest version stays.
        std::string hint;
    };
    const DevProfileID simulator = DevProfileID::xcodeCoreSimulator;
    const DevProfileID support = DevProfileID::xcodeDeviceSupport;
    const std::vector<Case> cases{
        {"en", simulator, "Simulator devices and support data", "Selected 3 · 9\u00a0bytes",
         "Selected devices: 2", false, ""},
        {"en", support, "iOS support versions by device", "Selected 3 · 9\u00a0bytes",
         "Selected versions: 2", true,
         "Quick action: keep the newest support version for each device model. This leaves 1 "
         "folder / 2\u00a0bytes outside cleanup."},
        {"ru", simulator, "Устройства симулятора и данные поддержки", "Выбрано 3 · 9\u00a0байт",
         "Выбрано устройств: 2", false, ""},
        {"ru", support, "Версии поддержки iOS по устройствам", "Выбрано 3 · 9\u00a0байт",
         "Выбрано версий: 2", true,
         "Быстрое действие: оставить новейшую версию поддержки для каждой модели устройства. Вне "
         "очистки останется 1 папка / 2\u00a0байта."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.language) + " " + std::string(rawValue(row.profile)));
        localization.applyInterfaceLanguage(row.language);
        // The Russian rows use the same profiles again. Without this reset "pad" would still be
        // unticked from the English row, and the toggle would tick it.
        slice().setDevProfileSelectedPaths({});
        slice().setDevProfileDetections({detectionOf(row.profile, {"/x"}, 10)});
        storePreflight(row.profile, deviceItems());
        show(row.profile);
        presenter.appeared();
        settleSheet();
        EXPECT_EQ(presenter.listTitle().toStdString(), row.title);
        EXPECT_EQ(presenter.showsSummaryOnOwnRow(), row.summaryOnOwnRow);
        const std::vector<DevCleanupGuidedReviewRow>& rows = presenter.reviewRows()->rows();
        // Looked up by title because the two profiles arrange the same items differently, so its
        // row number is not fixed.
        const auto pad = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
            return r.title == QStringLiteral("pad");
        });
        ASSERT_NE(pad, rows.end());
        // The position is counted over all rows, headings included.
        presenter.toggleReviewRow(static_cast<int>(pad - rows.begin()));
        settleSheet();
        EXPECT_EQ(presenter.listStatusText().toStdString(), row.status);
        EXPECT_EQ(presenter.selectionSummaryText().toStdString(), row.summary);
        EXPECT_EQ(presenter.keepPresetHint().toStdString(), row.hint);
    }
}

// The root is detected but the preflight holds no items, so the card that explains the cleanup
// stands beside a banner saying that the list is not ready. The texts are compared whole, so new
// wording in the catalogue has to be repeated here.
TEST_F(DevCleanupGuidedApplySheetPresenterTests,
       TheSimulatorAndSupportListsSayWhatCleanupTakesAndWhenTheyAreNotReady) {
    struct Case {
        const char* language;
        DevProfileID profile;
        std::string cardTitle;
        std::string cardMessage;
        std::string bannerTitle;
        std::string bannerMessage;
    };
    const DevProfileID simulator = DevProfileID::xcodeCoreSimulator;
    const DevProfileID support = DevProfileID::xcodeDeviceSupport;
    const std::vector<Case> cases{
        {"en", simulator, "What goes into cleanup",
         "Kelvane shows CoreSimulator by simulator devices and support folders. Selected devices "
         "remove their local simulator state and app sandboxes; unticked items stay in place.",
         "The simulator list is not ready yet",
         "Preflight did not resolve individual CoreSimulator items yet. Open the root path below "
         "in the file manager and verify the contents manually."},
        {"en", support, "What goes into cleanup",
         "Kelvane lists iOS Device Support by connected device model and OS version. Selected "
         "folders remove cached symbols and debugging support for those versions; unticked "
         "support folders stay in place.",
         "The support list is not ready yet",
         "Preflight did not resolve individual iOS Device Support folders yet. Open the root path "
         "below in the file manager and verify the contents manually."},
        {"ru", simulator, "Что попадёт в очистку",
         "Kelvane показывает CoreSimulator по устройствам симулятора и папкам поддержки. Для "
         "выбранных устройств будут удалены их локальное состояние симулятора и песочницы "
         "приложений; неотмеченные элементы останутся на месте.",
         "Список симулятора ещё не готов",
         "Проверка ещё не нашла отдельные элементы CoreSimulator. Откройте корневой путь ниже в "
         "файловом менеджере и проверьте содержимое вручную."},
        {"ru", support, "Что попадёт в очистку",
         "Kelvane показывает iOS Device Support по модели подключённого устройства и версии ОС. "
         "Выбранные папки удаляют кэшированные символы и поддержку отладки для этих версий; "
         "неотмеченные папки поддержки останутся на месте.",
         "Список поддержки ещё не готов",
         "Проверка ещё не нашла отдельные папки iOS Device Support. Откройте корневой путь ниже в "
         "файловом менеджере и проверьте содержимое вручную."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.language) + " " + std::string(rawValue(row.profile)));
        // The language changes under a presenter that is already bound, so the texts have to
        // follow without a new presenter.
        localization.applyInterfaceLanguage(row.language);
        slice().setDevProfileDetections({detectionOf(row.profile, {"/x"}, 10)});
        storePreflight(row.profile, {});
        show(row.profile);
        // The symbol is the same for both profiles and both languages, so it is no column of the
        // table.
        EXPECT_EQ(presenter.explanationSymbol().toStdString(), "iphone.gen3");
        EXPECT_EQ(presenter.explanationTitle().toStdString(), row.cardTitle);
        EXPECT_EQ(presenter.explanationMessage().toStdString(), row.cardMessage);
        EXPECT_EQ(presenter.listEmptyTitle().toStdString(), row.bannerTitle);
        EXPECT_EQ(presenter.listEmptyMessage().toStdString(), row.bannerMessage);
    }
}

// Takes the Docker sheet through its steps. Without a preflight the next step is the preflight,
// with one it is the dry run, and with a matching dry run there is no next step and Apply opens.
// The mode is conservative, so no acknowledgement is needed.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, TheDockerLayoutShowsItsModeAndNextStep) {
    slice().setDevProfileDetections({detectionOf(DevProfileID::dockerData, {"/d"}, 10)});
    show(DevProfileID::dockerData);
    EXPECT_EQ(presenter.layout().toStdString(), "docker");
    EXPECT_EQ(presenter.badgeText().toStdString(), "Conservative");
    EXPECT_EQ(presenter.pathsTitle().toStdString(), "Detected Docker Data Roots");
    EXPECT_FALSE(presenter.pathsNote().isEmpty());
    EXPECT_EQ(presenter.nextStepTitle().toStdString(), "Re-run Preflight");
    EXPECT_FALSE(presenter.requiresRiskAcknowledgement());

    storePreflight(DevProfileID::dockerData, {});
    settleSheet();
    EXPECT_EQ(presenter.nextStepTitle().toStdString(), "Run Dry Run");
    storeDryRun(DevProfileID::dockerData, {"/d"});
    settleSheet();
    EXPECT_TRUE(presenter.nextStepTitle().isEmpty());
    EXPECT_TRUE(presenter.canApply());

    // Stopping Docker makes this sheet busy, while the emulator sheet takes no notice of it.
    slice().setIsDockerStopInProgress(true);
    EXPECT_TRUE(presenter.isBusy());
    EXPECT_TRUE(presenter.presetOptions().size() == 3);
}

// A cache folder of CocoaPods or Carthage is marked safe whatever language its title is in.
// The emulator list's button unticks the emulators: in a sheet that removes them, it never
// reads as the shared "Clear" that several languages word as erase or delete ("Borrar").
TEST_F(DevCleanupGuidedApplySheetPresenterTests, TheEmulatorListClearsTheSelectionInItsOwnWords) {
    const DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    slice().setDevProfileDetections({detectionOf(avd, {"/avd"}, 10)});
    storePreflight(avd, {reviewItem("a", {"/avd/a.avd"}, 3)});
    show(avd);
    const struct {
        const char* language;
        const char* clear;
    } cases[] = {{"en", "Clear"}, {"es", "Desmarcar"}, {"ko", "선택 해제"}, {"ru", "Снять выбор"}};
    for (const auto& row : cases) {
        // Only the language changes between rows. The profile and its data stay the same, so the
        // title has to follow the language alone.
        localization.applyInterfaceLanguage(row.language);
        EXPECT_EQ(presenter.clearTitle().toStdString(), row.clear) << row.language;
    }
}

// The item titles are Russian, so a search for English words in them would find nothing. Of the
// two folders, the one under Library/Caches gets the badge and the spec repositories, which are no
// cache, get none.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, CacheFoldersAreMarkedSafeInEveryLanguage) {
    const DevProfileID pods = DevProfileID::cocoapodsArtifacts;
    // Neither folder is created on disk; detection and preflight are stored by hand.
    const std::string cache = "/h/Library/Caches/CocoaPods";
    const std::string repos = "/h/.cocoapods/repos";
    localization.applyInterfaceLanguage("ru");
    slice().setDevProfileDetections({detectionOf(pods, {cache, repos}, 10)});
    DevProfileGuidedReviewItem cacheItem = reviewItem("Кэш CocoaPods", {cache});
    cacheItem.primaryPath = cache;
    DevProfileGuidedReviewItem reposItem = reviewItem("Репозитории спецификаций", {repos});
    reposItem.primaryPath = repos;
    storePreflight(pods, {cacheItem, reposItem});
    show(pods);
    presenter.appeared();
    settleSheet();
    const std::vector<DevCleanupGuidedReviewRow>& rows = presenter.reviewRows()->rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].badgeText.toStdString(), "Безопасно");
    EXPECT_TRUE(rows[1].badgeText.isEmpty());
}

// No detection is stored, so the layout follows from the profile ID alone, even for a profile that
// is not available. Podman and Colima get the generic layout and not Docker's, which is built
// around Docker's presets.
TEST_F(DevCleanupGuidedApplySheetPresenterTests, EachProfileKindGetsItsLayout) {
    const std::vector<std::pair<DevProfileID, std::string>> cases{
        {DevProfileID::dockerData, "docker"},
        {DevProfileID::androidEmulatorArtifacts, "itemList"},
        {DevProfileID::xcodeArchives, "itemList"},
        {DevProfileID::rustCargoRegistry, "folders"},
        {DevProfileID::cocoapodsArtifacts, "folders"},
        {DevProfileID::podmanData, "generic"},
        {DevProfileID::colimaData, "generic"},
    };
    for (const auto& [id, layout] : cases) {
        show(id);
        EXPECT_EQ(presenter.layout().toStdString(), layout) << rawValue(id);
    }
}

} // namespace
} // namespace kelvane::testing
