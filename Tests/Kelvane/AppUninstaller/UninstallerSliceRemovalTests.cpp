/*
 * Exercises the path from an uninstall plan to a selection, a readiness answer, a preview and,
 * after a removal, a reduced plan. The tests build a slice through the fixture, hand it a plan
 * made in memory and read the slice's state back, so a path such as /safe need not exist on disk.
 * Tests that run the real preview, or reconcile against the disk, first create files below the
 * fixture's home. The preview finishes asynchronously, so its results may be read only after the
 * running flag has dropped. Elsewhere a hand-made CleanupResult stands in for the engine's answer,
 * which allows denials and missing paths to be set exactly.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

// The defaults describe a candidate that is selected without further action: safe risk,
// accessible, 10 bytes. A test therefore spells out just the property that should change the
// outcome.
UninstallCandidate
cacheCandidate(std::string path, RiskLevel risk = RiskLevel::safe,
               PermissionAccessStatus access = PermissionAccessStatus::accessible,
               std::int64_t bytes = 10) {
    // The fields are filled by position, and their order differs from the parameters: bytes comes
    // before access here but after it in the signature.
    return {std::move(path), UninstallCandidateCategory::caches, risk, 0.9, bytes, access, ""};
}

class UninstallerSliceRemovalTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // Assigning viewModel destroys the previous view model, so a slice reference is good only
    // until the next call. Tests that loop over cases rely on this for a fresh state in each
    // round.
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    // Creates a real file below the fixture's home and returns its absolute path, ready to be used
    // as a candidate path. Parent directories are made first because an ofstream does not create
    // them and would fail without a word.
    std::string file(const std::string& relative, std::string_view contents = "data") {
        const std::string path = home.path() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the contents are
        // written out before the path is returned.
        std::ofstream(path) << contents;
        return path;
    }

    // The bundle path is a string below home; nothing creates Writer.app on disk. The bundle is
    // not a candidate either unless a test lists it, as the reconcile test does.
    AppUninstallPlan planOf(std::vector<UninstallCandidate> candidates) {
        return {{"Writer", "com.example.writer", "1.0", home.path() + "/Apps/Writer.app", 0,
                 home.path() + "/Apps"},
                std::move(candidates),
                now};
    }

    // Members of the derived class are destroyed before its bases, so the view model goes away
    // while the fixture's home still exists.
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceRemovalTests, SelectionFollowsAccessRiskExclusionsAndTheCautionToggle) {
    UninstallerSlice& slice = makeSlice();
    // Without a plan the getters must answer with empty values instead of reading an absent plan.
    EXPECT_TRUE(slice.selectedAppUninstallCandidates().empty());
    EXPECT_EQ(slice.selectedAppUninstallBytes(), 0);
    EXPECT_FALSE(slice.isCurrentPlanAppRunning());

    // Of the five candidates one is selected by default: caution needs the toggle, and dangerous,
    // blocked and missing ones stay out. The negative size checks clamping: -5 counts as 0 in the
    // total.
    slice.setCurrentAppUninstallPlan(planOf({
        cacheCandidate("/safe", RiskLevel::safe, PermissionAccessStatus::accessible, -5),
        cacheCandidate("/caution", RiskLevel::caution, PermissionAccessStatus::accessible, 7),
        cacheCandidate("/dangerous", RiskLevel::dangerous),
        cacheCandidate("/blocked", RiskLevel::safe, PermissionAccessStatus::blocked),
        cacheCandidate("/missing", RiskLevel::safe, PermissionAccessStatus::missing),
    }));
    EXPECT_EQ(slice.selectedAppUninstallCandidates().size(), 1u);
    EXPECT_EQ(slice.selectedAppUninstallBytes(), 0);

    // The toggle comes before the acknowledgement because changing it withdraws an acknowledgement
    // already given. The total is now 0 + 7 = 7; if the -5 were added as it stands, it would be 2.
    slice.setAppUninstallIncludeCautionPaths(true);
    slice.setAppUninstallCautionAcknowledged(true);
    EXPECT_TRUE(slice.hasSelectedCautionCandidates());
    EXPECT_EQ(slice.selectedAppUninstallBytes(), 7);

    // Asking for a dangerous path has no effect: the count stays at 1 and the path leaves no trace
    // in the exclusions. Deselecting /caution records it as excluded, and the acknowledgement is
    // gone afterwards, since it applied to a different selection.
    slice.changeAppUninstallCandidateSelection("/dangerous", true);
    slice.changeAppUninstallCandidateSelection("/caution", false);
    EXPECT_FALSE(slice.appUninstallCautionAcknowledged());
    EXPECT_EQ(slice.selectedAppUninstallCandidates().size(), 1u);
    EXPECT_EQ(slice.appUninstallExcludedPaths(), std::set<std::string>{"/caution"});
}

// Where several conditions fail at once, the sentence shown belongs to the first check that fails.
// The case "caution not confirmed" has no preview either, yet it gets the confirmation sentence,
// which fixes the order of those two checks.
TEST_F(UninstallerSliceRemovalTests, ReadinessRefusesInOrderWithItsSentence) {
    const std::string privacySensitive = home.path() + "/Library/Containers/com.example.writer";
    struct Case {
        std::string name;
        // Runs on top of the common plan of /safe and /caution, so it changes just what its case
        // needs.
        std::function<void(UninstallerSlice&)> arrange;
        CleanupActionKind action;
        // No value means that the action must be allowed.
        std::optional<std::string> refusal;
    };
    // The two cases that follow the missing preview share one state, with caution included,
    // acknowledged and previewed, and differ in the action alone. That pins the refusal on
    // permanent deletion: the same selection may go to the Trash. The last case shows that a
    // container path blocks permanent deletion even at safe risk.
    const std::vector<Case> cases{
        {"access re-check running", [](auto& s) { s.setIsAppUninstallAccessRefreshing(true); },
         CleanupActionKind::moveToTrash, "Re-check access before previewing or removing files."},
        {"no plan", [](auto& s) { s.setCurrentAppUninstallPlan(std::nullopt); },
         CleanupActionKind::moveToTrash, "Select an app first."},
        {"nothing selectable",
         [this](auto& s) {
             // Replaces the common plan with one whose sole candidate cannot be selected, so the
             // selection is empty although a plan exists.
             s.setCurrentAppUninstallPlan(planOf({cacheCandidate("/d", RiskLevel::dangerous)}));
         },
         CleanupActionKind::moveToTrash, "Select at least one accessible candidate path."},
        {"caution not confirmed", [](auto& s) { s.setAppUninstallIncludeCautionPaths(true); },
         CleanupActionKind::moveToTrash, "Confirm caution paths before apply."},
        {"caution not previewed",
         [](auto& s) {
             s.setAppUninstallIncludeCautionPaths(true);
             s.setAppUninstallCautionAcknowledged(true);
         },
         CleanupActionKind::moveToTrash,
         "Run Dry Run for the current caution selection before apply."},
        {"caution deleted permanently",
         [](auto& s) {
             s.setAppUninstallIncludeCautionPaths(true);
             s.setAppUninstallCautionAcknowledged(true);
             // The previewed paths have to match the current selection, which is both candidates
             // once caution is included.
             s.setAppUninstallLastDryRunCandidatePaths({"/safe", "/caution"});
         },
         CleanupActionKind::deletePermanently,
         "Permanent delete is disabled for caution paths. Use Move to Trash."},
        {"caution moved to the Trash",
         [](auto& s) {
             s.setAppUninstallIncludeCautionPaths(true);
             s.setAppUninstallCautionAcknowledged(true);
             s.setAppUninstallLastDryRunCandidatePaths({"/safe", "/caution"});
         },
         CleanupActionKind::moveToTrash, std::nullopt},
        {"privacy-sensitive deleted permanently",
         [&](auto& s) { s.setCurrentAppUninstallPlan(planOf({cacheCandidate(privacySensitive)})); },
         CleanupActionKind::deletePermanently,
         "Permanent delete is disabled while app bundles or containers are selected. Use Move to "
         "Trash."},
    };
    for (const Case& testCase : cases) {
        UninstallerSlice& slice = makeSlice();
        slice.setCurrentAppUninstallPlan(
            planOf({cacheCandidate("/safe"), cacheCandidate("/caution", RiskLevel::caution)}));
        // Seeds an old error so that the check below can tell a refusal that clears the list from
        // one that leaves it alone.
        slice.setAppUninstallErrorMessages({"earlier"});
        testCase.arrange(slice);
        // Read after arrange, so that a difference can come from canApplyAppUninstall alone.
        const QString before = slice.appUninstallStatusMessage();
        EXPECT_EQ(slice.canApplyAppUninstall(testCase.action), !testCase.refusal) << testCase.name;
        // The readiness question has side effects when the answer is no: it replaces the status
        // sentence and empties the error list. When the answer is yes, the sentence stays as it
        // was.
        if (testCase.refusal) {
            EXPECT_EQ(slice.appUninstallStatusMessage().toStdString(), *testCase.refusal)
                << testCase.name;
            EXPECT_TRUE(slice.appUninstallErrorMessages().empty()) << testCase.name;
        } else {
            EXPECT_EQ(slice.appUninstallStatusMessage(), before) << testCase.name;
        }
    }

    // While a removal runs, the refusal is silent. A sentence here would overwrite the progress
    // text of the running removal.
    UninstallerSlice& applying = makeSlice();
    applying.setIsAppUninstallApplyRunning(true);
    const QString before = applying.appUninstallStatusMessage();
    EXPECT_FALSE(applying.canApplyAppUninstall(CleanupActionKind::moveToTrash));
    EXPECT_EQ(applying.appUninstallStatusMessage(), before);
}

TEST_F(UninstallerSliceRemovalTests, PermanentDeleteAvailabilityAndHint) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(
        planOf({cacheCandidate("/safe"), cacheCandidate("/caution", RiskLevel::caution)}));
    // The plan holds a caution path, but it is not selected until the toggle is on, so it does not
    // yet stand in the way of permanent deletion.
    EXPECT_TRUE(slice.canPermanentlyDeleteAppUninstall());
    EXPECT_FALSE(slice.appUninstallActionHint());

    slice.setAppUninstallIncludeCautionPaths(true);
    EXPECT_FALSE(slice.canPermanentlyDeleteAppUninstall());
    EXPECT_EQ(slice.appUninstallActionHint(),
              "Permanent delete is unavailable while caution paths are selected.");

    // Caution paths are still selected here, so this also shows that the hint about a stale access
    // check wins over the one about permanent deletion.
    slice.setAppUninstallAccessState(AppUninstallAccessState::returnedFromSettings);
    EXPECT_EQ(slice.appUninstallActionHint(),
              "Access may have changed since the last check. Re-check access before previewing or "
              "removing files.");

    // The app bundle is chosen although it comes second. With no .app path in the list, the first
    // entry is the fallback.
    slice.setAppUninstallLastPermissionDeniedPaths(
        {"/x/Library/Containers/a", "/Applications/B.app"});
    EXPECT_EQ(slice.deniedAppBundlePathForFinder(), "/Applications/B.app");
    slice.setAppUninstallLastPermissionDeniedPaths({"/x/Library/Containers/a", "/y"});
    EXPECT_EQ(slice.deniedAppBundlePathForFinder(), "/x/Library/Containers/a");
}

TEST_F(UninstallerSliceRemovalTests, PreviewMeasuresTheSelectionWithoutTouchingIt) {
    UninstallerSlice& slice = makeSlice();
    const std::string first = file(".cache/writer/a", "12345");
    const std::string second = file(".config/writer/b", "123");
    slice.setCurrentAppUninstallPlan(planOf({cacheCandidate(first), cacheCandidate(second)}));

    // The second call arrives while the first run is under way and must do no harm: the run still
    // ends with one result of two attempted items.
    slice.startAppUninstallDryRun();
    slice.startAppUninstallDryRun();
    EXPECT_TRUE(slice.isAppUninstallDryRunRunning());
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Dry run in progress for Writer...");
    // Waiting this way keeps the event loop turning, which the completion needs to arrive. The
    // ASSERT stops the test on a timeout, before the absent result is dereferenced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppUninstallDryRunRunning(); }, 5000));

    ASSERT_TRUE(slice.appUninstallDryRunResult());
    EXPECT_EQ(slice.appUninstallDryRunResult()->attemptedItemsCount, 2);
    EXPECT_EQ(slice.appUninstallLastDryRunCandidatePaths(), (std::set<std::string>{first, second}));
    // Only the start is compared, because the size that follows depends on how many blocks the
    // file system gives the files.
    EXPECT_TRUE(slice.appUninstallStatusMessage().startsWith("Dry run: 2 / 2 candidates · "))
        << slice.appUninstallStatusMessage().toStdString();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(slice.appUninstallRetryAction());

    // With everything deselected, a new preview is refused, and the earlier result and its covered
    // paths are dropped with it. Otherwise they would go on vouching for a selection that no
    // longer exists.
    slice.changeAppUninstallCandidateSelection(first, false);
    slice.changeAppUninstallCandidateSelection(second, false);
    slice.startAppUninstallDryRun();
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Select at least one accessible candidate path.");
    EXPECT_FALSE(slice.appUninstallDryRunResult());
    EXPECT_TRUE(slice.appUninstallLastDryRunCandidatePaths().empty());
}

// A selected folder deleted after the plan was built: the preview finds it gone, and it leaves
// the selection and its bytes the totals, so that the removal sheet and the main button count
// only what is still there, and the preview still covers the selection that is left.
TEST_F(UninstallerSliceRemovalTests, PreviewTakesWhatItFoundGoneOutOfTheSelection) {
    UninstallerSlice& slice = makeSlice();
    const std::string kept = file(".cache/writer/a", "12345");
    const std::string gone = file(".config/writer/b", "123");
    // The planned sizes differ on purpose from the 5 and 3 bytes written, so a figure kept from
    // the plan can be told from a measured one.
    slice.setCurrentAppUninstallPlan(
        planOf({cacheCandidate(kept, RiskLevel::safe, PermissionAccessStatus::accessible, 2'000),
                cacheCandidate(gone, RiskLevel::safe, PermissionAccessStatus::accessible, 4'000)}));
    std::filesystem::remove_all(home.path() + "/.config/writer");

    slice.startAppUninstallDryRun();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppUninstallDryRunRunning(); }, 5000));

    ASSERT_TRUE(slice.currentAppUninstallPlan());
    // The candidate stays in the plan at its old index; its status and size are what take it out
    // of the selection.
    const UninstallCandidate& dropped = slice.currentAppUninstallPlan()->candidates[1];
    EXPECT_EQ(dropped.accessStatus, PermissionAccessStatus::missing);
    EXPECT_EQ(dropped.estimatedBytes, 0);
    ASSERT_EQ(slice.selectedAppUninstallCandidates().size(), 1u);
    EXPECT_EQ(slice.selectedAppUninstallCandidates()[0].path, kept);
    // The preview measured what is left again: the plan's 2,000 bytes give way to the disk's.
    struct stat status {};
    ASSERT_EQ(::lstat(kept.c_str(), &status), 0);
    // st_blocks counts units of 512 bytes, so this is the space allocated and not the length. A
    // 5-byte file that occupies 8 blocks counts as 4,096 bytes.
    EXPECT_EQ(slice.selectedAppUninstallBytes(), static_cast<std::int64_t>(status.st_blocks) * 512);
    EXPECT_EQ(slice.appUninstallLastDryRunCandidatePaths(), slice.appUninstallPlanPathSet());
    ASSERT_TRUE(slice.appUninstallPreflight());
    EXPECT_EQ(slice.appUninstallPreflight()->selectedCount, 1);
    EXPECT_EQ(slice.appUninstallPreflight()->missingCount, 1);
}

TEST_F(UninstallerSliceRemovalTests, PreviewDenialInContainersAsksToRetryThePreview) {
    UninstallerSlice& slice = makeSlice();
    const std::string container = home.path() + "/Library/Containers/com.example.writer";
    const std::string caches = home.path() + "/Library/Caches/com.example.writer";
    const AppUninstallPlan plan = planOf({cacheCandidate(container), cacheCandidate(caches)});
    slice.setCurrentAppUninstallPlan(plan);

    // The result is passed straight to the finishing step, so neither path has to exist and the
    // denials do not depend on the machine's permissions.
    CleanupResult result;
    result.attemptedItemsCount = 2;
    result.itemErrors = {{container, CleanupErrorReason::permissionDenied, "denied", std::nullopt},
                         {caches, CleanupErrorReason::permissionDenied, "denied", std::nullopt}};
    slice.finishAppUninstallDryRun(result, {container, caches}, plan, {});
    // Both paths were refused, but just the one in Containers is kept as a permission denial to
    // retry. The Caches path still shows up among the two error messages.
    EXPECT_EQ(slice.appUninstallLastPermissionDeniedPaths(), std::vector<std::string>{container});
    EXPECT_EQ(slice.appUninstallRetryAction(), AppUninstallRetryAction::previewRemoval);
    EXPECT_EQ(slice.appUninstallErrorMessages().size(), 2u);
    // The space inside the size is a non-breaking one; an ordinary space would make the comparison
    // fail.
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "Dry run: 0 / 2 candidates · Zero\u00a0KB reclaimable.");
}

// The engine answers missingPath for an item gone at the moment of the move and for a path
// that holds a different item by now: only what is no longer on disk leaves the plan, whether
// the bundle went (leftover plan) or stayed (reduced plan), and the completion counts the rest.
TEST_F(UninstallerSliceRemovalTests, ReconcileDropsOnlyTheCandidatesFoundMissingThatAreGone) {
    for (const bool bundleRemoved : {true, false}) {
        SCOPED_TRACE(bundleRemoved ? "bundle removed" : "bundle kept");
        UninstallerSlice& slice = makeSlice();
        // Built without candidates, just to obtain the app and its bundle path before the real
        // plan is put together from them.
        const AppUninstallPlan plan = planOf({});
        const std::string bundle = plan.app.bundlePath;
        // Never created, so it is the one missingPath answer that the disk confirms.
        const std::string gone = home.path() + "/Support/Writer";
        const std::string replaced = file("Support/Writer.replaced");
        const std::string dangling = home.path() + "/Support/Writer.link";
        std::filesystem::create_directories(home.path() + "/Support");
        // The link's target does not exist. A check that follows links would take the entry for
        // gone, but the link itself is still on disk and has to stay in the plan.
        std::filesystem::create_symlink(home.path() + "/nowhere", dangling);
        const std::string denied = file("Support/Writer.denied");
        const std::string kept = file("Caches/Writer");
        const auto candidate = [](const std::string& path, std::int64_t bytes) {
            return cacheCandidate(path, RiskLevel::safe, PermissionAccessStatus::accessible, bytes);
        };
        slice.setCurrentAppUninstallPlan(
            planOf({candidate(bundle, 2'200), candidate(gone, 4'200), candidate(replaced, 30),
                    candidate(dangling, 40), candidate(denied, 50), candidate(kept, 2'100)}));
        // An excluded candidate is not handed to the engine, which is why the result below reports
        // 5 attempted items for a plan of 6.
        slice.setAppUninstallExcludedPaths({kept});

        CleanupResult result;
        result.attemptedItemsCount = 5;
        const auto error = [](const std::string& path, CleanupErrorReason reason) {
            return CleanupItemError{path, reason, path, std::nullopt};
        };
        result.itemErrors = {error(gone, CleanupErrorReason::missingPath),
                             error(replaced, CleanupErrorReason::missingPath),
                             error(dangling, CleanupErrorReason::missingPath),
                             error(denied, CleanupErrorReason::permissionDenied)};
        if (bundleRemoved) {
            result.successfulItemsCount = 1;
            result.successfulFreedBytes = 2'200;
            result.successfulPaths = {bundle};
        } else {
            // The bundle is absent from the disk in both rounds, yet here it must stay in the
            // plan: its error is resourceBusy, and absence counts only for a path reported as
            // missingPath.
            result.itemErrors.push_back(error(bundle, CleanupErrorReason::resourceBusy));
        }

        const AppUninstallReconcileSummary summary = slice.reconcileAfterAppUninstall(result);
        EXPECT_EQ(summary.bundleRemoved, bundleRemoved);
        // Once the bundle is gone, what remains comes back in the summary; otherwise the slice's
        // own plan has been reduced in place.
        const std::optional<AppUninstallPlan> left =
            bundleRemoved ? summary.leftoverPlan : slice.currentAppUninstallPlan();
        ASSERT_TRUE(left);
        std::vector<std::string> paths;
        for (const UninstallCandidate& remaining : left->candidates)
            paths.push_back(remaining.path);
        // The candidates that remain keep their order from the plan, with the bundle first if it
        // stayed.
        std::vector<std::string> expected{replaced, dangling, denied, kept};
        if (!bundleRemoved)
            expected.insert(expected.begin(), bundle);
        EXPECT_EQ(paths, expected);
        EXPECT_EQ(slice.appUninstallExcludedPaths(), std::set<std::string>{kept});

        if (bundleRemoved) {
            slice.publishAppUninstallCompletion(result, AppUninstallCompletionOutcome::movedToTrash,
                                                plan.app, summary.leftoverPlan);
            const AppUninstallCompletionState& completion = *slice.appUninstallCompletionState();
            // The four are replaced, dangling, denied and kept, 2,220 bytes together. The excluded
            // path counts as a leftover too, while the 4,200 bytes of the vanished one do not.
            EXPECT_EQ(completion.leftoverCount, 4);
            EXPECT_EQ(completion.leftoverBytes, 30 + 40 + 50 + 2'100);
        }
        // The second round creates the same symlink again, and create_symlink throws if the path
        // already exists.
        std::filesystem::remove_all(home.path() + "/Support");
        std::filesystem::remove_all(home.path() + "/Caches");
    }
}

} // namespace
} // namespace kelvane
