/*
 * Drives the collector bar's presenter against a real view model and checks what the bar would
 * show and do. The tests change the cleanup, onboarding, frame and settings state, then read the
 * presenter's outputs directly, so those outputs must follow each change without a refresh call.
 * Staged items and the running flag decide between the empty, ready, blocked and running states,
 * and the state decides what the primary action does. Other tests cover the compact form, undo,
 * drops, the onboarding tip and the Russian texts.
 */
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/Shell/RootShell/GlobalCollectorBarPresenter.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using testing::fileNode;
using BarState = GlobalCollectorBarPresenter::State;
using CoachMark = GuidedOnboardingCoachMarkID;
using OnboardingStep = GuidedOnboardingStepID;

// Builds a drag payload of 2048 bytes. Without a name the last path component is used: "/x/a.iso"
// gives "a.iso". A path without a slash is taken whole, since npos + 1 wraps to 0.
CollectorDragPayload payloadAt(const std::string& path, bool isSynthetic = false,
                               const std::string& name = "") {
    return {path,         name.empty() ? path.substr(path.rfind('/') + 1) : name,
            2048,         "file",
            std::nullopt, isSynthetic};
}

// The view model is declared before the presenter, so the presenter, which works on its slices, is
// destroyed first. The home folder, the settings and the localization used below come from the
// inherited fixture.
class GlobalCollectorBarTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The installed catalogues, so that a Russian interface reads the Russian texts.
    GlobalCollectorBarTests() : ViewModelFixture(installedLocalizationCatalogue) {
        viewModel = makeViewModel();
        testing::setSlices(presenter, viewModel.get());
        presenter.setLocalization(viewModel->localization());
    }

    CleanupSlice& cleanup() { return *viewModel->cleanup(); }
    OnboardingSlice& onboarding() { return *viewModel->onboarding(); }
    // Stages each path as a node of 1000 bytes, whatever is on disk, so expected totals are the
    // item count times 1000. The files need not exist.
    void collect(const std::vector<std::string>& paths) {
        std::vector<FileNode> nodes;
        for (const std::string& path : paths)
            nodes.push_back(fileNode(path, 1000));
        cleanup().addNodesToCollector(nodes, "selection");
    }
    void collectFiles(int count) {
        std::vector<std::string> paths;
        for (int index = 0; index < count; ++index)
            paths.push_back(home.path() + "/Downloads/file-" + std::to_string(index));
        collect(paths);
    }
    // Sets the two inputs that together decide on the compact form: the stored tab and the
    // selected destination. A test that wants another destination must select it after this call.
    void showDiskAnalysis(const std::string& tab) {
        settings->setString(std::string(GlobalCollectorBarPresenter::storageCleanupTabKey), tab);
        viewModel->frame()->setSelectedDestination(SidebarDestination::storageCleanup);
    }
    std::string storedTab() {
        return settings
            ->stringForKey(std::string(GlobalCollectorBarPresenter::storageCleanupTabKey))
            .value_or("<none>");
    }
    // Formats expected sizes with the interface locale in use at the time of the call, so that the
    // tests do not fix the unit or separator of each language.
    QString bytesText(std::int64_t bytes) {
        return QString::fromStdString(
            fileByteCountFormatter(bytes, localization.interfaceLocale()));
    }
    std::vector<QString> errorLines() { return presenter.errorLines()->texts(); }

    std::unique_ptr<ShellViewModel> viewModel;
    GlobalCollectorBarPresenter presenter;
};

// ---- States

