/*
 * Checks how the dev cleanup screen turns slice state into sections, texts, tints, card actions
 * and batches. Most tests write to the slice, call settle() so that the presenter catches up, and
 * then read the presenter or its row model. The card action and tint tests instead call free
 * functions on values built by hand. The batch tests apply to real folders under the fixture's
 * home and wait for files, flags and counters to change, because that work ends later than one
 * pass of the event loop.
 */
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/DevCleanup/DevProfileCardActions.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <filesystem>
#include <iterator>

namespace kelvane::testing {
namespace {

// The presenter follows the slice once the writes of a change have landed.
void settle() {
    // Handles the events pending now and returns. Work that finishes later, such as an apply or a
    // refresh, is not waited for, so those tests use QTest::qWaitFor with a condition.
    QCoreApplication::processEvents();
}

using State = DevProfileReadinessState;
using Filter = DevCleanupEcosystemFilter;
using Primary = DevProfileCardPrimaryAction;
using Menu = DevProfileCardMenuAction;

// Joins a presenter to the fixture's view model, the way the screen holds it. Tests change state
// through slice() and read it through presenter, with settle() in between.
class DevCleanupWorkspacePresenterTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // makeSlice() comes first because the setters after it take their slices from viewModel.
    // Onboarding is not set here; the one test about the tip sets it itself.
    DevCleanupWorkspacePresenterTests() {
        makeSlice();
        presenter.setLocalization(&localizer);
        presenter.setDevCleanup(viewModel->devCleanup());
        presenter.setCleanup(viewModel->cleanup());
        presenter.setPermissionRecovery(viewModel->permissionRecovery());
    }

    DevCleanupSlice& slice() { return *viewModel->devCleanup(); }

    // Gives the profiles of one risk level in the order shown. The result is empty when the filter
    // leaves no section for that risk, so a missing section and an empty one look alike here.
    std::vector<DevProfileID> sectionIDs(RiskLevel risk) const {
        std::vector<DevProfileID> ids;
        for (const DevCleanupRiskSection& section : presenter.visibleProfiles().riskSections)
            if (section.risk == risk)
                for (const DevProfileDetection& detection : section.entries)
                    ids.push_back(detection.profile.id);
        return ids;
    }

    // Puts one five-byte file in the folder, so an apply has something to move, and returns the
    // full path for the detection and for the later existence checks.
    std::string folder(const std::string& relative) {
        const std::string path = home.path() + "/" + relative;
        std::filesystem::create_directories(path);
        writeRawFile(path + "/file", "12345");
        return path;
    }

    struct SafeCaches {
        std::string npm;
        std::string pip;
        std::string gradle;
    };
    /// The npm, pip and Gradle caches on disk, detected and ready.
    SafeCaches detectThreeSafeCaches() {
        SafeCaches caches{folder(".npm"), folder(".cache/pip"), folder(".gradle/caches")};
        // No readiness states are written, and a profile without one counts as ready. That is what
        // lets a batch take these three straight away.
        slice().setDevProfileDetections(
            {detectionOf(DevProfileID::npmCache, {caches.npm}, 5),
             detectionOf(DevProfileID::pythonPipCache, {caches.pip}, 5),
             detectionOf(DevProfileID::gradleCaches, {caches.gradle}, 5)});
        settle();
        return caches;
    }

