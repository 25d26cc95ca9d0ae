/*
 * Checks the functions that turn an uninstall overview snapshot into what the screen shows: block
 * order, hero text, badge and tint, size figures, the next step, the composition bar and the
 * summary cards. A test builds a snapshot from a list of candidates, adjusts its flags, preview or
 * access state, and compares the results with exact strings, enums or widths. Many tests are
 * tables whose rows hold a change to apply before the call. Where several conditions could choose
 * the result, rows set two or more at once to fix which one wins. Expected sizes use decimal units
 * and a non-breaking space before the unit, so both must match to the character.
 */
#include "Kelvane/AppUninstaller/AppUninstallCompositionBreakdown.h"
#include "Kelvane/AppUninstaller/AppUninstallNextStep.h"
#include "Kelvane/AppUninstaller/AppUninstallOverviewFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanHero.h"
#include "Kelvane/AppUninstaller/AppUninstallSizeSummary.h"
#include "Kelvane/AppUninstaller/AppUninstallSummaryCards.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using Block = AppUninstallOverviewBlock;
using Mode = AppUninstallTargetMode;
using Layout = AppUninstallerLayoutClass;
using Step = AppUninstallNextStep;
using AccessState = AppUninstallAccessState;
using CardAction = AppUninstallSummaryCardAction;

// Starts from the same snapshot as the installed tests and switches it to leftovers of a removed
// app. The display name set here appears in the expected hero text for blocked leftovers, so
// changing it means changing that row too.
AppUninstallOverviewSnapshot removedOverviewOf(std::vector<UninstallCandidate> candidates) {
    AppUninstallOverviewSnapshot snapshot = overviewOf(std::move(candidates));
    snapshot.mode = Mode::removedAppLeftovers;
    snapshot.plan.app.displayName = "Gone";
    // The identity test expects the path line "Auto" for this snapshot, not this text, so the
    // value matters to that test although it is not a path.
    snapshot.plan.app.sourceRootPath = "Removed app leftovers inventory";
    return snapshot;
}

// Four conditions must hold together: at least 512 MiB to review, more than twice the bytes of the
// safe step, an installed app, and review files still hidden. The first limit is inclusive and the
// second is strict, which is why the rows sit one byte apart on either side.
TEST(AppUninstallPlanHeroTests, ReviewFirstDominatesFromItsThresholdAndTwiceTheSafeStep) {
    struct Case {
        const char* name;
        std::int64_t review;
        std::int64_t safe;
        // Runs on the finished snapshot, so a row can override whatever the fixture has set.
        OverviewChange change;
        bool expected;
    };
    const OverviewChange none = [](AppUninstallOverviewSnapshot&) {};
    // In the third row the review bytes are 1024 MiB and twice the safe step is 2 * 512 = 1024
    // MiB, so review does not exceed it and the result is false. One more byte makes it true. The
    // last row repeats the equal case with a preview of -5 and stays false, since the estimate
    // takes no part in the comparison.
    const Case cases[] = {
        {"threshold, nothing safe", 512 * mebibyte, 0, none, true},
        {"one byte under the threshold", 512 * mebibyte - 1, 0, none, false},
        {"exactly twice the safe step", 1024 * mebibyte, 512 * mebibyte, none, false},
        {"one byte over twice", 1024 * mebibyte + 1, 512 * mebibyte, none, true},
        {"review files shown", 900 * mebibyte, 0, [](auto& s) { s.includesCautionPaths = true; },
         false},
        {"removed app", 900 * mebibyte, 0, [](auto& s) { s.mode = Mode::removedAppLeftovers; },
         false},
        // The selection as measured is the safe step, whatever an older preview estimated.
        {"a preview's larger estimate does not count", 900 * mebibyte, 0,
         [](auto& s) { s.preview = previewOf(450 * mebibyte); }, true},
        {"nor its smaller one", 1024 * mebibyte, 512 * mebibyte,
         [](auto& s) { s.preview = previewOf(-5); }, false},
    };
    for (const Case& c : cases) {
        // A safe size of 0 still adds a safe candidate. It contributes no bytes, so twice the safe
        // step is 0 and the 512 MiB threshold alone decides.
        AppUninstallOverviewSnapshot snapshot =
            overviewOf({safeFile(c.safe), reviewFile(c.review)});
        c.change(snapshot);
        EXPECT_EQ(isReviewFirstDominant(snapshot), c.expected) << c.name;
    }
}

// The usual order is next step, composition, summary cards. Dominant review files swap the last
// two, preview issues come in directly after the next step, and the file lists go at the end:
// additional files for a removed app with a caution candidate, caution paths for an installed app
// with a caution selection.
TEST(AppUninstallPlanHeroTests, OverviewBlocksFollowModeDominanceIssuesAndCaution) {
    struct Case {
        const char* name;
        // The whole snapshot is stored, not just its candidates, so a row can choose between the
        // installed and the removed fixture.
        AppUninstallOverviewSnapshot snapshot;
        OverviewChange change;
        std::vector<Block> expected;
    };
    // The dominant row uses 600 MiB with nothing safe, which is over the 512 MiB threshold. The
    // other review files here are 5 bytes, so in those rows the order cannot come from dominance.
    const Case cases[] = {
        {"installed",
         overviewOf({safeFile(10)}),
         [](auto&) {},
         {Block::nextStep, Block::composition, Block::summaryCards}},
        {"review first dominant",
         overviewOf({reviewFile(600 * mebibyte)}),
         [](auto&) {},
         {Block::nextStep, Block::summaryCards, Block::composition}},
        {"preview issues",
         overviewOf({safeFile(10)}),
         [](auto& s) { s.errorMessageCount = 2; },
         {Block::nextStep, Block::previewIssues, Block::composition, Block::summaryCards}},
        {"removed with a caution candidate",
         removedOverviewOf({safeFile(10), reviewFile(5)}),
         [](auto&) {},
         {Block::nextStep, Block::composition, Block::summaryCards, Block::additionalFiles}},
        {"removed, blocked caution candidate still counts",
         removedOverviewOf(
             {overviewCandidate("x", RiskLevel::caution, 5, PermissionAccessStatus::blocked)}),
         [](auto&) {},
         {Block::nextStep, Block::composition, Block::summaryCards, Block::additionalFiles}},
        {"caution selected",
         overviewOf({safeFile(10), reviewFile(5)}),
         [](auto& s) {
             // Revealing the review files and having some of them selected are separate flags.
             // This row sets both, as a user does who shows the group and then picks from it.
             s.includesCautionPaths = true;
             s.hasSelectedCautionCandidates = true;
         },
         {Block::nextStep, Block::composition, Block::summaryCards, Block::cautionPaths}},
    };
    // The row is copied because the table is const while the change has to write to the row's
    // snapshot.
    for (Case c : cases) {
        c.change(c.snapshot);
        // The vectors are compared whole, so a missing block, an extra one or a wrong order each
        // fails the row.
        EXPECT_EQ(overviewBlocks(c.snapshot), c.expected) << c.name;
    }
}