TEST_F(GlobalCollectorBarTests, EmptyInvitesToCollectAndOpensDiskAnalysis) {
    EXPECT_EQ(presenter.workflowState(), BarState::empty);
    EXPECT_EQ(presenter.statusBadgeTitle(), "Add Items");
    EXPECT_EQ(presenter.primaryActionTitle(), "Open Disk Analysis");
    EXPECT_TRUE(presenter.isPrimaryActionEnabled());
    EXPECT_EQ(presenter.bridgeMessage(),
              "Use Collector as the bridge between analysis and cleanup. Add items from Disk Map "
              "or Large Files when you are ready.");
    EXPECT_EQ(presenter.summaryText(), "0 items · " + bytesText(0));
    EXPECT_TRUE(presenter.showsDropHint());
    EXPECT_EQ(presenter.dropHintText(),
              "Drag files/folders from Disk Map or Large Files into Collector.");
    EXPECT_EQ(presenter.dropHintSymbol(), "arrow.down.doc");
    EXPECT_FALSE(presenter.showsReviewSelection());
    EXPECT_FALSE(presenter.showsCollectorMenuItems());
    EXPECT_FALSE(presenter.showsGuardrailCard());

    // Nothing but this flag changes, so the new hint, the filled symbol and the dashed outline all
    // derive from it.
    presenter.setIsDropTargeted(true);
    EXPECT_EQ(presenter.dropHintText(), "Drop files/folders to add into Collector.");
    EXPECT_EQ(presenter.dropHintSymbol(), "arrow.down.doc.fill");
    EXPECT_TRUE(presenter.isOutlineDashed());
    EXPECT_EQ(presenter.outlineWidth(), 2);

    // With an empty collector the primary action navigates. There is nothing to clean up, so no
    // confirmation may open.
    presenter.performPrimaryAction();
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);
    EXPECT_FALSE(presenter.confirmation()->isPresented());
}

TEST_F(GlobalCollectorBarTests, ReadyAsksToConfirmMovingTheCollectorToTheTrash) {
    collect({home.path() + "/Downloads/a.iso", home.path() + "/Downloads/b.iso"});
    EXPECT_EQ(presenter.workflowState(), BarState::ready);
    EXPECT_EQ(presenter.statusBadgeTitle(), "Ready for Cleanup");
    EXPECT_EQ(presenter.primaryActionTitle(), "Move Collector to Trash");
    EXPECT_EQ(
        presenter.bridgeMessage(),
        "Items from Disk Map and Large Files are staged here. Review the batch, then use Move to "
        "Trash as the main cleanup path.");
    EXPECT_EQ(presenter.summaryText(), "2 items · " + bytesText(2000));
    EXPECT_TRUE(presenter.showsReviewSelection());
    EXPECT_EQ(presenter.reviewSelectionTitle(), "Review Selection");
    EXPECT_TRUE(presenter.showsCollectorMenuItems());
    EXPECT_TRUE(presenter.canApplyCollector());
    EXPECT_TRUE(presenter.canClearCollector());
    ASSERT_EQ(presenter.chips()->chips().size(), 2u);
    EXPECT_EQ(presenter.chips()->chips()[0].name, "a.iso");
    EXPECT_EQ(presenter.chips()->chips()[0].sizeText, bytesText(1000));

    // The primary action and the deletion request only put an action up for confirmation. The
    // items stay staged until it is confirmed, which is why the same batch can serve both requests
    // here.
    presenter.performPrimaryAction();
    ASSERT_TRUE(presenter.confirmation()->isPresented());
    EXPECT_EQ(presenter.confirmation()->pendingCleanupAction()->action,
              CleanupActionKind::moveToTrash);
    presenter.confirmation()->dismiss();
    presenter.requestCollectorDeletion();
    EXPECT_EQ(presenter.confirmation()->pendingCleanupAction()->action,
              CleanupActionKind::deletePermanently);
    presenter.confirmation()->dismiss();

    // Clearing takes effect on the state and on the chips at once, without a confirmation.
    presenter.clearCollector();
    EXPECT_EQ(presenter.workflowState(), BarState::empty);
    EXPECT_TRUE(presenter.chips()->chips().empty());
}