    // Members are destroyed in reverse order, so the presenter goes before the localizer it points
    // to, and both go before the fixture base that holds the view model. Keep the localizer
    // declared first.
    Localizer localizer{localization};
    DevCleanupWorkspacePresenter presenter;
};

TEST_F(DevCleanupWorkspacePresenterTests, SectionsCountsAndBytesFollowTheFilterAndReadiness) {
    // The list is out of title order and mixes three risk levels, so neither the sections nor
    // their sorting can come from the input order. npm and Cargo get no state below and therefore
    // count as ready.
    slice().setDevProfileDetections({
        detectionOf(DevProfileID::yarnCache, {"/y"}, 100),
        detectionOf(DevProfileID::dockerData, {"/d"}, 7),
        detectionOf(DevProfileID::npmCache, {"/n"}, -5),
        detectionOf(DevProfileID::rustCargoRegistry, {"/c"}, 30),
        detectionOf(DevProfileID::gradleCaches, {"/g"}, 40),
    });
    settle();
    slice().setDevProfileReadinessStates({{DevProfileID::gradleCaches, State::sizing},
                                          {DevProfileID::yarnCache, State::ready},
                                          {DevProfileID::dockerData, State::failedEstimate}});
    settle();
    // This refers to the presenter's own value rather than to a copy, so the checks through it
    // come before the filter changes. After that the value is fetched again.
    const DevCleanupVisibleProfiles& all = presenter.visibleProfiles();
    // Safe, caution, dangerous; titles sorted within a section.
    ASSERT_EQ(all.riskSections.size(), 3U);
    EXPECT_EQ(
        sectionIDs(RiskLevel::safe),
        (std::vector{DevProfileID::gradleCaches, DevProfileID::npmCache, DevProfileID::yarnCache}));
    EXPECT_EQ((std::array{all.safeCount, all.cautionCount, all.dangerousCount}),
              (std::array{3, 1, 1}));
    // The negative estimate and the sizing one add nothing; the sizing one still counts. The
    // failed refinement is not reclaimable now, yet its section shows the size its card shows.
    EXPECT_EQ(all.reclaimableNowBytes, 100 + 30);
    // Yarn alone gives the 100 bytes of the safe section: Gradle is sizing and npm's estimate of
    // -5 is taken as zero.
    EXPECT_EQ(all.riskSections[0].measuredBytes, 100);
    const std::vector<DevCleanupListRow>& rows = presenter.rows()->rows();
    // Row 0 is the header of the first section. Its line counts all three safe profiles, although
    // only one of them adds bytes.
    EXPECT_EQ(rows[0].sectionCountLine.toStdString(), "3 profiles · 100\u00a0bytes");
    // The row is looked up by profile ID instead of by a fixed position, so the check does not
    // depend on how many rows come before it.
    const auto docker = std::find_if(rows.begin(), rows.end(), [](const DevCleanupListRow& row) {
        return row.profileID.toStdString() == rawValue(DevProfileID::dockerData);
    });
    ASSERT_NE(docker, rows.end());
    EXPECT_EQ(docker->sizeText.toStdString(), "7\u00a0bytes");
    // Docker is the only dangerous profile, so the row just before its card is the header of its
    // section.
    EXPECT_EQ(std::prev(docker)->sectionCountLine.toStdString(), "1 profile · 7\u00a0bytes");
    // The three measured and ready profiles are yarn, npm and Cargo. Gradle is sizing and Docker's
    // estimate failed, so neither is counted.
    EXPECT_EQ(presenter.metricsLine().toStdString(),
              "Measured for 3 of 5 detected profiles. Current filter: 3 ready.");

    // Setting the filter takes effect at once and needs no settle(). Only the second half of the
    // metrics line follows it: 3 of 5 stays, while the ready count falls from 3 to 2 because Cargo
    // is outside the web filter.
    presenter.setEcosystemFilter("web");
    EXPECT_EQ(sectionIDs(RiskLevel::safe),
              (std::vector{DevProfileID::npmCache, DevProfileID::yarnCache}));
    EXPECT_EQ(presenter.visibleProfiles().riskSections.size(), 1U);
    EXPECT_EQ(presenter.metricsLine().toStdString(),
              "Measured for 3 of 5 detected profiles. Current filter: 2 ready.");

    // No detected profile matches, yet the first half of the line still reads 3 of 5. The empty
    // state names the ecosystem filter as the reason, since profiles do exist.
    presenter.setEcosystemFilter("android");
    EXPECT_EQ(presenter.metricsLine().toStdString(),
              "Measured for 3 of 5 detected profiles. Current filter: 0 ready.");
    EXPECT_EQ(presenter.emptyTitle().toStdString(), "No Profiles in Selected Ecosystem");
    EXPECT_EQ(presenter.emptySymbol().toStdString(), "gearshape.2");
}

// An apply that empties a profile takes its card away, and the undo's refresh brings it back
// last in the slice's list: the card takes its old place again.
TEST_F(DevCleanupWorkspacePresenterTests, ACardTakenAwayAndBackKeepsItsPlace) {
    // Collects the keys of the rows as they stand at the moment of the call, headers included, so
    // one comparison covers both the sections and the order of the cards.
    const auto cardIDs = [this] {
        std::vector<std::string> ids;
        for (const DevCleanupListRow& row : presenter.rows()->rows())
            ids.push_back(row.key);
        return ids;
    };
    const DevProfileDetection gradle = detectionOf(DevProfileID::gradleCaches, {"/g"}, 40);
    const DevProfileDetection npm = detectionOf(DevProfileID::npmCache, {"/n"}, 5);
    const DevProfileDetection yarn = detectionOf(DevProfileID::yarnCache, {"/y"}, 100);
    slice().setDevProfileDetections({yarn, gradle, npm});
    settle();
    const std::vector<std::string> before = cardIDs();
    EXPECT_EQ(before,
              (std::vector<std::string>{"section:safe", "gradleCaches", "npmCache", "yarnCache"}));
    slice().setDevProfileDetections({yarn, npm});
    settle();
    EXPECT_EQ(cardIDs(), (std::vector<std::string>{"section:safe", "npmCache", "yarnCache"}));
    // Gradle is now last in the slice but must come back between the header and npm. The place
    // comes from the sorted titles, not from the order in which profiles were found.
    slice().setDevProfileDetections({yarn, npm, gradle});
    settle();
    EXPECT_EQ(cardIDs(), before);
}

TEST_F(DevCleanupWorkspacePresenterTests, TitlesDifferingOnlyInCaseKeepTheSliceOrder) {
    // The two titles "cache" and "Cache" compare as equal, so the slice order decides between them
    // and pnpm stays ahead of npm. A comparison by character code would put the capital first and
    // swap them. "a cache" is given last and must still move to the front, which shows that
    // sorting took place.
    DevProfileDetection lower = detectionOf(DevProfileID::pnpmCache, {"/p"});
    lower.profile.title = "cache";
    DevProfileDetection upper = detectionOf(DevProfileID::npmCache, {"/n"});
    upper.profile.title = "Cache";
    DevProfileDetection first = detectionOf(DevProfileID::yarnCache, {"/y"});
    first.profile.title = "a cache";
    slice().setDevProfileDetections({lower, upper, first});
    settle();
    // The derivation is called directly with a function that returns the title stored in the
    // profile, so the titles set above are the ones that get sorted.
    const DevCleanupVisibleProfiles derived = deriveVisibleProfiles(
        slice(), Filter::all, false, [](const DevProfile& profile) { return profile.title; },
        "en_US");
    std::vector<DevProfileID> ids;
    for (const DevProfileDetection& detection : derived.riskSections.at(0).entries)
        ids.push_back(detection.profile.id);
    EXPECT_EQ(ids, (std::vector{DevProfileID::yarnCache, DevProfileID::pnpmCache,
                                DevProfileID::npmCache}));
}

TEST_F(DevCleanupWorkspacePresenterTests, BusyFlagsAndTheSafeReadySet) {
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"}, 1),
                                     detectionOf(DevProfileID::yarnCache, {"/y"}, 1)});
    settle();
    EXPECT_EQ(presenter.visibleProfiles().safeReadyDetections.size(), 2U);
    EXPECT_FALSE(presenter.isSafeBatchBusy());

    // A running apply takes npm out of the ready set, which falls from 2 to 1, and marks both the
    // batch and the visible profiles as busy.
    slice().setDevProfileApplyInProgress({DevProfileID::npmCache});
    settle();
    EXPECT_EQ(presenter.visibleProfiles().safeReadyDetections.size(), 1U);
    EXPECT_TRUE(presenter.isSafeBatchBusy());
    EXPECT_TRUE(presenter.visibleProfiles().isAnyVisibleProfileBusy);

    // The apply has to be cleared first. Otherwise the busy flag below could not be put down to
    // the Docker stop alone.
    slice().setDevProfileApplyInProgress({});
    settle();
    presenter.setEcosystemFilter("containers");
    slice().setIsDockerStopInProgress(true);
    settle();
    // The Docker stop counts even with every profile filtered out.
    EXPECT_TRUE(presenter.visibleProfiles().isAnyVisibleProfileBusy);
}

TEST_F(DevCleanupWorkspacePresenterTests, EmptyStates) {
    // A progress value with nothing filled in is enough to count as a running refresh.
    const DevCleanupRefreshProgress running;
    struct Case {
        bool detected;
        bool refreshing;
        const char* filter;
        const char* title;
        const char* symbol;
    };
    // The cases cross two questions: whether anything is detected and whether a refresh is
    // running. The detected profile is Gradle, which the web filter hides. While a refresh runs
    // the title says that results may still come; once none is running it states a final result.
    for (const Case& c : {
             Case{false, true, "all", "Still checking known developer locations", "hourglass"},
             Case{false, false, "all", "No Dev Profile Paths Found", "wrench.and.screwdriver"},
             Case{true, true, "web", "No profiles in this ecosystem yet", "globe"},
             Case{true, false, "web", "No Profiles in Selected Ecosystem", "globe"},
         }) {
        SCOPED_TRACE(c.title);
        // The same presenter serves all the cases, so each one writes the detections, the progress
        // and the filter anew. Nothing from the case before can leak into the next.
        slice().setDevProfileDetections(
            c.detected ? std::vector{detectionOf(DevProfileID::gradleCaches, {"/g"})}
                       : std::vector<DevProfileDetection>{});
        settle();
        // An empty optional means that no refresh is running, which is different from a progress
        // value whose counts are zero.
        slice().setDevCleanupRefreshProgress(c.refreshing ? std::optional(running) : std::nullopt);
        settle();
        presenter.setEcosystemFilter(c.filter);
        EXPECT_TRUE(presenter.showsEmptyState());
        EXPECT_EQ(presenter.emptyTitle().toStdString(), c.title);
        EXPECT_EQ(presenter.emptySymbol().toStdString(), c.symbol);
    }
}