// The message comes from an ordered list of rules, with separate lists for installed and removed
// apps. A new rule has to be placed with care: putting it ahead of an existing one changes the
// text for snapshots that meet both conditions.
TEST(AppUninstallPlanHeroTests, HeroMessageTakesTheFirstRowThatMatchesInItsMode) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        AppUninstallOverviewSnapshot snapshot;
        OverviewChange change;
        std::string expected;
    };
    const auto partial = [](auto& s) { s.accessState = AppUninstallAccessState::partialSuccess; };
    // Stands for an access check that is still running. In both modes it leads to a text that asks
    // for the check to be finished or repeated.
    const auto pending = [](auto& s) { s.isAccessRefreshing = true; };
    // The 3 MB estimate equals the safe file in the two "Only 3 MB are verified" rows. The row
    // with a 1 MB safe file shows that the text names the selection's size, not the estimate.
    const auto previewed = [](auto& s) { s.preview = previewOf(3'000'000); };
    // Both modes expect the same sentence after a partial success, so it is kept in one place.
    const std::string partialText = "Kelvane already removed the app bundle. This workspace now "
                                    "focuses on the leftover files that still remain.";
    // The folder rows also cover how a path is matched and shown. A Library path with a "/./"
    // inside and a trailing slash is still treated as the Library folder and gets its special
    // text, while a folder below it gets the general text with its own shortened path.
    const Case cases[] = {
        {"removed, partial success wins", removedOverviewOf({blockedFile(5)}), partial,
         partialText},
        {"installed, partial success wins over the folder step", overviewOf({safeFile(5)}),
         [&](auto& s) {
             // Sets two conditions at once: the folder step alone would give the Library text, so
             // the expected sentence shows that partial success is tested first. Capturing the
             // helper by reference works because the table and the helper live in the same scope.
             partial(s);
             s.blockingPermissionStep = folderStep("/home/ada/Library");
         },
         partialText},
        {"removed, access pending", removedOverviewOf({safeFile(5)}), pending,
         "Finish the access check first so protected leftovers stop looking like a broken "
         "uninstall flow."},
        {"removed, only unavailable", removedOverviewOf({blockedFile(5)}), [](auto&) {},
         "Gone is currently blocked by the system. Check the folder's owner and permissions, "
         "re-check access, then refresh this app."},
        {"removed, preview", removedOverviewOf({safeFile(5)}), previewed,
         "Preview is complete. If the grouped files look correct, the next step is moving them "
         "to Trash."},
        {"removed, safe files exhausted", removedOverviewOf({reviewFile(5)}), [](auto&) {},
         "Safe files are exhausted. Reveal the review-first group if you want to inspect more "
         "leftovers."},
        {"removed, caution selected", removedOverviewOf({safeFile(1), reviewFile(5)}),
         [](auto& s) {
             // Five bytes of review files are far below the dominance threshold, so the message
             // here comes from the caution selection itself.
             s.includesCautionPaths = true;
             s.hasSelectedCautionCandidates = true;
         },
         "You included review-first files. Confirm that choice below, then run Preview Removal."},
        {"removed, default", removedOverviewOf({safeFile(5)}), [](auto&) {},
         "Start with Preview Removal. The screen is grouped so safe, review-first, and blocked "
         "files do not compete with each other."},
        {"installed, Library folder step", overviewOf({blockedFile(5)}),
         [](auto& s) { s.blockingPermissionStep = folderStep("/home/ada/./Library/"); },
         "Kelvane can already see the app bundle, but app data in ~/Library stays unavailable "
         "until you choose that folder."},
        {"installed, another folder", overviewOf({blockedFile(5)}),
         [](auto& s) { s.blockingPermissionStep = folderStep("/home/ada/Library/Containers"); },
         "Kelvane can already list Tool, but sandboxed removal still needs explicit access to "
         "~/Library/Containers before preview or removal."},
        {"installed, a step without a folder goes on", overviewOf({blockedFile(5)}),
         [](auto& s) {
             s.blockingPermissionStep = folderStep("/home/ada/Library");
             // The step stays set but no longer names a folder. With no folder to ask for, the
             // folder texts are passed over and the rule for a plan that is entirely unavailable
             // supplies the message.
             s.blockingPermissionStep->recommendedRootPath.reset();
         },
         "Detected size is currently dominated by protected data. Re-check access to confirm "
         "what can actually be reviewed or removed."},
        {"installed, pending wins over a preview", overviewOf({safeFile(5)}),
         [&](auto& s) {
             // The preview is set as well, and on its own it would announce a completed preview. A
             // check that is still pending has to come first, because the blocked part may change
             // once it ends.
             pending(s);
             previewed(s);
         },
         "The owner or permissions of protected app data may have changed. Re-check access so "
         "the unavailable segment reflects the real blocker."},
        {"installed, caution not previewed", overviewOf({safeFile(1), reviewFile(5)}),
         [&](auto& s) {
             // A preview exists, but the selection is not marked as previewed. The user is
             // therefore asked to preview again and does not see the text about verified sizes.
             previewed(s);
             s.includesCautionPaths = true;
             s.hasSelectedCautionCandidates = true;
         },
         "You included review-first files. Confirm them below, then run Preview Removal to "
         "validate the final reclaimable set."},
        {"installed, review first dominant", overviewOf({safeFile(0), reviewFile(600'000'000)}),
         [](auto&) {},
         "The current safe step covers only Zero\u00a0KB. 600\u00a0MB still need review if you "
         "want a "
         "more complete app removal."},
        {"installed, preview with review pending",
         overviewOf({safeFile(3'000'000), reviewFile(2'000)}), previewed,
         "Only 3\u00a0MB are verified for this step. 2\u00a0KB still need review before they can "
         "join the "
         "Trash action."},
        {"installed, preview with blocked files",
         overviewOf({safeFile(3'000'000), blockedFile(7'000)}), previewed,
         "Only 3\u00a0MB are verified for this step. 7\u00a0KB remain blocked by the system and "
         "stay "
         "outside the Trash action."},
        {"installed, preview verifies at most the plan", overviewOf({safeFile(1'000'000)}),
         previewed, "Preview is complete. 1\u00a0MB verified and ready for removal."},
        {"installed, no candidates but a preview", overviewOf({}), previewed,
         "Preview is complete. Zero\u00a0KB verified and ready for removal."},
        {"installed, previewed caution selection", overviewOf({safeFile(1), reviewFile(5)}),
         [](auto& s) {
             s.includesCautionPaths = true;
             s.hasSelectedCautionCandidates = true;
             // This row has the previewed flag but no preview result. The text stays the same as
             // for a caution selection that has not been previewed.
             s.isSelectionPreviewed = true;
         },
         "You included review-first files. Confirm them below, then run Preview Removal to "
         "validate the final reclaimable set."},
        {"installed, default", overviewOf({}), [](auto&) {},
         "Detected size shows the app bundle plus app-owned data found so far. Preview confirms "
         "what can actually be removed."},
    };
    // The dominant row uses 600'000'000 bytes, which reads as 600 MB in decimal units and is still
    // above the threshold of 512 MiB, or 536'870'912 bytes. A round decimal value closer to 512 MB
    // would fall below it.
    for (Case c : cases) {
        c.change(c.snapshot);
        EXPECT_EQ(heroMessage(c.snapshot, texts.en), c.expected) << c.name;
    }
}

// Tint and badge come from two functions with rules of their own, so they need not change
// together. After a partial success the tint turns orange while the badge still reads "Detected
// Size".
TEST(AppUninstallPlanHeroTests, TintAndBadgeFollowTheStateNotAColourOfTheirOwn) {
    OverviewTexts texts;
    using Tint = AppUninstallTint;
    struct Case {
        const char* name;
        AppUninstallOverviewSnapshot snapshot;
        OverviewChange change;
        Tint tint;
        std::string badge;
    };
    // The estimate is tiny on purpose: these rows depend on a preview being there, not on its
    // size.
    const auto previewed = [](auto& s) { s.preview = previewOf(5); };
    const Case cases[] = {
        {"installed, all blocked", overviewOf({blockedFile(5)}), [](auto&) {}, Tint::orange,
         "Mostly Blocked"},
        {"removed, all blocked", removedOverviewOf({blockedFile(5)}), [](auto&) {}, Tint::orange,
         "Blocked"},
        {"installed, no candidates", overviewOf({}), [](auto&) {}, Tint::blue, "Detected Size"},
        {"installed, no candidates, preview", overviewOf({}), previewed, Tint::green,
         "Preview Ready"},
        {"installed, re-check runs", overviewOf({safeFile(5)}),
         [&](auto& s) {
             previewed(s);
             // The preview set just before would give green and "Preview Ready". A running access
             // check overrides it in both the tint and the badge.
             s.isAccessRefreshing = true;
         },
         Tint::orange, "Needs Access"},
        {"removed, back from settings", removedOverviewOf({safeFile(5)}),
         [](auto& s) { s.accessState = AppUninstallAccessState::returnedFromSettings; },
         Tint::orange, "Re-check Access"},
        {"partial success leaves the badge to its other rows", overviewOf({safeFile(5)}),
         [](auto& s) { s.accessState = AppUninstallAccessState::partialSuccess; }, Tint::orange,
         "Detected Size"},
        {"installed, review files present", overviewOf({safeFile(5), reviewFile(5)}), [](auto&) {},
         Tint::orange, "Detected Data"},
        {"installed, dominant over a preview", overviewOf({reviewFile(600 * mebibyte)}), previewed,
         Tint::orange, "Detected Data"},
        {"removed, review files", removedOverviewOf({reviewFile(5)}), [](auto&) {}, Tint::orange,
         "Review First"},
        {"removed, preview", removedOverviewOf({safeFile(5)}), previewed, Tint::green,
         "Preview Ready"},
        {"removed, ready", removedOverviewOf({safeFile(5)}), [](auto&) {}, Tint::blue,
         "Can Remove"},
    };
    // The row with 600 MiB of review files and a preview stays orange, so dominance is tested
    // before the preview for the tint as well as for the badge.
    for (Case c : cases) {
        c.change(c.snapshot);
        EXPECT_EQ(heroTint(c.snapshot), c.tint) << c.name;
        EXPECT_EQ(heroBadgeTitle(c.snapshot, texts.en), c.badge) << c.name;
    }
}

// A key both modes use with their own defaults shows each mode's, in either language, whichever
// site asked first.
TEST(AppUninstallPlanHeroTests, SiteKeysKeepTheirModesDefaultsInBothLanguages) {
    OverviewTexts texts;
    const AppUninstallOverviewSnapshot installed = overviewOf({safeFile(5)});
    const AppUninstallOverviewSnapshot removed = removedOverviewOf({safeFile(5)});
    EXPECT_EQ(heroBadgeTitle(installed, texts.en), "Detected Size");
    EXPECT_EQ(heroBadgeTitle(removed, texts.en), "Can Remove");
    // Repeats the first call after the removed mode has been asked. If the lookup of one mode
    // stored its default under the shared key, this call would return "Can Remove".
    EXPECT_EQ(heroBadgeTitle(installed, texts.en), "Detected Size");
    // The Russian lookups run after the English ones, so text kept from an earlier call in the
    // other language would show up here.
    EXPECT_EQ(heroBadgeTitle(installed, texts.ru), "Найденный размер");
    EXPECT_EQ(heroBadgeTitle(removed, texts.ru), "Можно удалить");
}

// The name, bundle ID and path in the expected identity come from the fixture. The version is set
// here and gets the word "Version" in front of it.
TEST(AppUninstallPlanHeroTests, IdentityLinesShowWhatTheApplicationHas) {
    OverviewTexts texts;
    AppUninstallOverviewSnapshot snapshot = overviewOf({});
    snapshot.plan.app.version = "2.1";
    AppUninstallHeroIdentity identity = heroIdentity(snapshot, texts.en);
    // Compares the identity as a whole, in the order eyebrow, title, bundle ID, path, version. A
    // new or moved member of the struct has to be reflected in this list.
    EXPECT_EQ(identity, (AppUninstallHeroIdentity{"Installed App", "Tool", "com.example.tool",
                                                  "/Applications/Tool.app", "Version 2.1"}));

    snapshot.plan.app.bundleID = "";
    snapshot.plan.app.version = "";
    identity = heroIdentity(snapshot, texts.en);
    EXPECT_EQ(identity.bundleIDLine, "");
    EXPECT_EQ(identity.versionLine, "");
    // A bundle ID that is absent is a case of its own: the line then says that it is unavailable.
    snapshot.plan.app.bundleID.reset();
    EXPECT_EQ(heroIdentity(snapshot, texts.en).bundleIDLine, "Bundle ID unavailable");

    const AppUninstallHeroIdentity removed = heroIdentity(removedOverviewOf({}), texts.en);
    EXPECT_EQ(removed.eyebrow, "Removed App Leftovers");
    EXPECT_EQ(removed.pathLine, "Auto");
}

// Joins each tile's title and value into one string, so a single comparison covers the titles, the
// values, their order and the number of tiles. The size summary tests and the metric row test
// share it.
std::vector<std::string> tileTexts(const std::vector<AppUninstallMetricTile>& tiles) {
    std::vector<std::string> texts;
    for (const AppUninstallMetricTile& tile : tiles)
        texts.push_back(tile.title + ": " + tile.value);
    return texts;
}

// Makes an ordinary candidate count as the app bundle by changing its category. Its risk level is
// kept, so a caution bundle also belongs to the review group.
UninstallCandidate bundleCandidate(RiskLevel risk, std::int64_t bytes) {
    UninstallCandidate c = overviewCandidate("Tool.app", risk, bytes);
    c.category = UninstallCandidateCategory::appBundle;
    return c;
}

// Worked numbers: the bundle is 400 and app data is 100 safe + 400 review + 50 blocked = 550, so
// the total is 400 + 550 = 950. The later footprint of 2'000 is larger and replaces that total,
// but leaves the bundle's own figure at 400.
TEST(AppUninstallSizeSummaryTests, SummaryCountsTheCompositionAndNeverFallsBelowTheFootprint) {
    OverviewTexts texts;
    AppUninstallOverviewSnapshot snapshot =
        overviewOf({bundleCandidate(RiskLevel::caution, 400), safeFile(100), blockedFile(50)});
    // The bundle candidate's 400 bytes are shown, not this 300. The recorded size does count when
    // the plan has no bundle candidate, as in the composition test for an installed app.
    snapshot.plan.app.bundleSizeBytes = 300;
    AppUninstallSizeSummary summary = sizeSummary(snapshot, texts.en);
    // A bundle that needs review counts in its own segment and again in the review group.
    EXPECT_EQ(summary, (AppUninstallSizeSummary{400, 550, 950, 400, 50, std::nullopt, std::nullopt,
                                                std::nullopt}));

    snapshot.footprint.totalBytes = 2'000;
    // The arguments are the estimated bytes, the successful count and the attempted count. A
    // negative estimate makes it obvious if the estimate ever reaches the summary.
    snapshot.preview = previewOf(-7, 2, 3);
    summary = sizeSummary(snapshot, texts.en);
    EXPECT_EQ(summary.totalBytes, 2'000);
    EXPECT_EQ(summary.appBundleBytes, 400);
    // After a preview, what is verified is the selection as measured, not the preview's estimate.
    EXPECT_EQ(summary.verifiedBytes, 100);
    // Unlike the bytes, both counts are taken from the preview itself.
    EXPECT_EQ(summary.previewSuccessfulCount, 2);
    EXPECT_EQ(summary.previewAttemptedCount, 3);
}

// Before a preview the tiles split the total into bundle and app data: 5 MB + (2 MB + 1 MB) = 8
// MB. After one they show the verified bytes and the previewed files, and the review and
// unavailable tiles join when those groups have something in them.
TEST(AppUninstallSizeSummaryTests, BlockShowsTheNumbersOfModeAndPreview) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        AppUninstallOverviewSnapshot snapshot;
        OverviewChange change;
        std::string figure;
        std::string verifiedContext;
        std::vector<std::string> tiles;
    };
    // The preview estimates are deliberately off in both directions, 9 MB and 1 MB against a
    // selection of 2 MB. Each of these rows must still show 2 MB.
    const Case cases[] = {
        {"before a preview",
         overviewOf({safeFile(2'000'000), reviewFile(1'000'000)}),
         [](auto& s) { s.plan.app.bundleSizeBytes = 5'000'000; },
         "8\u00a0MB",
         "",
         {"App Bundle: 5\u00a0MB", "Detected App Data: 3\u00a0MB"}},
        {"a preview estimating more shows the selection",
         overviewOf({safeFile(2'000'000)}),
         [](auto& s) { s.preview = previewOf(9'000'000, 1'234, 1'500); },
         "2\u00a0MB",
         "Verified for removal: 2\u00a0MB",
         {"Verified for Removal: 2\u00a0MB", "Files Previewed: 1,234/1,500"}},
        {"preview with review and blocked bytes, the selection measured since",
         overviewOf({safeFile(2'000'000), reviewFile(3'000), blockedFile(4'000)}),
         [](auto& s) { s.preview = previewOf(1'000'000); },
         "2\u00a0MB",
         "Verified for removal: 2\u00a0MB",
         {"Verified for Removal: 2\u00a0MB", "Files Previewed: 1/1", "Review First: 3\u00a0KB",
          "Unavailable: 4\u00a0KB"}},
        {"sizing with a footprint already shows the figure",
         overviewOf({safeFile(1'000)}),
         [](auto& s) {
             s.footprint = {1'000, 0, 1'000, false, false};
         },
         "1\u00a0KB",
         "",
         {"App Bundle: Zero\u00a0KB", "Detected App Data: 1\u00a0KB"}},
    };
    for (Case c : cases) {
        // Each row's change is applied to its own copy, so no preview or footprint carries over to
        // the next row.
        c.change(c.snapshot);
        const AppUninstallSizeSummaryBlock block =
            planSizeSummary(c.snapshot, Layout::spacious, texts.en);
        EXPECT_EQ(block.label, "Detected Size") << c.name;
        EXPECT_FALSE(block.showsLoadingPill) << c.name;
        EXPECT_EQ(block.figure, c.figure) << c.name;
        EXPECT_EQ(block.verifiedContext, c.verifiedContext) << c.name;
        EXPECT_EQ(tileTexts(block.tiles), c.tiles) << c.name;
        EXPECT_EQ(block.foundFiles, "") << c.name;
    }
}

// The pill needs an installed app, a measurement in progress and, as here, no size to show yet.
// The layout does not decide whether it appears, but it does set the size of the figure.
TEST(AppUninstallSizeSummaryTests, LoadingPillOnlyWhileAnInstalledAppIsStillMeasured) {
    OverviewTexts texts;
    AppUninstallOverviewSnapshot snapshot = overviewOf({});
    snapshot.footprint.isCalculating = true;
    AppUninstallSizeSummaryBlock block = planSizeSummary(snapshot, Layout::standard, texts.en);
    EXPECT_TRUE(block.showsLoadingPill);
    EXPECT_EQ(block.figure, "");
    EXPECT_EQ(block.loadingText, "Calculating size…");
    // With an installed app the figure is 26 pixels high in the standard layout and 30 in the
    // spacious one.
    EXPECT_EQ(block.figurePixelSize, 26);
    EXPECT_EQ(planSizeSummary(snapshot, Layout::spacious, texts.en).figurePixelSize, 30);

    // The footprint is still marked as calculating, so the mode is the one thing that differs from
    // the call before. That alone removes the pill and brings the spacious figure down from 30 to
    // 22 pixels.
    snapshot.mode = AppUninstallTargetMode::removedAppLeftovers;
    block = planSizeSummary(snapshot, Layout::spacious, texts.en);
    EXPECT_FALSE(block.showsLoadingPill);
    EXPECT_EQ(block.figurePixelSize, 22);
}

// An unmeasured blocked file has to read as "Unknown", because zero would claim that there is
// nothing there. A file that is already gone really has no bytes left and reads as zero.
TEST(AppUninstallSizeSummaryTests, RemovedLeftoversShowTheirGroupsAndUnknownSizes) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        std::vector<UninstallCandidate> candidates;
        // Chooses the language of the whole block, so the label, the tile titles, the word for an
        // unknown size and the plural of the file count are all checked in it.
        bool russian;
        std::string figure;
        std::vector<std::string> tiles;
        std::string foundFiles;
    };
    // A blocked size of 0 and one of -1 both count as unmeasured. In the row with every group the
    // figure is the sum 5 KB + 2 KB + 1 KB = 8 KB, and the file count includes blocked and gone
    // files.
    const Case cases[] = {
        {"all blocked and unmeasured",
         {blockedFile(0), blockedFile(-1)},
         false,
         "Unknown",
         {"Unavailable: Unknown"},
         "2 found files"},
        {"all blocked, Russian",
         {blockedFile(0)},
         true,
         "Неизвестно",
         {"Недоступно: Неизвестно"},
         "1 найденный файл"},
        {"empty removable group still shows, empty review does not",
         {safeFile(0), reviewFile(0)},
         false,
         "Zero\u00a0KB",
         {"Can Remove Now: Zero\u00a0KB"},
         "2 found files"},
        {"every group",
         {safeFile(5'000), reviewFile(2'000), blockedFile(1'000)},
         false,
         "8\u00a0KB",
         {"Can Remove Now: 5\u00a0KB", "Review First: 2\u00a0KB", "Unavailable: 1\u00a0KB"},
         "3 found files"},
        {"a file already gone has nothing left, not an unknown size",
         {safeFile(5'000), goneFile()},
         false,
         "5\u00a0KB",
         {"Can Remove Now: 5\u00a0KB", "Unavailable: Zero\u00a0KB"},
         "2 found files"},
    };
    for (const Case& c : cases) {
        AppUninstallOverviewSnapshot snapshot = overviewOf(c.candidates);
        snapshot.mode = AppUninstallTargetMode::removedAppLeftovers;
        // Every row gets a preview, yet none of the expected tiles mentions verified or previewed
        // files. This shows that the removed mode keeps to its groups even after a preview.
        snapshot.preview = previewOf(1);
        const AppUninstallSizeSummaryBlock block =
            planSizeSummary(snapshot, Layout::spacious, c.russian ? texts.ru : texts.en);
        EXPECT_EQ(block.label, c.russian ? "Объём к удалению" : "Removable Size") << c.name;
        EXPECT_EQ(block.figure, c.figure) << c.name;
        EXPECT_EQ(block.verifiedContext, "") << c.name;
        EXPECT_EQ(tileTexts(block.tiles), c.tiles) << c.name;
        EXPECT_EQ(block.foundFiles, c.foundFiles) << c.name;
    }
}

// The step is chosen by the first matching rule, and other parts of the screen depend on that
// choice. When adding a rule, also add a row in which a neighbouring rule holds at the same time,
// since a row with one condition says nothing about order.
TEST(AppUninstallNextStepTests, TheFirstRuleThatHoldsGivesTheStep) {
    struct Case {
        const char* name;
        std::vector<UninstallCandidate> candidates;
        OverviewChange change;
        Step expected;
    };
    // Reveals and selects review files without marking the selection as previewed. Rows that need
    // a previewed selection set that flag themselves.
    const auto cautionSelected = [](AppUninstallOverviewSnapshot& s) {
        s.includesCautionPaths = true;
        s.hasSelectedCautionCandidates = true;
    };
    const Case cases[] = {
        {"a running preview beats a re-check and a partial success",
         {safeFile(5)},
         [](auto& s) {
             // Three rules match at once. While a preview is running its result is still open, so
             // neither the access check nor the leftovers of an earlier removal may take over the
             // step.
             s.isDryRunRunning = true;
             s.isAccessRefreshing = true;
             s.partialSuccess = AppUninstallPartialSuccessState{"Tool", 2, 10};
         },
         Step::checking},
        {"back from settings",
         {safeFile(5)},
         [](auto& s) { s.accessState = AccessState::returnedFromSettings; },
         Step::accessRecheck},
        {"retry once access is refreshed",
         {safeFile(5)},
         [](auto& s) {
             // A retry needs both this flag and the refreshed access state. The next row sets the
             // flag alone and falls through to the standard step.
             s.canRetryMoveToTrash = true;
             s.accessState = AccessState::retryReady;
         },
         Step::retry},
        {"retry possible while access is ready goes on",
         {safeFile(5)},
         [](auto& s) { s.canRetryMoveToTrash = true; },
         Step::standard},
        {"partial success",
         {safeFile(5)},
         [](auto& s) {
             // The record holds the app name, the number of leftover files and their bytes. Its
             // presence is enough to choose this step.
             s.partialSuccess = AppUninstallPartialSuccessState{"Tool", 2, 10};
         },
         Step::partial},
        {"the app runs", {safeFile(5)}, [](auto& s) { s.isPlanAppRunning = true; }, Step::quitApp},
        {"unpreviewed caution beats a preview",
         {safeFile(5), reviewFile(900 * mebibyte)},
         [&](auto& s) {
             // On its own the preview would lead to the step after a preview. The caution
             // selection made next was not part of it, so the review step comes first.
             s.preview = previewOf(5);
             cautionSelected(s);
         },
         Step::reviewFiles},
        {"review first dominant", {reviewFile(600 * mebibyte)}, [](auto&) {}, Step::reviewMore},
        {"after a preview",
         {safeFile(5)},
         [](auto& s) { s.preview = previewOf(5); },
         Step::afterPreview},
        {"only unavailable", {blockedFile(5)}, [](auto&) {}, Step::blocked},
        {"previewed caution selection",
         {safeFile(5), reviewFile(5)},
         [&](auto& s) {
             cautionSelected(s);
             // Marking the selection as previewed does not move this row on, because there is no
             // preview result to go with it. The review step is still expected.
             s.isSelectionPreviewed = true;
         },
         Step::reviewFiles},
        {"nothing selected", {safeFile(5)}, [](auto& s) { s.selectedCount = 0; }, Step::select},
        {"the usual start", {safeFile(5)}, [](auto&) {}, Step::standard},
        {"removed mode never reviews more",
         {reviewFile(900 * mebibyte)},
         [](auto& s) { s.mode = AppUninstallTargetMode::removedAppLeftovers; },
         Step::select},
    };
    // The last row has 900 MiB to review, which would count as dominant for an installed app. For
    // a removed app that rule does not apply, so the plan ends at the select step.
    for (const Case& c : cases) {
        AppUninstallOverviewSnapshot snapshot = overviewOf(c.candidates);
        c.change(snapshot);
        EXPECT_EQ(nextStepState(snapshot), c.expected) << c.name;
    }
}

// A preview that finished with errors must not look like a success. The error count changes both
// the symbol and the tint of this step.
TEST(AppUninstallNextStepTests, AfterPreviewTurnsOrangeWithIssues) {
    AppUninstallOverviewSnapshot snapshot = overviewOf({safeFile(5)});
    EXPECT_EQ(nextStepSymbol(snapshot, Step::afterPreview), "checkmark.circle.fill");
    EXPECT_EQ(nextStepTint(snapshot, Step::afterPreview), AppUninstallTint::green);
    snapshot.errorMessageCount = 1;
    EXPECT_EQ(nextStepSymbol(snapshot, Step::afterPreview), "exclamationmark.triangle.fill");
    EXPECT_EQ(nextStepTint(snapshot, Step::afterPreview), AppUninstallTint::orange);
    // The error count is still 1 here. The select step keeps its symbol and blue tint, so issues
    // affect the step after a preview and not this one.
    EXPECT_EQ(nextStepSymbol(snapshot, Step::select), "line.3.horizontal.decrease.circle");
    EXPECT_EQ(nextStepTint(snapshot, Step::select), AppUninstallTint::blue);
}

// The step is passed in directly and not worked out from the snapshot. That makes it possible to
// check texts for combinations that the step rules would not produce, such as the partial step
// without a record.
TEST(AppUninstallNextStepTests, MessagesFillTheirFiguresAndTitlesKeepTheirKeys) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        std::vector<UninstallCandidate> candidates;
        OverviewChange change;
        Step step;
        std::string expected;
    };
    // The 4 MB estimate is larger than the 3 MB safe file, so a message that used the estimate
    // would fail the rows that name 3 MB.
    const auto previewed = [](auto& s) { s.preview = previewOf(4'000'000); };
    const Case cases[] = {
        {"partial with its size",
         {},
         [](auto& s) {
             // The count gets a thousands separator and the bytes a decimal unit: 1'234 becomes
             // "1,234" and 5'000 becomes "5 KB".
             s.partialSuccess = AppUninstallPartialSuccessState{"Tool", 1'234, 5'000};
         },
         Step::partial,
         "The main app bundle is already gone. 1,234 leftover files (5\u00a0KB) still remain for "
         "follow-up cleanup from this screen."},
        {"partial of one file whose size is hidden",
         {blockedFile(0)},
         [](auto& s) {
             s.partialSuccess = AppUninstallPartialSuccessState{"Tool", 1, 0};
             // With no bytes recorded and the plan's size blocked, the text says that the size is
             // unavailable and does not claim zero. The count of 1 also checks the singular forms
             // "file" and "remains".
             s.isPlanSizeBlocked = true;
         },
         Step::partial,
         "The main app bundle is already gone. 1 leftover file (size unavailable) still remains "
         "for follow-up cleanup from this screen."},
        {"partial without its record",
         {},
         [](auto&) {},
         Step::partial,
         "The main app bundle is already gone. Continue from this screen to finish the remaining "
         "leftovers."},
        {"review pending after a preview",
         {safeFile(3'000'000), reviewFile(2'000)},
         previewed,
         Step::afterPreview,
         "Only 3\u00a0MB are verified for this step. 2\u00a0KB still need your review and will "
         "stay out of "
         "Move to Trash."},
        {"blocked files after a preview",
         {safeFile(3'000'000), blockedFile(9'000)},
         previewed,
         Step::afterPreview,
         "Only 3\u00a0MB are verified for this step. 9\u00a0KB remain blocked by the system and "
         "will not "
         "move to Trash."},
        {"clean preview",
         {safeFile(3'000'000)},
         previewed,
         Step::afterPreview,
         "Preview Removal is complete. Move to Trash will affect only the verified 3\u00a0MB."},
        {"removed preview",
         {safeFile(3'000'000), reviewFile(2'000)},
         [&](auto& s) {
             previewed(s);
             // The 2 KB to review would add a warning for an installed app, as an earlier row
             // shows. The removed mode uses one fixed text without sizes.
             s.mode = AppUninstallTargetMode::removedAppLeftovers;
         },
         Step::afterPreview,
         "Preview Removal is complete. If the leftover files look correct, click Move to Trash."},
        {"quit names the app",
         {},
         [](auto&) {},
         Step::quitApp,
         "Tool is running. Preview Removal works while it runs; Move to Trash asks before "
         "quitting it, and unsaved work in it may be lost."},
        {"removed start",
         {},
         [](auto& s) { s.mode = AppUninstallTargetMode::removedAppLeftovers; },
         Step::standard,
         "Review the remaining files, then click Preview Removal. If everything looks correct, "
         "move the files to Trash."},
    };
    for (const Case& c : cases) {
        AppUninstallOverviewSnapshot snapshot = overviewOf(c.candidates);
        c.change(snapshot);
        EXPECT_EQ(nextStepMessage(snapshot, c.step, texts.en), c.expected) << c.name;
    }
    EXPECT_EQ(nextStepTitle(Step::blocked, texts.en), "What to do next");
    // The step for reviewing more has a title of its own, unlike the blocked step, which uses the
    // general one.
    EXPECT_EQ(nextStepTitle(Step::reviewMore, texts.en), "Path to Full Removal");
}

// Puts a cell's title, bytes and file count into one string, so a card can be compared as a list
// and a failure shows every cell.
std::vector<std::string> cellTexts(const AppUninstallCompositionCard& card) {
    std::vector<std::string> texts;
    for (const AppUninstallCompositionCell& cell : card.cells)
        texts.push_back(cell.title + ": " + cell.bytesText + ", " + cell.countText);
    return texts;
}

// The gaps are taken off first, then small or empty segments are raised to 18, and the remaining
// width goes to the others by their bytes. For {1, 999} in 300 the space is 300 - 4 = 296. The
// share of 1 would be about 0.3, so it gets 18 and the other 296 - 18 = 278.
TEST(AppUninstallCompositionBreakdownTests, BarPiecesFollowTheirBytesAndKeepEmptyStubsVisible) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> bytes;
        double width;
        std::vector<double> expected;
    };
    // The minimum wins over the given width. Three segments in 40 leave 40 - 8 = 32, or under 11
    // each, yet each keeps 18, so with gaps the bar needs 62. When all segments are empty they
    // stay at 18 and do not stretch to fill the bar.
    const Case cases[] = {
        // 300 MB of bundle and three empty groups: the stubs keep 18 each, the gaps 4 each, and
        // the bundle takes what is left.
        {"one segment and three stubs", {300'000'000, 0, 0, 0}, 400, {334, 18, 18, 18}},
        {"all empty", {0, 0, 0, 0}, 400, {18, 18, 18, 18}},
        {"negative counts as empty", {-5, 100}, 200, {18, 178}},
        {"two halves share what the gap leaves", {50, 50}, 204, {100, 100}},
        {"a sliver is raised to the minimum", {1, 999}, 300, {18, 278}},
        {"too narrow for the minimums keeps them", {10, 10, 10}, 40, {18, 18, 18}},
        {"no segments", {}, 100, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> widths = compositionBarWidths(c.bytes, c.width);
        // Stops the test on a wrong count, because the loop below indexes the expected widths by
        // the size of the result.
        ASSERT_EQ(widths.size(), c.expected.size()) << c.name;
        // The widths are shares computed in floating point, so they are compared with a small
        // tolerance.
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.expected[i], 0.001) << c.name << " #" << i;
    }
}

// An installed card has four segments in a fixed order, and empty ones stay in the list with zero
// bytes and zero files.
TEST(AppUninstallCompositionBreakdownTests, InstalledCardShowsFourSegmentsAndTheirTotal) {
    OverviewTexts texts;
    AppUninstallOverviewSnapshot snapshot = overviewOf({});
    // The plan has no candidates, so the bundle segment takes its bytes from this recorded size.
    // It also counts as one file.
    snapshot.plan.app.bundleSizeBytes = 300'000'000;
    AppUninstallCompositionCard card = compositionCard(snapshot, texts.en);
    EXPECT_EQ(card.title, "Detected Size Breakdown");
    EXPECT_EQ(card.badge, "300\u00a0MB");
    EXPECT_EQ(cellTexts(card), (std::vector<std::string>{"App Bundle: 300\u00a0MB, 1 file",
                                                         "Can Remove Now: Zero\u00a0KB, 0 files",
                                                         "Review First: Zero\u00a0KB, 0 files",
                                                         "Unavailable: Zero\u00a0KB, 0 files"}));

    // Many files without bytes separate the count from the size: the badge stays at zero while the
    // removable cell shows "1,234 files" with its separator.
    std::vector<UninstallCandidate> many(1'234, safeFile(0));
    card = compositionCard(overviewOf(many), texts.en);
    EXPECT_EQ(card.badge, "Zero\u00a0KB");
    EXPECT_EQ(card.cells[1].countText, "1,234 files");
}

// The badge and the unavailable cell decide on "Unknown" separately. Next to a measured 5 MB the
// badge can give a figure, while the cell still says that the blocked part was not measured.
TEST(AppUninstallCompositionBreakdownTests, RemovedCardSaysUnknownForUnmeasuredBlockedFiles) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        std::vector<UninstallCandidate> candidates;
        std::string badge;
        std::string unavailable;
    };
    const Case cases[] = {
        {"only blocked and unmeasured", {blockedFile(0)}, "Unknown", "Unknown"},
        {"blocked unmeasured beside 5\u00a0MB",
         {blockedFile(0), safeFile(5'000'000)},
         "5\u00a0MB",
         "Unknown"},
        {"blocked and measured", {blockedFile(7'000)}, "7\u00a0KB", "7\u00a0KB"},
        {"nothing at all", {}, "Zero\u00a0KB", "Zero\u00a0KB"},
        {"only files already gone", {goneFile()}, "Zero\u00a0KB", "Zero\u00a0KB"},
    };
    for (const Case& c : cases) {
        AppUninstallOverviewSnapshot snapshot = overviewOf(c.candidates);
        snapshot.mode = AppUninstallTargetMode::removedAppLeftovers;
        const AppUninstallCompositionCard card = compositionCard(snapshot, texts.en);
        EXPECT_EQ(card.title, "Remaining Files Breakdown") << c.name;
        // A removed app has no bundle segment, so the cells are removable, review and unavailable.
        // The test must stop if the count differs, since the checks below use fixed indexes.
        ASSERT_EQ(card.cells.size(), 3u) << c.name;
        EXPECT_EQ(card.badge, c.badge) << c.name;
        EXPECT_EQ(card.cells[2].bytesText, c.unavailable) << c.name;
        // The number of candidates identifies the row with a safe file, as it is the one row with
        // two. Another row with two candidates would need an expected value of its own here.
        EXPECT_EQ(card.cells[0].bytesText, c.candidates.size() == 2 ? "5\u00a0MB" : "Zero\u00a0KB")
            << c.name;
    }
    AppUninstallOverviewSnapshot russian = overviewOf({blockedFile(0)});
    russian.mode = AppUninstallTargetMode::removedAppLeftovers;
    EXPECT_EQ(compositionCard(russian, texts.ru).badge, "Неизвестно");
}

// Reduces the cards to their ids, so tests of order and presence do not depend on the texts.
std::vector<std::string> cardIDs(const std::vector<AppUninstallSummaryCard>& cards) {
    std::vector<std::string> ids;
    for (const AppUninstallSummaryCard& card : cards)
        ids.push_back(card.id);
    return ids;
}

// The tiles depend on the step passed in and on whether a preview exists. A preview changes the
// title from "Selected Reclaimable" to "Reclaimable", but the value remains the selection as
// measured: 2 KB, although the estimate says 1 KB.
TEST(AppUninstallSummaryCardsTests, MetricRowMatchesTheNextStep) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        std::vector<UninstallCandidate> candidates;
        OverviewChange change;
        Step step;
        // True for the checking step, which shows a spinner and has no tiles.
        bool progress;
        std::vector<std::string> tiles;
    };
    const Case cases[] = {
        {"checking is a spinner", {safeFile(5)}, [](auto&) {}, Step::checking, true, {}},
        {"review more before a preview",
         {safeFile(2'000), reviewFile(600'000'000)},
         [](auto&) {},
         Step::reviewMore,
         false,
         {"Selected Reclaimable: 2\u00a0KB", "Review First: 600\u00a0MB"}},
        {"review more after a preview",
         {safeFile(2'000), reviewFile(600'000'000)},
         [](auto& s) { s.preview = previewOf(1'000); },
         Step::reviewMore,
         false,
         {"Reclaimable: 2\u00a0KB", "Review First: 600\u00a0MB"}},
        {"after a clean preview, the selection as measured since",
         {safeFile(2'000)},
         [](auto& s) { s.preview = previewOf(1'000, 3, 4); },
         Step::afterPreview,
         false,
         {"Files Previewed: 3/4", "Reclaimable: 2\u00a0KB"}},
        {"after a preview with three issues",
         {safeFile(2'000)},
         [](auto& s) {
             s.preview = previewOf(9'000, 3, 4);
             // An issues tile is added at the end once there are errors. The clean row before it
             // shows that no tile reading zero appears without them.
             s.errorMessageCount = 3;
         },
         Step::afterPreview,
         false,
         {"Files Previewed: 3/4", "Reclaimable: 2\u00a0KB", "Issues: 3"}},
        {"after preview without a result shows the selection",
         {safeFile(2'000)},
         [](auto&) {},
         Step::afterPreview,
         false,
         {"Selected Paths: 1", "Selected Reclaimable: 2\u00a0KB"}},
        {"nothing selected",
         {safeFile(2'000)},
         [](auto& s) { s.selectedCount = 0; },
         Step::select,
         false,
         {}},
    };
    for (const Case& c : cases) {
        AppUninstallOverviewSnapshot snapshot = overviewOf(c.candidates);
        c.change(snapshot);
        // The step after a preview is also asked for without any preview result. The row then
        // falls back to the number of selected paths and their size.
        const AppUninstallNextStepMetrics metrics = nextStepMetrics(snapshot, c.step, texts.en);
        EXPECT_EQ(metrics.showsProgress, c.progress) << c.name;
        EXPECT_EQ(tileTexts(metrics.tiles), c.tiles) << c.name;
    }
}

// The order depends on the flag that is passed in, not on the sizes, so a few bytes are enough to
// test both arrangements. Dominance moves the review card to the front and leaves the unavailable
// card last.
TEST(AppUninstallSummaryCardsTests, CardsStandInGroupOrderUnlessReviewFirstDominates) {
    OverviewTexts texts;
    const std::vector<UninstallCandidate> all = {safeFile(10), reviewFile(20), blockedFile(0)};
    EXPECT_EQ(cardIDs(candidateSummaryCards(overviewOf(all), false, texts.en)),
              (std::vector<std::string>{"removable", "review", "unavailable"}));
    EXPECT_EQ(cardIDs(candidateSummaryCards(overviewOf(all), true, texts.en)),
              (std::vector<std::string>{"review", "removable", "unavailable"}));
    // Groups without candidates get no card, so callers cannot assume a fixed number of cards or a
    // fixed index for a group.
    EXPECT_EQ(
        cardIDs(candidateSummaryCards(overviewOf({safeFile(1), safeFile(2)}), false, texts.en)),
        (std::vector<std::string>{"removable"}));

    const auto cards = candidateSummaryCards(overviewOf(all), false, texts.en);
    EXPECT_EQ(cards[0].title, "Removable Now");
    EXPECT_EQ(cards[0].message,
              "1 file can move through preview and removal without extra review.");
    // The highlights are the file count and the size. Sizes below one kilobyte are written out in
    // bytes.
    EXPECT_EQ(cards[0].highlights, (std::vector<std::string>{"1", "10\u00a0bytes"}));
    EXPECT_EQ(cards[0].action, CardAction::none);
    EXPECT_EQ(cards[1].tone, KLFeedbackTone::warning);
    EXPECT_EQ(cards[1].actionTitle, "Show Review Files");
    // The blocked file has no measured size, so the card says "Unknown" in place of a zero.
    EXPECT_EQ(cards[2].highlights, (std::vector<std::string>{"1", "Unknown"}));
    // With no folder step to offer, the unavailable card leads to the general access instructions.
    EXPECT_EQ(cards[2].action, CardAction::openAppManagement);
    EXPECT_EQ(cards[2].actionTitle, "How to Grant Access");
}

TEST(AppUninstallSummaryCardsTests, ReviewCardFollowsDominanceAndTheCautionSwitch) {
    OverviewTexts texts;
    AppUninstallOverviewSnapshot snapshot = overviewOf({reviewFile(600'000'000)});
    // Captures the snapshot by reference and builds the cards anew on each call, so every check
    // below sees the latest change. Index 0 is the review card because the plan holds a single
    // review file.
    const auto reviewCard = [&] {
        // The lambda returns the card by value. A reference into this temporary vector would
        // dangle once the call ends.
        return candidateSummaryCards(snapshot, isReviewFirstDominant(snapshot), texts.en)[0];
    };
    EXPECT_EQ(reviewCard().message,
              "The current safe step covers only Zero\u00a0KB. 600\u00a0MB still "
              "need review if you want a more complete app removal.");
    // Five bytes are below the dominance threshold, so the text changes from the size warning to
    // the note about hidden files. Editing the candidate is enough, because the sizes are worked
    // out from the plan on each call.
    snapshot.plan.candidates[0].estimatedBytes = 5;
    EXPECT_EQ(reviewCard().message,
              "Review-first files are hidden until you explicitly reveal them. That keeps the "
              "default path focused on safer removals.");
    // Once the files are shown, the message turns to the risk of shared data and the button offers
    // to hide them again.
    snapshot.includesCautionPaths = true;
    EXPECT_EQ(reviewCard().message,
              "These files may include shared data. Keep them visible, inspect the paths, then "
              "acknowledge before apply.");
    EXPECT_EQ(reviewCard().actionTitle, "Hide Review Files");
}

// The rules run from the most specific help to the general text: a folder to choose, a denied
// bundle, sizes that cannot be measured, a recent access change, then the plain count. The message
// and the button title are checked together, since the folder step changes both.
TEST(AppUninstallSummaryCardsTests, UnavailableMessageTakesTheFirstRuleThatMatches) {
    OverviewTexts texts;
    struct Case {
        const char* name;
        std::vector<UninstallCandidate> candidates;
        OverviewChange change;
        std::string message;
        std::string actionTitle;
    };
    // Counts cover the files that the sentence is about. One blocked file beside a safe or a gone
    // one reads "1 file", and when all unavailable files are gone the text counts those and asks
    // for no access.
    const Case cases[] = {
        {"installed, Library folder step",
         {blockedFile(5), blockedFile(5)},
         [](auto& s) { s.blockingPermissionStep = folderStep("/home/ada/Library"); },
         "Kelvane can already see Tool, but 2 files in ~/Library stay unavailable until you "
         "choose that folder.",
         "Choose ~/Library"},
        {"removed, the same step",
         {blockedFile(5)},
         [](auto& s) {
             // The mode changes the sentence, but the folder step still offers the same button.
             s.mode = AppUninstallTargetMode::removedAppLeftovers;
             s.blockingPermissionStep = folderStep("/home/ada/Library");
         },
         "Kelvane still needs explicit folder access to ~/Library before these unavailable files "
         "can be trusted.",
         "Choose ~/Library"},
        {"denied bundle",
         {blockedFile(5)},
         [](auto& s) { s.deniedApplicationBundlePath = "/Applications/Tool.app"; },
         "The system is still blocking Tool.app inside Kelvane. Remove it manually in the file "
         "manager, then come back for leftover cleanup.",
         "How to Grant Access"},
        {"nothing measured",
         {blockedFile(0)},
         [](auto&) {},
         "The system is still blocking leftover files, and Kelvane cannot measure their size yet. "
         "Grant access or open the paths in the file manager to review them manually.",
         "How to Grant Access"},
        {"access changed recently",
         {blockedFile(5)},
         [](auto& s) { s.accessState = AppUninstallAccessState::returnedFromSettings; },
         "You changed access recently. Re-check access before trusting this blocked state.",
         "How to Grant Access"},
        {"default counts the files",
         {blockedFile(5), safeFile(1)},
         [](auto&) {},
         "The system is still blocking 1 file. Treat this as a permissions blocker, not as a "
         "broken uninstall result.",
         "How to Grant Access"},
        {"files already gone ask for no access",
         {goneFile(), goneFile(), safeFile(1)},
         [](auto&) {},
         "2 files are already gone from the disk, so there is nothing left to remove there.",
         ""},
        {"a gone file beside a blocked one",
         {goneFile(), blockedFile(5)},
         [](auto&) {},
         "The system is still blocking 1 file. Treat this as a permissions blocker, not as a "
         "broken uninstall result.",
         "How to Grant Access"},
    };
    for (const Case& c : cases) {
        AppUninstallOverviewSnapshot snapshot = overviewOf(c.candidates);
        c.change(snapshot);
        // The unavailable card comes last, and every row has an unavailable file, so taking the
        // last card finds it. It is copied into a value because the vector is a temporary.
        const AppUninstallSummaryCard card =
            candidateSummaryCards(snapshot, false, texts.en).back();
        EXPECT_EQ(card.message, c.message) << c.name;
        EXPECT_EQ(card.actionTitle, c.actionTitle) << c.name;
        // Button and title go together: a card without a title must have no action, and a card
        // with one must have something to do.
        EXPECT_EQ(card.action == CardAction::none, c.actionTitle.empty()) << c.name;
    }
    // A gone file still counts as one file, but its size reads as zero. A blocked file of zero
    // bytes would read "Unknown" in the same place.
    const AppUninstallSummaryCard gone =
        candidateSummaryCards(overviewOf({goneFile()}), false, texts.en).back();
    EXPECT_EQ(gone.highlights, (std::vector<std::string>{"1", "Zero\u00a0KB"}));
}

} // namespace
} // namespace kelvane