TEST_F(GlobalCollectorBarTests, AChipRemovesItsOwnItemEvenWhenItsNameIsNotUTF8) {
    // The byte E9 is é in Latin-1 but is not valid UTF-8 before a full stop. A QString cannot
    // carry such a path back unchanged, so removing an item by its converted path alone would not
    // find it.
    const std::string latin1Name = home.path() + "/caf\xe9.txt";
    collect({home.path() + "/a.iso", latin1Name});
    // This is a copy, since the chip list changes when an item is removed.
    const GlobalCollectorChip chip = presenter.chips()->chips()[1];

    // Removal takes the row and the path the row showed. Row 0 holds a.iso, so the pair does not
    // match and nothing is removed; row 1 matches. This protects against a click on a row that has
    // moved in the meantime.
    presenter.removeItem(0, chip.path);
    EXPECT_EQ(cleanup().collectorNodes()->count(), 2) << "a stale row removes nothing";
    presenter.removeItem(1, chip.path);
    ASSERT_EQ(cleanup().collectorNodes()->count(), 1);
    EXPECT_EQ(cleanup().collectorNodes()->nodes()[0].path, home.path() + "/a.iso");
}

TEST_F(GlobalCollectorBarTests, TheHomeFolderItselfBlocksTheCollectorAndLeadsBackToReview) {
    // One harmless file beside the home folder shows that a single high-risk path blocks the whole
    // batch.
    collect({home.path() + "/Downloads/a.iso", home.path()});
    EXPECT_EQ(presenter.workflowState(), BarState::blocked);
    EXPECT_EQ(presenter.statusBadgeTitle(), "Review Required");
    EXPECT_EQ(presenter.primaryActionTitle(), "Review Selection");
    EXPECT_EQ(presenter.bridgeMessage(),
              "~ is still a high-risk root. Review the batch, drill down to narrower folders, and "
              "only then return to cleanup.");
    EXPECT_TRUE(presenter.showsGuardrailCard());
    EXPECT_EQ(presenter.guardrailTitle(), "Collector needs a narrower target");
    EXPECT_EQ(presenter.guardrailMessage(),
              "~ is staged as the selected path itself. Remove it or drill down to a narrower "
              "child before cleanup.");
    EXPECT_FALSE(presenter.showsReviewSelection());
    EXPECT_FALSE(presenter.canApplyCollector());
    EXPECT_TRUE(presenter.canClearCollector());
    EXPECT_TRUE(presenter.isPrimaryActionEnabled());

    // While blocked, neither route may reach a confirmation: the deletion request does nothing,
    // and the primary action leads back to disk analysis.
    presenter.requestCollectorDeletion();
    EXPECT_FALSE(presenter.confirmation()->isPresented());
    presenter.performPrimaryAction();
    EXPECT_FALSE(presenter.confirmation()->isPresented());
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);

    // The home folder is in row 1. Once it is gone the remaining file makes the collector ready
    // again, with no further step.
    presenter.removeItem(1, QString::fromStdString(home.path()));
    EXPECT_EQ(presenter.workflowState(), BarState::ready);
}

TEST_F(GlobalCollectorBarTests, AnyRunningCleanupShowsTheRunningStateAndLocksTheActions) {
    // The first pass has an empty collector and the second one item, so running must take
    // precedence over both the empty and the ready state.
    for (const bool collectorHoldsItems : {false, true}) {
        if (collectorHoldsItems)
            collect({home.path() + "/a.iso"});
        // Started elsewhere, as a single item of the largest list is.
        cleanup().setIsCleanupRunning(true);
        EXPECT_EQ(presenter.workflowState(), BarState::running);
        EXPECT_EQ(presenter.statusBadgeTitle(), "Cleanup Running");
        EXPECT_EQ(presenter.primaryActionTitle(), "Cleanup Running…");
        EXPECT_EQ(presenter.bridgeMessage(),
                  "Collector is applying the current batch. Keep this bridge visible until the "
                  "cleanup status settles.");
        EXPECT_TRUE(presenter.showsProgress());
        EXPECT_FALSE(presenter.isPrimaryActionEnabled());
        EXPECT_FALSE(presenter.canApplyCollector());
        EXPECT_FALSE(presenter.canClearCollector());
        // The calls are made although the actions are disabled, because the presenter itself has
        // to refuse them. The item count below proves that clearing did nothing while the cleanup
        // ran.
        presenter.performPrimaryAction();
        presenter.clearCollector();
        EXPECT_FALSE(presenter.confirmation()->isPresented());
        EXPECT_EQ(cleanup().collectorNodes()->count(), collectorHoldsItems ? 1 : 0);
        // Lowering the flag lets the second pass stage its item outside a running cleanup.
        cleanup().setIsCleanupRunning(false);
    }
}