TEST_F(DevCleanupWorkspacePresenterTests, SummaryTextsTintAndAction) {
    struct Case {
        // The first two fields are the input and the others are the expected output. Exactly one
        // of button and idle is filled in, and an empty button text means that no button is shown.
        std::vector<DevProfileDetection> detections;
        DevProfileReadinessStates states;
        const char* title;
        const char* message;
        const char* button;
        const char* idle;
        SystemColor tint;
    };
    // Each profile gets 1000 bytes and a path made from its own raw value, so the totals read as
    // whole kilobytes. Despite its name the helper is also used for Podman, which the third case
    // counts as review-first.
    const auto safe = [](DevProfileID id) {
        return detectionOf(id, {"/" + std::string(rawValue(id))}, 1000);
    };
    // The third case has four profiles of 1000 bytes, giving 4 KB, of which three can be batch
    // applied and one needs review; that mix turns the tint orange. In the fourth the only profile
    // is sizing, so it is visible but adds no bytes and leaves nothing to apply.
    for (const Case& c : {
             Case{{},
                  {},
                  "No profiles in the current filter",
                  "Refresh known developer locations or narrow the ecosystem filter once profiles "
                  "appear.",
                  "",
                  "Waiting for profiles",
                  SystemColor::blue},
             Case{{safe(DevProfileID::npmCache)},
                  {},
                  "1 visible profile · 1\u00a0KB reclaimable now",
                  "1 safe profile is ready now. Batch apply covers only the safe set.",
                  "Apply Safe Now",
                  "",
                  SystemColor::green},
             Case{{safe(DevProfileID::npmCache), safe(DevProfileID::yarnCache),
                   safe(DevProfileID::gradleCaches), safe(DevProfileID::podmanData)},
                  {},
                  "4 visible profiles · 4\u00a0KB reclaimable now",
                  "3 safe profiles can be applied now. 1 profile still stays review-first.",
                  "Apply 3 Safe Profiles",
                  "",
                  SystemColor::orange},
             Case{{safe(DevProfileID::npmCache)},
                  {{DevProfileID::npmCache, State::sizing}},
                  "1 visible profile · Zero\u00a0KB reclaimable now",
                  "Use Refresh if you want to re-check known developer paths.",
                  "",
                  "Refresh when ready",
                  SystemColor::blue},
         }) {
        SCOPED_TRACE(c.title);
        slice().setDevProfileDetections(c.detections);
        settle();
        // The states are written even when the case has none, so an empty map clears whatever an
        // earlier case stored.
        slice().setDevProfileReadinessStates(c.states);
        settle();
        EXPECT_EQ(presenter.summaryTitle().toStdString(), c.title);
        EXPECT_EQ(presenter.summaryMessage().toStdString(), c.message);
        // The conversion to std::string makes this compare the text. Two const char pointers would
        // compare addresses.
        EXPECT_EQ(presenter.showsApplySafeButton(), std::string(c.button) != "");
        if (presenter.showsApplySafeButton())
            EXPECT_EQ(presenter.applySafeButtonTitle().toStdString(), c.button);
        else
            EXPECT_EQ(presenter.idleActionText().toStdString(), c.idle);
        // No colour scheme was given to the presenter, so the expected tint is the one of the
        // light scheme.
        EXPECT_EQ(presenter.summaryTint(), systemColor(c.tint, ColorScheme::light));
    }
}

TEST_F(DevCleanupWorkspacePresenterTests, RefreshBanner) {
    EXPECT_FALSE(presenter.showsRefreshBanner());
    // totalCount is left alone at first. Without a total there is no fraction to show, so the bar
    // is indeterminate and the count text is empty even though three profiles were discovered.
    DevCleanupRefreshProgress progress;
    progress.stage = DevCleanupRefreshStage::measuringSizes;
    progress.startedAt = Date(100);
    progress.updatedAt = Date(142.7);
    progress.discoveredCount = 3;
    // A title that is present but empty must not produce a "Latest ready profile" line with
    // nothing after it.
    progress.lastCompletedProfileTitle = "";
    slice().setDevCleanupRefreshProgress(progress);
    settle();
    EXPECT_TRUE(presenter.showsRefreshBanner());
    EXPECT_EQ(presenter.bannerTitle().toStdString(), "Measuring reclaimable size");
    EXPECT_FALSE(presenter.isBannerProgressDeterminate());
    EXPECT_TRUE(presenter.bannerCountText().isEmpty());
    // The time runs from startedAt to updatedAt and not to the current clock: 142.7 - 100 is 42.7
    // seconds, shown as whole seconds without rounding up.
    EXPECT_EQ(presenter.bannerTiles()[2].value<DevCleanupMetricTile>().value, "42s");
    EXPECT_TRUE(presenter.latestReadyText().isEmpty());
    // The span is now 0.85 seconds. Below one second the text keeps one decimal instead of
    // dropping to zero.
    progress.updatedAt = Date(100.85);
    slice().setDevCleanupRefreshProgress(progress);
    settle();
    EXPECT_EQ(presenter.bannerTiles()[2].value<DevCleanupMetricTile>().value, "0.8s")
        << "the duration text of every screen";
    // A first refresh has no earlier cards to keep.
    EXPECT_TRUE(presenter.previousResultsHint().isEmpty());

    // These values are inconsistent on purpose of the check: 9 of 4 completed, and an update ten
    // seconds before the start. The bar stops at 1.0 and the time at 0s, while the count text
    // repeats the numbers as given.
    progress.completedCount = 9;
    progress.totalCount = 4;
    progress.updatedAt = Date(90);
    progress.lastCompletedProfileTitle = "npm Cache";
    slice().setDevCleanupRefreshProgress(progress);
    settle();
    // With a card present while the refresh is running there are earlier results to keep, so the
    // hint appears.
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"})});
    settle();
    EXPECT_TRUE(presenter.isBannerProgressDeterminate());
    EXPECT_DOUBLE_EQ(presenter.bannerProgress(), 1.0);
    EXPECT_EQ(presenter.bannerCountText().toStdString(), "9 / 4");
    EXPECT_EQ(presenter.bannerTiles()[2].value<DevCleanupMetricTile>().value, "0s");
    EXPECT_EQ(presenter.latestReadyText().toStdString(), "Latest ready profile: npm Cache");
    EXPECT_FALSE(presenter.previousResultsHint().isEmpty());

    // The progress value is still stored in the slice. Its own visibility flag is enough to hide
    // the banner.
    progress.isVisible = false;
    slice().setDevCleanupRefreshProgress(progress);
    settle();
    EXPECT_FALSE(presenter.showsRefreshBanner());
}