// ---- Compact form and limits

TEST_F(GlobalCollectorBarTests, CompactOnlyOnTheDiskMapTabOfDiskAnalysisFollowedLive) {
    // The numbers exceed every limit tested: 25 items against 18 or 10 chips, and six errors
    // against four lines or one.
    collectFiles(25);
    cleanup().setCleanupStatusMessage("Collector has 25 items.");
    std::vector<QString> errors;
    for (int index = 1; index <= 6; ++index)
        errors.push_back("error " + QString::number(index));
    cleanup().cleanupErrorMessages()->setTexts(errors);

    EXPECT_FALSE(presenter.isCompact());
    EXPECT_EQ(presenter.chips()->count(), 18);
    // The summary covers the whole batch and not just the visible chips: 25 items of 1000 bytes
    // make 25000.
    EXPECT_EQ(presenter.summaryText(), "25 items · " + bytesText(25000));
    EXPECT_EQ(errorLines(), std::vector<QString>(errors.begin(), errors.begin() + 4));
    EXPECT_EQ(presenter.statusMessage(), "Collector has 25 items.");
    EXPECT_EQ(presenter.stackSpacing(), 10);

    // The compact form cuts the chips to 10 and the errors to the first, and it leaves out the
    // status message. The summary stays complete.
    showDiskAnalysis("diskMap");
    EXPECT_TRUE(presenter.isCompact());
    EXPECT_EQ(presenter.chips()->count(), 10);
    EXPECT_EQ(presenter.summaryText(), "25 items · " + bytesText(25000));
    EXPECT_EQ(errorLines(), std::vector<QString>{"error 1"});
    EXPECT_EQ(presenter.statusMessage(), "");
    EXPECT_EQ(presenter.stackSpacing(), 6);
    EXPECT_EQ(presenter.padding(), 10);

    // Only the stored setting is written here, with the destination left alone, so the presenter
    // has to watch the key itself.
    settings->setString(std::string(GlobalCollectorBarPresenter::storageCleanupTabKey), "largest");
    EXPECT_FALSE(presenter.isCompact());
    EXPECT_EQ(presenter.chips()->count(), 18);
    settings->setString(std::string(GlobalCollectorBarPresenter::storageCleanupTabKey), "diskMap");
    // The stored tab is the disk map again, but another destination is selected. Both conditions
    // must hold for the compact form.
    viewModel->frame()->setSelectedDestination(SidebarDestination::duplicates);
    EXPECT_FALSE(presenter.isCompact());
}

TEST_F(GlobalCollectorBarTests, AMoveOfTheCollectorToTheTrashOffersUndoInTheBar) {
    std::filesystem::create_directories(home.path() + "/Downloads");
    const std::string file = home.path() + "/Downloads/one.bin";
    // This test needs a real file, since the move works on the disk. The temporary stream closes
    // at the end of the statement, so all 4096 bytes are written before the cleanup starts.
    std::ofstream(file) << std::string(4096, 'a');
    cleanup().addNodesToCollector({fileNode(file, 4096)}, "selection");
    EXPECT_FALSE(presenter.showsUndo());

    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash,
                                 cleanup().collectorNodes()->nodes(), true);
    // The wait processes events until the flag is down. It relies on the cleanup having raised the
    // flag, or finished, by the time applyCleanupAction returns; otherwise it would end at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup().isCleanupRunning(); }));
    ASSERT_FALSE(std::filesystem::exists(file));
    showDiskAnalysis("diskMap");
    EXPECT_TRUE(presenter.showsUndo());
    EXPECT_TRUE(presenter.canUndo());
    EXPECT_EQ(presenter.undoButtonTitle(), "Undo");
    // The 4096 bytes appear as 4 KB, with a no-break space between number and unit. An ordinary
    // space would not compare equal.
    EXPECT_EQ(presenter.undoSummaryText(), "1 item · 4\u00a0KB · Undo window: 10s");
    showDiskAnalysis("largest");
    EXPECT_FALSE(presenter.showsUndo()) << "Large Files shows the offer in its own banner";

    showDiskAnalysis("diskMap");
    // Undo goes through the same running flag, so it is awaited in the same way. Afterwards the
    // file is back in its place and the offer is gone, so it cannot be used twice.
    presenter.undo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup().isCleanupRunning(); }));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(presenter.showsUndo());
}