TEST(DevCleanupEcosystemFilterTests, RawValuesParseExactly) {
    EXPECT_EQ(allCases<Filter>().size(), 7U);
    // The raw value is the text that setEcosystemFilter() takes, so every filter has to survive
    // the way to text and back.
    for (const Filter filter : allCases<Filter>())
        EXPECT_EQ(parseEcosystemFilter(rawValue(filter)), filter);
    // Matching is exact: no case folding, no trimming and no prefixes. "container" fails although
    // it lacks only the last letter of "containers".
    for (const char* wrong : {"Web", " web", "web ", "", "container"})
        EXPECT_EQ(parseEcosystemFilter(wrong), std::nullopt) << wrong;
    // The filter "all" maps to no ecosystem. Callers have to treat the empty result as no
    // restriction, not as an error.
    EXPECT_EQ(filteredEcosystem(Filter::all), std::nullopt);
    EXPECT_EQ(filteredEcosystem(Filter::containers), DevProfileEcosystem::containers);
    EXPECT_EQ(ecosystemFilterOption(DevProfileEcosystem::data), Filter::data);
}

TEST_F(DevCleanupWorkspacePresenterTests, AnUnknownStoredFilterReadsAsAll) {
    // A valid filter is set first, so the result shows that an unknown text resets the filter to
    // "all" and does not leave the previous one in place.
    presenter.setEcosystemFilter("web");
    presenter.setEcosystemFilter("Web");
    EXPECT_EQ(presenter.ecosystemFilter(), "all");
}

// ---- Card actions

DevProfileCardSignature card(DevProfileID id, State state = State::ready) {
    // Fills in only the detection and the readiness. Whatever else a case depends on is added on
    // top through with(), so each row of the table names the flags that matter to it.
    DevProfileCardSignature signature;
    signature.detection = detectionOf(id, {"/p"});
    signature.readinessState = state;
    return signature;
}

// One row of the action table: a card and the three results expected for it.
struct ActionCase {
    const char* name;
    DevProfileCardSignature card;
    Primary primary;
    bool disabled;
    // The flag beside each entry tells whether it can be chosen. The lists are compared whole, so
    // order matters as well as content.
    std::vector<DevProfileCardMenuItem> menu;
};

DevProfileCardSignature with(DevProfileCardSignature signature,
                             const std::function<void(DevProfileCardSignature&)>& change) {
    // The signature is taken by value, so the change touches only this copy. Returning it lets
    // calls nest; the innermost change is made first.
    change(signature);
    return signature;
}

// Walks a table of cards through the primary action, its disabled rule and the menu. Readiness
// decides first: a card that is sizing, discovered, refining or failed offers its items as the
// primary action and blocks the dry run, whatever its other flags say. A ready caution card then
// moves from dry run to preflight to review and apply as its flags advance. In each row the
// primary action is left out of the menu.
TEST(DevProfileCardActionsTests, PrimaryActionDisabledRuleAndMenuByRiskGroupAndReadiness) {
    using D = DevProfileID;
    const auto canApply = [](auto& c) { c.canApplySafe = true; };
    const auto canStart = [](auto& c) { c.canStartGuidedApply = true; };
    const auto fresh = [](auto& c) { c.requiresFreshDryRun = true; };
    // Sets both flags, so a card that can confirm is also one that can start.
    const auto confirmable = [](auto& c) {
        c.canStartGuidedApply = true;
        c.canConfirmGuidedApply = true;
    };
    const auto expanded = [](auto& c) { c.isExpanded = true; };
    // The container runtimes differ from other profiles. A ready Docker card has no preflight
    // entry and goes from dry run straight to review and apply. Podman keeps the preflight, and
    // while collapsed it offers its items first even when the dry run is stale; once expanded, the
    // dry run becomes primary. For example, "podman, collapsed" and "podman, expanded" differ in
    // one flag and swap toggleItems with dryRun.
    for (const ActionCase& c : std::vector<ActionCase>{
             {"safe, not ready",
              card(D::npmCache, State::sizing),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}}},
             {"safe, ready",
              with(card(D::npmCache), canApply),
              Primary::applySafe,
              false,
              {{Menu::toggleItems, true}, {Menu::dryRun, true}}},
             {"safe, ready, cannot apply",
              card(D::npmCache),
              Primary::dryRun,
              false,
              {{Menu::toggleItems, true}}},
             {"caution, not ready",
              card(D::rustCargoRegistry, State::discovered),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::runPreflight, false}, {Menu::reviewAndApply, false}}},
             {"item review, ready",
              card(D::androidEmulatorArtifacts),
              Primary::reviewAndApply,
              true,
              {{Menu::toggleItems, true}, {Menu::dryRun, true}, {Menu::runPreflight, true}}},
             {"caution, stale dry run",
              with(card(D::rustCargoRegistry), fresh),
              Primary::dryRun,
              false,
              {{Menu::toggleItems, true},
               {Menu::runPreflight, true},
               {Menu::reviewAndApply, false}}},
             {"caution, dry run done",
              with(card(D::rustCargoRegistry), canStart),
              Primary::runPreflight,
              false,
              {{Menu::toggleItems, true}, {Menu::dryRun, true}, {Menu::reviewAndApply, true}}},
             {"caution, confirmable",
              with(card(D::rustCargoRegistry), confirmable),
              Primary::reviewAndApply,
              false,
              {{Menu::toggleItems, true}, {Menu::dryRun, true}, {Menu::runPreflight, true}}},
             {"docker, stale",
              with(with(card(D::dockerData), fresh), canStart),
              Primary::dryRun,
              false,
              {{Menu::toggleItems, true}, {Menu::reviewAndApply, false}}},
             // A failed estimate shows the items only, for every kind of profile; a container
             // runtime whose tool or daemon is missing keeps its preflight.
             {"safe, estimate failed",
              with(card(D::npmCache, State::failedEstimate), canApply),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}}},
             {"caution, estimate failed",
              with(card(D::rustCargoRegistry, State::failedEstimate), confirmable),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::runPreflight, false}, {Menu::reviewAndApply, false}}},
             {"item review, estimate failed",
              with(card(D::androidEmulatorArtifacts, State::failedEstimate), canStart),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::runPreflight, false}, {Menu::reviewAndApply, false}}},
             {"docker, estimate failed",
              with(with(card(D::dockerData, State::failedEstimate), fresh), confirmable),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::reviewAndApply, false}}},
             {"docker, refining",
              with(card(D::dockerData, State::refining), confirmable),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::reviewAndApply, false}}},
             {"docker, tool or daemon missing",
              with(with(card(D::dockerData, State::failedEstimate), fresh),
                   [](auto& c) { c.isRuntimeMissing = true; }),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::runPreflight, true}, {Menu::reviewAndApply, false}}},
             {"podman, expanded, tool missing",
              with(with(card(D::podmanData, State::failedEstimate), expanded),
                   [](auto& c) { c.isRuntimeMissing = true; }),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::runPreflight, true}, {Menu::reviewAndApply, false}}},
             {"podman, estimate failed",
              with(card(D::podmanData, State::failedEstimate), canStart),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, false}, {Menu::runPreflight, false}, {Menu::reviewAndApply, false}}},
             {"docker, stopping",
              with(with(card(D::dockerData), fresh),
                   [](auto& c) { c.isDockerStopInProgress = true; }),
              Primary::dryRun,
              true,
              {{Menu::toggleItems, true}, {Menu::reviewAndApply, false}}},
             {"docker, current",
              with(card(D::dockerData), canStart),
              Primary::reviewAndApply,
              false,
              {{Menu::toggleItems, true}, {Menu::dryRun, true}}},
             {"podman, collapsed",
              with(card(D::podmanData), fresh),
              Primary::toggleItems,
              false,
              {{Menu::dryRun, true}, {Menu::runPreflight, true}, {Menu::reviewAndApply, false}}},
             {"podman, expanded",
              with(with(card(D::podmanData), fresh), expanded),
              Primary::dryRun,
              false,
              {{Menu::toggleItems, true},
               {Menu::runPreflight, true},
               {Menu::reviewAndApply, false}}},
             {"dry run running",
              with(with(card(D::rustCargoRegistry), fresh),
                   [](auto& c) { c.isDryRunRunning = true; }),
              Primary::dryRun,
              true,
              {{Menu::toggleItems, true},
               {Menu::runPreflight, true},
               {Menu::reviewAndApply, false}}},
         }) {
        SCOPED_TRACE(c.name);
        // The action is worked out once and handed to the two calls below, because both the
        // disabled rule and the menu depend on which action came out as primary.
        const Primary primary = primaryCardAction(c.card);
        EXPECT_EQ(primary, c.primary);
        // The primary action can be the right one and still be blocked: review and apply when the
        // guided apply cannot start, or a dry run while one is running or while Docker is being
        // stopped.
        EXPECT_EQ(isPrimaryCardActionDisabled(primary, c.card), c.disabled);
        EXPECT_EQ(moreMenuItems(primary, c.card), c.menu);
    }
}

TEST(DevProfileCardActionsTests, TitlesFollowTheExpansionAndTheStoredPreflight) {
    // The lookup gets no translation table, so the titles compared here are the English ones.
    LocalizationLookup lookup("en_US", noLocalizationTable);
    DevProfileCardSignature signature = card(DevProfileID::rustCargoRegistry);
    EXPECT_EQ(primaryCardActionTitle(Primary::runPreflight, signature, lookup),
              "Run Guided Preflight");
    EXPECT_EQ(menuItemTitle(Menu::toggleItems, signature, lookup), "View Items");
    // The two flags act on different titles: a stored preflight turns "Run" into "Re-run", and the
    // expansion turns "View" into "Hide". Both are set together, and each title is checked once
    // before and once after.
    signature.guidedPreflight.isPresent = true;
    signature.isExpanded = true;
    EXPECT_EQ(primaryCardActionTitle(Primary::runPreflight, signature, lookup), "Re-run Preflight");
    EXPECT_EQ(menuItemTitle(Menu::toggleItems, signature, lookup), "Hide Items");
}

// ---- The card list redraws only the cards whose signature changed

TEST_F(DevCleanupWorkspacePresenterTests, ASignatureChangeRedrawsExactlyItsCard) {
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"}, 1),
                                     detectionOf(DevProfileID::yarnCache, {"/y"}, 1),
                                     detectionOf(DevProfileID::gradleCaches, {"/g"}, 1)});
    settle();
    // The first error messages are written and settled before the spy exists, so their redraw is
    // not counted in the checks below.
    slice().setDevProfileErrorMessages({{DevProfileID::npmCache, {"1", "2", "3", "4"}}});
    settle();
    QSignalSpy changed(presenter.rows(), &QAbstractItemModel::dataChanged);
    // Returns the card keys redrawn since the last call and then clears the spy, so each step sees
    // only its own signals. The key is read from the first row of each signal, which means that
    // one signal spanning several rows would be listed once.
    const auto changedKeys = [&] {
        std::vector<std::string> keys;
        for (const QList<QVariant>& arguments : changed)
            keys.push_back(presenter.rows()
                               ->rows()[static_cast<std::size_t>(arguments[0].toModelIndex().row())]
                               .key);
        changed.clear();
        return keys;
    };

    // The expansion belongs to the presenter and not to the slice, so the row changes at once
    // without settle().
    presenter.toggleExpanded("yarnCache");
    EXPECT_EQ(changedKeys(), std::vector<std::string>{"yarnCache"});
    // A change past the third error line shows nowhere.
    slice().setDevProfileErrorMessages({{DevProfileID::npmCache, {"1", "2", "3", "5"}}});
    settle();
    EXPECT_TRUE(changedKeys().empty());
    // The second line is among those the card shows, so this time npm is redrawn. Yarn and Gradle
    // stay untouched.
    slice().setDevProfileErrorMessages({{DevProfileID::npmCache, {"1", "9", "3", "5"}}});
    settle();
    EXPECT_EQ(changedKeys(), std::vector<std::string>{"npmCache"});
    // Giving a profile without a state the state ready changes nothing it shows.
    slice().setDevProfileReadinessStates({{DevProfileID::gradleCaches, State::ready}});
    settle();
    EXPECT_TRUE(changedKeys().empty());
    // The Docker preset is part of every card.
    slice().setDockerCleanupPreset(DockerCleanupPreset::balanced);
    settle();
    // Three signals stand for the three cards. The section header is a fourth row and is not part
    // of the count.
    EXPECT_EQ(changedKeys().size(), 3U);
}