TEST_F(GlobalCollectorBarTests, OpenDiskAnalysisKeepsTheMapOrTheListAndOtherwiseChoosesTheList) {
    // Each pair is the stored tab and the tab expected after opening. A missing value stands for a
    // key that was never written. Tabs other than the map and the list are replaced by "largest",
    // where items can be picked for the collector.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {std::nullopt, "largest"}, {"scan", "largest"},    {"overview", "largest"},
        {"diskMap", "diskMap"},    {"largest", "largest"},
    };
    for (const auto& [stored, expected] : cases) {
        const std::string key(GlobalCollectorBarPresenter::storageCleanupTabKey);
        if (stored)
            settings->setString(key, *stored);
        else
            settings->remove(key);
        // Every round starts from another destination, so the check below sees a real change and
        // not the result of the round before.
        viewModel->frame()->setSelectedDestination(SidebarDestination::home);
        presenter.openDiskAnalysis();
        EXPECT_EQ(storedTab(), expected) << stored.value_or("<none>");
        EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);
    }
}

// ---- Drops

TEST_F(GlobalCollectorBarTests, PayloadDropsReportSkippedNodesOnlyWhenThereAreAny) {
    const std::string a = home.path() + "/a.iso";
    const std::string b = home.path() + "/b.iso";
    // A synthetic node stands for a remainder of the disk map and not for one path, so it must
    // never be staged.
    const CollectorDragPayload residual =
        payloadAt(home.path() + "/rest", true, "Other (not expanded)");

    EXPECT_FALSE(presenter.handleDroppedPayloads({}));

    // Two real payloads and one synthetic one: the real ones are staged, and the message counts
    // both groups.
    EXPECT_TRUE(presenter.handleDroppedPayloads({payloadAt(a), residual, payloadAt(b)}));
    EXPECT_EQ(cleanup().collectorNodes()->count(), 2);
    EXPECT_EQ(cleanup().cleanupStatusMessage(),
              "Added 2 items from drag-and-drop. Skipped 1 non-collectible node.");

    // The result says that the drop was handled, not that something was staged. A drop of
    // synthetic nodes alone therefore returns true and explains itself in the status message,
    // unlike the empty drop above.
    EXPECT_TRUE(presenter.handleDroppedPayloads({residual}));
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "Dropped nodes cannot be collected.");

    EXPECT_TRUE(presenter.handleDroppedPayloads({payloadAt(a)}));
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "Collector already contains the selected item.");

    // Here a.iso is staged already and the other node is synthetic, so nothing is added. The
    // message about nodes that cannot be collected then wins over the one about duplicates.
    EXPECT_TRUE(presenter.handleDroppedPayloads({payloadAt(a), residual}));
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "Dropped nodes cannot be collected.");
    EXPECT_EQ(cleanup().collectorNodes()->count(), 2);
}