TEST(DevCleanupRiskTintTests, IncreasedContrastTakesTheStrongerColoursOfEachScheme) {
    struct Case {
        // The standard colour is a system colour resolved for each scheme, while increased
        // contrast has a fixed colour of its own for light and for dark.
        RiskLevel risk;
        SystemColor standard;
        QColor increasedLight;
        QColor increasedDark;
    };
    for (const Case& c : {Case{RiskLevel::safe, SystemColor::green, QColor::fromRgbF(0, 0.5F, 0),
                               QColor::fromRgbF(0.19F, 0.86F, 0.36F)},
                          Case{RiskLevel::caution, SystemColor::orange,
                               QColor::fromRgbF(0.8F, 0.4F, 0), QColor::fromRgbF(1, 0.7F, 0.25F)},
                          Case{RiskLevel::dangerous, SystemColor::red, QColor::fromRgbF(0.7F, 0, 0),
                               QColor::fromRgbF(1, 0.41F, 0.38F)}}) {
        // With standard contrast the risk tint has to equal the system colour in both schemes, so
        // that the stronger colours appear only when they are asked for.
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
            EXPECT_EQ(riskTint(c.risk, scheme, ColorSchemeContrast::standard),
                      systemColor(c.standard, scheme));
        EXPECT_EQ(riskTint(c.risk, ColorScheme::light, ColorSchemeContrast::increased),
                  c.increasedLight);
        EXPECT_EQ(riskTint(c.risk, ColorScheme::dark, ColorSchemeContrast::increased),
                  c.increasedDark);
    }
}

TEST_F(DevCleanupWorkspacePresenterTests, IncreasedContrastRetintsChipsHeadersAndCards) {
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"}, 1)});
    settle();
    const QColor strongGreen = QColor::fromRgbF(0, 0.5F, 0);
    // Reads the tints from the model at each call, so the same helper serves for the state before
    // the switch and the state after it.
    const auto rowTints = [&] {
        std::vector<QColor> tints;
        for (const DevCleanupListRow& row : presenter.rows()->rows())
            tints.push_back(row.badgeTint);
        return tints;
    };
    // One profile gives two rows, the section header and its card. Both have to change tint.
    ASSERT_EQ(rowTints().size(), 2U);
    // Shows that the strong green was not there already; without this the equality after the
    // switch would prove nothing. Index 0 is the chip for safe.
    EXPECT_NE(presenter.riskChipTints()[0].value<QColor>(), strongGreen);

    // A view repaints a row only when the model announces a change. New tints without this signal
    // would leave the old colours on the screen.
    QSignalSpy redrawn(presenter.rows(), &QAbstractItemModel::dataChanged);
    presenter.setIncreasedContrast(true);
    settle();
    EXPECT_EQ(presenter.riskChipTints()[0].value<QColor>(), strongGreen);
    EXPECT_EQ(rowTints(), (std::vector<QColor>{strongGreen, strongGreen}));
    EXPECT_FALSE(redrawn.isEmpty());
}

// ---- The safe batch

TEST_F(DevCleanupWorkspacePresenterTests, TheBatchAppliesOneAtATimeAndGoesOnPastARefusal) {
    const auto [npm, pip, gradle] = detectThreeSafeCaches();
    // Review items with nothing selected: the slice refuses pip's apply at once.
    DevProfileGuidedPreflight preflight;
    // This item together with the empty selection stored below leaves no removal path for pip,
    // because an item counts only when its paths are selected.
    preflight.reviewItems = {reviewItem("pip", {pip})};
    slice().setDevProfileGuidedPreflight({{DevProfileID::pythonPipCache, preflight}});
    settle();
    slice().setDevProfileSelectedPaths({{DevProfileID::pythonPipCache, {}}});
    settle();
    // Keeps a copy of the in-progress set at each change. A set with two members would show that
    // two applies overlapped.
    std::vector<std::set<DevProfileID>> running;
    QObject::connect(&slice(), &DevCleanupSlice::devProfileApplyInProgressChanged, [&] {
        // The signal also comes when an apply ends and the set becomes empty. Those moments are
        // skipped, so the list holds only what was running.
        if (!slice().devProfileApplyInProgress().empty())
            running.push_back(slice().devProfileApplyInProgress());
    });

    // The refused profile stands in the middle, so the batch has to step over it to reach Gradle.
    presenter.runSafeBatch(
        {DevProfileID::npmCache, DevProfileID::pythonPipCache, DevProfileID::gradleCaches});
    // Gradle is last in the batch. Its folder disappearing shows that the refusal did not stop the
    // run; the wait gives up after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(gradle); }, 5000));
    // The folder goes before the batch has finished its own bookkeeping, so the flag needs a wait
    // of its own before the results are compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presenter.isBatchApplyingSafeProfiles(); }));
    // Two sets of one member each: the applies ran one after the other, and pip was never in
    // progress.
    EXPECT_EQ(running, (std::vector<std::set<DevProfileID>>{{DevProfileID::npmCache},
                                                            {DevProfileID::gradleCaches}}));
    EXPECT_FALSE(std::filesystem::exists(npm));
    EXPECT_TRUE(std::filesystem::exists(pip));
}

// The refresh that an apply starts finds the batch's later profiles again and is still sizing
// them; the batch goes on through every one and detects them again once, at its end.
TEST_F(DevCleanupWorkspacePresenterTests, TheBatchAppliesEveryProfileAndRefreshesOnceAtItsEnd) {
    using Discovered = DevProfileRefreshEvent::ProfileDiscovered;
    const auto [npm, pip, gradle] = detectThreeSafeCaches();
    // Two refresh results are queued although one refresh is expected, so a second refresh would
    // also have something to read and would show up in the count.
    for (int refresh = 0; refresh < 2; ++refresh)
        devProfiles->enqueue(
            {{{Discovered{detectionOf(DevProfileID::pythonPipCache, {pip}), 1, 27}},
              {Discovered{detectionOf(DevProfileID::gradleCaches, {gradle}), 2, 27}}},
             false});
    // The number of refreshes is compared with this value rather than with a fixed number, so
    // refreshes made while setting up do not matter.
    const std::size_t refreshesBefore = devProfiles->refreshCount();

    // Unlike runSafeBatch(), this takes its profiles from the presenter's own ready set, which
    // holds the three caches after the settle() in detectThreeSafeCaches().
    presenter.applySafeBatch();
    // The flag is set before the call returns. The wait on the next line relies on that; if the
    // flag came later, the wait could end before the batch had begun.
    ASSERT_TRUE(presenter.isBatchApplyingSafeProfiles());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presenter.isBatchApplyingSafeProfiles(); }, 5000));
    EXPECT_FALSE(std::filesystem::exists(npm));
    EXPECT_FALSE(std::filesystem::exists(pip));
    EXPECT_FALSE(std::filesystem::exists(gradle));
    // The refresh reads its stream on the pool.
    ASSERT_TRUE(QTest::qWaitFor([&] { return devProfiles->refreshCount() > refreshesBefore; }));
    // Three applies and one refresh: the count goes up by one for the whole batch and not by one
    // for each profile.
    EXPECT_EQ(devProfiles->refreshCount(), refreshesBefore + 1);
}

// One Undo puts back the whole batch, and each profile's history entry leaves with its items.
TEST_F(DevCleanupWorkspacePresenterTests, OneUndoPutsBackEveryProfileOfTheBatch) {
    const std::string npm = folder(".npm");
    const std::string gradle = folder(".gradle/caches");
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {npm}, 5),
                                     detectionOf(DevProfileID::gradleCaches, {gradle}, 5)});
    settle();
    CleanupSlice& cleanup = *viewModel->cleanup();
    presenter.runSafeBatch({DevProfileID::npmCache, DevProfileID::gradleCaches});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(gradle); }, 5000));
    // The folder is gone before the apply leaves the in-progress set. Waiting for the set to empty
    // makes sure that the toast and the history are read after the second apply has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileApplyInProgress().empty(); }));
    ASSERT_FALSE(std::filesystem::exists(npm));
    ASSERT_TRUE(cleanup.undoMoveToast().has_value());
    // Two folders were moved, one for each profile. The single toast holds both as separate parts,
    // while the history keeps one entry for each.
    EXPECT_EQ(cleanup.undoMovedItemsCount(), 2);
    EXPECT_EQ(cleanup.undoMoveToast()->parts.size(), 2U);
    EXPECT_EQ(cleanup.cleanupHistory()->entries().size(), 2U);

    // The undo is only started here and finishes later, so the cleanup slice's running flag is
    // waited for before looking at the disk.
    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }, 5000));
    EXPECT_TRUE(std::filesystem::exists(npm));
    EXPECT_TRUE(std::filesystem::exists(gradle));
    EXPECT_TRUE(cleanup.cleanupHistory()->entries().empty());

    // A single apply after the batch makes an offer of its own.
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {npm}, 5),
                                     detectionOf(DevProfileID::gradleCaches, {gradle}, 5)});
    settle();
    // A batch of one leaves an undo offer standing, which the single apply below must not join.
    presenter.runSafeBatch({DevProfileID::npmCache});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(npm); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileApplyInProgress().empty(); }));
    slice().applyDevProfile(DevProfileID::gradleCaches, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(gradle); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileApplyInProgress().empty(); }));
    // The count is 1 for Gradle alone. A result of 2 would mean that the apply had been added to
    // the batch's offer.
    EXPECT_EQ(cleanup.undoMovedItemsCount(), 1);
}

TEST_F(DevCleanupWorkspacePresenterTests, ABatchStartsOnlyOnceAndEndsWhenTheScreenGoes) {
    const std::string npm = folder(".npm");
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {npm}, 5)});
    settle();
    {
        // A second presenter on the same slice plays the screen that closes. It is destroyed at
        // the end of this block, while the apply it started is still running in the slice.
        DevCleanupWorkspacePresenter screen;
        screen.setLocalization(&localizer);
        screen.setDevCleanup(&slice());
        screen.applySafeBatch();
        EXPECT_TRUE(screen.isBatchApplyingSafeProfiles());
        // A running batch blocks the action itself, so the button state and the second call below
        // agree.
        EXPECT_FALSE(screen.canApplySafeBatch());
        // The second call must change nothing: the in-progress set still holds the one apply.
        screen.applySafeBatch();
        EXPECT_EQ(slice().devProfileApplyInProgress().size(), 1U);
    }
    // The waiter of the screen that went away finds nothing to call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileApplyInProgress().empty(); }));
    // The apply belongs to the slice, so it runs to its end although the presenter that started it
    // is gone.
    EXPECT_FALSE(std::filesystem::exists(npm));
}

// A name that is not UTF-8 shows replacement characters and is shown in the file manager by its
// bytes.
TEST_F(DevCleanupWorkspacePresenterTests, AForeignNameShowsReplacedAndIsRevealedByItsBytes) {
    // The byte 0xFF cannot occur in valid UTF-8, so this name has no exact form as a QString.
    const std::string foreign = folder(std::string(".npm-\xff"));
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {foreign}, 5)});
    settle();
    presenter.toggleExpanded("npmCache");
    // Row 0 is the section header, so the only card is at row 1.
    const DevCleanupListRow& card = presenter.rows()->rows().at(1);
    // The invalid byte turns into U+FFFD, the replacement character. The shown text therefore
    // cannot be turned back into the real path.
    EXPECT_TRUE(card.firstPath.endsWith(QString(".npm-") + QChar(0xFFFD)));
    EXPECT_EQ(card.expandedPaths, QStringList{card.firstPath});
    // The path is named by profile and position instead of by its text. That lets the stored bytes
    // reach the file manager, where the shown text would name a file that does not exist.
    presenter.revealPath("npmCache", 0);
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{foreign});
}

// ---- Access step

TEST_F(DevCleanupWorkspacePresenterTests, ABlockedRootBringsTheAccessStepAndItsStepsGrant) {
    // With no diagnostics stored there is no plan, which is the state that the end of the test has
    // to return to.
    EXPECT_FALSE(presenter.accessStep()->hasPlan());
    // The root is taken from the slice's own access groups, so the blocked diagnostic below refers
    // to a location the slice knows.
    const std::string root = slice().devCleanupAccessGroups().front().rootPath;
    slice().setDevCleanupAccessLastCheckedAt(Date(1));
    slice().setDevCleanupAccessDiagnostics({{"Caches", root, PermissionAccessStatus::blocked, "",
                                             PermissionRecoveryHint::chooseFolder}});
    settle();
    // The reference is kept across the later changes: the access step object stays the same and
    // only its plan comes and goes.
    PermissionActionPlanPanelPresenter& step = *presenter.accessStep();
    ASSERT_TRUE(step.hasPlan());
    EXPECT_EQ(step.title(), "Permission Next Step");
    EXPECT_EQ(step.message().toStdString(),
              "Grant your Home folder once to cover Dev Cleanup locations in this account, then "
              "refresh access and detections.");
    EXPECT_EQ(step.stepCountText(), "1");
    ASSERT_EQ(step.steps()->steps().size(), 1U);
    EXPECT_EQ(step.steps()->steps()[0].symbol, "folder.badge.plus");
    // The step asks for the folder; the picker answers nothing here.
    step.performPrimary(0);
    // The fixture's picker records each request, so one entry shows that the step asked for a
    // folder once.
    EXPECT_EQ(picker->requests.size(), 1U);
    // The plan has a single step, at index 0. An index past the end is ignored, and the number of
    // requests stays at 1.
    step.performPrimary(5);
    EXPECT_EQ(picker->requests.size(), 1U);

    // Clearing the diagnostics removes the blocked root and the plan with it; no folder had to be
    // granted for that.
    slice().setDevCleanupAccessDiagnostics({});
    settle();
    EXPECT_FALSE(step.hasPlan());
}

// ---- Explanation popover