TEST_F(GlobalCollectorBarTests, DroppedTextAndURLsMustNameLocalPaths) {
    // The file exists with five bytes because a dropped path brings no size of its own; the size
    // checked at the end must come from the disk.
    const std::string file = home.path() + "/report.pdf";
    std::ofstream(file) << "12345";

    // Neither a relative path nor one starting with a tilde is resolved. The message is emptied in
    // each round so that an earlier one cannot satisfy the check.
    for (const std::string& invalid : {std::string("Downloads/a.iso"), std::string("~/a.iso")}) {
        cleanup().setCleanupStatusMessage("");
        EXPECT_FALSE(presenter.handleDroppedPaths({invalid})) << invalid;
        EXPECT_EQ(cleanup().cleanupStatusMessage(), "Dropped items are not valid local paths.");
    }
    EXPECT_FALSE(presenter.handleDroppedPaths({}));

    // A drop without a single local URL is declined silently. The marker text shows that the
    // status message is not touched, in contrast to invalid paths.
    cleanup().setCleanupStatusMessage("untouched");
    EXPECT_FALSE(presenter.handleDroppedFileURLs({QUrl("https://example.com/a.iso")}));
    EXPECT_FALSE(presenter.handleDroppedFileURLs({}));
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "untouched");

    // In a mixed list the web address is skipped and the local file is still taken.
    EXPECT_TRUE(presenter.handleDroppedFileURLs(
        {QUrl("https://example.com/a.iso"), QUrl::fromLocalFile(QString::fromStdString(file))}));
    ASSERT_EQ(cleanup().collectorNodes()->count(), 1);
    EXPECT_EQ(cleanup().collectorNodes()->nodes()[0].path, file);
    EXPECT_EQ(cleanup().collectorNodes()->nodes()[0].sizeInBytes, 5);
}

TEST_F(GlobalCollectorBarTests, ADropIsTakenByTheFirstTypeInOrder) {
    // The two paths go into different representations of one drop, so the path that ends up staged
    // tells which representation was read.
    const std::string a = home.path() + "/a.iso";
    const std::string b = home.path() + "/b.iso";
    const QString json = QString::fromStdString(collectorDragPayloadJson(payloadAt(a)));
    const QString customType = "application/x-kelvane-collector-item";
    const QList<QUrl> urls{QUrl::fromLocalFile(QString::fromStdString(b))};

    // One matching type is enough to make it a payload drag; URLs and plain text alone do not.
    EXPECT_TRUE(presenter.isPayloadDrag({customType, "text/plain"}));
    EXPECT_TRUE(presenter.isPayloadDrag({"application/json"}));
    EXPECT_FALSE(presenter.isPayloadDrag({"text/uri-list", "text/plain"}));

    // A malformed collector item is refused, never read from its plain-text path.
    EXPECT_FALSE(
        presenter.handleDrop({customType, "text/plain"}, "{", "", {}, QString::fromStdString(b)));
    EXPECT_EQ(cleanup().collectorNodes()->count(), 0);
    // JSON of another application is passed on to the file URLs.
    EXPECT_TRUE(
        presenter.handleDrop({"application/json", "text/uri-list"}, "", "{\"x\":1}", urls, ""));
    EXPECT_EQ(cleanup().collectorNodes()->nodes().back().path, b);
    // The valid collector item names a.iso and the text names b.iso. As a.iso is appended, the
    // text was not read.
    EXPECT_TRUE(presenter.handleDrop({customType, "application/json", "text/plain"}, json, json, {},
                                     QString::fromStdString(b)));
    EXPECT_EQ(cleanup().collectorNodes()->nodes().back().path, a);
    EXPECT_EQ(cleanup().collectorNodes()->count(), 2);

    // Plain text last, one path per line.
    const std::string c = home.path() + "/c.iso";
    const std::string d = home.path() + "/d.iso";
    // The text mixes line endings and holds a blank line. The carriage return must be stripped and
    // the blank line skipped, which leaves two paths and takes the count from 2 to 4.
    EXPECT_TRUE(presenter.handleDrop({"text/plain"}, "", "", {},
                                     QString::fromStdString(c + "\r\n\n" + d + "\n")));
    EXPECT_EQ(cleanup().collectorNodes()->count(), 4);
    EXPECT_EQ(cleanup().collectorNodes()->nodes().back().path, d);
    // Text without any path counts as an invalid drop and sets the message. A drop with no
    // supported type is simply refused.
    EXPECT_FALSE(presenter.handleDrop({"text/plain"}, "", "", {}, "\n"));
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "Dropped items are not valid local paths.");
    EXPECT_FALSE(presenter.handleDrop({"image/png"}, "", "", {}, ""));
}