TEST_F(DevCleanupWorkspacePresenterTests, OnePopoverAtATimeClosedWhenItsProfileGoes) {
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"}),
                                     detectionOf(DevProfileID::cocoapodsArtifacts, {"/c"})});
    settle();
    presenter.openExplanation("npmCache");
    // Opening a second explanation replaces the first, so one ID is enough to say what is open.
    presenter.openExplanation("cocoapodsArtifacts");
    EXPECT_EQ(presenter.explanationPopoverProfileID(), "cocoapodsArtifacts");
    EXPECT_EQ(presenter.popoverHeadings().size(), 5);
    EXPECT_EQ(presenter.popoverHeadings()[0], "What it is");
    EXPECT_EQ(presenter.popoverBadgeTitle(), "Caution");
    EXPECT_FALSE(presenter.popoverNote().isEmpty());

    // This profile has no guidance note, so the note of the profile shown before must not stay
    // behind.
    presenter.openExplanation("npmCache");
    EXPECT_TRUE(presenter.popoverNote().isEmpty());
    // The CocoaPods profile is still detected, but the popover was open for npm. It closes and
    // does not move on to another profile.
    slice().setDevProfileDetections({detectionOf(DevProfileID::cocoapodsArtifacts, {"/c"})});
    settle();
    EXPECT_TRUE(presenter.explanationPopoverProfileID().isEmpty());
}

TEST_F(DevCleanupWorkspacePresenterTests, RiskReviewTipShowsUntilSeenAndHidesWhileBusy) {
    using CoachMark = GuidedOnboardingCoachMarkID;
    OnboardingSlice& onboarding = *viewModel->onboarding();
    // The tip depends on the onboarding state, which the fixture's constructor leaves out.
    presenter.setOnboarding(&onboarding);
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"})});
    settle();
    ASSERT_TRUE(presenter.hasCoachMark()) << "nothing seen, no tip active";
    EXPECT_EQ(presenter.coachMarkTitle(), "Dry run before apply");
    EXPECT_TRUE(presenter.coachMarkProgressText().isEmpty()) << "a lone tip counts no steps";
    EXPECT_FALSE(presenter.coachMarkDoneTitle().isEmpty());

    // Each case carries its own way back. The change has to hide the tip and the undo has to bring
    // it back, so every case starts from a visible tip.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // The lambdas capture locals by reference, which holds because they run inside this test. The
    // first undo makes this screen's own tip the active one, so the cases after it run with that
    // tip active instead of none.
    const std::vector<Case> hidden{
        {"another tip is active",
         [&] { onboarding.setActiveCoachMark(CoachMark::reportsSnapshot); },
         [&] { onboarding.setActiveCoachMark(CoachMark::devCleanupRiskReview); }},
        {"tips are off", [&] { onboarding.setTipsEnabled(false); },
         [&] { onboarding.setTipsEnabled(true); }},
        {"a guided apply is open",
         [&] { presenter.setGuidedConfirmationProfileID("xcodeArchives"); },
         [&] { presenter.setGuidedConfirmationProfileID({}); }},
        {"a visible profile is busy",
         [&] { slice().setDevProfileDryRunInProgress({DevProfileID::npmCache}); },
         [&] { slice().setDevProfileDryRunInProgress({}); }},
    };
    for (const Case& test : hidden) {
        test.change();
        settle();
        EXPECT_FALSE(presenter.hasCoachMark()) << test.name;
        // The check after the undo ties the hiding to this one cause. Without it, a tip that had
        // gone for good would make the later cases pass.
        test.undo();
        settle();
        EXPECT_TRUE(presenter.hasCoachMark()) << "after: " << test.name;
    }
    EXPECT_FALSE(presenter.suppressesCoachMark());

    // Dismissing acts at once: it hides the tip, records the screen as seen and clears the active
    // tip, which the first case above had left set.
    presenter.dismissCoachMark();
    EXPECT_FALSE(presenter.hasCoachMark());
    EXPECT_TRUE(onboarding.guidedOnboardingSnapshot().seenScreenIDs.contains(
        GuidedOnboardingScreenID::devCleanup));
    EXPECT_FALSE(onboarding.guidedOnboardingSnapshot().activeCoachMarkID.has_value());
}

TEST(DevCleanupPopoverLanguageTests, HeadingsFollowTheInterfaceLanguage) {
    for (const auto& [code, heading] :
         std::vector<std::pair<const char*, const char*>>{{"pt_BR", "O que é"},
                                                          {"ja_JP", "これは何か"},
                                                          {"it_IT", "What it is"},
                                                          {"ru_RU", "Что это"}}) {
        LocalizationLookup lookup(code);
        Localizer localizer(lookup);
        // The fixture is a local here because these are plain tests without a fixture class, and
        // each language gets a fresh one. It is declared before the presenter, so the presenter is
        // destroyed first, ahead of the slice it points to.
        DevCleanupSliceFixture fixture;
        DevCleanupSlice& slice = fixture.makeSlice();
        slice.setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n"})});
        settle();
        DevCleanupWorkspacePresenter presenter;
        presenter.setLocalization(&localizer);
        presenter.setDevCleanup(&slice);
        presenter.openExplanation("npmCache");
        // value(0) gives an empty string when the list is empty, so a missing heading fails the
        // comparison instead of ending the run. Italian expects the English heading.
        EXPECT_EQ(presenter.popoverHeadings().value(0).toStdString(), heading) << code;
    }
}

// The popover's guidance note speaks the interface language as its headings do; the profile's
// own guidance is the English one the MCP tools send.
TEST(DevCleanupPopoverLanguageTests, TheGuidanceNoteFollowsTheInterfaceLanguage) {
    // The note belongs to the Cargo registry profile, and English is among the languages so that
    // its own wording is pinned as well.
    for (const auto& [code, note] : std::vector<std::pair<const char*, const char*>>{
             {"ko_KR", "Cargo 레지스트리를 정리하면 다음 cargo 작업에서 다시 다운로드하고 다시 "
                       "빌드해야 할 수 있습니다."},
             {"ru_RU", "После очистки реестра Cargo следующим командам cargo, возможно, придётся "
                       "заново всё скачать и собрать."},
             {"en_US", "Cargo registry cleanup can force redownload/rebuild on next cargo "
                       "operations."}}) {
        LocalizationLookup lookup(code);
        Localizer localizer(lookup);
        DevCleanupSliceFixture fixture;
        DevCleanupSlice& slice = fixture.makeSlice();
        slice.setDevProfileDetections({detectionOf(DevProfileID::rustCargoRegistry, {"/r"})});
        settle();
        DevCleanupWorkspacePresenter presenter;
        // The localizer is set before the slice and the popover is opened last, so the note is
        // read with the language already in place.
        presenter.setLocalization(&localizer);
        presenter.setDevCleanup(&slice);
        presenter.openExplanation("rustCargoRegistry");
        EXPECT_EQ(presenter.popoverNote().toStdString(), note) << code;
    }
}

} // namespace
} // namespace kelvane::testing