// ---- Coach mark

TEST_F(GlobalCollectorBarTests, TheTipFollowsTheSuppressionRulesInOrder) {
    // One row of the table: the inputs that the tip depends on, and whether it is expected. The
    // name is printed when a row fails.
    struct Case {
        const char* name;
        std::optional<CoachMark> active;
        SidebarDestination destination;
        std::string tab;
        std::set<OnboardingStep> seen;
        bool isRunning;
        bool shown;
    };
    // The workflow step together with the steps of the three tabs, so the choice of tab cannot
    // suppress the tip.
    const std::set<OnboardingStep> flowSeen{OnboardingStep::storageCleanupWorkflow,
                                            OnboardingStep::scan, OnboardingStep::diskMap,
                                            OnboardingStep::largest};
    // A running cleanup or a seen collector step hides the tip. Otherwise a handed-over collector
    // mark shows it at any destination. Without that mark it needs disk analysis, a seen workflow
    // step and a seen step for the current tab: "diskMap" with only the workflow and scan seen
    // stays hidden, while the unknown tab "x" counts as scan and shows it.
    const std::vector<Case> cases{
        {"handed over, elsewhere",
         CoachMark::collectorBridge,
         SidebarDestination::home,
         "scan",
         {},
         false,
         true},
        {"handed over, running",
         CoachMark::collectorBridge,
         SidebarDestination::home,
         "scan",
         {},
         true,
         false},
        {"no tip, elsewhere", std::nullopt, SidebarDestination::home, "scan", flowSeen, false,
         false},
        {"flow seen, tab seen", std::nullopt, SidebarDestination::storageCleanup, "largest",
         flowSeen, false, true},
        {"flow seen, tab unseen",
         std::nullopt,
         SidebarDestination::storageCleanup,
         "diskMap",
         {OnboardingStep::storageCleanupWorkflow, OnboardingStep::scan},
         false,
         false},
        {"unknown tab reads as scan",
         std::nullopt,
         SidebarDestination::storageCleanup,
         "x",
         {OnboardingStep::storageCleanupWorkflow, OnboardingStep::scan},
         false,
         true},
        {"flow unseen, no tip",
         std::nullopt,
         SidebarDestination::storageCleanup,
         "scan",
         {OnboardingStep::scan},
         false,
         false},
        {"flow unseen, another tip active",
         CoachMark::largestSelection,
         SidebarDestination::storageCleanup,
         "largest",
         {OnboardingStep::largest},
         false,
         false},
        {"collector seen",
         CoachMark::collectorBridge,
         SidebarDestination::home,
         "scan",
         {OnboardingStep::collector},
         false,
         false},
    };
    // The item stays staged for the whole table. With an empty collector even the rows that expect
    // a tip would show none.
    collect({home.path() + "/a.iso"});
    for (const Case& test : cases) {
        // Every row starts from a fresh default snapshot, so marks and seen steps do not carry
        // over from the row before.
        GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(now);
        snapshot.activeCoachMarkID = test.active;
        snapshot.seenStepIDs = test.seen;
        onboarding().setGuidedOnboardingSnapshot(snapshot);
        showDiskAnalysis(test.tab);
        // This must follow showDiskAnalysis, which selects disk analysis itself and would
        // overwrite the destination of the row.
        viewModel->frame()->setSelectedDestination(test.destination);
        cleanup().setIsCleanupRunning(test.isRunning);
        EXPECT_EQ(presenter.coachMarkTip() != nullptr, test.shown) << test.name;
    }
    cleanup().setIsCleanupRunning(false);

    // The tip as the list's selection tip hands it over, but only once a path is staged: with
    // nothing staged the bar stands for a cleanup or its errors alone.
    cleanup().clearCollector();
    GuidedOnboardingSnapshot snapshot = GuidedOnboardingSnapshot::makeDefault(now);
    snapshot.activeCoachMarkID = CoachMark::collectorBridge;
    onboarding().setGuidedOnboardingSnapshot(snapshot);
    EXPECT_EQ(presenter.coachMarkTip(), nullptr);
    collect({home.path() + "/a.iso"});
    ASSERT_NE(presenter.coachMarkTip(), nullptr);
    const OnboardingCoachMarkContent content = presenter.coachMarkTip()->content();
    EXPECT_EQ(content.anchorID->rawValue, "collectorBridge");
    EXPECT_EQ(content.title, "Review the staged paths");
    EXPECT_EQ(content.body, "Each item in Collector is a cleanup target. Use Move to Trash first; "
                            "Delete Permanently stays guarded.");
    EXPECT_FALSE(content.showsProgress()); // a tour of one tip
    // A single tip can be skipped or finished but has no successor, so there is no next action.
    EXPECT_NE(presenter.coachMarkTip()->skip(), nullptr);
    EXPECT_NE(presenter.coachMarkTip()->done(), nullptr);
    EXPECT_EQ(presenter.coachMarkTip()->next(), nullptr);
    // The open confirmation hides the tip without marking it as seen, which is why dismissing
    // brings it back.
    presenter.performPrimaryAction();
    EXPECT_EQ(presenter.coachMarkTip(), nullptr);
    presenter.confirmation()->dismiss();
    ASSERT_NE(presenter.coachMarkTip(), nullptr);

    // Finishing does two things: it records the collector step as seen and clears the active mark.
    // The recorded step keeps the tip from returning.
    presenter.finishCoachMark();
    EXPECT_TRUE(
        onboarding().guidedOnboardingSnapshot().seenStepIDs.contains(OnboardingStep::collector));
    EXPECT_EQ(onboarding().guidedOnboardingSnapshot().activeCoachMarkID, std::nullopt);
    EXPECT_EQ(presenter.coachMarkTip(), nullptr);
}

// ---- Languages

TEST_F(GlobalCollectorBarTests, TheTextsAreRussianExactlyForRussian) {
    // The lambda reads the presenter anew on each call, so one helper serves every state below.
    const auto texts = [this] {
        return std::vector<QString>{presenter.statusBadgeTitle(), presenter.primaryActionTitle(),
                                    presenter.bridgeMessage()};
    };
    // The language changes while the presenter is alive, and the texts must follow without setting
    // the localization again.
    localization.applyInterfaceLanguage("ru_RU");
    EXPECT_EQ(texts(), (std::vector<QString>{
                           "Добавьте элементы", "Открыть «Анализ диска»",
                           "Подборка — мост между анализом и очисткой. Когда будете готовы, "
                           "добавляйте объекты из «Карты диска» или «Больших файлов»."}));
    collect({home.path()});
    EXPECT_EQ(texts(), (std::vector<QString>{
                           "Нужна проверка", "Проверить выбор",
                           "~ всё ещё остаётся корневой папкой с высоким риском. Проверьте "
                           "подборку, сузьте выбор до более узких папок и только потом "
                           "возвращайтесь к очистке."}));
    // The home folder has to go first, or the new item would join a batch that is still blocked.
    cleanup().clearCollector();
    collect({home.path() + "/a.iso"});
    EXPECT_EQ(presenter.bridgeMessage(),
              "Объекты из «Карты диска» и «Больших файлов» уже собраны здесь. Сначала проверьте "
              "подборку, затем используйте «Переместить в корзину» как основной путь очистки.");
    cleanup().setIsCleanupRunning(true);
    EXPECT_EQ(texts(), (std::vector<QString>{
                           "Идёт очистка", "Очистка выполняется…",
                           "Подборка сейчас применяется. Держите эту панель на виду, пока статус "
                           "очистки не стабилизируется."}));

    // "rue" is the code of another language that merely begins with "ru". A prefix comparison
    // would wrongly pick Russian, so English is expected.
    localization.applyInterfaceLanguage("rue");
    cleanup().setIsCleanupRunning(false);
    EXPECT_EQ(presenter.openDiskAnalysisTitle(), "Open Disk Analysis");
    EXPECT_EQ(presenter.reviewSelectionTitle(), "Review Selection");
}

} // namespace
} // namespace kelvane
